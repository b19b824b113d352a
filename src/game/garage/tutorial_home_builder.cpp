// The home tutorial's object tree (MakeHomeTutorial, declared in tutorial_home.h): a layer
// over the garage screen with the dark shade, the holder of the highlighted copy, the hint,
// the pointing hand and the press area, wired to the garage's real buttons of the four steps.
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/garage/bike_customize.h"
#include "game/garage/tutorial_home.h"
#include "game/garage/ui_gara_home.h"
#include "game/garage/ui_garage.h"
#include "game/garage/ui_select_bike.h"
#include "game/garage/ui_upgrade_item.h"
#include "game/garage/upgrade_manager.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;

namespace {

engine::RectTransform* RectOf(engine::Button* button) {
    return button ? static_cast<engine::RectTransform*>(button->transform()) : nullptr;
}

// Looks up the real buttons once, so the garage's screens and panels must exist before this is
// called. Whatever is not found leaves its field empty, and the tutorial tests each field before
// using it.
void FindSteps(TutorialHome* tutorial, UIGarage* garage) {
    if (!garage) return;
    tutorial->garage = garage;
    tutorial->raceBtn = RectOf(garage->raceBtn.get());
    if (UIGaraHome* home = garage->homeUI.get()) {
        tutorial->uiGaraHome = home;
        tutorial->bikeSelectBtn = RectOf(home->bikeBtn.get());
    }
    UISelectBike* bikes = garage->selectBike.get();
    if (!bikes) return;
    // Panel hands back a panel by its slot, so the cast checks that the slot really holds the type
    // the tutorial calls.
    if (auto* customize = dynamic_cast<BikeCustomize*>(bikes->Panel(BikeCustomizeUI::Default))) {
        tutorial->bikeCustomize = customize;
        tutorial->engineBtn = RectOf(customize->upgradeBtn.get());
    }
    if (auto* upgrades = dynamic_cast<UpgradeManager*>(bikes->Panel(BikeCustomizeUI::Upgrade))) {
        tutorial->upgradeManager = upgrades;
        if (UIUpgradeItem* speed = upgrades->speedUpgrade.get()) {
            tutorial->upgradeSpeedBtn = RectOf(speed->m_button.get());
            // The whole line is kept beside its button because PointAt measures the hint's
            // distance from the line, not from the button.
            tutorial->upgradeSpeedLine = static_cast<engine::RectTransform*>(speed->transform());
        }
    }
}

}  // namespace

TutorialHome* MakeHomeTutorial(engine::Transform* canvasRoot, UIGarage* garage) {
    engine::RectTransform* root = Fill("HomeTutorial", canvasRoot);
    engine::GameObject* go = root->gameObject();
    // Switched off while the tree is built, so the component's Start, which hooks up pressBtn,
    // runs only once that button exists.
    go->SetActive(false);
    auto* tutorial = go->AddComponent<TutorialHome>();
    // The layer is a child of its own because the component's object has to stay active: with the
    // layer off, Update still runs and can notice that the tutorial is due.
    engine::RectTransform* layer = Fill("Layer", root);
    tutorial->layer = layer->gameObject();
    // The shade catches every tap that misses the press area.
    tutorial->backGround = AddImage(Fill("Dim", layer), "", engine::Color(0, 0, 0, 0));
    // Siblings made later are drawn on top, so the order here is the stacking: shade, copy, hint,
    // hand, press area.
    tutorial->fakeTransform = Fill("Highlight", layer);

    engine::RectTransform* plate = Box("Hint", layer, {}, {820, 130});
    // The hint and the hand take no taps, so they cannot block the press area or the shade under
    // them.
    AddImage(plate, "panel_header")->setRaycastTarget(false);
    tutorial->hint = AddText(Fill("Text", plate, {30, 12}), "", kHeadingSize,
                             engine::TextAnchor::MiddleCenter, true, palette::kText);
    tutorial->hintPlate = plate;

    // The finger's tip at the pivot, on the button's middle.
    engine::RectTransform* hand =
        Node("Hand", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {160, 160}, {0.42f, 0.96f});
    // The pivot lies 67.2 across and 153.6 up in the 160 by 160 box. PointAt turns the hand about
    // it, so the tip stays on the button even upside down.
    engine::Image* finger = AddImage(hand, "icon_hand", engine::Color::white(), false);
    finger->setRaycastTarget(false);
    auto* shadow = hand->gameObject()->AddComponent<engine::Shadow>();
    shadow->setEffectColor(engine::Color(0, 0, 0, 0.55f));
    shadow->setEffectDistance({4, -6});
    tutorial->hand = hand;

    engine::RectTransform* press = Box("Press", layer, {}, {100, 100});
    // Practically invisible, but still an image that can receive taps. The 100 by 100 size is only
    // a start, as PlaceOver fits it to each button.
    AddImage(press, "", engine::Color(1, 1, 1, 0.001f));
    tutorial->pressBtn = press->gameObject()->AddComponent<engine::Button>();
    PadButtons::On(*layer->gameObject()).primary = {tutorial->pressBtn.get()};

    FindSteps(tutorial, garage);
    for (engine::GameObject* g : {plate->gameObject(), hand->gameObject(), press->gameObject()})
        g->SetActive(false);
    // The layer goes off before the root comes on, so running() is false from the first frame and
    // nothing flashes up.
    layer->gameObject()->SetActive(false);
    go->SetActive(true);
    return tutorial;
}

}  // namespace flipline
