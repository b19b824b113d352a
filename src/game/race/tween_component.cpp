#include "game/race/tween_component.h"

#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/race/level_animator.h"

namespace flipline {

namespace {

using engine::Ease;

struct NamedEase {
    const char* name;
    Ease ease;
};

// The flashes need a flash count the level cannot give, so they are left out.
constexpr NamedEase kEases[] = {
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

// The target of one value: an offset from `now` or a value of its own, z kept unless given.
engine::Vector3 Target(engine::Vector3 now, engine::Vector3 to, bool relative) {
    if (relative) return now + engine::Vector3{to.x, to.y, std::isnan(to.z) ? 0.0f : to.z};
    return {to.x, to.y, std::isnan(to.z) ? now.z : to.z};
}

}  // namespace

const std::vector<std::string>& TweenEaseNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const NamedEase& e : kEases)
            out.emplace_back(e.name);
        return out;
    }();
    return names;
}

Ease TweenEaseNamed(const std::string& name) {
    for (const NamedEase& e : kEases)
        if (name == e.name) return e.ease;
    return Ease::OutQuad;
}

void TweenComponent::Start() {
    if (autoPlay) Play();
}

void TweenComponent::SetUpdateType(engine::TweenUpdate update) {
    updateType = update;
    tween_.SetUpdate(update);
}

void TweenComponent::Play() {
    ++plays_;
    if (tween_.lock())
        tween_.Restart();
    else
        tween_ = Make();
}

void TweenComponent::Rewind() {
    tween_.Rewind();
}

// Made on the first play, so the pose it starts from is the one the object has then.
engine::TweenRef TweenComponent::Make() {
    engine::Transform* t = transform();
    engine::TweenRef tw;
    switch (action) {
        case TweenAction::Move:
            tw = engine::DOLocalMove(t, Target(t->localPosition(), to, relative), duration);
            break;
        case TweenAction::Rotate:
            // A turn by an angle goes as far as it says; a turn to an angle goes the short way
            // (the angles read back lie in 0..360, so -30 would otherwise be 330).
            tw = engine::DOLocalRotate(
                t, Target(t->localEulerAngles(), to, relative), duration,
                relative ? engine::RotateMode::FastBeyond360 : engine::RotateMode::Fast);
            break;
        case TweenAction::Scale:
            tw = engine::DOScale(t, Target(t->localScale(), to, relative), duration);
            break;
        case TweenAction::Path: {
            std::vector<engine::Vector3> points;
            for (engine::Vector3 p : path)
                points.push_back(Target(t->localPosition(), p, relative));
            tw = engine::DOLocalPath(t, std::move(points), duration, pathType);
            break;
        }
    }
    // Kept after completing, so a respawn can rewind it and the next pass replay it.
    tw.SetAutoKill(false)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetEase(ease)
        .SetUpdate(updateType);
    if (!onComplete.empty()) tw.OnComplete([this] { SendOnComplete(); });
    return tw;
}

void TweenComponent::SendOnComplete() {
    for (engine::Transform* t = transform(); t; t = t->parent()) {
        bool taken = false;
        for (IClipEventReceiver* r : t->gameObject()->GetComponents<IClipEventReceiver>())
            taken = r->OnClipEvent(onComplete) || taken;
        if (taken) return;
    }
}

}  // namespace flipline
