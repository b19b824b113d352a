#pragma once
// One rider's thumbnail on the rider screen: locked while not owned; a tap browses to it.
#include "engine/object.h"
#include "game/garage/ui_thumbnail.h"

namespace flipline {

struct CharacterData;
class UISelectCharacter;

class UICharacterItem : public UIThumbnail {
  public:
    CharacterData* data = nullptr;
    engine::Ref<UISelectCharacter> shopControl;

    void OnInitData(CharacterData* rider, UISelectCharacter* shop);
    void FillData();
    void OnBuyItemSucess();

  protected:
    void Start() override;
};

}  // namespace flipline
