// The prompts of the real game: the language and age prompts of a first start, the rating
// prompt after the fourth level, and the options screen's language selector.
#include <gtest/gtest.h>

#include <fstream>

#include "../garage/garage_fixture.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/garage/ui_garage.h"
#include "game/settings/language_manager.h"
#include "game/ui/age_prompt.h"
#include "game/ui/language_prompt.h"
#include "game/ui/rate_prompt.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pause.h"
#include "services/localization.h"
#include "services/review_service.h"

namespace {

using flipline::GameData;
using flipline::PupAge;
using flipline::UILanguage;
using services::Localization;

// Every test starts the game on a record that decides which prompt comes up: an empty one leads to
// the language prompt, one with the language chosen goes on to the age prompt.
class PromptsTest : public garage_test::GarageGameTest {
  protected:
    // Starts on the record and waits for the start-up to hand over to the prompts.
    bool StartOn(const GameData& record) {
        // The record and the ad settings are written before StartGame, so that the start-up finds
        // them.
        flipline::FileDataHelper::Save(engine::Application::identifier(), record, nullptr);
        std::ofstream(dataDir + "/ad_network.json") << R"({"fill": 0})";
        if (!flipline::StartGame({})) return false;
        // In the first frames either instance may still be null, so both are checked before use.
        // Initialised alone is not enough: the loading screen must have finished too.
        return RunUntil([] {
            auto* gm = flipline::GameManager::Instance();
            auto* loading = flipline::UILoading::Instance();
            return gm && gm->completeInit && loading && !loading->isLoading;
        });
    }
    static GameData NewPlayer() { return GameData{}; }
    static GameData LanguageChosen() {
        GameData g;
        g.chooseLang = true;
        return g;
    }
    // Sixty frames make a second. The added half rounds to the nearest frame: 6.9 s gives 414.5
    // and so 414 frames, and a product that falls just short of a whole number does not lose one
    // to the cast.
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

    // Null when the slot is empty or holds a popup of another type.
    UILanguage* language() {
        return dynamic_cast<UILanguage*>(flipline::UIManager::Instance()->pupSelectLanguage.get());
    }
    PupAge* age() {
        return dynamic_cast<PupAge*>(flipline::UIManager::Instance()->pupSelectAge.get());
    }
    bool RaceLoading() const { return gm()->_isOnRace; }
    // Counts the completed hides of a popup and returns the number to ask HideCount with. Only
    // hides after this call are counted, so call it before the popup can close. The callback holds
    // its own share of the counter, which therefore stays valid even if the popup outlives the
    // fixture.
    int Hides(flipline::PopupBase* p) {
        auto count = std::make_shared<int>(0);
        p->onHideCompleted.Add([count] { ++*count; });
        counters_.push_back(count);
        return int(counters_.size()) - 1;
    }
    int HideCount(int id) const { return *counters_[size_t(id)]; }
    // Entries are only ever appended, so an index handed out by Hides stays good.
    std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(PromptsTest, AgeStaysBetweenItsBoundsAndShowsDoneFromTheFirstChange) {
    ASSERT_TRUE(StartOn(LanguageChosen()));
    PupAge* a = age();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(RunUntil([&] { return a->isShow(); }));
    EXPECT_EQ(a->currentAge, 18);
    EXPECT_FALSE(a->btnDone->activeSelf());
    EXPECT_EQ(a->txtAge->text(), "18");
    // The steps build on each other from 18: one down is 17, five more 12, one up 13, twenty-two
    // more 35 and one more 36. The age may thus run one past either end of 13 to 35, and there the
    // arrow leading further out is switched off.
    struct Step {
        int offset;
        int times;
        const char* shown;
        bool downUsable, upUsable;
    } steps[] = {
        {-1, 1, "17", true, true},   {-1, 5, "<13", false, true},  // 12: below the range
        {+1, 1, "13", true, true},   {+1, 22, "35", true, true},
        {+1, 1, ">35", true, false},  // 36: above it
    };
    for (const Step& s : steps) {
        // SetAge takes an offset to the current age and not an age.
        for (int i = 0; i < s.times; ++i)
            a->SetAge(s.offset);
        EXPECT_EQ(a->txtAge->text(), s.shown);
        EXPECT_EQ(a->btnPre->interactable(), s.downUsable) << s.shown;
        EXPECT_EQ(a->btnNext->interactable(), s.upUsable) << s.shown;
    }
    EXPECT_TRUE(a->btnDone->activeSelf());
    EXPECT_TRUE(a->isSelected);
    // The countdown line goes with the first choice (without ForceAutoClose).
    EXPECT_FALSE(a->txtAutoClose->gameObject()->activeInHierarchy());
}

TEST_F(PromptsTest, AnAnsweredAgeIsOnDiskAtOnceSoAKillDoesNotBringItBack) {
    ASSERT_TRUE(StartOn(LanguageChosen()));
    PupAge* a = age();
    ASSERT_TRUE(RunUntil([&] { return a->isShow(); }));
    // Without a change there is no button to confirm with, so the age is moved once before it is
    // answered.
    a->SetAge(+1);
    a->OnChooseAge();
    Frames(1);
    // Killed now, before anything else saves: the answer is already in the file.
    EXPECT_TRUE(OnDisk().chooseAge);
    Restart();
    ASSERT_TRUE(flipline::StartGame({}));
    // After the restart the UIManager may not exist yet, hence the null check. Reaching the garage
    // shows that the start-up went past the point where the prompt would have come.
    ASSERT_TRUE(RunUntil([] {
        auto* ui = flipline::UIManager::Instance();
        return ui && ui->lastStateActive == flipline::UIGameState::Garage;
    }));
    // Looked up anew, because the pointer from before belongs to the run that was ended.
    EXPECT_FALSE(age()->isShow());
}

TEST_F(PromptsTest, AnAgeLeftAloneClosesOnceAfterItsFifteenSeconds) {
    ASSERT_TRUE(StartOn(LanguageChosen()));
    PupAge* a = age();
    ASSERT_TRUE(RunUntil([&] { return a->isShow(); }));
    int hides = Hides(a);
    // About 4.9 of the fifteen seconds are left, and the line says 4s: the rest is cut off and not
    // rounded.
    Seconds(10.1f);
    EXPECT_TRUE(a->isShow());
    EXPECT_EQ(a->txtAutoClose->text(), "Auto close and show later in 4s");
    // Seventeen seconds in all, two more than the countdown, which leaves room for the fade to
    // end.
    Seconds(6.9f);
    EXPECT_FALSE(a->isShow());
    EXPECT_EQ(HideCount(hides), 1) << "one hide, not one per frame of the fade";
    // Closing by itself is no answer, so the record stays open for the prompt to come back at a
    // later start.
    EXPECT_FALSE(dm()->gameData().chooseAge);
    EXPECT_EQ(flipline::UIManager::Instance()->lastStateActive, flipline::UIGameState::Garage);
}

TEST_F(PromptsTest, ALanguageLeftAloneStartsTheFirstRaceOnce) {
    ASSERT_TRUE(StartOn(NewPlayer()));
    UILanguage* l = language();
    ASSERT_TRUE(RunUntil([&] { return l->isShow(); }));
    EXPECT_EQ(l->language.listLanguage.size(), Localization::Get().enabledLanguages().size());
    int hides = Hides(l);
    // Opened before the countdown ends, so that it catches each load of Level1; a second one would
    // mean that the race was started twice.
    engine::LogCapture log;
    // Half a second before the end the line already says 0s, but nothing may have started yet.
    Seconds(14.5f);
    EXPECT_FALSE(RaceLoading());
    EXPECT_EQ(l->txtAutoClose->text(), "Auto close after 0s and show in next time.");
    Seconds(1.0f);
    EXPECT_TRUE(RaceLoading());
    // The hide is counted when it completes, so wait until the object is off before reading the
    // count.
    ASSERT_TRUE(RunUntil([&] { return !l->gameObject()->activeSelf(); }));
    EXPECT_EQ(HideCount(hides), 1);
    EXPECT_TRUE(flipline::GameManager::gameLoaded);
    EXPECT_FALSE(dm()->gameData().chooseLang) << "asked again at the next start";
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "Level1"; }));
    EXPECT_EQ(log.Count("OnSceneLoaded: Level1"), 1);
}

TEST_F(PromptsTest, ChoosingALanguageStopsTheCountdownAndConfirmingSpeaksIt) {
    ASSERT_TRUE(StartOn(NewPlayer()));
    UILanguage* l = language();
    ASSERT_TRUE(RunUntil([&] { return l->isShow(); }));
    EXPECT_FALSE(l->btnDone->activeSelf());
    // IDs count from 1 and the entries from 0, so an ID of 3 is entry 2. The -1 stands for not
    // found, and the assertion below stops it before it is cast to an unsigned index.
    int german = -1;
    for (const auto& lang : l->language.listLanguage)
        if (lang.name == "German") german = lang.ID - 1;
    ASSERT_GE(german, 0);
    // Tapping the entry, as a player would.
    engine::Transform* entry = l->Languages->children()[size_t(german)];
    entry->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(l->btnDone->activeSelf());
    EXPECT_FALSE(l->txtAutoClose->gameObject()->activeSelf());
    EXPECT_EQ(entry->GetComponent<engine::Image>()->sprite(), l->bgSelect);
    // Well past the fifteen seconds: a countdown that was merely hidden and still running would
    // have started the race by now.
    Seconds(20.0f);
    EXPECT_FALSE(RaceLoading()) << "a chosen language waits for CONFIRM";
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "English") << "only CONFIRM changes it";
    // No frame runs between the press and the checks, so the press itself must set the language,
    // save the record and start the race.
    l->btnDone->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "German");
    EXPECT_TRUE(OnDisk().chooseLang);
    EXPECT_TRUE(RaceLoading());
}

TEST_F(PromptsTest, ConfirmingALanguageThePackageDoesNotKnowStillSavesAndRaces) {
    ASSERT_TRUE(StartOn(NewPlayer()));
    UILanguage* l = language();
    ASSERT_TRUE(RunUntil([&] { return l->isShow(); }));
    // Renames the first entry in the prompt's own list only, so the prompt now offers a name that
    // Localization cannot find.
    l->language.listLanguage[0].name = "Klingon";
    // The handlers are called directly, in the order a player's taps would bring: first the
    // choice, then the confirmation.
    l->OnSelectLanguage(0);
    l->OnSaveLanguage();
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "English");
    EXPECT_TRUE(OnDisk().chooseLang);
    EXPECT_TRUE(RaceLoading());
}

TEST_F(PromptsTest, TheOptionsSelectorChangesTheLanguageOfEveryScreenAtOnce) {
    ASSERT_TRUE(StartReturning());
    auto* pause = engine::FindObjectOfType<flipline::UIPause>(true);
    flipline::UIManager::Instance()->ShowSetting(false);
    Frames(30);
    flipline::LanguageManager* chooser = pause->languageChooser.get();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->currentLanguageIndex(), 0);
    EXPECT_EQ(chooser->status->text(), "English");
    EXPECT_FALSE(chooser->btnPrev->interactable());
    auto* garage = engine::FindObjectOfType<flipline::UIGarage>(true);
    auto* race = garage->raceBtn->GetComponentInChildren<engine::Text>(true);
    // Ten steps from index 0 reach index 10 at most, so this gets to the end for up to eleven
    // languages; with more of them the loop must grow.
    for (int i = 0; i < 10; ++i)
        chooser->Next();
    const auto& all = chooser->languageData.listLanguage;
    EXPECT_EQ(chooser->currentLanguageIndex(), int(all.size()) - 1) << "stops at the last";
    EXPECT_FALSE(chooser->btnNext->interactable());
    EXPECT_EQ(Localization::Get().CurrentLanguage(), all.back().name);
    // The expected text comes from the strings of the language in force, so adding a language at
    // the end of the list needs no change here.
    EXPECT_EQ(pause->title->text(), Localization::Get().Format("OPTION"));
    EXPECT_EQ(race->text(), Localization::Get().Format("RACE")) << "the hidden garage too";
    chooser->Prev();
    EXPECT_EQ(Localization::Get().CurrentLanguage(), all[all.size() - 2].name);
    // Shown again, it finds the language in force.
    Localization::Get().SetCurrentLanguage("Spanish");
    // The language was changed behind the selector's back. Switching the screen off and on makes
    // it read the current one again, and it shows the language's own name for itself.
    pause->gameObject()->SetActive(false);
    pause->gameObject()->SetActive(true);
    EXPECT_EQ(chooser->status->text(), "Español");
}

TEST_F(PromptsTest, WithOneLanguageTheSelectorCannotGoOnButPrevStays) {
    ASSERT_TRUE(StartReturning());
    auto* pause = engine::FindObjectOfType<flipline::UIPause>(true);
    flipline::UIManager::Instance()->ShowSetting(false);
    Frames(30);
    flipline::LanguageManager* chooser = pause->languageChooser.get();
    // The list is replaced after the screen was opened, so AutoCheckLanguage has to run again
    // before the selector goes by it.
    chooser->languages = {{0, "English"}};
    chooser->AutoCheckLanguage();
    chooser->Next();
    EXPECT_EQ(chooser->currentLanguageIndex(), 0);
    EXPECT_FALSE(chooser->btnNext->interactable());
    // Unlike with the full list, where the back arrow is off at index 0, it stays on here, so Prev
    // has to hold the index at 0 by itself.
    EXPECT_TRUE(chooser->btnPrev->interactable());
    chooser->Prev();
    EXPECT_EQ(chooser->currentLanguageIndex(), 0);
}

// ---- the rating prompt ---------------------------------------------------------------------

class RatePromptTest : public PromptsTest {
  protected:
    // A player at level 5, as after the fourth level: the result screen pays nothing by itself.
    bool StartAtLevel5() {
        GameData g = ReturningPlayer();
        g.playerLevel = 5;
        g.currentLevelIndex = 5;
        return StartFrom(g);
    }
    flipline::UIPopupRate* rate() {
        return dynamic_cast<flipline::UIPopupRate*>(
            flipline::UIManager::Instance()->popupRate.get());
    }
    void Rate(services::ReviewOutcome outcome) {
        // The review's outcome and the bonus are set before the press that uses them. Thirty
        // frames then let the prompt come in before its button is pressed.
        services::ReviewService::Get().Configure({outcome, 0.2});
        dm()->gameConfig().BonusRate = 500;
        flipline::UIManager::Instance()->ShowRate(nullptr);
        Frames(30);
        rate()->rateBtn->Press();
    }
};

TEST_F(RatePromptTest, RatingPaysTheBonusAndPutsUpTheResultWhateverTheReviewDoes) {
    struct Case {
        services::ReviewOutcome outcome;
        bool storePage;
        const char* log;
    } cases[] = {
        {services::ReviewOutcome::Success, false,
         "LaunchReviewFlow: True, done: True, error: NoError"},
        {services::ReviewOutcome::LaunchFails, true,
         "LaunchReviewFlow: False, done: True, error: NoError"},
        {services::ReviewOutcome::RequestFails, true, "Handle error when loading review prompt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(services::ReviewOutcomeName(c.outcome));
        Restart();
        ASSERT_TRUE(StartAtLevel5());
        // What the result screen pays by itself, seen through LATER.
        int before = dm()->gameData().softCurrency;
        // LATER shows the same result screen without a bonus, so the difference in gold is what
        // that screen pays alone.
        flipline::UIManager::Instance()->ShowRate(nullptr);
        Frames(30);
        rate()->ignoreBtn->Press();
        int resultPays = dm()->gameData().softCurrency - before;
        // Back to the garage, or the wait for Complete further down would be met by this first
        // round's state.
        flipline::UIManager::Instance()->SetUIActive(flipline::UIGameState::Garage);
        Frames(60);
        // Read again because LATER has paid already. With 1000 at first and a result worth 50,
        // gold is 1050 here and must be 1050 + 50 + 500 = 1600 after rating.
        int gold = dm()->gameData().softCurrency;
        // A starting value to subtract, so the check counts this case's launches alone.
        int launched = services::ReviewService::Get().launched();
        engine::LogCapture log;
        Rate(c.outcome);
        // Paid at the press, and saved; the result screen comes at once.
        EXPECT_EQ(dm()->gameData().softCurrency, gold + resultPays + 500);
        EXPECT_EQ(OnDisk().softCurrency, gold + resultPays + 500);
        // The prompt may still be visible while it fades, but it must no longer count as entered.
        EXPECT_FALSE(rate()->isShow() && rate()->entered()) << "going";
        ASSERT_TRUE(RunUntil([] {
            return flipline::UIManager::Instance()->lastStateActive ==
                   flipline::UIGameState::Complete;
        }));
        // The review goes on after the prompt has gone.
        ASSERT_TRUE(RunUntil([&] { return log.Contains(c.log); }, 300));
        EXPECT_FALSE(rate()->isShow());
        // The store page stands in for the review when the request or the launch fails; after a
        // success no page is opened.
        EXPECT_EQ(
            engine::Application::lastOpenedURL(),
            c.storePage ? "https://play.google.com/store/apps/details?id=com.flipline.game" : "");
        EXPECT_EQ(services::ReviewService::Get().launched() - launched,
                  c.outcome == services::ReviewOutcome::Success ? 1 : 0);
    }
}

TEST_F(RatePromptTest, LaterAndCloseShowTheResultWithoutABonus) {
    ASSERT_TRUE(StartAtLevel5());
    dm()->gameConfig().BonusRate = 500;
    std::vector<int> paid;
    // The first round presses LATER and the second the close button, both in the same run of the
    // game.
    for (bool close : {false, true}) {
        int gold = dm()->gameData().softCurrency;
        flipline::UIManager::Instance()->ShowRate(nullptr);
        Frames(30);
        (close ? rate()->closeBtn : rate()->ignoreBtn)->Press();
        // The pay is booked by the press itself, so it can be read before the result screen is up.
        paid.push_back(dm()->gameData().softCurrency - gold);
        ASSERT_TRUE(RunUntil([] {
            return flipline::UIManager::Instance()->lastStateActive ==
                   flipline::UIGameState::Complete;
        }));
        EXPECT_EQ(services::ReviewService::Get().requests(), 0);
        // Leaving Complete makes the second round's wait depend on its own button.
        flipline::UIManager::Instance()->SetUIActive(flipline::UIGameState::Garage);
        Frames(30);
    }
    EXPECT_EQ(paid[0], paid[1]) << "the result screen's pay alone, no bonus either way";
}

}  // namespace
