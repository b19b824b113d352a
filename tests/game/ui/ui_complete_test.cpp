// The result screen: the gold of a win and what is credited, the multiplication (free x2 on the
// first win, x3 for a rewarded advertisement), the buttons and badges shown, the entry's stars
// and sounds, and the ways on.
#include "game/ui/ui_complete.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "engine/ui/ui.h"
#include "game/ui/result_confetti.h"
#include "game/ui/ui_anim_base.h"
#include "result_screens_fixture.h"

using namespace flipline;

namespace {

// Drives the result screen as a finished race would and reads back its texts, badges, gold, sounds
// and events. A test puts up a win through Win, lets the entry play out with UntilSettled, then
// presses buttons or raises an advertisement payout and looks at what changed. The player level
// set by Win decides between the free double and the triple, and a claim looks at that level again
// when it is made. Gold, the player level and the static single-action gate carry over between the
// cases of one test, so tests that loop compare gold before and after instead of absolute sums.
class UICompleteTest : public screen_test::ResultScreensTest {
  protected:
    // The game shows the result before it raises the player's level for the win.
    void Win(int level, int stars, int flips, int playerLevel) {
        // Must be set before the screen is shown, because the screen picks its multiplier and
        // visible buttons from this level, not from the level that was won.
        data->gameData().playerLevel = playerLevel;
        ui.manager->ShowComplete(level, stars, flips);
    }
    // Enough for the entry and every star's pop-in.
    void UntilSettled() { Seconds(1.6); }
    int BadgesShown() const {
        int n = 0;
        for (const auto& badge : complete->starList)
            n += Shown(badge.get());
        return n;
    }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t->text(); }
    // The tutorial steps among the events sent since the last look.
    std::vector<std::string> TutorialSteps() {
        std::vector<std::string> steps;
        // A reverse search starting at position 0 can match only at the very beginning, so this is
        // a prefix test.
        for (const std::string& e : NewEvents())
            if (e.rfind("Tut_level_", 0) == 0) steps.push_back(e);
        return steps;
    }
};

TEST_F(UICompleteTest, TheWinsGoldIsShownAndCreditedAtOnce) {
    struct Case {
        int level, stars, flips, playerLevel;
        const char *mission, *starBonus, *flipBonus, *total, *multiplied, *times;
        int credited;
    };
    // The mission gold grows by 1,000 every five levels, the stars add 10, 30 or 50 percent of it,
    // and each flip adds 100. Level 7 with 2 stars and 3 flips gives 2,000 + 600 + 300 = 2,900,
    // shown tripled as 8,700.
    const Case cases[] = {
        {7, 2, 3, 8, "2,000", "600", "300", "2,900", "8,700", "x3", 2900},
        // The first win of the game: doubled, for free.
        {1, 0, 0, 1, "1,000", "0", "0", "1,000", "2,000", "x2", 1000},
        {5, 1, 0, 6, "1,000", "100", "0", "1,100", "3,300", "x3", 1100},
        {6, 3, 0, 6, "2,000", "1,000", "0", "3,000", "9,000", "x3", 3000},
        {11, 3, 2, 12, "3,000", "1,500", "200", "4,700", "14,100", "x3", 4700},
        // Star counts outside 0..3 earn no star bonus.
        {6, 4, 1, 7, "2,000", "0", "100", "2,100", "6,300", "x3", 2100},
        {6, -1, 0, 7, "2,000", "0", "0", "2,000", "6,000", "x3", 2000},
        // The second level's tutorial result still triples.
        {2, 2, 1, 2, "1,000", "300", "100", "1,400", "4,200", "x3", 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.stars << " stars, "
                                        << c.flips << " flips, player level " << c.playerLevel);
        // The balance keeps growing from case to case, so only the difference belongs to this win.
        int before = Gold();
        Win(c.level, c.stars, c.flips, c.playerLevel);
        // Only the plain total is paid here; the multiplied amount is an offer until it is
        // claimed. Checking before any frame runs ties the payment to showing the screen, not to
        // its animation.
        EXPECT_EQ(Gold() - before, c.credited) << "credited before the screen is seen";
        EXPECT_EQ(Text(complete->mission), c.mission);
        EXPECT_EQ(Text(complete->star), c.starBonus);
        EXPECT_EQ(Text(complete->flip), c.flipBonus);
        EXPECT_EQ(Text(complete->total), c.total);
        EXPECT_EQ(Text(complete->x3RewardText), c.multiplied);
        EXPECT_EQ(Text(complete->multiplierText), c.times);
        EXPECT_EQ(Text(complete->title), "LEVEL " + std::to_string(c.level));
        // The picture follows the player level: at 1 it is the double, and already at 2 it is the
        // triple.
        EXPECT_EQ(complete->x3Reward->sprite(),
                  c.playerLevel == 1 ? complete->x2RewardImage : complete->x3RewardImage);
        UntilSettled();
    }
}

TEST_F(UICompleteTest, HomeNextAndTheAdMarkHideOnlyOnTheFirstWinAndBadgesFollowTheStars) {
    struct Case {
        int stars, playerLevel;
        bool ways;
        int badges;
    };
    // The won level stays at 3 throughout, so the player level alone decides which ways on appear.
    // Four stars still show three badges, although the same count earns no star bonus in gold.
    const Case cases[] = {
        {0, 1, false, 0}, {3, 1, false, 3}, {-1, 2, true, 0}, {1, 2, true, 1},
        {2, 5, true, 2},  {3, 9, true, 3},  {4, 9, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars at player level " << c.playerLevel);
        Win(3, c.stars, 0, c.playerLevel);
        UntilSettled();
        EXPECT_TRUE(complete->isShow());
        // With both ways hidden at player level 1, the free multiplication is the way on that
        // remains.
        EXPECT_EQ(Shown(complete->homeBtn.get()), c.ways);
        EXPECT_EQ(Shown(complete->nextBtn.get()), c.ways);
        EXPECT_EQ(Shown(complete->adIcon.get()), c.ways);
        EXPECT_TRUE(Shown(complete->watchAdsBtn.get())) << "the multiplication is always offered";
        EXPECT_EQ(BadgesShown(), c.badges);
    }
}

// Big wins still read whole on the multiply button: the amount fits its box, and that box
// stays clear of the advertisement mark on the button's corner and inside the button.
TEST_F(UICompleteTest, ALargeAmountFitsItsButtonBesideTheAdMark) {
    struct Case {
        int level, stars, flips;
        const char* amount;
    };
    // Level 16 gives 4,000 for the mission, 2,000 for three stars and 500 for five flips: 6,500,
    // tripled to 19,500. The last case reaches six digits, the longest text tried.
    const Case cases[] = {{16, 3, 5, "19,500"}, {96, 3, 20, "96,000"}, {496, 3, 0, "450,000"}};
    // The cast is unchecked, so pass only components that sit on a RectTransform.
    auto rect = [](const engine::Component* c) {
        return static_cast<engine::RectTransform*>(c->transform())->worldRect();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Player level 20 is past the first win, so the amount is tripled and the advertisement
        // mark is there to collide with.
        Win(c.level, c.stars, c.flips, 20);
        UntilSettled();
        // Stops the test on a wrong amount, since a shorter text fitting its box would prove
        // nothing.
        ASSERT_EQ(Text(complete->x3RewardText), c.amount);
        engine::Text* amount = complete->x3RewardText.get();
        EXPECT_TRUE(amount->Fit().fits())
            << "needs " << amount->Fit().needed.x << ", has " << amount->Fit().box.x;
        engine::Rect box = rect(amount), mark = rect(complete->adIcon->transform());
        engine::Rect button = rect(complete->watchAdsBtn.get());
        ASSERT_TRUE(Shown(complete->adIcon.get()));
        EXPECT_LE(box.xMax(), mark.xMin()) << "the amount runs under the mark";
        EXPECT_GE(box.xMin(), button.xMin());
        EXPECT_LE(box.xMax(), button.xMax());
        // World width over local width is the scale the text is drawn at. At a scale of 0.5, for
        // example, a best-fit size of 48 would just reach the 24 asked for below.
        float pixels = box.width / amount->rectTransform()->rect().width;
        EXPECT_GE(float(amount->fontSizeUsedForBestFit()) * pixels, 24.0f) << "still readable";
    }
}

// A win rains confetti of many colours round the card: under it in the drawing order and
// never catching a tap, and gone a few seconds later.
TEST_F(UICompleteTest, ConfettiRainsRoundTheCardAndClearsAway) {
    Win(7, 2, 0, 8);
    ResultConfetti* confetti = complete->confetti.get();
    ASSERT_NE(confetti, nullptr);
    engine::Transform* layer = confetti->transform();
    engine::Transform* card = complete->transform()->Find("Card");
    ASSERT_NE(card, nullptr);
    EXPECT_LT(layer->GetSiblingIndex(), card->GetSiblingIndex()) << "drawn under the card";
    EXPECT_GT(layer->GetSiblingIndex(), 0) << "over the dim layer";
    Seconds(1.0);
    EXPECT_GT(confetti->falling(), 20);
    std::set<uint32_t> colours;
    // Packs each colour into one number, red in the high byte, so the set counts distinct colours;
    // pure red becomes 0xFF0000.
    for (engine::RectTransform* flake : confetti->flakes()) {
        auto* image = flake->GetComponent<engine::Image>();
        EXPECT_FALSE(image->raycastTarget());
        engine::Color c = image->color();
        colours.insert(static_cast<uint32_t>(c.r * 255) << 16 |
                       static_cast<uint32_t>(c.g * 255) << 8 | static_cast<uint32_t>(c.b * 255));
    }
    EXPECT_GE(colours.size(), 4u);
    // Falling: a flake on screen now is lower a moment later.
    engine::RectTransform* shown = nullptr;
    // The list also holds flakes that are switched off, so take one that is active; the loop ends
    // with the last of them.
    for (engine::RectTransform* flake : confetti->flakes())
        if (flake->gameObject()->activeSelf()) shown = flake;
    ASSERT_NE(shown, nullptr);
    float y = shown->anchoredPosition().y;
    Seconds(0.2);
    EXPECT_LT(shown->anchoredPosition().y, y);
    Seconds(6.0);
    EXPECT_EQ(confetti->falling(), 0) << "the shower is over";
}

TEST_F(UICompleteTest, TheRaceTimeAndTheBestShowBesideTheStarsWithANewBestBadge) {
    Win(7, 2, 0, 8);
    EXPECT_FALSE(Shown(complete->timeChip.get())) << "no race kept times: no chips";
    EXPECT_FALSE(Shown(complete->bestChip.get()));

    // Hundredths are cut off, not rounded: 29.716 reads 29.71, where rounding would give 29.72.
    complete->ShowTimes(RaceTimes{29.716f, 28.5f, false});
    EXPECT_TRUE(Shown(complete->timeChip.get()));
    EXPECT_EQ(Text(complete->timeText), "00:29.71");
    EXPECT_EQ(Text(complete->bestText), "00:28.50");
    EXPECT_FALSE(Shown(complete->newBestBadge.get()));

    // 27.25 is exact in binary floating point, so cutting off the digits cannot turn it into
    // 27.24.
    complete->ShowTimes(RaceTimes{27.25f, 27.25f, true});
    EXPECT_EQ(Text(complete->bestText), "00:27.25");
    EXPECT_TRUE(Shown(complete->newBestBadge.get()));
    Seconds(2.0);  // it pops in after the stars
    EXPECT_EQ(complete->newBestBadge->transform()->localScale().x, 1.0f) << "popped in";
}

TEST_F(UICompleteTest, TheEntryPopsInTheEarnedStarsEachWithItsSound) {
    Win(4, 2, 0, 5);
    // One frame is enough for the entry to shrink its pieces to nothing, and too short for them to
    // have popped in.
    Frames(1);
    for (const auto& star : complete->starAnim)
        EXPECT_EQ(star->transform()->localScale().x, 0.0f) << "put in place for the pop-in";
    EXPECT_EQ(complete->adsBtnAnim->transform()->localScale().x, 0.0f);
    UntilSettled();
    EXPECT_EQ(screen_test::Playing("congratulations"), 1);
    // Two stars were earned, so two sounds; the third star stays silent.
    EXPECT_EQ(screen_test::Playing("star"), 2);
    EXPECT_EQ(complete->starAnim[0]->transform()->localScale().x, 1.0f);
    EXPECT_EQ(complete->starAnim[1]->transform()->localScale().x, 1.0f);
    EXPECT_EQ(complete->adsBtnAnim->transform()->localScale().x, 1.0f);
    EXPECT_EQ(complete->homeBtnAnim->transform()->localScale().x, 1.0f);
    EXPECT_EQ(complete->nextBtnAnim->transform()->localScale().x, 1.0f);
}

TEST_F(UICompleteTest, TheFourthResultOfAPlayersLifeTurnsOnStartInterstitialsForGood) {
    ASSERT_EQ(data->gameData().indexCount, 1);
    // The counter starts at 1 and gains one per result, so it stands at 5 when the switch turns
    // on. The fifth round shows that the switch then stays on.
    for (int result = 1; result <= 5; ++result) {
        SCOPED_TRACE(testing::Message() << "result " << result);
        Win(result, 1, 0, result + 1);
        UntilSettled();
        EXPECT_EQ(data->gameData().indexCount, 1 + result);
        EXPECT_EQ(data->gameData().interStartShow, result >= 4);
        ui.manager->SetUIActive(UIGameState::Ingame);
        Seconds(0.5);
    }
}

TEST_F(UICompleteTest, TheFirstWinsFreeDoubleCreditsOneMoreTotalAndStartsTheNextRace) {
    Win(1, 0, 0, 1);
    UntilSettled();
    // The order matters: the claim reads the player level at the moment of the press. At level 2
    // it pays one more total, making a double; still at level 1 it would pay two.
    data->OnLevelUp();  // the game raises the player for the win right after showing it
    ASSERT_EQ(data->gameData().playerLevel, 2);
    complete->watchAdsBtn->Press();
    EXPECT_EQ(Gold(), 2000) << "shown as x2: 1000 at once and 1000 for the claim";
    EXPECT_EQ(ads->currentRewardType, RewardType::None) << "no advertisement was asked for";
    EXPECT_TRUE(gm->_isOnRace) << "the next race is on its way";
    EXPECT_EQ(GameManager::_singleAction(), 0);
    EXPECT_EQ(screen_test::Playing("click"), 1);
}

TEST_F(UICompleteTest, AClaimPaysTwoMoreTotalsExceptAtPlayerLevelTwo) {
    struct Case {
        int playerLevelAtClaim, extraTotals;
    };
    // Together with the 2,900 credited by the win, two extra totals make the triple, 8,700, and
    // one makes the double, 5,800. Only level 2 differs, being where the player stands after the
    // first win.
    const Case cases[] = {{1, 2}, {2, 1}, {3, 2}, {12, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player level " << c.playerLevelAtClaim);
        // A claim starts the next race, so clear the flag the previous round left behind.
        gm->_isOnRace = false;
        Win(7, 2, 3, 8);
        int afterWin = Gold();
        // Overrides the level the win was shown with, so the payout depends on the level at the
        // claim alone.
        data->gameData().playerLevel = c.playerLevelAtClaim;
        complete->OnX3Reward();
        EXPECT_EQ(Gold() - afterWin, c.extraTotals * 2900);
        UntilSettled();
    }
}

TEST_F(UICompleteTest, TheMultiplyButtonWaitsForTheRewardedAdvertisementOfItsOwnType) {
    Win(7, 2, 3, 8);
    UntilSettled();
    data->OnLevelUp();
    int afterWin = Gold();

    // Rewarded advertisements on, and none loaded: nothing is paid and the screen stays.
    complete->watchAdsBtn->Press();
    // The request stays on record though no advertisement could be shown; the payout is later
    // matched against this type.
    EXPECT_EQ(ads->currentRewardType, RewardType::X3Gold);
    EXPECT_EQ(ads->currentPlacement, "Complete");
    EXPECT_EQ(Gold(), afterWin);
    EXPECT_FALSE(gm->_isOnRace);
    EXPECT_EQ(State(), UIGameState::Complete);

    // Another screen's payout is not ours.
    ads->OnRewardComplete.Invoke(true, RewardType::ReviveCrash);
    EXPECT_EQ(Gold(), afterWin);

    // Switched off, the controller pays at once, and only once however often it is raised.
    data->gameConfig().UseAdmobReward = false;
    complete->watchAdsBtn->Press();
    // Two more totals of 2,900, on top of the one the win had already credited.
    EXPECT_EQ(Gold() - afterWin, 5800);
    EXPECT_TRUE(gm->_isOnRace);
    ads->OnRewardComplete.Invoke(true, RewardType::X3Gold);
    EXPECT_EQ(Gold() - afterWin, 5800);
}

TEST_F(UICompleteTest, ALeftScreenNoLongerHearsPayouts) {
    Win(7, 2, 3, 8);
    UntilSettled();
    ui.manager->SetUIActive(UIGameState::Ingame);
    Seconds(1.0);
    // The screen must really be closed by now, otherwise the payout below would test nothing.
    ASSERT_FALSE(complete->gameObject()->activeSelf());
    int before = Gold();
    // This is the screen's own reward type, so only having left it can explain the payout being
    // ignored.
    ads->OnRewardComplete.Invoke(true, RewardType::X3Gold);
    EXPECT_EQ(Gold(), before);
}

TEST_F(UICompleteTest, NextAndHomeTakeOneTapOnceThePreparationOpenedTheGate) {
    GameManager::_singleAction() = 0;  // shut by the race load; a win reopens it
    gm->_isOnRace = true;
    Win(3, 1, 0, 4);
    UntilSettled();
    complete->nextBtn->Press();
    EXPECT_TRUE(gm->_isOnRace);
    EXPECT_EQ(GameManager::_singleAction(), 0) << "the next race load started";
    // This mark is kept for the result of level 2; after level 3 the default of -1 comes back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WinLevel2_Next", -1), -1);
    Seconds(2.0);  // the race load puts the in-race screen up

    GameManager::_singleAction() = 0;
    // Raised again so that the drop to false below can be put down to the home button.
    gm->_isOnRace = true;
    Win(3, 1, 0, 4);
    UntilSettled();
    complete->homeBtn->Press();
    EXPECT_FALSE(gm->_isOnRace) << "the garage load started";
    EXPECT_EQ(GameManager::_singleAction(), 0);
}

TEST_F(UICompleteTest, TheTutorialResultsReportTheirSteps) {
    // Analytics has to run before the win is shown, because the first step is reported by the
    // result itself.
    StartAnalytics(MakeManager());
    Win(1, 1, 0, 1);
    UntilSettled();
    data->OnLevelUp();
    complete->watchAdsBtn->Press();
    // The player is already at level 2 when the button is pressed, yet the step is filed under
    // level 1: it follows the level on show.
    EXPECT_EQ(TutorialSteps(), (std::vector<std::string>{R"(Tut_level_1(name="Result"))",
                                                         R"(Tut_level_1(name="X3"))"}));
    Seconds(2.0);  // the race load puts the in-race screen up

    gm->_isOnRace = true;
    // Opens the gate by hand, since the race load just started had shut it.
    GameManager::_singleAction() = 1;
    Win(2, 1, 0, 2);
    UntilSettled();
    complete->nextBtn->Press();
    // The earlier look used up the level 1 steps, so only those of the second result remain.
    EXPECT_EQ(TutorialSteps(), (std::vector<std::string>{R"(Tut_level_2(name="Result"))",
                                                         R"(Tut_level_2(name="next"))"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WinLevel2_Next", -1), 1);
}

}  // namespace
