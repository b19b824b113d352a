#pragma once
// Tweens of an AudioSource: its volume and pitch. Each has the source as its target and dies
// with it. Music fades usually run on unscaled time: add .SetUpdate(true).
#include "engine/tween/tween.h"

namespace engine {

class AudioSource;

TweenRef DOFade(AudioSource* source, float endVolume, float duration);
TweenRef DOPitch(AudioSource* source, float endPitch, float duration);
// Kills every tween whose target is this source.
int DOKill(AudioSource* source, bool complete = false);

}  // namespace engine
