/*
 * Builds the garage screens' shared pieces from ui_kit nodes, images and texts: a name plate, a
 * card of statistic bars, a thumbnail cell and a titled panel. Each function creates its nodes
 * under a given parent and hands back the parts a screen needs later, or stores them in the
 * component it was given. Positions and sizes are relative to anchors, so a negative size on a
 * stretched node means that much less than its parent. Decorative images have raycasts switched
 * off, so they do not take touches meant for the controls.
 */
#include "game/garage/detail/garage_widgets.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/garage/bike_infor.h"
#include "game/garage/ui_thumbnail.h"

namespace flipline::garage_widgets {

using engine::Vector2;
using namespace ui_kit;

NamePlate MakeNamePlate(engine::Transform* parent) {
    // Hangs from the parent's top centre, its upper edge 156 below the top.
    engine::RectTransform* plate =
        Node("NamePlate", parent, {0.5f, 1}, {0.5f, 1}, {0, -156}, {520, 116}, {0.5f, 1});
    AddImage(plate, "panel_header");
    NamePlate made;
    // Stretched over the plate less 40, so 520 - 40 = 480 wide. Both texts start empty, for the
    // caller to fill.
    made.name = AddText(Node("Name", plate, {0, 1}, {1, 1}, {0, -4}, {-40, 70}, {0.5f, 1}), "",
                        kHeadingSize, engine::TextAnchor::MiddleCenter, true, palette::kGold);
    made.page = AddText(Node("Page", plate, {0, 0}, {1, 0}, {0, 10}, {-40, 36}, {0.5f, 0}), "",
                        kCaptionSize, engine::TextAnchor::MiddleCenter, true, palette::kText);
    return made;
}

BikeInfor* MakeStatBars(engine::Transform* parent, const BarRow (&rows)[3]) {
    engine::RectTransform* card =
        Node("Stats", parent, {0, 0}, {0, 0}, {50, 50}, {640, 290}, {0, 0});
    AddImage(card, "panel_dark");
    engine::GameObject* go = card->gameObject();
    // Switched off while it is built. On an active object, BikeInfor's OnEnable would run as soon
    // as it is added, before it has any sliders; switching on at the end lets it fill bars that
    // are all in place.
    go->SetActive(false);
    auto* info = go->AddComponent<BikeInfor>();
    engine::Slider* sliders[3] = {};
    engine::Text* values[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Rows sit at -52, -132 and -212 from the card's top; a step of 80 with rows 70 high
        // leaves gaps of 10.
        float y = -52.0f - 80.0f * float(i);
        engine::RectTransform* row =
            Node(std::string(rows[i].label), card, {0, 1}, {1, 1}, {0, y}, {-40, 70});
        AddImage(Node("Icon", row, {0, 0.5f}, {0, 0.5f}, {52, 0}, {60, 60}), rows[i].icon,
                 palette::kGold)
            ->setRaycastTarget(false);
        AddText(Node("Label", row, {0, 0.5f}, {0, 0.5f}, {96, 0}, {170, 60}, {0, 0.5f}),
                rows[i].label, kCaptionSize, engine::TextAnchor::MiddleLeft, true, palette::kMuted);
        // The bar takes what the fixed columns leave: the row is 640 - 40 = 600 wide, and 600 -
        // 444 = 156 for the bar.
        engine::RectTransform* track = Node("Bar", row, {0, 0.5f}, {1, 0.5f}, {96, 0}, {-444, 34});
        AddImage(track, "bar_track")->setRaycastTarget(false);
        engine::RectTransform* fill = Fill("Fill", track);
        AddImage(fill, "bar_fill")->setRaycastTarget(false);
        auto* slider = track->gameObject()->AddComponent<engine::Slider>();
        // A display only: BikeInfor sets the value and the player cannot drag it.
        slider->setInteractable(false);
        slider->setFillRect(fill);
        slider->SetValueWithoutNotify(0.0f);
        sliders[i] = slider;
        values[i] = AddText(Node("Value", row, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {120, 60}, {1, 0.5f}),
                            "0", kBodySize, engine::TextAnchor::MiddleRight, true);
    }
    // Rows from top to bottom become first, second and third. BikeInfor's UpdateValueByIndex
    // counts them the other way round, so changing this order changes which bar it moves.
    info->firstSlider = sliders[0];
    info->secondSlider = sliders[1];
    info->thirdSlider = sliders[2];
    info->firstValue = values[0];
    info->secondValue = values[1];
    info->thirdValue = values[2];
    go->SetActive(true);
    return info;
}

// Inner parts scale with `size`: at 100 the picture is 82, the lock mark 36 and its icon 22. The
// offsets and the ring's height are fixed. Called once per cell, since it adds a new button and
// children each time.
void DressThumbnail(UIThumbnail& t, engine::RectTransform* cell, float size) {
    t.normalSprite = Picture("panel_light");
    t.chooseSprite = Picture("panel_header");
    t.backGround = AddImage(cell, "panel_light");
    t.m_button = cell->gameObject()->AddComponent<engine::Button>();
    engine::RectTransform* picture = Box("Thumb", cell, {0, 4}, {size * 0.82f, size * 0.82f});
    engine::Image* thumb = AddImage(picture, "", engine::Color::white(), false);
    thumb->setPreserveAspect(true);
    thumb->setRaycastTarget(false);
    t.thumb = thumb;
    engine::RectTransform* highlight = Fill("Chosen", cell, {-8, -8});
    // Alpha 0 makes this image itself invisible; what shows of the highlight is the gold ring
    // along its lower edge.
    AddImage(highlight, "", engine::Color(1.0f, 0.78f, 0.24f, 0.0f))->setRaycastTarget(false);
    auto* ring = Node("Ring", highlight, {0, 0}, {1, 0}, {0, -2}, {-24, 10}, {0.5f, 0});
    AddImage(ring, "bar_fill", palette::kGold)->setRaycastTarget(false);
    t.chooseObject = highlight->gameObject();
    highlight->gameObject()->SetActive(false);
    engine::RectTransform* lock =
        Node("Lock", cell, {1, 1}, {1, 1}, {-10, -10}, {size * 0.36f, size * 0.36f}, {1, 1});
    AddImage(lock, "badge_circle", engine::Color(0.08f, 0.1f, 0.14f, 0.9f))
        ->setRaycastTarget(false);
    AddImage(Box("Icon", lock, {}, {size * 0.22f, size * 0.22f}), "icon_lock")
        ->setRaycastTarget(false);
    // Left switched on, unlike the highlight, so a cell shows its lock until something hides this
    // object.
    t.lockedObject = lock->gameObject();
}

engine::RectTransform* TitledPanel(engine::Transform* parent, const std::string& name,
                                   const std::string& title, Vector2 anchor, Vector2 pivot,
                                   Vector2 position, Vector2 size) {
    engine::RectTransform* card = Node(name, parent, anchor, anchor, position, size, pivot);
    AddImage(card, "panel_dark");
    // The title plate straddles the card's top edge: of its height of 86, 40 stand above the card
    // and 46 lie over it.
    engine::RectTransform* header =
        Node("Header", card, {0, 1}, {0, 1}, {30, 40}, {330, 86}, {0, 1});
    AddImage(header, "panel_header");
    AddText(Fill("Title", header, {16, 6}), title, kBodySize, engine::TextAnchor::MiddleCenter,
            true, palette::kGold);
    // Returns the card and not the title plate, so callers place their content relative to the
    // card.
    return card;
}

}  // namespace flipline::garage_widgets
