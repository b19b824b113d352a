#pragma once
// One day of the login calendar: its title ("Day 3"), the reward's picture, the amount with its
// currency icon or the bike's or rider's name, today's highlight and the claimed mark.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace flipline {

class DataManager;
struct DailyRewardItem;

class UIDailyRewardItem : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::Image> backGround, rewardIcon, valueIcon;
    engine::SpritePtr normalBGSprite, chooseSprite, goldSprite, diamondSprite;
    engine::Ref<engine::GameObject> lockGroup;
    engine::Ref<engine::Text> dayText, valueText;
    // Set by Init: the day's record in the working calendar.
    DailyRewardItem* data = nullptr;

    void Init(DailyRewardItem* day);
    // The record shown as it is; bikes and riders are looked up in `dm` by the day's amount.
    void Fill(DataManager* dm);
    // Shown as claimed (with a pop of the mark).
    void ClamReward();

  protected:
    void OnDisable() override;

  private:
    void Highlight(bool today);
};

}  // namespace flipline
