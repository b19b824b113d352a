#include "engine/audio/audio_tweens.h"

#include "engine/audio/audio_source.h"

namespace engine {

namespace {

TweenRef Bind(TweenRef ref, AudioSource* s) {
    // Linked to the source itself: it goes when the source or its object is destroyed.
    return ref.SetTarget(s).SetLink(s);
}

}  // namespace

TweenRef DOFade(AudioSource* s, float endVolume, float duration) {
    if (!s) return {};
    return Bind(DOTween::To<float>([s] { return s->volume(); }, [s](float v) { s->setVolume(v); },
                                   endVolume, duration),
                s);
}

TweenRef DOPitch(AudioSource* s, float endPitch, float duration) {
    if (!s) return {};
    return Bind(DOTween::To<float>([s] { return s->pitch(); }, [s](float p) { s->setPitch(p); },
                                   endPitch, duration),
                s);
}

int DOKill(AudioSource* s, bool complete) {
    return DOTween::Kill(static_cast<const void*>(s), complete);
}

}  // namespace engine
