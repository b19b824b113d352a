/*
 * Each preset starts from the member defaults of BikeTuning and overwrites only the fields that
 * set it apart. Changing a default in the header therefore also changes every preset that leaves
 * that field alone, such as riderMass in all three.
 */
#include "bike/bike_tuning.h"

namespace bike {

BikeTuning BikeTuning::Trail() {
    return BikeTuning{};
}

BikeTuning BikeTuning::Sport() {
    BikeTuning t;
    t.name = "sport";
    t.chassisMass = 65.0f;
    t.wheelMass = 7.0f;
    t.motorTorque = 300.0f;
    t.topSpeed = 26.0f;
    t.suspensionFrequency = 3.0f;
    t.airTorque = 800.0f;
    t.maxSpinSpeed = 400.0f;
    t.wheelbase = 1.4f;
    return t;
}

BikeTuning BikeTuning::Heavy() {
    BikeTuning t;
    t.name = "heavy";
    t.chassisMass = 110.0f;
    t.wheelMass = 11.0f;
    t.motorTorque = 380.0f;
    t.topSpeed = 14.0f;
    t.brakeTorque = 400.0f;
    t.suspensionFrequency = 3.2f;
    t.suspensionTravel = 0.16f;
    t.wheelRadius = 0.45f;
    t.wheelbase = 1.6f;
    t.airTorque = 700.0f;
    t.maxSpinSpeed = 220.0f;
    t.leanTorque = 200.0f;
    return t;
}

}  // namespace bike
