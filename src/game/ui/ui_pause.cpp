/*
 * Runs the screen that is the pause menu during a race and the options menu in the garage, and
 * builds its widgets in code. IsRacing chooses between the two uses and sets the title, the OK
 * caption and the button layout to match; OK then either resumes the race or goes back to the
 * garage through UIManager. The second half is a set of small builders for rows, switches and
 * arrow choosers, which MakePauseScreen puts together and stores in the screen's fields. Objects
 * whose components need those fields are kept inactive until the fields are filled.
 */
#include "game/ui/ui_pause.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/setting_toggle.h"

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/ads/ump.h"
#include "game/audio/sound_fx.h"
#include "game/audio/volume_control.h"
#include "game/core/game_manager.h"
#include "game/data/version_info.h"
#include "game/race/control_manager.h"
#include "game/race/level_controller.h"
#include "game/race/race_controls.h"
#include "game/race/race_ghost.h"
#include "game/settings/language_manager.h"
#include "game/ui/icon_label.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_toast.h"
#include "services/consent_service.h"

namespace flipline {

using namespace ui_kit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// Where the OK button sits: beside Home while racing, alone in the middle in the garage.
constexpr float kOkBesideHomeX = 200.0f;

// Silent when there is no SoundFX.
void Click() {
    if (SoundFX* fx = SoundFX::Instance()) fx->ClickSnd();
}

}  // namespace

void UIPause::Awake() {
    PopupBase::Awake();
    // The cross does the same as OK, so closing the screen during a race resumes it instead of
    // leaving it paused with no menu.
    if (engine::Button* b = closeBtn.get()) b->onClick.SetListener([this] { OnOKClick(); });
    if (engine::Button* b = okBtn.get()) b->onClick.SetListener([this] { OnOKClick(); });
    if (engine::Button* b = homeBtn.get()) b->onClick.SetListener([this] { OnHomeClick(); });
    if (engine::Button* b = privacyBtn.get()) b->onClick.SetListener([this] { OnPrivacyClick(); });
}

// Home and Privacy occupy the same spot, and the test on isRacing keeps them from showing
// together. OK moves aside when either is there: at x 200 and 460 wide it starts at -30, while the
// other, at -250 and 340 wide, ends at -80, a gap of 50. With neither, OK goes to 0. Its height on
// the card is kept.
void UIPause::PlaceButtons() {
    bool privacy = !isRacing && services::ConsentService::Get().privacyOptionsRequirementStatus() ==
                                    services::PrivacyOptionsRequirement::Required;
    if (engine::Button* b = homeBtn.get()) b->gameObject()->SetActive(isRacing);
    if (engine::Button* b = privacyBtn.get()) b->gameObject()->SetActive(privacy);
    if (engine::Button* b = okBtn.get())
        if (auto* rt = dynamic_cast<RectTransform*>(b->transform()))
            rt->setAnchoredPosition(
                {isRacing || privacy ? kOkBesideHomeX : 0.0f, rt->anchoredPosition().y});
}

void UIPause::OnPrivacyClick() {
    Click();
    Tavel::UMP* ump = Tavel::UMP::Instance();
    if (!ump) return;
    // The callback captures nothing, so it does not depend on this screen still existing when the
    // form reports back. An empty error means there is nothing to tell the player.
    ump->ShowPrivacyOptionsForm(privacyBtn.get(), [](const std::string& error) {
        if (error.empty()) return;
        engine::Debug::LogWarning("[UIPause] privacy options: " + error);
        if (UIToast* toast = UIToast::Instance())
            toast->Toast("The privacy options could not be opened.", false, ToastType::Error);
    });
}

// UIManager::ShowSetting calls this before the screen goes up, so the layout is already right
// while it fades in.
void UIPause::IsRacing(bool racing) {
    isRacing = racing;
    Localize(title.get(), racing ? "PAUSE" : "OPTION");
    // Every button of the screen reads in capitals.
    Localize(okText.get(), racing ? "CONTINUE" : "OK");
    PlaceButtons();
}

void UIPause::OnOKClick() {
    if (!isRacing) {
        // SetUIActive hides this screen and puts up the garage; no race is touched on this path.
        if (UIManager* ui = UIManager::Instance()) ui->SetUIActive(UIGameState::Garage);
        return;
    }
    // Only a race that stands paused resumes; a running one (or none) is left alone.
    LevelController* race = LevelController::Instance();
    // Two different flags: the screen's own isRacing says which menu this is, the controller's
    // says whether the race is running at the moment.
    if (!race || race->isRacing) return;
    Click();
    race->OnResume();
    if (UIManager* ui = UIManager::Instance()) ui->SetUIActive(UIGameState::Ingame);
}

void UIPause::Update() {
    // The race screen has slid away by now: the pause key resumes from here.
    if (!isRacing) return;
    LevelController* race = LevelController::Instance();
    // The key is asked for last, so a press is taken only when there is a paused race to resume.
    // The tests before it are also what OnOKClick requires, so the press is not lost there.
    if (race && race->pausedByPlayer() && !race->isRacing && TakePauseKey()) OnOKClick();
}

void UIPause::OnHomeClick() {
    Click();
    // Leaving is wrapped up so that it can run either after the advertisement or at once.
    auto home = [] {
        if (GameManager* gm = GameManager::Instance()) gm->ShowGarageUIPause();
    };
    // With an ads controller, going home depends on ShowInter calling the function it is given;
    // without one it is called directly.
    if (AdsController* ads = AdsController::Instance())
        ads->ShowInter("Pause_Home", false, home);
    else
        home();
}

void UIPause::OnShowFinished() {
    // Placed again because the consent status may have changed since IsRacing was called.
    PlaceButtons();
    if (AdsController* ads = AdsController::Instance())
        ads->ShowMrecDefault(RectanglePosition::None);
}

// Counterpart of OnShowFinished: the advertisement comes after the fade in and goes before the
// fade out, so it does not stand over a half-faded card.
void UIPause::OnHideStarting() {
    if (AdsController* ads = AdsController::Instance()) ads->HideMrecDefault();
}

// ---- the screen ----------------------------------------------------------------------------

namespace {

constexpr Vector2 kSwitchSize{176, 76};
// The knob is 64 wide, so at 50 from the middle it reaches 82 of the switch's half width of 88 and
// keeps 6 clear of the end.
constexpr float kKnobTravel = 50.0f;
// The ON or OFF word sits in the half of the switch the knob has left.
constexpr float kSwitchWordX = 28.0f;
constexpr Vector2 kChooserSize{340, 110};
constexpr float kArrowSize = 84.0f;
// Between a row's caption and what stands right of it.
constexpr float kCaptionGap = 16.0f;
// Measured from the row's left end: the glyph takes the first 76, which leaves 24 before the
// caption.
constexpr float kCaptionLeft = 100.0f;

// The caption of an option row, with its glyph, in the room left of the row's control
// (`control` wide, at the row's right end).
RectTransform* OptionRow(RectTransform* rows, const std::string& name, const std::string& caption,
                         const std::string& icon, float y, float control) {
    RectTransform* row = Node(name, rows, {0, 0.5f}, {1, 0.5f}, {0, y}, {-90, 110});
    AddImage(Node("Icon", row, {0, 0.5f}, {0, 0.5f}, {0, 0}, {76, 76}, {0, 0.5f}), icon)
        ->setRaycastTarget(false);
    // The caption stretches with the row, so its size is given as what to take off and its
    // position as the shift of its middle. For a switch, right is 176 + 16 = 192: the shift is
    // (100 - 192) / 2 = -46 and 292 comes off. In a row 730 wide the caption runs from 100 to 538,
    // which is 16 short of the switch at 554.
    float right = control + kCaptionGap;
    AddText(Node("Caption", row, {0, 0}, {1, 1}, {(kCaptionLeft - right) * 0.5f, 0},
                 {-(kCaptionLeft + right), 0}),
            caption, kHeadingSize, TextAnchor::MiddleLeft, true);
    return row;
}

void PlaceKnob(RectTransform* knob, engine::Text* label, bool on) {
    knob->setAnchoredPosition({on ? kKnobTravel : -kKnobTravel, 0});
    Localize(label, on ? "ON" : "OFF");
    label->rectTransform()->setAnchoredPosition({on ? -kSwitchWordX : kSwitchWordX, 0});
}

// An on/off switch's parts: the toggle, and its look for a value.
struct Switch {
    engine::Toggle* toggle = nullptr;
    // Moves the knob and changes the word but leaves the toggle's value alone, so whoever sets a
    // value from code has to do both.
    std::function<void(bool)> show;
};

Switch MakeSwitch(RectTransform* row) {
    RectTransform* rt = Node("Switch", row, {1, 0.5f}, {1, 0.5f}, {0, 0}, kSwitchSize, {1, 0.5f});
    AddImage(rt, "bar_track");
    auto* toggle = rt->gameObject()->AddComponent<engine::Toggle>();
    engine::Image* fill = AddImage(Fill("On", rt), "bar_fill", Color::FromHex(0x5FE07A));
    fill->setRaycastTarget(false);
    // The green fill belongs to the toggle as its graphic, which is why PlaceKnob does not deal
    // with it.
    toggle->setGraphic(fill);
    toggle->setToggleTransition(engine::Toggle::ToggleTransition::None);
    engine::Text* label = AddText(Box("Label", rt, {0, 0}, {90, 60}), "ON", kCaptionSize,
                                  TextAnchor::MiddleCenter, true);
    RectTransform* knob = Box("Knob", rt, {kKnobTravel, 0}, {64, 64});
    engine::ShapeStyle white;
    white.fill = Color::white();
    white.fillBottom = Color::FromHex(0xD8E2F0);
    white.shadow = true;
    white.shadowBlur = 4.0f;
    white.shadowOffset = {0.0f, -2.0f};
    auto* knobImage = knob->gameObject()->AddComponent<engine::Image>();
    knobImage->setSprite(engine::SpritePainter::Circle(64, white));
    knobImage->setRaycastTarget(false);
    toggle->SetIsOnWithoutNotify(true);
    // Laid out as on until whoever owns the value shows it.
    PlaceKnob(knob, label, true);
    // Holds bare pointers to the knob and the label, so it must not be called once the switch's
    // objects are gone.
    return {toggle, [knob, label](bool on) { PlaceKnob(knob, label, on); }};
}

// An on/off switch bound to a volume: the audio manager shows its value on it and hears the
// player's changes through the VolumeControl.
VolumeControl* VolumeSwitch(RectTransform* row) {
    Switch s = MakeSwitch(row);
    auto* volume = s.toggle->gameObject()->AddComponent<VolumeControl>();
    volume->kind = VolumeControl::Kind::Toggle;
    engine::Toggle* toggle = s.toggle;
    // From the volume to the switch. The toggle is set without notifying, or showing a value would
    // come back through the listener below as a change made by the player. Whatever is above zero
    // counts as on: 0.3 shows ON, 0 shows OFF.
    volume->show = [toggle, show = s.show](float value, float) {
        toggle->SetIsOnWithoutNotify(value > 0.0f);
        show(value > 0.0f);
    };
    // From the player to the volume: the look changes first, then the VolumeControl is told.
    toggle->onValueChanged.AddListener([volume, show = s.show](bool on) {
        show(on);
        volume->Toggled(on);
    });
    return volume;
}

// An on/off switch kept in a setting.
SettingToggle* SettingSwitch(RectTransform* row, const char* key, bool defaultOn) {
    Switch s = MakeSwitch(row);
    engine::GameObject* go = s.toggle->gameObject();
    // Switched off while the component is added and filled, so that it does not start work without
    // its key, default and toggle.
    go->SetActive(false);
    auto* setting = go->AddComponent<SettingToggle>();
    setting->key = key;
    setting->defaultOn = defaultOn;
    setting->toggle = s.toggle;
    setting->show = s.show;
    go->SetActive(true);
    return setting;
}

ControlManager* ControlChooser(RectTransform* row) {
    RectTransform* box =
        Node("Chooser", row, {1, 0.5f}, {1, 0.5f}, {0, 0}, kChooserSize, {1, 0.5f});
    // Inactive until the arrows, pictures and description are assigned, for the same reason as in
    // SettingSwitch.
    box->gameObject()->SetActive(false);
    auto* chooser = box->gameObject()->AddComponent<ControlManager>();
    // Puts the arrows flush with the box's ends: (340 - 84) / 2 = 128, and 128 + 42 = 170, half
    // the box.
    float arrowX = (kChooserSize.x - kArrowSize) * 0.5f;
    auto arrow = [box](const char* name, const char* icon, float x) {
        engine::Button* b =
            AddButton(box, name, "", "button_round", {x, 0}, {kArrowSize, kArrowSize});
        AddImage(Box("Icon", static_cast<RectTransform*>(b->transform()), {0, 0}, {50, 50}), icon)
            ->setRaycastTarget(false);
        return b;
    };
    chooser->btnPrev = arrow("Prev", "icon_back", -arrowX);
    chooser->btnNext = arrow("Next", "icon_next", arrowX);
    // Both pictures are placed on the same spot, and the chooser receives them in this order. They
    // reach from -13 to 49 in height, just above the name, which takes -54 to -14.
    for (const char* icon : {"icon_gas", "icon_rotate_right"}) {
        RectTransform* picture = Box(icon, box, {0, 18}, {62, 62});
        AddImage(picture, icon, palette::kGold)->setRaycastTarget(false);
        chooser->listOptision.emplace_back(picture->gameObject());
    }
    // The type's name between the arrows, under its picture.
    float between = kChooserSize.x - 2.0f * kArrowSize - 8.0f;
    // The room between the arrows is 340 - 168 - 8 = 164, which leaves 4 free on either side.
    chooser->description = AddText(Box("Type", box, {0, -34}, {between, 40}), "", kCaptionSize,
                                   TextAnchor::MiddleCenter, true, palette::kMuted);
    box->gameObject()->SetActive(true);
    return chooser;
}

// The value between a stepper's arrows.
constexpr float kStepperValueWidth = kChooserSize.x - 2.0f * kArrowSize - 8.0f;

// Prev and next arrows around a label, at the right of an option row.
struct Stepper {
    // Only the parts: a stepper has no behaviour until its owner connects the arrows and writes
    // the label.
    RectTransform* box = nullptr;
    engine::Button* prev = nullptr;
    engine::Button* next = nullptr;
    engine::Text* label = nullptr;
};

// The box is returned active, so a caller that adds a component to it has to switch it off first,
// as LanguageChooser does.
Stepper MakeStepper(RectTransform* row) {
    Stepper s;
    s.box = Node("Chooser", row, {1, 0.5f}, {1, 0.5f}, {0, 0}, kChooserSize, {1, 0.5f});
    float arrowX = (kChooserSize.x - kArrowSize) * 0.5f;
    auto arrow = [&s](const char* name, const char* icon, float x) {
        engine::Button* b =
            AddButton(s.box, name, "", "button_round", {x, 0}, {kArrowSize, kArrowSize});
        AddImage(Box("Icon", static_cast<RectTransform*>(b->transform()), {0, 0}, {50, 50}), icon)
            ->setRaycastTarget(false);
        return b;
    };
    s.prev = arrow("Prev", "icon_back", -arrowX);
    s.next = arrow("Next", "icon_next", arrowX);
    s.label = AddText(Box("Value", s.box, {0, 0}, {kStepperValueWidth, 80}), "", kBodySize,
                      TextAnchor::MiddleCenter, true, palette::kGold);
    s.label->setResizeTextMinSize(kSmallestSize);  // ВЫСОКАЯ keeps to one line
    return s;
}

// The language: its flag over its name between the arrows.
LanguageManager* LanguageChooser(RectTransform* row) {
    Stepper s = MakeStepper(row);
    // Must come before AddComponent; the box is switched on again once the label, flag, arrows and
    // language list are in place.
    s.box->gameObject()->SetActive(false);
    auto* chooser = s.box->gameObject()->AddComponent<LanguageManager>();
    // MakeStepper centres its label with a height of 80. Here it is lowered by 24 and cut to 48,
    // which frees the upper part of the box for the flag.
    auto* valueRt = static_cast<RectTransform*>(s.label->transform());
    valueRt->setAnchoredPosition({0, -24});
    valueRt->setSizeDelta({kStepperValueWidth, 48});
    s.label->setFontSize(kCaptionSize);
    // Changed along with the font size, so that fitting a long name works between kSmallestSize
    // and kCaptionSize.
    s.label->setResizeTextMaxSize(kCaptionSize);
    s.label->setResizeTextMinSize(kSmallestSize);
    engine::Image* flag = AddImage(Box("Flag", s.box, {0, 20}, {66, 44}), "flag_en");
    flag->setRaycastTarget(false);
    chooser->status = s.label;
    chooser->flag = flag;
    chooser->btnPrev = s.prev;
    chooser->btnNext = s.next;
    chooser->languageData = LanguageData::FromStrings();
    s.box->gameObject()->SetActive(true);
    return chooser;
}

// The version label: its taps count towards the debug mode.
VersionInfo* VersionLabel(RectTransform* rows, float y) {
    RectTransform* rt = Node("Version", rows, {0, 0.5f}, {1, 0.5f}, {0, y}, {-90, 90});
    engine::Text* text =
        AddText(rt, "", kCaptionSize, TextAnchor::MiddleCenter, true, palette::kMuted);
    text->setRaycastTarget(true);  // what a tap lands on
    auto* info = rt->gameObject()->AddComponent<VersionInfo>();
    info->version = text;
    // The button shares the object with the text, so a tap that lands on the text reaches it.
    info->button = rt->gameObject()->AddComponent<engine::Button>();
    return info;
}

}  // namespace

// Returns the screen hidden. It takes part in switching only once it is in the manager's gameUI,
// where its state files it as the Setting screen.
UIPause* MakePauseScreen(engine::Transform* canvasRoot) {
    RectTransform* panel = Fill("Pause", canvasRoot);
    // UIPause::Awake attaches the click handlers and passes over buttons that are null. Were the
    // panel active here, Awake could run before the buttons exist and they would stay without
    // handlers.
    panel->gameObject()->SetActive(false);
    auto* screen = panel->gameObject()->AddComponent<UIPause>();
    screen->state = UIGameState::Setting;
    screen->animationIn = PopupAnim::FadeIn;
    screen->animationOut = PopupAnim::FadeOut;
    // Start and end are both the root's own position, so the screen fades in place instead of
    // sliding in from an edge.
    screen->positionStart = screen->positionOut = MoveDirection::ParentPosition;
    screen->timeAnimationIn = 0.25f;
    screen->timeAnimationOut = 0.2f;

    TitledCard titled = AddDimmedCard(panel, {0, -20}, {1760, 800}, 640, "OPTION");
    RectTransform* card = titled.card;
    screen->title = titled.title;

    engine::Button* close = AddButton(card, "Close", "", "button_red", {0, 0}, {110, 110});
    auto* closeRt = static_cast<RectTransform*>(close->transform());
    // Tied to the card's top right corner, so the offset below counts from there and not from the
    // middle.
    closeRt->SetAnchors({1, 1}, {1, 1});
    closeRt->setAnchoredPosition({-20, -20});
    AddImage(Box("Icon", closeRt, {0, 0}, {60, 60}), "icon_close")->setRaycastTarget(false);
    screen->closeBtn = close;

    // Two columns, 820 wide with their middles at -425 and 425, leave 30 between them and 45 to
    // either side of the 1760 wide card.
    RectTransform* rows = Box("Options", card, {-425, 70}, {820, 440});
    AddImage(rows, "chip_dark");
    screen->musicControl =
        VolumeSwitch(OptionRow(rows, "Music", "MUSIC", "icon_music", 165, kSwitchSize.x));
    // The rows are 110 high and their middles 110 apart, from 165 down to -165, so the four fill
    // the column's 440 exactly.
    screen->soundControl =
        VolumeSwitch(OptionRow(rows, "Sound", "SOUND", "icon_sound_on", 55, kSwitchSize.x));
    screen->ghostSwitch =
        SettingSwitch(OptionRow(rows, "Ghost", "GHOST", "icon_rider", -55, kSwitchSize.x),
                      RaceGhost::kSetting, true);
    screen->controlChooser =
        ControlChooser(OptionRow(rows, "Controls", "CONTROLS", "icon_bike", -165, kChooserSize.x));

    // The language, the graphics quality and the version label, beside them.
    RectTransform* display = Box("Display", card, {425, 70}, {820, 440});
    AddImage(display, "chip_dark");
    // Three rows here instead of four, so they stand 140 apart.
    screen->languageChooser = LanguageChooser(
        OptionRow(display, "LanguageOption", "LANGUAGE", "icon_language", 140, kChooserSize.x));
    // No component is added for the graphics quality; its label and arrows are handed out through
    // the screen's fields.
    Stepper graphics = MakeStepper(
        OptionRow(display, "GraphicsOption", "GRAPHICS", "icon_settings", 0, kChooserSize.x));
    screen->qualityLabel = graphics.label;
    screen->qualityNext = graphics.next;
    screen->qualityPrev = graphics.prev;
    screen->version = VersionLabel(display, -140);

    // The label is kept because IsRacing switches its text between OK and CONTINUE.
    engine::Text* okLabel = nullptr;
    screen->okBtn = AddIconButton(card, "OK", "button_green", "icon_play", "OK", {0, -290},
                                  {460, 150}, kHeadingSize, &okLabel);
    screen->okText = okLabel;
    screen->homeBtn = AddIconButton(card, "Home", "button_blue", "icon_home", "HOME", {-250, -290},
                                    {340, 150}, kHeadingSize);
    engine::Text* privacyLabel = nullptr;
    // Same position and size as Home on purpose; PlaceButtons decides which of the two is seen.
    screen->privacyBtn = AddIconButton(card, "Privacy", "button_grey", "icon_settings", "PRIVACY",
                                       {-250, -290}, {340, 150}, kBodySize, &privacyLabel);
    // Lets a longer translation shrink to fit the button.
    privacyLabel->setResizeTextMaxSize(kBodySize);
    privacyLabel->setResizeTextMinSize(kSmallestSize);
    PadButtons& pad = PadButtons::On(*panel->gameObject());
    // Both pad actions end in OnOKClick, since OK and Close share that handler.
    pad.primary = {screen->okBtn};
    pad.secondary = {screen->closeBtn};
    // Needs the title, the OK text and the buttons, so it follows their creation. It gives the
    // screen the garage layout until ShowSetting says otherwise.
    screen->IsRacing(false);

    // Switched on once so that Awake runs now that the fields are filled, then off again to leave
    // the screen hidden until it is shown.
    panel->gameObject()->SetActive(true);
    panel->gameObject()->SetActive(false);
    return screen;
}

}  // namespace flipline
