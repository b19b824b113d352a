#pragma once
// Sits on a trigger collider and passes enter/stay/exit of the colliders it lets through to one
// receiver: those on layers in the mask whose object (or body's object) has one of the tags.
// An empty tag list lets every tag through.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/physics/collision2d.h"

namespace bike {

class TriggerForwarder;

class ITriggerReceiver {
  public:
    virtual ~ITriggerReceiver() = default;
    virtual void OnForwardedTriggerEnter(TriggerForwarder& /*from*/,
                                         engine::Collider2D& /*other*/) {}
    virtual void OnForwardedTriggerStay(TriggerForwarder& /*from*/, engine::Collider2D& /*other*/) {
    }
    virtual void OnForwardedTriggerExit(TriggerForwarder& /*from*/, engine::Collider2D& /*other*/) {
    }
};

class TriggerForwarder : public engine::Behaviour, public engine::ITriggerHandler2D {
  public:
    // Non-owning; the receiver must outlive the forwarder or be cleared.
    void SetReceiver(ITriggerReceiver* receiver) { receiver_ = receiver; }
    ITriggerReceiver* receiver() const { return receiver_; }
    int layerMask = -1;
    std::vector<std::string> tags;
    // Off: nothing is forwarded (the trigger still reports to others).
    bool forwarding = true;

    bool Accepts(const engine::Collider2D& other) const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    ITriggerReceiver* receiver_ = nullptr;
};

}  // namespace bike
