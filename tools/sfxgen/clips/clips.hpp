#pragma once

#include <span>
#include <string_view>

#include "synth/audio.hpp"

namespace flipline::sfx {

struct ClipInfo {
    std::string_view name;  // file name without ".wav", as the game asks for it
    std::string_view description;
    bool loops;  // played on repeat by the game, so it must join seamlessly
    Audio (*render)();
};

std::span<const ClipInfo> allClips();
const ClipInfo* findClip(std::string_view name);

// Interface sounds.
Audio clickClip();
Audio soundNoticeClip();
Audio soundErrorClip();

// Riding.
Audio startClip();
Audio crashClip();
Audio flipClip();
Audio landingClip();
Audio confettiClip();
Audio checkPointClip();
Audio hitBikeClip();
Audio explosionClip();
Audio engineClip();

// Results and rewards.
Audio winClip();
Audio congratulationsClip();
Audio loseClip();
Audio upgradeClip();
Audio unlockClip();
Audio spinClip();
Audio coinClip();
Audio starClip();
Audio claimGiftClip();

// Music.
Audio garageMusicClip();
Audio raceMusicClip();

}  // namespace flipline::sfx
