#pragma once
// A centred card over a dimmed screen: a title, a line of text and up to two buttons. The
// simple prompts of the game are made of it.
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popup_base.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class MessagePopup : public PopupBase {
  public:
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    engine::Button* primary = nullptr;    // right / only button
    engine::Button* secondary = nullptr;  // left button, hidden when unused
    engine::Text* primaryLabel = nullptr;
    engine::Text* secondaryLabel = nullptr;

    void SetTexts(const std::string& titleText, const std::string& bodyText,
                  const std::string& primaryText, const std::string& secondaryText = {});
    // Replaces the buttons' handlers.
    void OnPrimary(std::function<void()> fn);
    void OnSecondary(std::function<void()> fn);
};

// Builds the card under `canvasRoot` (hidden) and puts a `T` (a MessagePopup) on it.
MessagePopup* BuildMessagePopup(engine::Transform* canvasRoot, const std::string& name,
                                MessagePopup* popup);

// A hidden popup of type `T` (a MessagePopup) under `canvasRoot`; Show wakes it.
template <class T>
T* MakeMessagePopup(engine::Transform* canvasRoot, const std::string& name) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, canvasRoot);
    go->SetActive(false);
    T* popup = go->AddComponent<T>();
    BuildMessagePopup(canvasRoot, name, popup);
    // Woken now when built outside a scene load; inside one it wakes on its first Show.
    go->SetActive(true);
    go->SetActive(false);
    return popup;
}

}  // namespace flipline
