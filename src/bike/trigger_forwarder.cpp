/*
 * Filters trigger events by switch, receiver, layer and tag, and hands those that pass to the
 * receiver along with the forwarder itself, so one receiver can tell several triggers apart.
 */
#include "bike/trigger_forwarder.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace bike {

bool TriggerForwarder::Accepts(const engine::Collider2D& other) const {
    if (!forwarding || !receiver_) return false;
    int layer = other.gameObject()->layer();
    // One bit per layer: layer 3 tests bit value 8. The default mask of -1 has every bit set.
    if ((layerMask & (1 << layer)) == 0) return false;
    if (tags.empty()) return true;
    auto tagged = [this](const engine::GameObject* g) {
        return g && std::find(tags.begin(), tags.end(), g->tag()) != tags.end();
    };
    // A collider on an untagged child object still passes if its body's object carries the tag.
    engine::Rigidbody2D* body = other.attachedRigidbody();
    return tagged(other.gameObject()) || (body && tagged(body->gameObject()));
}

void TriggerForwarder::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Accepts(other)) receiver_->OnForwardedTriggerEnter(*this, other);
}

void TriggerForwarder::OnTriggerStay2D(engine::Collider2D& other) {
    if (Accepts(other)) receiver_->OnForwardedTriggerStay(*this, other);
}

void TriggerForwarder::OnTriggerExit2D(engine::Collider2D& other) {
    // The filter runs afresh for this event, so if forwarding, the mask or the tags change after
    // an enter, the matching exit may not arrive.
    if (Accepts(other)) receiver_->OnForwardedTriggerExit(*this, other);
}

}  // namespace bike
