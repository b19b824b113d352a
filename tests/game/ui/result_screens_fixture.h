#pragma once
// The result, lose and pause screens on the game's canvas with what they talk to: a player
// record, the game manager (its start-up held back, so only the operations the screens call
// run), the ad controller, sound effects with silent clips, and a plain in-race and garage
// panel for the switcher to go back to. Analytics can be started for the tests that read
// events.
#include <string>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/analytics/analytics_test_support.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/ui/panel_builders.h"
#include "game/ui/popup_base.h"
#include "game/ui/ui_complete.h"
#include "game/ui/ui_lose.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pause.h"
#include "sound_probe.h"

namespace screen_test {

class ResultScreensTest : public analytics_test::AnalyticsRun {
  protected:
    void SetUp() override {
        AnalyticsRun::SetUp();
        engine::Screen::SetSize(1920, 1080);
        ui = flipline::MakeUICanvas();
        fx = MakeSoundFX();
        fx->click = QuietClip("click");
        fx->congratulations = QuietClip("congratulations");
        fx->star = QuietClip("star");
        fx->loseSound = QuietClip("lose");

        data = MakeDataManager();
        data->GetTutorialSaveList();
        auto* flow = engine::GameObject::Create("GameManager");
        gm = flow->AddComponent<flipline::GameManager>();
        gm->setEnabled(false);  // no start-up sequence: only what the screens call
        gm->dataManager = data;
        gm->uiManager = ui.manager;
        ads = engine::GameObject::Create("AdsController")->AddComponent<flipline::AdsController>();

        garage = Panel("Garage", flipline::UIGameState::Garage);
        ingame = Panel("Ingame", flipline::UIGameState::Ingame);
        complete = flipline::MakeCompleteScreen(ui.root);
        lose = flipline::MakeLoseScreen(ui.root);
        pause = flipline::MakePauseScreen(ui.root);
        for (flipline::PopupBase* p :
             {garage, ingame, static_cast<flipline::PopupBase*>(complete),
              static_cast<flipline::PopupBase*>(lose), static_cast<flipline::PopupBase*>(pause)})
            ui.manager->gameUI.emplace_back(p);
        ui.manager->StartCoroutine(ui.manager->InitGame(data, gm));
        Seconds(1.0);
    }

    flipline::PopupBase* Panel(const std::string& name, flipline::UIGameState state) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, ui.root);
        go->SetActive(false);
        auto* panel = go->AddComponent<flipline::PopupBase>();
        panel->state = state;
        go->SetActive(true);
        return panel;
    }

    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    int Gold() const { return data->gameData().softCurrency; }
    flipline::UIGameState State() const { return ui.manager->lastStateActive; }
    static bool Shown(const engine::Component* c) {
        return c && c->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

    flipline::UICanvas ui;
    flipline::SoundFX* fx = nullptr;
    flipline::DataManager* data = nullptr;
    flipline::GameManager* gm = nullptr;
    flipline::AdsController* ads = nullptr;
    flipline::PopupBase* garage = nullptr;
    flipline::PopupBase* ingame = nullptr;
    flipline::UIComplete* complete = nullptr;
    flipline::UILose* lose = nullptr;
    flipline::UIPause* pause = nullptr;
};

}  // namespace screen_test
