// Every screen and popup of the game, found by what it is (a PopupBase) rather than by a list,
// is put up on the real game at 1280x720 and looked at in every shipped language: no text may
// be cut off, run past its box, break a word, miss a glyph, or hold words that do not come
// from the strings files. A screen added later is covered as soon as it exists.
//
// FLIPLINE_TEXT_SHOTS=DIR also writes a picture of each screen in each language there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "../ads/ads_fixture.h"
#include "../garage/garage_fixture.h"
#include "engine/game_object.h"
#include "engine/render/presentation.h"
#include "game/ads/ad_native_panel.h"
#include "game/ads/consent_forms.h"
#include "game/driver/object_paths.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"
#include "game/ui/screen_text_check.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_toast.h"
#include "services/localization.h"

namespace {

using flipline::PopupBase;
using services::Localization;

// The problems of the texts under `root` in every language, each run `frames` frames after
// the change, written as "Language: path "text": what".
void LookInEveryLanguage(engine::Transform* root, std::set<std::string>& problems,
                         const std::function<void(int)>& frames) {
    for (const services::LanguageTable* lang : Localization::Get().enabledLanguages()) {
        Localization::Get().SetCurrentLanguage(lang->name);
        frames(2);
        for (const flipline::TextProblem& problem : flipline::CheckShownTexts(root))
            problems.insert(lang->name + ": " + problem.Describe());
    }
    Localization::Get().SetCurrentLanguage(Localization::kEnglish);
    frames(1);
}

std::string Report(const std::set<std::string>& problems) {
    std::ostringstream out;
    for (const std::string& p : problems)
        out << "\n  " << p;
    for (const std::string& key : Localization::Get().missing())
        out << "\n  no text for \"" << key << "\"";
    return out.str();
}

class ScreenTextsTest : public garage_test::GarageGameTest {
  protected:
    void SetUp() override {
        GarageGameTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        if (const char* dir = std::getenv("FLIPLINE_TEXT_SHOTS"); dir && *dir) {
            shots = dir;
            engine::Presentation::Options o;
            o.device.headless = true;
            o.device.width = 1280;
            o.device.height = 720;
            presentation = std::make_unique<engine::Presentation>(o);
        }
    }
    void TearDown() override {
        presentation.reset();
        GarageGameTest::TearDown();
    }

    // Puts the popup up the way the game would: its role's preparation first, and the screens
    // it sits in shown before it.
    void PutUp(PopupBase* p) {
        std::vector<PopupBase*> outer;
        for (engine::Transform* t = p->transform()->parent(); t; t = t->parent())
            if (auto* a = t->gameObject()->GetComponent<PopupBase>()) outer.push_back(a);
        for (auto it = outer.rbegin(); it != outer.rend(); ++it)
            if (!(*it)->gameObject()->activeInHierarchy()) (*it)->Show();
        if (auto* s = dynamic_cast<flipline::ICompleteScreen*>(p)) s->PrepareData(3, 2, 4);
        if (auto* s = dynamic_cast<flipline::ILoseScreen*>(p)) {
            s->PrepareData(true, 3);
            s->ShowReviveBtn();
        }
        if (auto* s = dynamic_cast<flipline::IDailyLoginPopup*>(p)) s->Init(dm());
        if (auto* s = dynamic_cast<flipline::ISpinPopup*>(p)) s->InitGacha(dm());
        p->Show();
        Frames(45);
    }

    // The texts under `root` in every language; problems are collected by language.
    void LookAt(engine::Transform* root, const std::string& name) {
        LookInEveryLanguage(root, problems, [&](int n) {
            Frames(n);
            if (presentation && n == 2) {
                presentation->RequestScreenshot(shots + "/" + name + "_" +
                                                Localization::Get().CurrentLanguageCode() + ".png");
                Frames(1);
            }
        });
    }

    // The parts of a shown screen that it switches on and off itself (a shop panel, a tag, a
    // hint): each outermost hidden part that holds a text, switched on alone for a look.
    void LookAtHiddenParts(engine::Transform* root, const std::string& name) {
        std::vector<engine::GameObject*> hidden;
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            for (engine::Transform* child : t->children()) {
                engine::GameObject* g = child->gameObject();
                if (g->GetComponent<PopupBase>()) continue;  // screens are looked at themselves
                if (!g->activeSelf()) {
                    if (!g->GetComponentsInChildren<engine::Text>(true).empty())
                        hidden.push_back(g);
                    continue;
                }
                walk(child);
            }
        };
        walk(root);
        for (engine::GameObject* g : hidden) {
            g->SetActive(true);
            Frames(1);
            LookAt(g->transform(), name + "_" + g->name());
            g->SetActive(false);
            Frames(1);
        }
    }

    std::string shots;
    std::unique_ptr<engine::Presentation> presentation;
    std::set<std::string> problems;
};

TEST_F(ScreenTextsTest, EveryScreenFitsItsTextsInEveryLanguage) {
    ASSERT_TRUE(StartReturning());
    EXPECT_GE(Localization::Get().enabledLanguages().size(), 6u);

    std::vector<PopupBase*> screens = engine::FindObjectsOfType<PopupBase>(true);
    std::sort(screens.begin(), screens.end(), [](PopupBase* a, PopupBase* b) {
        return flipline::driver::PathOf(a->gameObject()) <
               flipline::driver::PathOf(b->gameObject());
    });
    ASSERT_GE(screens.size(), 10u);
    std::set<std::string> seen;
    for (PopupBase* p : screens) {
        std::string path = flipline::driver::PathOf(p->gameObject());
        std::string name = p->gameObject()->name();
        // Alone on screen with the screens it sits in: a popup left up by the game (or by the
        // walk) would cover it.
        for (PopupBase* other : screens)
            if (other != p && !p->transform()->IsChildOf(other->transform()) &&
                other->gameObject()->activeSelf() && other->state == flipline::UIGameState::NONE)
                other->gameObject()->SetActive(false);
        PutUp(p);
        if (auto* pause = dynamic_cast<flipline::IPauseScreen*>(p)) {
            for (bool racing : {false, true}) {
                pause->IsRacing(racing);
                LookAt(p->transform(), name + (racing ? "_racing" : "_options"));
            }
        } else {
            LookAt(p->transform(), name);
        }
        LookAtHiddenParts(p->transform(), name);
        seen.insert(name);
        if (std::getenv("FLIPLINE_TEXT_SCREENS")) std::printf("screen %s\n", path.c_str());
        p->gameObject()->SetActive(false);
        Frames(1);
    }
    // Canvases of their own (the debug panel, what the ad network draws), and their parts.
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true)) {
        engine::GameObject* g = canvas->gameObject();
        if (g->transform()->parent() || g->GetComponentInChildren<flipline::UIManager>(true))
            continue;
        if (!g->activeInHierarchy()) continue;
        LookAt(g->transform(), g->name());
        LookAtHiddenParts(g->transform(), g->name());
        seen.insert(g->name());
    }
    EXPECT_TRUE(problems.empty() && Localization::Get().missing().empty()) << Report(problems);
    // The screens every game has: the generic walk found them.
    for (const char* expected : {"Garage", "Pause", "Complete", "Lose", "Language", "Age", "Rate",
                                 "NativeBanner", "Debug"})
        EXPECT_TRUE(seen.count(expected)) << expected;
}

// Notices carry the longest short texts: each one the game gives, in every language.
TEST_F(ScreenTextsTest, EveryNoticeFitsItsBarInEveryLanguage) {
    ASSERT_TRUE(StartReturning());
    flipline::UIToast* toast = flipline::UIToast::Instance();
    ASSERT_NE(toast, nullptr);
    const std::vector<flipline::Phrase> notices = {
        {"NOT ENOUGH MONEY!"},
        {"NOT ENOUGH GOLD!"},
        {"No video ready. Try again soon!"},
        {"REACH LEVEL {0} TO UNLOCK", {"12"}},
        {"CLAIM THIS BIKE AT DAY {0}!", {"14"}},
        {"CLAIM THIS CHARATER AT DAY {0}!", {"14"}},
        {"The privacy options could not be opened."},
    };
    for (size_t i = 0; i < notices.size(); ++i) {
        toast->Toast(notices[i], false, flipline::ToastType::Error, false);
        Frames(30);
        LookAt(toast->transform(), "notice_" + std::to_string(i));
    }
    // Over a race's screens the strip is slimmer.
    flipline::UIManager* ui = flipline::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    flipline::UIGameState was = ui->lastStateActive;
    ui->lastStateActive = flipline::UIGameState::Lose;
    for (size_t i = 0; i < notices.size(); ++i) {
        toast->Toast(notices[i], false, flipline::ToastType::Error, false);
        Frames(30);
        LookAt(toast->transform(), "race_notice_" + std::to_string(i));
    }
    ui->lastStateActive = was;
    EXPECT_TRUE(problems.empty() && Localization::Get().missing().empty()) << Report(problems);
}

}  // namespace

// What the game draws for the ad network: the consent form's pages, and a full-screen test
// advertisement with its countdown lines and the question before a rewarded one is left.
class AdScreenTextsTest : public ads_test::AdsGameTest {};

TEST_F(AdScreenTextsTest, TheConsentFormAndTheTestAdvertisementsFitInEveryLanguage) {
    engine::Screen::SetSize(1280, 720);
    settings.consent.region = services::ConsentRegion::Required;
    std::set<std::string> problems;
    auto frames = [this](int n) { Frames(n); };
    Start();
    auto* forms = engine::FindObjectOfType<flipline::ConsentForms>(true);
    ASSERT_NE(forms, nullptr);
    ASSERT_TRUE(RunUntil([&] { return forms->panel && forms->panel->activeInHierarchy(); }));
    LookInEveryLanguage(forms->transform(), problems, frames);
    forms->secondary->Press();  // MANAGE OPTIONS
    Frames(2);
    LookInEveryLanguage(forms->transform(), problems, frames);
    forms->primary->Press();  // ACCEPT
    ASSERT_TRUE(RunUntil([&] { return Showing() == services::AdFormat::Interstitial; }));
    Frames(30);
    LookInEveryLanguage(overlay()->transform(), problems, frames);
    CloseWhenAllowed();
    ASSERT_TRUE(StartedUp());
    ASSERT_TRUE(RunUntil([&] { return ads().IsRewardReady(); }));
    ads().ShowReward("test", flipline::RewardType::X3Gold);
    ASSERT_TRUE(RunUntil([&] { return Showing() == services::AdFormat::Rewarded; }));
    Frames(30);
    overlay()->closeBtn->Press();  // early: the question
    Frames(2);
    LookInEveryLanguage(overlay()->transform(), problems, frames);
    overlay()->confirmClose->Press();
    Frames(2);
    // The native interstitial, waiting and then drawn.
    flipline::AdNativePanel* native = ads().LoadNativeInter(nullptr);
    ASSERT_NE(native, nullptr);
    Frames(2);
    LookInEveryLanguage(native->transform(), problems, frames);
    ASSERT_TRUE(RunUntil([&] { return native->drawn() != nullptr; }));
    Frames(30);
    LookInEveryLanguage(native->transform(), problems, frames);
    EXPECT_TRUE(problems.empty() && Localization::Get().missing().empty()) << Report(problems);
}
