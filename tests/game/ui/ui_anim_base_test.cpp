/*
 * Checks how an element pops in: PreAnimIn parks it at its rest plus offsetIn with zero scale, and
 * AnimIn then carries it to the rest at full size and runs the done callback. The tests build a
 * badge under the UI root, read the rest from orginPos, and step the clock while watching local
 * position and scale. PreAnimIn comes before AnimIn in each of them. Deactivating the object
 * before or after AnimIn gives opposite results, and both are pinned here.
 */
#include "game/ui/ui_anim_base.h"

#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "screen_fixture.h"

using namespace flipline;
using engine::Vector2;
using engine::Vector3;

namespace {

class UIAnimBaseTest : public screen_test::ScreenTest {
  protected:
    UIAnimBase* MakeBadge(Vector2 at = {100, 50}) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Badge", ui.root);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->setSizeDelta({120, 120});
        rt->setAnchoredPosition(at);
        auto* anim = go->AddComponent<UIAnimBase>();
        // The start lies 300 units below the rest, so the badge travels upwards; the overshoot
        // test's upper bound on y relies on this direction.
        anim->offsetIn = {0, -300};
        return anim;
    }
    static Vector2 Local(UIAnimBase* a) {
        Vector3 p = a->transform()->localPosition();
        return {p.x, p.y};
    }
};

TEST_F(UIAnimBaseTest, PopsInFromTheOffsetToItsRest) {
    UIAnimBase* badge = MakeBadge();
    Frames(1);
    const Vector2 rest = badge->orginPos();
    badge->PreAnimIn();
    EXPECT_EQ(Local(badge), rest + Vector2(0, -300));
    EXPECT_EQ(badge->transform()->localScale(), Vector3::zero());

    int done = 0;
    badge->AnimIn([&] { ++done; });
    // The pop-in must still run at 0.25 s and be over by 0.55 s, so changing the default duration
    // can break this test.
    Seconds(0.25);
    EXPECT_EQ(done, 0);
    Seconds(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Local(badge), rest);
    EXPECT_EQ(badge->transform()->localScale(), Vector3::one());
}

TEST_F(UIAnimBaseTest, AnInactiveElementStaysHiddenAndNeverReportsDone) {
    UIAnimBase* badge = MakeBadge();
    Frames(1);
    badge->PreAnimIn();
    // Deactivated before AnimIn, the badge keeps the parked state from PreAnimIn and the callback
    // is dropped.
    badge->gameObject()->SetActive(false);
    bool done = false;
    badge->AnimIn([&] { done = true; });
    Seconds(1.0);
    EXPECT_FALSE(done);
    EXPECT_EQ(badge->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(Local(badge), badge->orginPos() + Vector2(0, -300));
}

TEST_F(UIAnimBaseTest, AnOvershootingCurveShowsInTheSizeOnly) {
    UIAnimBase* badge = MakeBadge();
    badge->easeIn = engine::Ease::OutBack;
    Frames(1);
    const Vector2 rest = badge->orginPos();
    badge->PreAnimIn();
    badge->AnimIn();
    // The peak is sampled each frame, because the final scale alone would not show that the curve
    // went past 1.
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        largest = std::max(largest, badge->transform()->localScale().x);
        EXPECT_LE(Local(badge).y, rest.y + 1e-3f) << "the position never passes its rest";
    }
    EXPECT_GT(largest, 1.02f);
}

TEST_F(UIAnimBaseTest, ARestTakenBeforeTheFirstFrameIsTheBuiltPosition) {
    // A screen that pops its elements in the frame it is built.
    UIAnimBase* badge = MakeBadge({-40, 220});
    // No frame has run since the badge was built, so the rest has to be taken here and not in a
    // first-frame step.
    badge->PreAnimIn();
    badge->AnimIn();
    Seconds(0.6);
    EXPECT_EQ(badge->orginPos(), Vector2(-40, 220));
    EXPECT_EQ(Local(badge), Vector2(-40, 220));
}

TEST_F(UIAnimBaseTest, HidingTheElementFinishesItsPopIn) {
    UIAnimBase* badge = MakeBadge();
    Frames(1);
    badge->PreAnimIn();
    bool done = false;
    badge->AnimIn([&] { done = true; });
    Seconds(0.1);
    // Only 0.1 s into the pop-in, hiding jumps to the end state and reports done, so a caller
    // waiting on the callback is not left hanging.
    badge->gameObject()->SetActive(false);
    EXPECT_TRUE(done);
    EXPECT_EQ(badge->transform()->localScale(), Vector3::one());
    EXPECT_EQ(Local(badge), badge->orginPos());
}

}  // namespace
