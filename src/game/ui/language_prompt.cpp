/*
 * Builds and runs a prompt that lists the languages, marks one and leads into the race.
 * MakeLanguagePrompt assembles an inactive panel, fills its public fields and then wakes it, so
 * that Awake can turn the language list into entries. OnEnable restarts the countdown; from there
 * a tapped entry goes through OnSelectLanguage to OnSaveLanguage, while an untouched prompt runs
 * out in Update. Both paths end in RaceImidiate. listLanguage, the children of Languages and
 * currentLanguage share one index, so their order must stay the same.
 */
#include "game/ui/language_prompt.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_native_panel.h"
#include "game/ads/ads_controller.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/pad_buttons.h"
#include "game/ui/ui_kit.h"
#include "services/localization.h"

namespace flipline {

using namespace ui_kit;
using engine::RectTransform;
using engine::TextAnchor;

LanguageData LanguageData::FromStrings() {
    LanguageData data;
    int id = 1;
    // IDs count up from 1 with the tables, so ID - 1 is the index in listLanguage that Awake hands
    // to the click handler.
    for (const services::LanguageTable* t : services::Localization::Get().enabledLanguages())
        data.listLanguage.push_back({id++, t->name, t->nativeName, Picture(t->flag)});
    return data;
}

// Languages, entryTemplate, language and btnDone have to be set before this runs; entries are made
// here and not added later.
void UILanguage::Awake() {
    PopupBase::Awake();
    // One entry per language, in list order, each choosing its own position.
    if (engine::Transform* parent = Languages.get(); parent && entryTemplate) {
        for (const LanguageModel& lang : language.listLanguage) {
            engine::GameObject* entry = entryTemplate(parent);
            entry->setName(lang.name);
            if (auto* bg = entry->GetComponent<engine::Image>()) bg->setSprite(bgNormal);
            const auto& children = entry->transform()->children();
            if (children.size() > 0)
                if (auto* flag = children[0]->gameObject()->GetComponent<engine::Image>())
                    flag->setSprite(lang.thumb);
            // The name is data, so a change of language leaves "Deutsch" as it is.
            if (children.size() > 1)
                ShowVerbatim(children[1]->gameObject()->GetComponent<engine::Text>(),
                             lang.nativeName);
            // The handler keeps its own copy, since it outlives the loop. The third language, ID
            // 3, hands over 2.
            int position = lang.ID - 1;
            if (auto* button = entry->GetComponent<engine::Button>())
                button->onClick.AddListener([this, position] { OnSelectLanguage(position); });
        }
    }
    if (btnDone)
        if (auto* b = btnDone->GetComponent<engine::Button>())
            b->onClick.SetListener([this] { OnSaveLanguage(); });
}

void UILanguage::Start() {
    if (!dataManager) dataManager = DataManager::Instance();
    if (!_gameManager) _gameManager = GameManager::Instance();
}

// Clears what the last showing left behind. If racing_ stayed true, RaceImidiate would return at
// once and a prompt shown again could not start the race.
void UILanguage::OnEnable() {
    if (AdsController* ads = AdsController::Instance()) ads->SetNativeOpen(adNative.get());
    currentTime = 0.0f;
    isSelected = false;
    racing_ = false;
    if (btnDone) btnDone->SetActive(false);
    if (engine::Text* t = txtAutoClose.get()) t->gameObject()->SetActive(true);
    // The language spoken now stands out; it is not chosen until the player taps one.
    int spoken = 0;
    const std::string& current = services::Localization::Get().CurrentLanguage();
    // With no matching name, spoken stays 0 and the first entry is marked.
    for (size_t i = 0; i < language.listLanguage.size(); ++i)
        if (language.listLanguage[i].name == current) spoken = int(i);
    MarkEntries(spoken);
    // A on a pad confirms, or first chooses the language spoken now.
    PadButtons& pad = PadButtons::On(*gameObject());
    // Emptied first, or the list would grow with each showing. CONFIRM goes in ahead of the spoken
    // language's entry: while it is inactive ReachableButton passes over it, so the first A
    // presses the entry, OnSelectLanguage shows CONFIRM, and the next A can press that.
    pad.primary.clear();
    if (btnDone) pad.primary.emplace_back(btnDone->GetComponent<engine::Button>());
    if (engine::Transform* parent = Languages.get();
        parent && spoken < int(parent->children().size()))
        pad.primary.emplace_back(
            parent->children()[size_t(spoken)]->gameObject()->GetComponent<engine::Button>());
}

void UILanguage::Update() {
    currentTime += engine::Time::deltaTime();
    // Rounded down and held at 0: after 0.4 s, 15 - 0.4 = 14.6 shows as 14, and past the end it
    // shows 0 rather than a negative number.
    int left = int(std::floor(std::max(0.0f, timeAutoClose - currentTime)));
    Localize(txtAutoClose.get(), "Auto close after {0}s and show in next time.",
             {std::to_string(left)});
    // Once a language is tapped the clock no longer starts the race; the player has to confirm.
    if (!isSelected && currentTime > timeAutoClose) RaceImidiate();
}

// Repaints all the children, which also clears the earlier mark. Positions are counted by child
// order, so any other child placed among the entries would shift the mark.
void UILanguage::MarkEntries(int chosen) {
    engine::Transform* parent = Languages.get();
    if (!parent) return;
    int i = 0;
    for (engine::Transform* child : parent->children()) {
        if (auto* bg = child->gameObject()->GetComponent<engine::Image>())
            bg->setSprite(i == chosen ? bgSelect : bgNormal);
        ++i;
    }
}

// Can be called again before confirming, and the last tap counts. The game's own language stays as
// it was until OnSaveLanguage.
void UILanguage::OnSelectLanguage(int _lang) {
    if (!isSelected && btnDone) btnDone->SetActive(true);
    isSelected = true;
    if (engine::Text* t = txtAutoClose.get()) t->gameObject()->SetActive(false);
    currentLanguage = _lang;
    MarkEntries(_lang);
}

// Records the choice and switches the language before the race begins. A missing data manager, an
// index outside the list or an unknown language skips its own step, and the race is still asked
// for.
void UILanguage::OnSaveLanguage() {
    if (DataManager* dm = dataManager ? dataManager.get() : DataManager::Instance()) {
        dm->gameData().chooseLang = true;
        dm->Save();
    }
    services::Localization& strings = services::Localization::Get();
    if (currentLanguage >= 0 && currentLanguage < int(language.listLanguage.size())) {
        const std::string& name = language.listLanguage[size_t(currentLanguage)].name;
        if (strings.HasLanguage(name)) strings.SetCurrentLanguage(name);
    }
    RaceImidiate();
}

void UILanguage::RaceImidiate() {
    // Once: the countdown goes on past its end while the prompt fades out.
    if (racing_) return;
    // Set before Hide and OnRace, so a call that comes back here during them does nothing.
    racing_ = true;
    Hide();
    GameManager::gameLoaded = true;
    GameManager* gm = _gameManager ? _gameManager.get() : GameManager::Instance();
    if (gm) {
        gm->ShowNativeDefault();
        gm->OnRace();
    }
}

void UILanguage::OnHideStarting() {
    StopAllCoroutines();
}

// ---- the prompt ----------------------------------------------------------------------------

namespace {

constexpr float kCardWidth = 1080, kCardHeight = 800;
constexpr float kSlotWidth = 620;

// One language: its card, the flag (child 0), the name (child 1).
engine::GameObject* BuildEntry(engine::Transform* parent) {
    // The flag is made before the name because Awake finds them by child index.
    RectTransform* rt = Box("Entry", parent, {0, 0}, {310, 170});
    auto* bg = rt->gameObject()->AddComponent<engine::Image>();
    bg->setType(engine::Image::Type::Sliced);
    rt->gameObject()->AddComponent<engine::Button>();
    AddImage(Node("Flag", rt, {0.5f, 1}, {0.5f, 1}, {0, -16}, {120, 80}, {0.5f, 1}), "flag_en")
        ->setRaycastTarget(false);
    AddText(Node("Name", rt, {0, 0}, {1, 0}, {0, 12}, {-24, 52}, {0.5f, 0}), "", kBodySize,
            TextAnchor::MiddleCenter, true);
    return rt->gameObject();
}

}  // namespace

UILanguage* MakeLanguagePrompt(engine::Transform* canvasRoot) {
    RectTransform* panel = Fill("Language", canvasRoot);
    // Kept inactive during assembly, so that Awake does not run before the fields it reads are
    // set.
    panel->gameObject()->SetActive(false);
    auto* prompt = panel->gameObject()->AddComponent<UILanguage>();
    FadeInPlace(*prompt);
    AddImage(Fill("Dim", panel), "", engine::Color(0, 0, 0, 0.6f));  // catches taps behind

    // Centres the card and the advertisement as a pair, 40 apart: cardX is -(620 + 40) / 2 = -330,
    // so the card spans -870 to 210, and the slot, centred at -330 + 850 + 40 = 560, spans 250 to
    // 870.
    const float cardX = -(kSlotWidth + 40) / 2;
    RectTransform* card = Box("Card", panel, {cardX, 0}, {kCardWidth, kCardHeight});
    AddImage(card, "panel_dark");
    AddText(Node("Title", card, {0, 1}, {1, 1}, {0, -36}, {-80, 100}, {0.5f, 1}), "LANGUAGE",
            kHeadingSize, TextAnchor::MiddleCenter, true, palette::kGold);

    RectTransform* list =
        Node("Languages", card, {0.5f, 1}, {0.5f, 1}, {0, -160}, {990, 560}, {0.5f, 1});
    auto* grid = list->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Three cells and two gaps fill the list's width: 3 x 310 + 2 x 30 = 990.
    grid->setCellSize({310, 170});
    grid->setSpacing({30, 26});
    grid->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(3);
    grid->setChildAlignment(TextAnchor::UpperCenter);
    prompt->Languages = list;
    prompt->entryTemplate = BuildEntry;
    prompt->bgNormal = Picture("chip_dark");
    prompt->bgSelect = Picture("button_green");
    prompt->language = LanguageData::FromStrings();

    prompt->txtAutoClose =
        AddText(Node("AutoClose", card, {0, 0}, {1, 0}, {0, 180}, {-80, 48}, {0.5f, 0}), "",
                kCaptionSize, TextAnchor::MiddleCenter, false, palette::kMuted);
    engine::Button* done = AddButton(card, "Primary", "CONFIRM", "button_green",
                                     {0, -kCardHeight / 2 + 100}, {420, 130});
    prompt->btnDone = done->gameObject();

    prompt->adNative = MakeNativePromptSlot(
        panel, "NativeAd", cardX + (kCardWidth + kSlotWidth) / 2 + 40, 0, kSlotWidth, kCardHeight);
    // Everything Awake needs is in place by now, so the panel can be woken briefly to make its
    // entries.
    panel->gameObject()->SetActive(true);
    panel->gameObject()->SetActive(false);
    return prompt;
}

}  // namespace flipline
