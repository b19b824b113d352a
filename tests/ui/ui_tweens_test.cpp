/*
 * Checks that UI tweens move the right property of the right component, finish exactly on their
 * end value and stop when their object is destroyed. Each test starts tweens on a fresh image,
 * advances the runtime by a set time or number of frames and reads the component back.
 */
#include "ui_fixture.h"

namespace ui_test {
namespace {

using UiTweensTest = UiTest;

TEST_F(UiTweensTest, TweensDriveTheirComponentsAndAreTargetedAtThem) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Panel", canvas->transform(), {0, 0}, {100, 100});
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* rt = Rt(img);
    DOFade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
    DOAnchorPos(rt, {200, -100}, 0.5f).SetEase(Ease::Linear);
    DOSizeDelta(rt, {300, 50}, 0.5f).SetEase(Ease::Linear);
    DOColor(img, Color::red(), 0.5f).SetEase(Ease::Linear);
    img->setType(Image::Type::Filled);
    DOFillAmount(img, 0.0f, 0.5f).SetEase(Ease::Linear);
    EXPECT_TRUE(DOTween::IsTweening(static_cast<const void*>(group)));
    EXPECT_TRUE(DOTween::IsTweening(static_cast<const void*>(rt)));
    // Half of the 0.5 second tweens. With linear easing the values should be halfway, such as x at
    // 100 of 200; the tolerances allow for frame steps.
    runtime->RunForSeconds(0.25);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(rt->anchoredPosition().x, 100.0f, 10.0f);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 0.05f);
    // This brings the total to 0.75 seconds, past the end, so the final values are compared
    // exactly.
    runtime->RunForSeconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(200, -100));
    EXPECT_EQ(rt->sizeDelta(), Vector2(300, 50));
    EXPECT_EQ(img->color(), Color::red());
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
}

TEST_F(UiTweensTest, AGraphicFadeAndAnAxisMoveLeaveTheRestAlone) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Toast", canvas->transform(), {10, 20}, {100, 100}, Color(0, 1, 0, 1));
    DOFade(img, 0.25f, 0.2f);
    DOAnchorPosY(Rt(img), 80.0f, 0.2f);
    // No ease is set, so just the end state is checked, after the 0.2 seconds have passed.
    runtime->RunForSeconds(0.3);
    EXPECT_EQ(img->color(), Color(0, 1, 0, 0.25f));
    EXPECT_EQ(Rt(img)->anchoredPosition(), Vector2(10, 80));
}

TEST_F(UiTweensTest, TweensDieWithTheirObject) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Popup", canvas->transform(), {0, 0}, {100, 100});
    DOAnchorPosX(Rt(img), 300.0f, 1.0f);
    Frames(2);
    ASSERT_EQ(DOTween::TotalActiveTweens(), 1);
    Object::Destroy(img->gameObject());
    // Gives the destruction and the tween clean-up frames to take effect; the one second tween
    // could not have finished by itself.
    Frames(2);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

}  // namespace
}  // namespace ui_test
