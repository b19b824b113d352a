// Level selection on the real game: the grid reflects the save (locks, stars, best times),
// pressing a level makes it current and a second press races it, locked levels refuse, the
// pages turn by ten and stop at the ends, and the garage's RACE and LEVELS buttons open it.
#include <gtest/gtest.h>

#include "../garage/garage_fixture.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/ui/ui.h"
#include "game/garage/ui_gara_home.h"
#include "game/garage/ui_garage.h"
#include "game/race/personal_bests.h"
#include "game/ui/ui_level_item.h"
#include "game/ui/ui_select_level.h"

using namespace flipline;

namespace {

class SelectLevelTest : public garage_test::GarageGameTest {
  protected:
    // A player who has reached `level`, with the stars of the first levels given.
    bool Reach(int level, std::vector<int> stars = {}) {
        GameData record = ReturningPlayer();
        record.playerLevel = level;
        record.currentLevelIndex = level;
        for (size_t i = 0; i < stars.size(); ++i)
            record.levelSaveData.push_back({int32_t(i + 1), stars[i]});
        if (!StartFrom(record)) return false;
        garage = engine::FindObjectOfType<UIGarage>(true);
        screen = engine::FindObjectOfType<UISelectLevel>(true);
        return garage && screen &&
               RunUntil([&] { return garage->lastStateActive == UIGaraSelectState::Home; });
    }
    bool Open() {
        garage->OnClikRace();
        return RunUntil([&] { return screen->entered(); }) && (Frames(90), true);
    }
    UILevelItem* Item(int index) {
        return dynamic_cast<UILevelItem*>(screen->_UIBaseItemList.at(index).get());
    }
    int LitStars(int index) {
        int lit = 0;
        for (auto& star : Item(index)->starList)
            lit += star->sprite() == Item(index)->starOn;
        return lit;
    }
    UIGarage* garage = nullptr;
    UISelectLevel* screen = nullptr;
};

TEST_F(SelectLevelTest, RaceOpensItFromLevelThreeAndItShowsTheSavedStarsAndLocks) {
    ASSERT_TRUE(Reach(12, {3, 2, 1, 0, 3}));
    ASSERT_TRUE(Open());
    EXPECT_EQ(UIManager::Instance()->lastStateActive, UIGameState::SelectLevel);
    EXPECT_EQ(screen->_UIBaseItemList.size(), dm()->levelDatas.listLevel.size());
    EXPECT_EQ(screen->pageCount(), int((dm()->levelDatas.listLevel.size() + 9) / 10));
    EXPECT_EQ(LitStars(1), 3);
    EXPECT_EQ(LitStars(2), 2);
    EXPECT_EQ(LitStars(3), 1);
    EXPECT_EQ(LitStars(4), 0);
    EXPECT_EQ(LitStars(5), 3);
    EXPECT_FALSE(Item(12)->lockStatus->activeSelf());
    EXPECT_TRUE(Item(13)->lockStatus->activeSelf());
    // The current level is highlighted, its page shown and named.
    EXPECT_EQ(screen->currentItemUI.get(), Item(12));
    EXPECT_EQ(Item(12)->bgImage->sprite(), Item(12)->chooseSprite);
    EXPECT_EQ(screen->page(), 1);
    EXPECT_EQ(screen->pageText->text(), "LEVELS 11 - 20");
    EXPECT_EQ(screen->selectText->text(), "LEVEL 12");
}

TEST_F(SelectLevelTest, APressChoosesALevelASecondPressRacesItAndALockedOneRefuses) {
    ASSERT_TRUE(Reach(12));
    ASSERT_TRUE(Open());
    Item(13)->OnSelected();
    EXPECT_EQ(dm()->gameData().currentLevelIndex, 12) << "a locked level changes nothing";
    EXPECT_EQ(screen->currentItemUI.get(), Item(12));
    Item(7)->OnSelected();
    EXPECT_EQ(dm()->gameData().currentLevelIndex, 7);
    EXPECT_EQ(Item(7)->bgImage->sprite(), Item(7)->chooseSprite);
    EXPECT_EQ(Item(12)->bgImage->sprite(), Item(12)->nomalSprite);
    EXPECT_EQ(screen->page(), 0);
    EXPECT_FALSE(gm()->_isOnRace);
    Item(7)->OnSelected();
    EXPECT_TRUE(gm()->_isOnRace) << "the second press races it";
    ASSERT_TRUE(RunUntil([&] {
        return engine::SceneManager::GetActiveScene().name() == dm()->currentLevel()->sceneName;
    }));
    EXPECT_EQ(dm()->currentLevel()->index, 7);
}

TEST_F(SelectLevelTest, PagesTurnByTenAndStopAtTheEnds) {
    ASSERT_TRUE(Reach(3));
    ASSERT_TRUE(Open());
    const int pages = screen->pageCount();
    EXPECT_FALSE(screen->prevBtn->gameObject()->activeSelf()) << "no page before the first";
    screen->OnPrevious();
    EXPECT_EQ(screen->currentValue, 1);
    for (int i = 0; i < pages + 3; ++i)
        screen->OnNext();
    EXPECT_EQ(screen->currentValue, int(screen->_UIBaseItemList.size()));
    EXPECT_EQ(screen->page(), pages - 1);
    EXPECT_FALSE(screen->nextBtn->gameObject()->activeSelf());
    EXPECT_EQ(screen->currentItemUI.get(), Item(3)) << "paging does not move the highlight";
    EXPECT_EQ(dm()->gameData().currentLevelIndex, 3);
    Frames(40);
    // The page shown is the one asked for: its first level stands in the view.
    engine::Rect view = screen->viewport->worldRect();
    engine::Vector3 first = Item((pages - 1) * 10 + 1)->transform()->position();
    EXPECT_TRUE(view.Contains({first.x, first.y}));
}

// A finished run of `level` in `time`, kept as the level's best.
bool KeepBest(int level, float time) {
    Replay run;
    run.level = level;
    run.steps.resize(2);
    run.hasResult = true;
    run.result.outcome = "finished";
    run.result.time = time;
    GhostTrack ghost;
    ghost.level = level;
    ghost.clockRan = {0, 1};
    ghost.poses.resize(2 * kGhostBodies);
    return PersonalBests::Get().Keep(run, ghost);
}

TEST_F(SelectLevelTest, AReachedLevelShowsItsBestTimeAndANewBestOnTheNextVisit) {
    ASSERT_TRUE(Reach(12));
    ASSERT_TRUE(KeepBest(3, 21.5f));
    ASSERT_TRUE(KeepBest(13, 30.0f));  // a best of a level not reached (an older save)
    ASSERT_TRUE(Open());
    auto badge = [&](int level) { return Item(level)->bestBadge->activeInHierarchy(); };
    ASSERT_TRUE(badge(3));
    EXPECT_EQ(Item(3)->bestText->text(), "BEST 00:21.50");
    EXPECT_FALSE(badge(4)) << "no best: no time";
    EXPECT_FALSE(badge(13)) << "a locked level shows only its lock";

    screen->OnBackClick();
    ASSERT_TRUE(RunUntil([&] { return garage->entered(); }));
    ASSERT_TRUE(KeepBest(3, 20.25f));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Item(3)->bestText->text(), "BEST 00:20.25");
}

TEST_F(SelectLevelTest, BelowLevelThreeRaceRacesAndTheLevelsButtonStillOpensTheList) {
    ASSERT_TRUE(Reach(2));
    EXPECT_TRUE(garage->homeUI->levelsBtn->gameObject()->activeSelf());
    garage->homeUI->OnSelectLevels();
    ASSERT_TRUE(RunUntil([&] { return screen->entered(); }));
    screen->OnBackClick();
    ASSERT_TRUE(RunUntil([&] { return garage->entered(); }));
    garage->OnClikRace();
    EXPECT_TRUE(gm()->_isOnRace);
    EXPECT_FALSE(screen->isShow());
}

// A screen with no levels to list (an empty catalogue) turns no page and moves nowhere.
TEST_F(SelectLevelTest, PagingAListWithNoLevelsDoesNothing) {
    ASSERT_TRUE(Reach(3));
    UISelectLevel* empty = MakeSelectLevelScreen(screen->transform()->parent());
    empty->gameObject()->SetActive(true);
    Frames(2);
    ASSERT_TRUE(empty->_UIBaseItemList.empty());
    empty->OnNext();
    empty->OnPrevious();
    empty->OnNext();
    EXPECT_EQ(empty->currentValue, 1);
    EXPECT_EQ(empty->currentItemUI.get(), nullptr);
    EXPECT_EQ(dm()->gameData().currentLevelIndex, 3);
}

// The second-level tutorial: PLAY at player level 3 on level 3 is stored and logged once.
TEST_F(SelectLevelTest, TheSecondLevelTutorialStepIsStoredOnce) {
    ASSERT_TRUE(Reach(3));
    ASSERT_EQ(engine::PlayerPrefs::GetInt("TutLevel2", -1), -1);
    ASSERT_TRUE(Open());
    screen->OnSelectLevel();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TutLevel2", -1), 1);
    EXPECT_TRUE(gm()->_isOnRace);
}

}  // namespace
