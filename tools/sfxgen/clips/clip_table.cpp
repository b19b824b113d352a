/*
 * Ties each clip name to its description, its loop flag and the function that renders it, in one
 * constant table. Callers either walk the whole table through a span or look up a single entry by
 * name, and both routes hand out the same entries. Nothing is rendered here: an entry only carries
 * a function pointer, and audio is made when a caller invokes it.
 */
#include <array>

#include "clips/clips.hpp"

namespace flipline::sfx {
namespace {

// The array's length is deduced from the entries, so adding a clip needs no count to be changed.
constexpr std::array kClips = {
    ClipInfo{"click", "crisp short UI click", false, clickClip},
    ClipInfo{"startSndFx", "race start: rising ready-go beep pair", false, startClip},
    ClipInfo{"winSound", "level finished: bright rising fanfare", false, winClip},
    ClipInfo{"confetti", "finish line: party poppers, paper shower, glitter", false, confettiClip},
    ClipInfo{"congratulations", "result screen: celebratory jingle", false, congratulationsClip},
    ClipInfo{"crashSndFx", "bike crash: impact, metal clatter, debris", false, crashClip},
    ClipInfo{"loseSound", "level lost: descending sad tones", false, loseClip},
    ClipInfo{"flip", "flip counted: whoosh and bright ding", false, flipClip},
    ClipInfo{"landing", "bike landing: thud with suspension squeak", false, landingClip},
    ClipInfo{"checkPoint", "checkpoint reached: two-note chime", false, checkPointClip},
    ClipInfo{"hitBike", "something hits the bike: punchy hit", false, hitBikeClip},
    ClipInfo{"explosion", "crate exploding: boom, crackle, rumble", false, explosionClip},
    ClipInfo{"upgradeSnd", "upgrade bought: rising power-up sweep", false, upgradeClip},
    ClipInfo{"unlock", "item unlocked: sparkly magical reveal", false, unlockClip},
    ClipInfo{"spin", "lucky wheel: ratchet ticks slowing down", false, spinClip},
    ClipInfo{"coin", "coins: two-tone ping", false, coinClip},
    ClipInfo{"star", "star popping in: twinkle", false, starClip},
    ClipInfo{"claimGift", "gift claimed: present-opening jingle", false, claimGiftClip},
    ClipInfo{"soundNotice", "notice toast: soft neutral pop", false, soundNoticeClip},
    ClipInfo{"soundError", "error toast: low double buzz", false, soundErrorClip},
    ClipInfo{"engine", "motorbike engine, seamless loop for pitch-shifting", true, engineClip},
    ClipInfo{"music_garage", "relaxed garage/menu music loop", true, garageMusicClip},
    ClipInfo{"music_race", "energetic race music loop", true, raceMusicClip},
};

}  // namespace

// The span points into static storage, so it stays valid for the whole run.
std::span<const ClipInfo> allClips() {
    return kClips;
}

// Compares names exactly, including case: "coin" is found, "Coin" gives null. Callers must check
// for null before using the result, and must not free it.
const ClipInfo* findClip(std::string_view name) {
    for (const ClipInfo& clip : kClips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace flipline::sfx
