#pragma once
// A fresh runtime with an 800x600 screen, a canvas and helpers to put widgets on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "support/runtime_fixture.h"

namespace driver_test {

class DriverTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        root->AddComponent<engine::Canvas>();
        canvas = root->transform();
    }

    // Ends this runtime and starts over with a new one and a new canvas.
    void StartOver() {
        TearDown();
        SetUp();
    }

    // A centre-anchored element at `pos` (canvas units from the screen's centre).
    engine::GameObject* Element(const std::string& name, engine::Transform* parent,
                                engine::Vector2 pos = {}, engine::Vector2 size = {100, 50}) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return go;
    }
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                               engine::Vector2 pos = {}) {
        engine::GameObject* go = Element(name, parent, pos);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
    engine::Text* MakeText(const std::string& name, engine::Transform* parent,
                           const std::string& text) {
        auto* t = Element(name, parent)->AddComponent<engine::Text>();
        t->setText(text);
        t->setRaycastTarget(false);
        return t;
    }

    engine::Transform* canvas = nullptr;
};

}  // namespace driver_test
