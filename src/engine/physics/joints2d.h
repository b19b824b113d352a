#pragma once
// The joint kinds: wheel (sprung axle), hinge, distance (rod or rope), fixed and slider.
#include "engine/physics/joint2d.h"

namespace engine {

struct JointAngleLimits2D {
    // Degrees: the connected body's angle minus this body's, relative to when the joint was
    // made.
    float min = 0.0f;
    float max = 0.0f;
};

struct JointTranslationLimits2D {
    float min = 0.0f;
    float max = 0.0f;
};

struct JointSuspension2D {
    // Hertz and damping ratio of the spring along the suspension axis, for the mass of the
    // body the joint sits on (a chassis on its wheels), not the pair's reduced mass.
    float frequency = 2.0f;
    float dampingRatio = 0.7f;
    // Degrees, world direction of the axis when the joint is made (90: straight up).
    float angle = 90.0f;
};

class WheelJoint2D : public Joint2D {
  public:
    const JointSuspension2D& suspension() const { return suspension_; }
    void setSuspension(const JointSuspension2D& s);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    // Travel along the axis, metres; positive is the connected body moving along the axis
    // (a wheel pushed up into its chassis).
    const JointTranslationLimits2D& limits() const { return limits_; }
    void setLimits(const JointTranslationLimits2D& l);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    const JointMotor2D& motor() const { return motor_; }
    void setMotor(const JointMotor2D& m);

    float jointTranslation() const;
    // Degrees per second of the connected body relative to this one.
    float jointSpeed() const;

  protected:
    b2Joint* CreateNative(b2World& world, b2Body* a, b2Body* b) override;
    void ApplySettings() override;

  private:
    JointSuspension2D suspension_;
    bool useLimits_ = false;
    JointTranslationLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

class HingeJoint2D : public Joint2D {
  public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    const JointAngleLimits2D& limits() const { return limits_; }
    void setLimits(const JointAngleLimits2D& l);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    const JointMotor2D& motor() const { return motor_; }
    void setMotor(const JointMotor2D& m);

    // Degrees: connected body's angle minus this body's, relative to when the joint was made.
    float jointAngle() const;
    float jointSpeed() const;

  protected:
    b2Joint* CreateNative(b2World& world, b2Body* a, b2Body* b) override;
    void ApplySettings() override;

  private:
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

// Keeps the anchors between minDistance and maxDistance; with maxDistanceOnly it is a rope
// (slack below the length), otherwise a rod of the given distance.
class DistanceJoint2D : public Joint2D {
  public:
    // The connected anchor starts at the connected body's origin (not on top of the anchor).
    DistanceJoint2D() { setAutoConfigureConnectedAnchor(false); }
    float distance() const { return distance_; }
    void setDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool on) { autoDistance_ = on; }
    bool maxDistanceOnly() const { return maxOnly_; }
    void setMaxDistanceOnly(bool on);
    float currentDistance() const;

  protected:
    b2Joint* CreateNative(b2World& world, b2Body* a, b2Body* b) override;

  private:
    float distance_ = 1.0f;
    bool autoDistance_ = true;
    bool maxOnly_ = false;
};

// Holds the two bodies at their relative pose; frequency 0 is rigid.
class FixedJoint2D : public Joint2D {
  public:
    float frequency() const { return frequency_; }
    void setFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float r);

  protected:
    b2Joint* CreateNative(b2World& world, b2Body* a, b2Body* b) override;

  private:
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

// Moves along one axis only.
class SliderJoint2D : public Joint2D {
  public:
    // Degrees, world direction of the axis when the joint is made.
    float angle() const { return angle_; }
    void setAngle(float degrees);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    const JointTranslationLimits2D& limits() const { return limits_; }
    void setLimits(const JointTranslationLimits2D& l);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    // motorSpeed in metres per second, maxMotorTorque as the motor's force (N).
    const JointMotor2D& motor() const { return motor_; }
    void setMotor(const JointMotor2D& m);
    float jointTranslation() const;

  protected:
    b2Joint* CreateNative(b2World& world, b2Body* a, b2Body* b) override;
    void ApplySettings() override;

  private:
    float angle_ = 0.0f;
    bool useLimits_ = false;
    JointTranslationLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace engine
