/*
 * Checks a small vector canvas by painting simple shapes and comparing pixels with values worked
 * out by hand. Paths are filled or stroked under the canvas's current transform, clip and blend
 * mode, and the result is read back as alpha or colour. A pixel covers the unit square to the
 * right of and below its coordinates, and y grows downwards, so an edge at 2.5 covers half of
 * pixel 2. The tests at the end measure flattened paths and affine transforms without a canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/art/vector_canvas.h"

using namespace flipline::art;
using engine::Color;
using engine::Vector2;

namespace {

float Alpha(const Canvas& c, int x, int y) {
    return c.PixelAt(x, y).a;
}

// With opaque paint the sum of alpha is the painted area in pixels, partly covered edges included,
// so it can be compared with the area of the shape.
float TotalAlpha(const Canvas& c) {
    float sum = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            sum += Alpha(c, x, y);
    return sum;
}

Path Square(float x, float y, float size) {
    Path p;
    p.AddRect(x, y, size, size);
    return p;
}

}  // namespace

TEST(VectorPainterTest, PixelAlignedRectCoversExactlyItsPixels) {
    Canvas c(8, 8);
    c.Fill(Square(2, 2, 4), Color::red());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The square runs from 2 up to but not including 6, so pixel 6 stays empty.
            bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_NEAR(Alpha(c, x, y), inside ? 1.0f : 0.0f, 1e-4f) << x << "," << y;
        }
}

TEST(VectorPainterTest, EdgesThroughPixelsGivePartialCoverage) {
    Canvas c(8, 8);
    Path p;
    p.AddRect(2.5f, 1.0f, 3.0f, 6.0f);  // left edge through the middle of column 2
    c.Fill(p, Color::white());
    EXPECT_NEAR(Alpha(c, 2, 4), 0.5f, 0.02f);
    EXPECT_NEAR(Alpha(c, 3, 4), 1.0f, 1e-4f);
    // The right edge lies at 2.5 + 3 = 5.5 and cuts column 5 in half as well.
    EXPECT_NEAR(Alpha(c, 5, 4), 0.5f, 0.02f);
    // A horizontal edge through a pixel row is sampled on sub-rows: still about half.
    Canvas d(8, 8);
    Path q;
    q.AddRect(1.0f, 2.5f, 6.0f, 3.0f);
    d.Fill(q, Color::white());
    // The tolerance is wider than for vertical edges, because a sub-row counts either wholly in or
    // wholly out.
    EXPECT_NEAR(Alpha(d, 4, 2), 0.5f, 0.11f);
    EXPECT_NEAR(Alpha(d, 4, 3), 1.0f, 1e-4f);
}

TEST(VectorPainterTest, CircleCoversItsArea) {
    Canvas c(64, 64);
    Path p;
    p.AddCircle({32, 32}, 20);
    c.Fill(p, Color::white());
    // The area is pi times 20 squared, about 1257 pixels, with one percent allowed for flattening
    // the curve.
    EXPECT_NEAR(TotalAlpha(c), 3.14159265f * 400.0f, 3.14159265f * 400.0f * 0.01f);
    EXPECT_NEAR(Alpha(c, 32, 32), 1.0f, 1e-4f);
    EXPECT_EQ(Alpha(c, 2, 2), 0.0f);
}

TEST(VectorPainterTest, FillRulesDecideNestedContours) {
    // Two squares wound the same way: non-zero fills the middle, even-odd leaves a hole.
    Path nested = Square(2, 2, 28);
    nested.Append(Square(10, 10, 12));
    struct Case {
        FillRule rule;
        float hole;
    };
    // At 16, 16 both squares wind around the point, giving a count of 2: not zero, so NonZero
    // fills it, but even, so EvenOdd leaves it open. At 5, 5 the count is 1 and both rules fill.
    for (Case k : {Case{FillRule::NonZero, 1.0f}, Case{FillRule::EvenOdd, 0.0f}}) {
        Canvas c(32, 32);
        c.Fill(nested, Color::white(), k.rule);
        EXPECT_NEAR(Alpha(c, 16, 16), k.hole, 1e-4f);
        EXPECT_NEAR(Alpha(c, 5, 5), 1.0f, 1e-4f);
    }
}

TEST(VectorPainterTest, StrokesHaveTheirWidthAndCaps) {
    Path line;
    line.MoveTo({8, 10}).LineTo({24, 10});
    Canvas butt(32, 20);
    butt.Stroke(line, StrokeStyle{4, LineJoin::Round, LineCap::Butt}, Paint::Solid(Color::white()));
    // A width of 4 reaches 2 to either side of y = 10, which is rows 8 to 11.
    for (int y = 0; y < 20; ++y)
        EXPECT_NEAR(Alpha(butt, 16, y), (y >= 8 && y < 12) ? 1.0f : 0.0f, 1e-3f) << y;
    EXPECT_NEAR(TotalAlpha(butt), 16.0f * 4.0f, 0.5f);
    EXPECT_EQ(Alpha(butt, 7, 10), 0.0f) << "butt caps stop at the end points";
    Canvas round(32, 20);
    round.Stroke(line, StrokeStyle{4, LineJoin::Round, LineCap::Round},
                 Paint::Solid(Color::white()));
    EXPECT_NEAR(Alpha(round, 7, 10), 1.0f, 0.05f) << "round caps reach half the width past";
    // The caps add two half circles of radius 2, together about 12.6 pixels on top of the 64 of
    // the line itself.
    EXPECT_NEAR(TotalAlpha(round), 16.0f * 4.0f + 3.14159265f * 4.0f, 1.0f);
}

TEST(VectorPainterTest, StrokedPolylinesPaintTheirUnionOnce) {
    // A half-transparent L: where segments and joins overlap, paint must not pile up.
    Path corner;
    corner.MoveTo({4, 4}).LineTo({20, 4}).LineTo({20, 20});
    const Paint half = Paint::Solid(Color::white().WithAlpha(0.5f));
    for (LineJoin join : {LineJoin::Round, LineJoin::Miter, LineJoin::Bevel}) {
        Canvas c(28, 28);
        c.Stroke(corner, StrokeStyle{4, join, LineCap::Butt}, half);
        // The horizontal arm covers rows 2 to 5 and the upright one columns 18 to 21, so they meet
        // here. Painting them one after the other would give 0.75 instead of 0.5.
        EXPECT_NEAR(Alpha(c, 19, 5), 0.5f, 1e-3f) << "both segments cover this pixel";
        EXPECT_NEAR(Alpha(c, 10, 4), 0.5f, 1e-3f);
        // The outer corner: squared off by a miter, cut by a bevel, rounded in between.
        float outer = Alpha(c, 21, 2);
        if (join == LineJoin::Miter) {
            EXPECT_NEAR(outer, 0.5f, 1e-3f);
        }
        // The bevel cuts from 20, 2 to 22, 4, which leaves this pixel wholly outside.
        if (join == LineJoin::Bevel) {
            EXPECT_LT(outer, 0.05f);
        }
        if (join == LineJoin::Round) {
            EXPECT_GT(Alpha(c, 21, 3), 0.3f);
            EXPECT_LE(Alpha(c, 21, 3), 0.5f + 1e-3f);
        }
    }
}

TEST(VectorPainterTest, TransformsMovePathsAndScaleStrokes) {
    Canvas c(40, 40);
    c.Save();
    c.Translate(10, 10);
    // Scaling comes after the move and so works about the moved origin: the square of 5 ends up
    // from 10 to 20, an area of 100.
    c.Scale(2, 2);
    c.Fill(Square(0, 0, 5), Color::white());
    c.Restore();
    EXPECT_NEAR(TotalAlpha(c), 100.0f, 0.5f);
    EXPECT_NEAR(Alpha(c, 10, 10), 1.0f, 1e-4f);
    EXPECT_NEAR(Alpha(c, 19, 19), 1.0f, 1e-4f);
    EXPECT_EQ(Alpha(c, 20, 20), 0.0f);
    Canvas s(40, 40);
    s.Scale(3, 3);
    Path line;
    line.MoveTo({2, 5}).LineTo({10, 5});
    s.Stroke(line, StrokeStyle{2, LineJoin::Round, LineCap::Butt}, Paint::Solid(Color::white()));
    // The scale of 3 applies to length and width alike: 8 becomes 24 and 2 becomes 6.
    EXPECT_NEAR(TotalAlpha(s), 24.0f * 6.0f, 1.0f);
}

TEST(VectorPainterTest, ClipsLimitPaintUntilRestored) {
    Canvas c(20, 20);
    c.Save();
    c.ClipTo(Square(0, 0, 10));
    c.ClipTo(Square(5, 5, 10));  // clips intersect
    // Only the overlap from 5 to 10 may receive paint. The checks at 2, 2 and 12, 12 each lie in
    // just one of the two clips.
    c.Fill(Square(0, 0, 20), Color::white());
    c.Restore();
    EXPECT_NEAR(Alpha(c, 7, 7), 1.0f, 1e-4f);
    EXPECT_EQ(Alpha(c, 2, 2), 0.0f);
    EXPECT_EQ(Alpha(c, 12, 12), 0.0f);
    c.Fill(Square(15, 15, 4), Color::white());
    EXPECT_NEAR(Alpha(c, 16, 16), 1.0f, 1e-4f) << "the clip ends with Restore";
    // Layers drawn onto a clipped canvas stay inside the clip too.
    Canvas layer(20, 20);
    layer.Fill(Square(0, 0, 20), Color::red());
    Canvas d(20, 20);
    d.ClipTo(Square(0, 0, 10));
    d.DrawCanvas(layer, 0, 0);
    EXPECT_NEAR(Alpha(d, 5, 5), 1.0f, 1e-4f);
    EXPECT_EQ(Alpha(d, 15, 15), 0.0f);
}

TEST(VectorPainterTest, GradientsRunBetweenTheirStops) {
    Canvas lin(101, 4);
    // Squashes the square to 101 by 4 pixels. The odd width puts the centre of pixel 50 at 50.5,
    // exactly halfway along the gradient.
    lin.Fill(Square(0, 0, 101).Transformed(Affine::Scale(1, 4.0f / 101.0f)),
             Paint::Linear({0, 0}, {101, 0}, Color::black(), Color::white()));
    EXPECT_NEAR(lin.PixelAt(0, 2).r, 0.0f, 0.02f);
    EXPECT_NEAR(lin.PixelAt(50, 2).r, 0.5f, 0.02f);
    EXPECT_NEAR(lin.PixelAt(100, 2).r, 1.0f, 0.02f);
    Canvas rad(41, 41);
    rad.Fill(Square(0, 0, 41), Paint::Radial({20.5f, 20.5f}, 20, Color::red(), Color::blue()));
    EXPECT_GT(rad.PixelAt(20, 20).r, 0.95f);
    // The centre of this pixel is 20 away from the middle, right at the radius, where the outer
    // colour is reached.
    EXPECT_GT(rad.PixelAt(0, 20).b, 0.95f);
    // Gradients follow the transform, like the path they fill.
    Canvas moved(40, 4);
    moved.Translate(20, 0);
    moved.Fill(Square(-20, 0, 40), Paint::Linear({0, 0}, {10, 0}, Color::black(), Color::white()));
    // After the move the stops lie at 20 and 30 on the canvas. Before the first and past the last
    // the end colours continue.
    EXPECT_LT(moved.PixelAt(19, 2).r, 0.05f);
    EXPECT_GT(moved.PixelAt(30, 2).r, 0.95f);
}

TEST(VectorPainterTest, BlendModes) {
    Canvas base(10, 10);
    base.Fill(Square(0, 0, 5), Color(0.2f, 0.2f, 0.2f));
    // The blend mode stays set until the next call, so the order of the steps below matters.
    base.setBlend(BlendMode::Atop);
    base.Fill(Square(0, 0, 10), Color::red());
    EXPECT_EQ(base.PixelAt(2, 2), Color::red()) << "atop paints where something is";
    EXPECT_EQ(Alpha(base, 7, 7), 0.0f) << "and nowhere else";
    base.setBlend(BlendMode::Erase);
    // Erasing goes by the coverage of the shape; the white does not end up on the canvas.
    base.Fill(Square(0, 0, 2), Color::white());
    EXPECT_EQ(Alpha(base, 1, 1), 0.0f);
    EXPECT_NEAR(Alpha(base, 3, 3), 1.0f, 1e-4f);
    base.setBlend(BlendMode::Add);
    base.Fill(Square(3, 3, 2), Color(0.0f, 0.5f, 0.0f));
    Color added = base.PixelAt(3, 3);
    // Adding 0, 0.5, 0 to the red left by the atop fill gives 1, 0.5, 0.
    EXPECT_NEAR(added.r, 1.0f, 1e-3f);
    EXPECT_NEAR(added.g, 0.5f, 1e-3f);
}

TEST(VectorPainterTest, ShadowsAreSoftAndOffset) {
    Canvas c(60, 60);
    c.Shadow(Square(20, 20, 20), Color::black(), 8, {0, 6});
    // The offset moves the shape down to rows 26 to 45, so 30, 36 is its middle, where the blur
    // takes little away.
    EXPECT_GT(Alpha(c, 30, 36), 0.9f);
    // Falls off gradually past the shape's edge, further on the offset side.
    float a1 = Alpha(c, 30, 46), a2 = Alpha(c, 30, 50), a3 = Alpha(c, 30, 56);
    EXPECT_GT(a1, a2);
    EXPECT_GT(a2, a3);
    EXPECT_GT(a2, 0.05f);
    EXPECT_GT(Alpha(c, 30, 46), Alpha(c, 30, 14)) << "the offset moves the shadow down";
}

TEST(VectorPainterTest, TexturesHoldStraightAlpha) {
    Canvas c(4, 4);
    c.Fill(Square(0, 0, 4), Color(1.0f, 0.0f, 0.0f, 0.5f));
    auto tex = c.ToTexture("half-red");
    const auto& px = tex->pixels();
    // Red keeps its full 255 although the pixel is half transparent; multiplied by alpha it would
    // be about half that. Alpha 0.5 times 255 is 127.5, which rounds to 128.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[3], 128);
    EXPECT_EQ(tex->name(), "half-red");
}

TEST(VectorPathTest, CurvesPassThroughTheirEnds) {
    Path p;
    p.MoveTo({0, 0}).QuadTo({10, 20}, {20, 0}).CubicTo({30, -10}, {40, 10}, {50, 0});
    auto polys = p.Flatten({}, 0.1f);
    // The pieces follow one another without a new MoveTo, so they make a single polyline.
    ASSERT_EQ(polys.size(), 1u);
    const auto& pts = polys[0];
    ASSERT_GT(pts.size(), 8u) << "curves are split";
    EXPECT_EQ(pts.front(), Vector2(0, 0));
    EXPECT_NEAR(pts.back().x, 50.0f, 1e-4f);
    // The quadratic's top is halfway to its control point.
    float top = 0;
    // Stops at x = 20, where the quadratic ends, so that the cubic's own bump does not count. The
    // curve's middle is half the control point's height: 20 / 2 = 10.
    for (auto& v : pts)
        if (v.x <= 20) top = std::max(top, v.y);
    EXPECT_NEAR(top, 10.0f, 0.15f);
}

TEST(VectorPathTest, ArcsAndBounds) {
    Path arc;
    arc.Arc({0, 0}, 10, 0, 3.14159265f);
    auto pts = arc.Flatten({}, 0.05f)[0];
    EXPECT_NEAR(pts.front().x, 10.0f, 1e-4f);
    EXPECT_NEAR(pts.back().x, -10.0f, 1e-3f);
    // Points of a flattened arc must lie on the circle, give or take the tolerance passed to
    // Flatten.
    for (auto& v : pts)
        EXPECT_NEAR(v.magnitude(), 10.0f, 0.06f);
    // Clockwise on screen: from the right through the bottom (y grows downwards).
    EXPECT_GT(pts[pts.size() / 2].y, 9.0f);
    Path r;
    r.AddRoundedRect(2, 3, 10, 6, 2);
    auto box = r.Bounds();
    // Rounding the corners leaves the box unchanged: x from 2 to 12 and y from 3 to 9.
    EXPECT_NEAR(box.min.x, 2.0f, 1e-4f);
    EXPECT_NEAR(box.max.y, 9.0f, 1e-4f);
    EXPECT_EQ(r.ClosedFlags(), std::vector<bool>{true});
}

TEST(AffineTest, ComposesAndInverts) {
    Affine t = Affine::Translate(5, -3) * Affine::Rotate(0.7f) * Affine::Scale(2, 3);
    Vector2 p{1.5f, -2.0f};
    // Uses a move, a turn and an uneven scale together, so an inverse that undid the parts in the
    // wrong order would miss the starting point.
    Vector2 back = t.Inverse().Apply(t.Apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    // The right-hand side applies first.
    Vector2 q = (Affine::Translate(10, 0) * Affine::Scale(2)).Apply({1, 1});
    // Scaling first turns 1, 1 into 2, 2 and the move then gives 12, 2. The other order would give
    // 22, 2.
    EXPECT_EQ(q, Vector2(12, 2));
    // One factor stands for an uneven scale: the square root of 2 times 8 is 4, where a plain
    // average would be 5.
    EXPECT_NEAR(Affine::Scale(2, 8).ScaleFactor(), 4.0f, 1e-5f);
}
