/*
 * Checks where layout groups, a fitter and layout elements put their children and how large they
 * make them. The tests build a parent with a group, add children, trigger a rebuild and then
 * measure rectangles against the parent, so its place on the canvas does not matter. The rebuild
 * comes from ForceRebuildLayoutImmediate, from ForceUpdateCanvases or from an ordinary frame. The
 * last test asks LayoutUtility for sizes directly, with no rebuild in between.
 */
#include "ui_fixture.h"

namespace ui_test {
namespace {

class LayoutTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // A negative value means no wish. If none is given, the child gets no LayoutElement and takes
    // part with its plain size; a flexible width of 0 does count as given.
    RectTransform* Child(RectTransform* parent, Vector2 size, float prefW = -1, float prefH = -1,
                         float flexW = -1) {
        RectTransform* rt = Make("Child", parent, {}, size);
        if (prefW >= 0 || prefH >= 0 || flexW >= 0) {
            auto* e = rt->gameObject()->AddComponent<LayoutElement>();
            e->setPreferredWidth(prefW);
            e->setPreferredHeight(prefH);
            e->setFlexibleWidth(flexW);
        }
        return rt;
    }
    // Left edge and width relative to the parent's left edge.
    static std::pair<float, float> Span(RectTransform* rt) {
        // For elements whose parent is a RectTransform, as the result is used without a check.
        auto* parent = dynamic_cast<RectTransform*>(rt->parent());
        float left = rt->worldRect().xMin() - parent->worldRect().xMin();
        // The left edge is measured in world units and the width in the element's own; the two
        // agree because nothing here is scaled.
        return {left, rt->rect().width};
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupLinesChildrenUpWithPaddingAndSpacing) {
    RectTransform* row = Make("Row", canvas->transform(), {0, 0}, {400, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Left, right, top, bottom.
    group->setPadding({10, 10, 5, 5});
    group->setSpacing(20);
    // Without expansion the children keep their places side by side, although they need only 170
    // of the 400 units.
    group->setChildForceExpandWidth(false);
    group->setChildForceExpandHeight(false);
    RectTransform* a = Child(row, {50, 30});
    RectTransform* b = Child(row, {80, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(Span(a), std::make_pair(10.0f, 50.0f));
    // 10 padding + 50 for the first child + 20 spacing = 80.
    EXPECT_EQ(Span(b), std::make_pair(80.0f, 80.0f));
    // Upper-left alignment: tops at the padding.
    EXPECT_NEAR(row->worldRect().yMax() - a->worldRect().yMax(), 5, kEps);
    EXPECT_NEAR(group->preferredWidth(), 10 + 50 + 20 + 80 + 10, kEps);

    group->setChildAlignment(TextAnchor::MiddleRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Aligned right, the last child ends at the right padding: it starts at 310.
    EXPECT_NEAR(Span(b).first, 400 - 10 - 80, kEps);
    EXPECT_NEAR(b->worldRect().center().y, row->worldRect().center().y, kEps);
}

TEST_F(LayoutTest, ControlledChildSizesShareTheSurplusByFlexibility) {
    RectTransform* row = Make("Row", canvas->transform(), {0, 0}, {400, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->setChildControlWidth(true);
    group->setChildControlHeight(true);
    group->setChildForceExpandWidth(false);
    group->setChildForceExpandHeight(true);
    // The 10 x 10 size is a placeholder that the group overwrites. Flexibility 0 keeps this child
    // at its preferred 100.
    RectTransform* fixed = Child(row, {10, 10}, 100, 20, 0);
    RectTransform* one = Child(row, {10, 10}, 50, 20, 1);
    RectTransform* three = Child(row, {10, 10}, 50, 20, 3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // 400 - 200 preferred = 200 surplus, shared 1 : 3.
    EXPECT_NEAR(Span(fixed).second, 100, kEps);
    // Preferred 50 plus a quarter of the surplus, 50. The third child gets 50 + 150 = 200 and
    // starts after the two widths of 100.
    EXPECT_NEAR(Span(one).second, 100, kEps);
    EXPECT_NEAR(Span(three).second, 200, kEps);
    EXPECT_NEAR(Span(three).first, 200, kEps);
    // The preferred height of 20 gives way, because the group forces expansion in this direction.
    EXPECT_NEAR(one->rect().height, 100, kEps);  // expanded across
}

TEST_F(LayoutTest, VerticalGroupWithAFitterGrowsWithItsTexts) {
    RectTransform* list = Make("List", canvas->transform(), {0, 0}, {300, 10});
    // With the pivot at the top, the list grows downwards as its height changes.
    list->setPivot({0.5f, 1});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->setChildControlHeight(true);
    group->setChildControlWidth(true);
    group->setChildForceExpandHeight(false);
    group->setSpacing(4);
    auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
    // Only the height is fitted. The width stays 300, and the texts need it to know where to wrap
    // before their heights can be added up.
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Text*> texts;
    for (const char* s : {"Short", "A much longer line that has to wrap at this width twice"}) {
        auto* t = Make("Line", list, {}, {})->gameObject()->AddComponent<Text>();
        t->setFontSize(20);
        t->setText(s);
        texts.push_back(t);
    }
    Frames(1);  // layouts are rebuilt every frame on their own
    float h0 = Rt(texts[0])->rect().height, h1 = Rt(texts[1])->rect().height;
    EXPECT_NEAR(Rt(texts[1])->rect().width, 300, kEps);
    EXPECT_GT(h1, h0 * 1.5f);  // wrapped at the width the group gave it
    EXPECT_NEAR(list->rect().height, h0 + 4 + h1, kEps);
    texts.push_back(Make("Line", list, {}, {})->gameObject()->AddComponent<Text>());
    texts.back()->setText("Third");
    Canvas::ForceUpdateCanvases();
    // Two gaps of 4 make 8, so anything above that is the height of the third line.
    EXPECT_GT(list->rect().height, h0 + h1 + 8);
    // An ignored child keeps its own place.
    RectTransform* badge = Make("Badge", list, {5, 5}, {20, 20});
    // The element takes the badge out of the group, so neither place nor size may change in the
    // update.
    badge->gameObject()->AddComponent<LayoutElement>()->setIgnoreLayout(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(badge->anchoredPosition(), Vector2(5, 5));
    EXPECT_EQ(badge->sizeDelta(), Vector2(20, 20));
}

TEST_F(LayoutTest, LayoutsFollowChildrenSwitchedOffReorderedAndResized) {
    RectTransform* column = Make("Column", canvas->transform(), {0, 0}, {100, 400});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->setChildForceExpandHeight(false);
    RectTransform* a = Child(column, {100, 50});
    RectTransform* b = Child(column, {100, 50});
    RectTransform* c = Child(column, {100, 50});
    // Distance from the top of the column down to the top of the child.
    auto top = [&](RectTransform* rt) {
        return column->worldRect().yMax() - rt->worldRect().yMax();
    };
    // No rebuild is requested anywhere in this test; a frame alone has to pick up each change.
    Frames(1);
    EXPECT_NEAR(top(c), 100, kEps);
    b->gameObject()->SetActive(false);
    Frames(1);
    // The inactive child gives up its place, so one row of 50 is left above.
    EXPECT_NEAR(top(c), 50, kEps);
    c->SetAsFirstSibling();
    Frames(1);
    EXPECT_NEAR(top(c), 0, kEps);
    EXPECT_NEAR(top(a), 50, kEps);
    // The group does not control heights here, so the child's own new size pushes the next one
    // down.
    c->setSizeDelta({100, 80});
    Frames(1);
    EXPECT_NEAR(top(a), 80, kEps);
    group->setSpacing(10);
    Frames(1);
    // One gap only, 80 + 10, since the switched-off child brings no spacing of its own.
    EXPECT_NEAR(top(a), 90, kEps);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    RectTransform* grid = Make("Grid", canvas->transform(), {0, 0}, {330, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // Replaces the cells' own 1 x 1 size. With the spacing, columns are 110 apart and rows 60.
    g->setCellSize({100, 50});
    g->setSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(Make("Cell", grid, {}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Distance from the grid's left edge, then from its top edge downwards.
    auto cell = [&](int i) {
        Rect r = cells[size_t(i)]->worldRect();
        Rect p = grid->worldRect();
        return std::make_pair(r.xMin() - p.xMin(), p.yMax() - r.yMax());
    };
    // Three columns fit in 330.
    EXPECT_EQ(cell(0), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(cell(2), std::make_pair(220.0f, 0.0f));
    EXPECT_EQ(cell(3), std::make_pair(0.0f, 60.0f));
    // Three columns take 320 and a fourth would need 430, so the seventh cell opens the third row,
    // 2 * 60 down.
    EXPECT_EQ(cell(6), std::make_pair(0.0f, 120.0f));
    EXPECT_EQ(cells[4]->rect().size(), Vector2(100, 50));

    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(2);
    g->setStartCorner(GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The two columns still stand at the left of the grid, 210 wide. Starting from the right puts
    // the first cell in the second column, at 110.
    EXPECT_EQ(cell(0), std::make_pair(110.0f, 0.0f));
    EXPECT_EQ(cell(1), std::make_pair(0.0f, 0.0f));
    // Seven cells in two columns need four rows, so the last one is at 3 * 60 = 180.
    EXPECT_EQ(cell(6), std::make_pair(110.0f, 180.0f));
    EXPECT_NEAR(g->preferredHeight(), 4 * 50 + 3 * 10, kEps);
}

TEST_F(LayoutTest, PreferredSizesFollowPriorityThenTheLargestValue) {
    RectTransform* rt = Make("Icon", canvas->transform(), {}, {});
    auto* img = rt->gameObject()->AddComponent<Image>();
    // Left unpainted, as only its dimensions are used.
    auto tex = std::make_shared<Texture>(64, 32);
    img->setSprite(Sprite::FromTexture(tex));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->setPreferredWidth(20);  // higher priority wins even though smaller
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 20);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rt), 32);  // no opinion: the image's
    e->setMinWidth(30);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 30);  // never below the minimum
    // Once disabled, the element loses both its preferred width and its minimum, so the sprite's
    // 64 counts again.
    e->setEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);
}

}  // namespace
}  // namespace ui_test
