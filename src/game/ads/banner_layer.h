#pragma once
// The game's drawing of the ad network's banner views: each loaded, shown view becomes a
// placeholder of its size at its place, in screen pixels, over the game's screens. The
// placeholder is clearly a test advertisement: the "Test Ad" mark, its size, the advertiser's
// picture, headline and call to action. A tap on it counts as the banner's click.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "services/ad_network.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace flipline {

class BannerLayer : public engine::Behaviour {
  public:
    // The placeholder drawn for a view, or null while it is not on screen.
    engine::GameObject* PlaceholderOf(const services::BannerView* view) const;

  protected:
    void LateUpdate() override;

  private:
    struct Placeholder {
        engine::Ref<engine::RectTransform> root;
        std::weak_ptr<services::BannerView> view;
        uint64_t request = 0;  // the advertisement drawn in it
        float width = 0, height = 0;
        engine::SpritePtr picture, icon;
    };
    void Build(Placeholder& p, const services::BannerSnapshot& s);

    std::map<uint64_t, Placeholder> placeholders_;
};

// A canvas in screen pixels, over the game's screens, with the banner layer on it.
BannerLayer* MakeBannerLayer(int sortingOrder);

}  // namespace flipline
