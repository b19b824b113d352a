/*
 * Builds the showcase's canvas in code: a title card, currency pills, buttons, a settings card and
 * a scrolling level strip. Node places a rectangle, and Panel, Label and MakeButton dress it; the
 * section functions combine these and set starting values, with no click handlers attached.
 * BuildUi runs the sections, then finds the timer arc by its path of object names and hands it to
 * a ticker that animates it each frame.
 */
#include "game/showcase/showcase_ui.h"

#include <string>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace flipline::showcase {

namespace {

// Covers the common settings; callers set extras such as fillBottom on the returned copy.
ShapeStyle Style(Color fill, float border = 0, Color borderColor = Color::black(),
                 bool shadow = false) {
    ShapeStyle s;
    s.fill = fill;
    s.borderWidth = border;
    s.borderColor = borderColor;
    s.shadow = shadow;
    return s;
}

// The size is added to the span between the anchors. With equal anchors it is the plain size; with
// anchors at both sides, a width of -60 means 60 units narrower than the parent.
RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    // The cast is valid because the object is created with a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->setPivot(pivot);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

// The empty position and size are only a start; StretchToParent sets the final ones, with the same
// inset at both corners.
RectTransform* Fill(const std::string& name, Transform* parent, Vector2 inset = {}) {
    auto* rt = Node(name, parent, {0, 0}, {1, 1}, {}, {});
    rt->StretchToParent(inset, inset);
    return rt;
}

// The text goes on a child stretched over the parent, so the parent can carry an Image of its own
// and its rectangle sets the area the text is aligned in.
Text* Label(Transform* parent, const std::string& text, int size, Color color,
            TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
    auto* t = Fill("Label", parent)->gameObject()->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(align);
    if (bold) t->setFontStyle(FontStyle::Bold);
    t->gameObject()->AddComponent<Shadow>();
    return t;
}

Image* Panel(RectTransform* rt, Color top, Color bottom, float radius = 28) {
    ShapeStyle style;
    style.fill = top;
    style.fillBottom = bottom;
    style.shadow = true;
    style.shadowBlur = 10;
    style.shadowOffset = {0, -6};
    auto* img = rt->gameObject()->AddComponent<Image>();
    // The sprite is three radii square: a radius of 28 gives 84 by 84, leaving 28 units between
    // the corners for the sliced image to stretch to the panel's size.
    img->setSprite(SpritePainter::RoundedRect(radius * 3, radius * 3, radius, style));
    img->setType(Image::Type::Sliced);
    return img;
}

Button* MakeButton(Transform* parent, const std::string& text, Color color, Vector2 size) {
    auto* rt = Node(text, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    ShapeStyle style;
    style.fill = color;
    style.fillBottom = color * 0.72f;
    // The lower colour is 72% of the upper one. Alpha is set back to full so that darkening cannot
    // also make the bottom see-through.
    style.fillBottom->a = 1.0f;
    style.borderWidth = 3;
    style.borderColor = Color(1, 1, 1, 0.35f);
    style.shadow = true;
    style.shadowOffset = {0, -5};
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->setSprite(SpritePainter::RoundedRect(96, 96, 30, style));
    img->setType(Image::Type::Sliced);
    auto* b = rt->gameObject()->AddComponent<Button>();
    Label(rt, text, 40, Color::white(), TextAnchor::MiddleCenter, true);
    return b;
}

void TitleCard(RectTransform* root) {
    // Anchor and pivot share the top left corner, so {40, -40} puts the card's own corner 40 units
    // in and 40 down.
    auto* card = Node("Title", root, {0, 1}, {0, 1}, {40, -40}, {760, 210}, {0, 1});
    Panel(card, Color(0.09f, 0.12f, 0.2f, 0.88f), Color(0.05f, 0.07f, 0.12f, 0.88f));
    // Spans the card less 60: 760 - 60 = 700 wide, centred, which leaves 30 at each side.
    auto* title = Node("Name", card, {0, 1}, {1, 1}, {0, -20}, {-60, 100}, {0.5f, 1});
    Label(title, "FLIPLINE", 86, Color::FromHex(0xffd23f), TextAnchor::MiddleLeft, true);
    auto* sub = Node("Tagline", card, {0, 0}, {1, 0}, {0, 24}, {-60, 70}, {0.5f, 0});
    Label(sub,
          "Ride <color=#FFD23FFF>fast</color>, flip <color=#4FD1FFFF>high</color>, land "
          "<color=#7CFC8AFF>clean</color>",
          38, Color::white(), TextAnchor::MiddleLeft);
}

void Currency(RectTransform* root, float y, Color iconColor, bool diamond,
              const std::string& amount) {
    // Only y tells the pills apart. BuildUi passes -40 and -140, and a height of 86 leaves a gap
    // of 14 between them.
    auto* pill = Node("Currency", root, {1, 1}, {1, 1}, {-40, y}, {330, 86}, {1, 1});
    Panel(pill, Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0.55f), 40);
    auto* icon = Node("Icon", pill, {0, 0.5f}, {0, 0.5f}, {46, 0}, {64, 64});
    ShapeStyle st = Style(iconColor, 4, Color(1, 1, 1, 0.6f));
    st.fillBottom = iconColor * 0.7f;
    st.fillBottom->a = 1.0f;
    icon->gameObject()->AddComponent<Image>()->setSprite(
        diamond ? SpritePainter::RegularPolygon(64, 6, 30, st) : SpritePainter::Circle(64, st));
    // The text is 330 - 110 = 220 wide and shifted 40 to the right, so it runs from 95 to 315 in
    // the pill. The icon ends at 78, so the two do not overlap.
    auto* text = Node("Amount", pill, {0, 0}, {1, 1}, {40, 0}, {-110, 0});
    Label(text, amount, 44, Color::white(), TextAnchor::MiddleRight, true);
}

void Buttons(RectTransform* root) {
    auto* row = Node("Buttons", root, {0, 0}, {0, 0}, {40, 270}, {900, 130}, {0, 0});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->setSpacing(30);
    layout->setChildAlignment(TextAnchor::MiddleLeft);
    // With control and expansion off, the group only positions the buttons and they keep their own
    // size. Three of 280 with two gaps of 30 come to 900, exactly the row's width, so a fourth
    // would need a wider row.
    layout->setChildControlWidth(false);
    layout->setChildControlHeight(false);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    MakeButton(row, "PLAY", Color::FromHex(0x2ecc71), {280, 120});
    MakeButton(row, "GARAGE", Color::FromHex(0x3498db), {280, 120});
    MakeButton(row, "LOCKED", Color::FromHex(0x8d99ae), {280, 120})->setInteractable(false);
}

void Settings(RectTransform* root) {
    // Rows are placed by hand from the card's top and the ring from its bottom. In 520 units of
    // height the speed bar ends 154 above the bottom and the ring reaches up to 150, so there is
    // little room for another row.
    auto* card = Node("Settings", root, {1, 0.5f}, {1, 0.5f}, {-40, 40}, {500, 520}, {1, 0.5f});
    Panel(card, Color(0.95f, 0.96f, 1.0f, 0.95f), Color(0.82f, 0.86f, 0.94f, 0.95f));
    Label(Node("Heading", card, {0, 1}, {1, 1}, {0, -24}, {-60, 70}, {0.5f, 1}), "SETTINGS", 48,
          Color::FromHex(0x22313f), TextAnchor::MiddleCenter, true);

    // Music toggle.
    auto* row = Node("Music", card, {0, 1}, {1, 1}, {0, -130}, {-60, 70}, {0.5f, 1});
    Label(Node("Name", row, {0, 0}, {0.6f, 1}, {}, {}), "Music", 38, Color::FromHex(0x22313f),
          TextAnchor::MiddleLeft);
    auto* box = Node("Toggle", row, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {110, 60}, {1, 0.5f});
    box->gameObject()->AddComponent<Image>()->setSprite(
        SpritePainter::RoundedRect(110, 60, 30, Style(Color::FromHex(0xb8c2d1))));
    auto* knob = Node("On", box, {0, 0}, {1, 1}, {}, {});
    auto* knobImg = knob->gameObject()->AddComponent<Image>();
    knobImg->setSprite(SpritePainter::RoundedRect(110, 60, 30, Style(Color::FromHex(0x2ecc71))));
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    // The green shape covers the whole grey box, and as the toggle's graphic it shows only while
    // the toggle is on.
    toggle->setGraphic(knobImg);
    toggle->setIsOn(true);

    // Sound slider.
    auto* srow = Node("Sound", card, {0, 1}, {1, 1}, {0, -230}, {-60, 70}, {0.5f, 1});
    Label(Node("Name", srow, {0, 0}, {0.35f, 1}, {}, {}), "Sound", 38, Color::FromHex(0x22313f),
          TextAnchor::MiddleLeft);
    // Takes the right 62% of the row: of 500 - 60 = 440 units, about 273. The name stops at 35%,
    // which leaves a small gap.
    auto* track = Node("Track", srow, {0.38f, 0.5f}, {1, 0.5f}, {}, {0, 20});
    track->gameObject()->AddComponent<Image>()->setSprite(
        SpritePainter::RoundedRect(60, 20, 10, Style(Color::FromHex(0xb8c2d1))));
    track->gameObject()->GetComponent<Image>()->setType(Image::Type::Sliced);
    auto* fillArea = Fill("Fill", track);
    auto* fillImg = fillArea->gameObject()->AddComponent<Image>();
    fillImg->setSprite(SpritePainter::RoundedRect(60, 20, 10, Style(Color::FromHex(0x3498db))));
    fillImg->setType(Image::Type::Sliced);
    auto* handle = Node("Handle", track, {0, 0.5f}, {0, 0.5f}, {}, {50, 50});
    handle->gameObject()->AddComponent<Image>()->setSprite(
        SpritePainter::Circle(50, Style(Color::white(), 4, Color::FromHex(0x3498db), true)));
    auto* slider = track->gameObject()->AddComponent<Slider>();
    // The slider moves both rectangles from its value, so their own placement above is only a
    // start.
    slider->setFillRect(fillArea);
    slider->setHandleRect(handle);
    slider->setValue(0.7f);

    // A speed bar and a timer ring.
    auto* bar = Node("Speed", card, {0, 1}, {1, 1}, {0, -330}, {-60, 36}, {0.5f, 1});
    bar->gameObject()->AddComponent<Image>()->setColor(Color::FromHex(0xc9d2e0));
    auto* barFill = Fill("Value", bar)->gameObject()->AddComponent<Image>();
    barFill->setColor(Color::FromHex(0xf39c12));
    // The fill amount counts only in Filled mode; 0.65 shows 65% of the bar's width.
    barFill->setType(Image::Type::Filled);
    barFill->setFillMethod(Image::FillMethod::Horizontal);
    barFill->setFillAmount(0.65f);
    auto* ring = Node("Timer", card, {0.5f, 0}, {0.5f, 0}, {0, 30}, {120, 120}, {0.5f, 0});
    ring->gameObject()->AddComponent<Image>()->setSprite(
        SpritePainter::Ring(120, 16, Style(Color::FromHex(0xc9d2e0))));
    // Same size and thickness as the ring below it, so the red sweep lies exactly over the grey
    // band. The amount set here lasts until RingTicker's first update.
    auto* arc = Fill("Arc", ring)->gameObject()->AddComponent<Image>();
    arc->setSprite(SpritePainter::Ring(120, 16, Style(Color::FromHex(0xe74c3c))));
    arc->setType(Image::Type::Filled);
    arc->setFillMethod(Image::FillMethod::Radial360);
    arc->setFillOrigin(static_cast<int>(Image::Origin360::Top));
    arc->setFillAmount(0.7f);
    Label(ring, "0:42", 34, Color::FromHex(0x22313f), TextAnchor::MiddleCenter, true);
}

void LevelStrip(RectTransform* root) {
    auto* view = Node("Levels", root, {0, 0}, {1, 0}, {0, 40}, {-80, 200}, {0.5f, 0});
    Panel(view, Color(0, 0, 0, 0.45f), Color(0, 0, 0, 0.45f), 24);
    view->gameObject()->AddComponent<RectMask2D>();
    // The pivot is on the left edge, so the content grows to the right from x = 20 when the fitter
    // sets its width.
    auto* content = Node("Content", view, {0, 0}, {0, 1}, {20, 0}, {0, -30}, {0, 0.5f});
    auto* layout = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->setSpacing(20);
    layout->setChildControlWidth(false);
    layout->setChildControlHeight(false);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    layout->setChildAlignment(TextAnchor::MiddleLeft);
    // Gives the content the width of its cards: 14 of 150 plus 13 gaps of 20 is 2360. The strip is
    // 1840 wide on a 1920 canvas, and the surplus is what can be scrolled.
    content->gameObject()->AddComponent<ContentSizeFitter>()->setHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    ShapeStyle gold = Style(Color::FromHex(0xffd23f), 3, Color::FromHex(0xb8860b));
    ShapeStyle dim = Style(Color(1, 1, 1, 0.25f));
    for (int i = 1; i <= 14; ++i) {
        auto* card =
            Node("Level" + std::to_string(i), content, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {150, 160});
        bool locked = i > 8;
        Panel(card, locked ? Color::FromHex(0x5d6d7e) : Color::FromHex(0x4aa3df),
              locked ? Color::FromHex(0x34495e) : Color::FromHex(0x2874a6), 22);
        Label(Node("Number", card, {0, 0.35f}, {1, 1}, {}, {}), std::to_string(i), 56,
              Color::white(), TextAnchor::MiddleCenter, true);
        // Sample ratings that repeat every four levels: 1 to 4 give 3, 2, 1 and 0 stars. Locked
        // levels show none.
        int stars = locked ? 0 : (i * 7) % 4;
        for (int s = 0; s < 3; ++s) {
            // The three stars sit at -42, 0 and 42 from the middle; at 38 wide they are 4 units
            // apart.
            auto* star =
                Node("Star", card, {0.5f, 0}, {0.5f, 0}, {float(s - 1) * 42, 32}, {38, 38});
            star->gameObject()->AddComponent<Image>()->setSprite(
                SpritePainter::Star(38, 5, 0.45f, 0, s < stars ? gold : dim));
        }
        card->gameObject()->AddComponent<Button>()->setInteractable(!locked);
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->setContent(content);
    scroll->setHorizontal(true);
    scroll->setVertical(false);
    scroll->setMovementType(ScrollRect::MovementType::Elastic);
}

// Pulses the radial timer so the screen visibly runs.
class RingTicker : public Behaviour {
  public:
    // Set by BuildUi and not owned; while it is null, Update does nothing.
    Image* arc = nullptr;

  protected:
    void Update() override {
        // The sine swings the amount between 0.05 and 0.95, so the arc neither vanishes nor
        // closes. One cycle takes 2π / 0.8, about 7.9 seconds.
        if (arc) arc->setFillAmount(0.5f + 0.45f * std::sin(Time::time() * 0.8f));
    }
};

}  // namespace

void BuildUi() {
    GameObject* root = GameObject::CreateWith<RectTransform>("ShowcaseCanvas");
    root->AddComponent<Canvas>()->setSortingOrder(10);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1920, 1080});
    // A match of 1 scales by height alone: 1440 pixels of height give 1440 / 1080, about 1.33,
    // whatever the width. A wider screen gains room at the sides.
    scaler->setMatchWidthOrHeight(1.0f);
    auto* rt = static_cast<RectTransform*>(root->transform());
    TitleCard(rt);
    Currency(rt, -40, Color::FromHex(0xf5b400), false, "12,500");
    Currency(rt, -140, Color::FromHex(0x2bb3ff), true, "340");
    Buttons(rt);
    Settings(rt);
    LevelStrip(rt);
    auto* ticker = root->AddComponent<RingTicker>();
    // Has to come after Settings, which makes these objects. The path repeats the names given
    // there, so renaming one without the other leaves the ticker with no arc.
    if (Transform* arc = rt->Find("Settings/Timer/Arc"))
        ticker->arc = arc->gameObject()->GetComponent<Image>();
}

}  // namespace flipline::showcase
