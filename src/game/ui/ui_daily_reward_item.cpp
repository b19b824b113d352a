/*
 * Fills one tile of the daily rewards from its day's data and animates it. Init attaches the day,
 * Fill must follow to draw it, and ClamReward later turns the same tile to its collected look
 * without a second Fill. Both go through Highlight, which controls the tile's scale, and OnDisable
 * stops the pulse.
 */
#include "game/ui/ui_daily_reward_item.h"

#include "engine/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "game/core/text_extension.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_notices.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;

namespace {

// Today's day breathes gently; the others stand still.
constexpr float kPulseScale = 1.05f, kPulseSeconds = 0.7f;
constexpr const char* kAmountFormat = "+#,##0";
constexpr float kCoinRoom = 50.0f;  // the amount's left edge, clear of the coin

}  // namespace

// Keeps the pointer without a copy, so the day must stay alive and in place as long as the tile
// may be filled.
void UIDailyRewardItem::Init(DailyRewardItem* day) {
    data = day;
}

void UIDailyRewardItem::Fill(DataManager* dm) {
    if (!data) return;
    const DailyRewardItem& d = *data;
    // The day's title ("Day 3") in the player's language.
    Localize(dayText.get(), "Day {0}", {std::to_string(d.index)});
    engine::Image* icon = rewardIcon.get();
    if (icon && !d.rewardSprite.empty()) icon->setSprite(Picture(d.rewardSprite));
    std::string value;
    bool currency = d.Type == DailyRewardType::SOFT || d.Type == DailyRewardType::HARD;
    if (currency) {
        if (valueIcon)
            valueIcon->setSprite(d.Type == DailyRewardType::SOFT ? goldSprite : diamondSprite);
        value = TextExtension::FormatNumber(d.amount, kAmountFormat);
    } else if (dm && d.Type == DailyRewardType::NEWCAR) {
        // For a bike or a rider, amount holds the index to look up, not a quantity. Without a
        // match or a manager the name stays empty and the icon keeps the picture set above, if
        // any.
        for (const BikeData& b : dm->bikeDatas.listBike)
            if (b.index == d.amount) {
                value = ShownName(b.name, b.look);
                if (icon) icon->setSprite(Picture(b.itemThumb));
                break;
            }
    } else if (dm && d.Type == DailyRewardType::NEWCHARACTER) {
        for (const CharacterData& c : dm->characterDatas.listCharacter)
            if (c.index == d.amount) {
                value = ShownName(c.name, c.look);
                if (icon) icon->setSprite(Picture(c.itemThumb));
                break;
            }
    }
    // ClamReward reads this visibility later to tell a currency tile from one showing a name.
    if (valueIcon) valueIcon->gameObject()->SetActive(currency);
    // An amount leaves room for its coin; a bike's or rider's name has the whole strip.
    if (engine::RectTransform* rt = valueText ? valueText->rectTransform() : nullptr)
        rt->setOffsetMin({currency ? kCoinRoom : 0.0f, rt->offsetMin().y});
    bool today = d.clampType == ClampType::CANCLAMP;
    if (valueText) {
        ShowVerbatim(valueText.get(), value);
        // Gold amounts are gold on the dark tiles and white on today's bright one.
        valueText->setColor(currency && !today ? palette::kGold : palette::kText);
    }
    if (backGround) backGround->setSprite(today ? chooseSprite : normalBGSprite);
    if (lockGroup) lockGroup->SetActive(d.clampType == ClampType::CLAMPED);
    Highlight(today);
}

void UIDailyRewardItem::ClamReward() {
    if (backGround) backGround->setSprite(normalBGSprite);
    Highlight(false);
    if (valueText && valueIcon && valueIcon->gameObject()->activeSelf())
        valueText->setColor(palette::kGold);
    engine::GameObject* mark = lockGroup.get();
    if (!mark) return;
    mark->SetActive(true);
    engine::Transform* t = mark->transform();
    // The mark starts at 1.6 times its size and shrinks to 1, like a stamp coming down.
    t->setLocalScale({1.6f, 1.6f, 1});
    engine::DOScale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void UIDailyRewardItem::Highlight(bool today) {
    engine::Transform* t = transform();
    // The pulse loops without end, so the old one is killed and the scale reset first; otherwise a
    // repeated call would stack pulses or start from a swollen size.
    engine::DOKill(t);
    t->setLocalScale(engine::Vector3::one());
    if (today)
        engine::DOScale(t, kPulseScale, kPulseSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
}

// Killing the pulse leaves the scale where it stood; the next Highlight sets it back to 1.
void UIDailyRewardItem::OnDisable() {
    engine::DOKill(transform());
}

}  // namespace flipline
