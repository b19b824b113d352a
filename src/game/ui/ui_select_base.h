#pragma once
// A list screen of catalogue entries: one item per entry, kept by the entry's index, with one
// of them highlighted. Pressing an owned item highlights it; pressing the highlighted one again
// is the screen's double selection. Level selection is made of it.
//
//   class UISelectLevel : public UISelectBase { ... };   // builds its items in Init
//   screen->OnItemSelected(item->data);                  // what an item's press does
#include <functional>
#include <map>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "game/ui/popup_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class DataManager;
class GameManager;
class UIManager;
class UISelectBase;
struct ItemDataBase;

class UIBaseItem : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::Text> nameText;
    // The item's button; the item's own when not set.
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Image> bgImage;
    engine::SpritePtr chooseSprite, nomalSprite;
    engine::Ref<engine::GameObject> lockStatus;

    engine::Ref<UISelectBase> _UISelectBase;
    ItemDataBase* data = nullptr;

    virtual void Init(ItemDataBase* itemData, UISelectBase* owner);
    // Normal background, the lock while the entry is not owned, the index as the label.
    virtual void FillData();
    // Pressed: an owned entry goes to the screen; a locked one does nothing.
    virtual void OnSelected();
    virtual void Active();
    virtual void DeActive();

  protected:
    void Start() override;
};

class UISelectBase : public PopupBase {
  public:
    // Makes one item under its parent.
    using ItemTemplate = std::function<UIBaseItem*(engine::Transform* parent)>;

    // Scene data.
    engine::Ref<engine::Transform> contentParent;
    ItemTemplate itemTemplate;

    std::map<int, engine::Ref<UIBaseItem>> _UIBaseItemList;
    ItemDataBase* currentItem = nullptr;
    engine::Ref<UIBaseItem> currentItemUI;

    // Keeps the managers the first time (nothing once items exist).
    virtual void Init(DataManager* dataManager, GameManager* gameManager, UIManager* uiManager);
    virtual void FillData() {}
    virtual void OnItemSelected(ItemDataBase* itemData);
    virtual void OnItemChanged() {}
    virtual void OnDoubleSelectItem() {}

    DataManager* dataManager() const { return dataManager_.get(); }
    GameManager* gameManager() const { return gameManager_.get(); }
    UIManager* uiManager() const { return uiManager_.get(); }

  protected:
    engine::Ref<DataManager> dataManager_;
    engine::Ref<GameManager> gameManager_;
    engine::Ref<UIManager> uiManager_;
};

}  // namespace flipline
