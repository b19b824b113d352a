#pragma once
// The gift and suggestion offers and the lucky spin, in their least form until the reward and
// spin screens arrive: the offers name the item and take or decline it; the spin closes.
#include <functional>

#include "game/ui/message_popup.h"
#include "game/ui/screen_contracts.h"

namespace flipline {

struct BikeData;
struct CharacterData;
class DataManager;

class UIPopupReward : public MessagePopup, public IRewardPopup {
  public:
    using Action = std::function<void()>;
    // Also found while it has never been shown (a hidden popup wakes on its first showing).
    static UIPopupReward* Instance();
    ~UIPopupReward() override;

    // A bike or rider just given (level reward, calendar): main = ride now.
    void ShowBikeGift(const BikeData& item, Action mainAction, Action cancelAction);
    void ShowCharacterGift(const CharacterData& item, Action mainAction, Action cancelAction);
    // A free bike or rider offered: main = take it.
    void ShowBikeSuggest(const BikeData& item, Action mainAction, Action cancelAction);
    void ShowCharacterSuggest(const CharacterData& item, Action mainAction, Action cancelAction);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Offer(const std::string& title, const std::string& name, const std::string& yes,
               Action mainAction, Action cancelAction);
    static inline thread_local UIPopupReward* instance_ = nullptr;
};

class UIPopupSpin : public MessagePopup, public ISpinPopup {
  public:
    void InitGacha(DataManager* dataManager) override;

  protected:
    void Awake() override;
};

}  // namespace flipline
