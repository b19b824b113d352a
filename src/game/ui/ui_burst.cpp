/*
 * Runs a sparkle burst over a fixed set of images that are built once and reused. MakeBurst
 * creates them invisible and inactive; Play first calls Settle, then starts the move, scale, turn
 * and fade tweens of each image. Settle returns the set to that hidden state, whether called by
 * Play, by the first sparkle's finished fade or by OnDisable.
 */
#include "game/ui/ui_burst.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;

void UIBurst::Play() {
    Settle();
    const size_t n = sparkles.size();
    if (n == 0) return;
    playing_ = true;
    for (size_t i = 0; i < n; ++i) {
        engine::Image* s = sparkles[i].get();
        if (!s) continue;
        auto* rt = static_cast<engine::RectTransform*>(s->transform());
        // Fixed directions, alternately near and far: the same burst every time, and no draw
        // from the game's random numbers.
        float a = 6.2831853f * (float(i) + 0.5f * float(i % 2)) / float(n);
        float reach = radius * (i % 2 == 0 ? 1.0f : 0.62f);
        engine::Vector2 to{std::cos(a) * reach, std::sin(a) * reach};
        s->gameObject()->SetActive(true);
        // The term (i * 7) % 5 runs 0, 2, 4, 1, 3, so neighbours grow to 0.55, 0.775, 1.0, 0.6625
        // and 0.8875 before the pattern repeats.
        float grow = 0.55f + 0.45f * float((i * 7) % 5) / 4.0f;
        engine::DOAnchorPos(rt, to, duration).SetEase(engine::Ease::OutCubic).SetUpdate(true);
        engine::DOScale(rt, grow, duration * 0.35f).SetEase(engine::Ease::OutBack).SetUpdate(true);
        engine::DOLocalRotate(rt, {0, 0, (i % 2 ? -1.0f : 1.0f) * 160.0f}, duration,
                              engine::RotateMode::FastBeyond360)
            .SetUpdate(true);
        auto fade = engine::DOFade(s, 0.0f, duration * 0.5f).SetDelay(duration * 0.5f);
        fade.SetUpdate(true);
        // The sparkles share one duration, so a single callback can end the burst; the Ref is
        // tested because the burst may be gone by then.
        if (i == 0) {
            engine::Ref<UIBurst> self(this);
            fade.OnComplete([self] {
                if (self) self->Settle();
            });
        }
    }
}

void UIBurst::OnDisable() {
    Settle();
}

void UIBurst::Settle() {
    playing_ = false;
    for (auto& ref : sparkles) {
        engine::Image* s = ref.get();
        if (!s) continue;
        auto* rt = static_cast<engine::RectTransform*>(s->transform());
        // The fade runs on the image and the other tweens on its transform, so both are killed,
        // and before the resets below, which a live tween would overwrite.
        engine::DOTween::Kill(s);
        engine::DOKill(rt);
        rt->setAnchoredPosition({});
        rt->setLocalScale({0, 0, 1});
        rt->setLocalEulerAngles({});
        engine::Color c = s->color();
        c.a = 1.0f;
        s->setColor(c);
        s->gameObject()->SetActive(false);
    }
}

UIBurst* MakeBurst(engine::Transform* parent, const std::string& name, int count, float radius,
                   engine::Color tint) {
    engine::RectTransform* layer = Box(name, parent, {}, {0, 0});
    auto* burst = layer->gameObject()->AddComponent<UIBurst>();
    burst->radius = radius;
    for (int i = 0; i < count; ++i) {
        float size = i % 3 == 0 ? 96.0f : 64.0f;
        engine::Image* s =
            AddImage(Box("Sparkle", layer, {}, {size, size}), "fx_sparkle", tint, false);
        s->setRaycastTarget(false);
        s->transform()->setLocalScale({0, 0, 1});
        s->gameObject()->SetActive(false);
        burst->sparkles.emplace_back(s);
    }
    return burst;
}

}  // namespace flipline
