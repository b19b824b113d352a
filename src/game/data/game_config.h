#pragma once
// Tuning values with code defaults, overwritten from remote configuration. Not saved.
#include <cstdint>

namespace flipline {

struct GameConfig {
    float upgradeScaleValue = 0.025f;
    float BonusRate = 0.0f;
    float levelToShowRate = 6.0f;
    float DurationBetweenAds = 0.0f;
    bool ShowInter = true;
    bool UseAdmobInter = true;
    bool UseAdmobReward = true;
    bool UseAdmobBanner = true;
    float TimeFirstInter = 1.0f;
    bool UseAdverty = true;
    int32_t LogLevelDetail = 10;
    bool UseInterSplash = true;
    float TimeLoadNative = 15.0f;
    float BannerSizeScale = 0.75f;
};

}  // namespace flipline
