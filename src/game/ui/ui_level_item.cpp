/*
 * Fills one tile of the level grid from its record and answers a tap on it. The base class does
 * the common part; this adds the thumbnail, stars and best time, and keeps locked levels from
 * being selected.
 */
#include "game/ui/ui_level_item.h"

#include "engine/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "game/core/helpers.h"
#include "game/data/level_catalogue.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace flipline {

void UILevelItem::FillData() {
    UIBaseItem::FillData();
    auto* level = static_cast<LevelData*>(data);
    if (!level) return;
    if (thumb && !level->itemThumb.empty()) thumb->setSprite(ui_kit::Picture(level->itemThumb));
    for (size_t i = 0; i < starList.size(); ++i)
        if (engine::Image* star = starList[i].get()) {
            // With 2 stars earned, indexes 0 and 1 are lit and the third is not.
            bool lit = int(i) < level->star;
            star->setSprite(lit ? starOn : starOff);
            star->setColor(lit ? starOnColor : starOffColor);
        }
    std::optional<float> best = bestTime && level->isOwner ? bestTime(level->index) : std::nullopt;
    if (engine::GameObject* badge = bestBadge.get()) badge->SetActive(best.has_value());
    if (bestText && best) Localize(bestText.get(), "BEST {0}", {Helpers::FormatSeconds(*best)});
}

// A locked level only shakes its lock: nothing else changes.
void UILevelItem::OnSelected() {
    if (data && !data->isOwner) {
        if (engine::GameObject* lock = lockStatus.get()) {
            engine::Transform* t = lock->transform();
            // Finishes a shake still running, so the lock is back at rest before the next one;
            // otherwise quick taps could leave it displaced.
            engine::DOKill(t, true);
            engine::DOPunchPosition(t, {14, 0, 0}, 0.35f, 8).SetUpdate(true);
        }
        return;
    }
    UIBaseItem::OnSelected();
}

}  // namespace flipline
