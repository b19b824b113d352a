#pragma once
// How a bike feels: masses, motor, suspension, size and control strengths. Each bike's data
// carries one; the presets cover the usual kinds.
//
// Units: kg, m, s; torques in N m; angular speeds in degrees per second.
#include <string>

namespace bike {

struct BikeTuning {
    std::string name = "trail";
    float chassisMass = 70.0f;
    float wheelMass = 8.0f;
    // Rear-wheel motor torque ("power") and the ground speed it can reach.
    float motorTorque = 320.0f;
    float topSpeed = 20.0f;
    // On the rear wheel while braking (and while paused); the front gets frontBrakeShare of
    // it, little enough that a hard stop does not throw the bike over its front wheel.
    float brakeTorque = 300.0f;
    float frontBrakeShare = 0.5f;
    // Spring of each wheel for the chassis' mass, its damping ratio, and how far a wheel may
    // travel up into the bike (it may drop a quarter of that below its rest place).
    float suspensionFrequency = 2.5f;
    float suspensionDamping = 0.7f;
    float suspensionTravel = 0.22f;
    float wheelRadius = 0.4f;
    // Distance between the axles.
    float wheelbase = 1.45f;
    // Chassis torque from the rotate inputs in the air, up to maxSpinSpeed; and the gentler
    // lean on the ground.
    float airTorque = 700.0f;
    float maxSpinSpeed = 320.0f;
    float leanTorque = 160.0f;
    float tyreFriction = 1.2f;
    float chassisFriction = 0.4f;
    // The rider's whole mass, shared out over the parts.
    float riderMass = 55.0f;

    // Balanced all-rounder.
    static BikeTuning Trail();
    // Light, strong and fast, with quick rotation.
    static BikeTuning Sport();
    // Heavy and slow, stiff springs, sluggish in the air.
    static BikeTuning Heavy();
};

}  // namespace bike
