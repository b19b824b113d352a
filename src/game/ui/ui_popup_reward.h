#pragma once
// The gift and offer popup over any screen: a bike or rider just given (a gift: "PLAY NOW"),
// or one offered, or a part or upgrade level the player is short of gold for (a suggestion:
// "GET IT" for a rewarded advertisement). It shows the item's picture and name on its stage;
// the decline button comes after 3 s. It only runs the caller's actions, on the next frame;
// the caller grants the item.
//
//   UIPopupReward::Instance()->ShowBikeGift(bike, [] { race(); }, nullptr);
#include <functional>
#include <string>

#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/core/enums.h"
#include "game/garage/reward_listener.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

struct BikeData;
struct CharacterData;
class RewardedButton;
class UIBurst;

class UIPopupReward : public PopupBase, public IRewardPopup {
  public:
    using Action = std::function<void()>;
    // Also found while it has never been shown (a hidden popup wakes on its first showing).
    static UIPopupReward* Instance();
    ~UIPopupReward() override;

    // Scene data.
    engine::Ref<engine::Text> mainBtnText, cancelBtnText, description, title, itemName;
    engine::Ref<engine::Button> okBtn, cancelBtn;
    engine::Ref<engine::Image> iconThumb, bgImage;
    std::string getBikeBg = "reward_bg_bike", getCharBg = "reward_bg_rider",
                freeItemBG = "reward_bg_item";
    engine::Ref<engine::GameObject> adIcon;
    engine::Ref<RewardedButton> okAd;
    engine::Ref<engine::RectTransform> rays, card;
    // Where the card stands for an offer; a gift's card stands lower (see PlaceCard).
    engine::Vector2 cardHome;
    engine::Ref<UIBurst> burst;
    float cancelDelay = 3.0f;
    float raysSpeed = 18.0f;  // degrees per second

    // The caller's actions for the main button and for declining.
    Action onMain, onCancel;

    void ShowBikeGift(const BikeData& item, Action actionOnMain, Action actionOnCancel);
    void ShowBikeSuggest(const BikeData& item, Action actionOnMain, Action actionOnCancel);
    void ShowCharacterGift(const CharacterData& item, Action actionOnMain, Action actionOnCancel);
    void ShowCharacterSuggest(const CharacterData& item, Action actionOnMain,
                              Action actionOnCancel);
    void ShowItemSuggest(const ItemDataBase& item, Action actionOnMain,
                         Action actionOnCancel) override;
    void ShowUpgradeSuggest(const std::string& upgradeThumb, Action actionOnMain,
                            Action actionOnCancel) override;

    void OnMainClick();
    void OnCancelClick();

    bool useAdsReward() const { return _useAds; }
    void setUseAdsReward(bool useAds);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    // Keys of the strings files, but for the pictures and the item's own name.
    struct Offer {
        std::string background, picture;
        const char* title;
        const char* nameKey;
        std::string name;
        const char* description;
        const char* mainText;
        const char* cancelText;
        bool useAds = false;
        // A gift's notice: the card then stands lower, the notice above it.
        const char* notice = nullptr;
    };
    void Present(const Offer& offer, Action actionOnMain, Action actionOnCancel);
    void PlaceCard(bool withNotice);
    void RunMain();
    void HidePopup();
    engine::Routine ShowCancelLater();
    void OnReward(bool accepted, RewardType type);

    static inline thread_local UIPopupReward* instance_ = nullptr;
    bool _useAds = false;
    // Pressed and going: further presses do nothing until the next showing.
    bool closing_ = false;
    engine::Coroutine cancelDelay_;
    RewardListener rewards_;
};

// The popup under `canvasRoot`, hidden; its name is "Reward".
UIPopupReward* MakeRewardPopup(engine::Transform* canvasRoot);

}  // namespace flipline
