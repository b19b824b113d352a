#pragma once
// A fresh runtime with a 1920 x 1080 screen and the game's UI canvas, plus small panels.
#include <gtest/gtest.h>

#include <string>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ui/panel_builders.h"
#include "game/ui/popup_base.h"
#include "game/ui/ui_manager.h"
#include "support/runtime_fixture.h"

namespace screen_test {

class ScreenTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
        ui = flipline::MakeUICanvas();
    }

    // A panel of the given size, centred on the canvas, set up from `configure` before it
    // wakes; it starts active, as panels are in a scene.
    template <class Panel = flipline::PopupBase, class Configure>
    Panel* MakePanel(const std::string& name, Configure configure,
                     engine::Vector2 size = {800, 600}) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, ui.root);
        go->SetActive(false);
        static_cast<engine::RectTransform*>(go->transform())->setSizeDelta(size);
        auto* panel = go->AddComponent<Panel>();
        configure(*panel);
        go->SetActive(true);
        return panel;
    }
    template <class Panel = flipline::PopupBase>
    Panel* MakePanel(const std::string& name) {
        return MakePanel<Panel>(name, [](Panel&) {});
    }

    static engine::RectTransform* Rt(engine::Component* c) {
        return static_cast<engine::RectTransform*>(c->transform());
    }
    // Frames of the deterministic 1/60 s clock covering `seconds`.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    flipline::UICanvas ui;
};

}  // namespace screen_test
