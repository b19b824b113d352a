/*
 * Keeps one main screen up at a time and shows popups over it. A single record held as a runtime
 * service carries the current manager and the canvas root, so the static functions can be called
 * without a manager at hand. InitGame has to run before any switching: it files the scene's panels
 * by state, fills empty popup slots by role, hides the panels and hands the garage and result
 * screens what they need. After that a show call first passes its data to the screen through its
 * role interface, then goes through SetUIActive, or shows the popup directly with the caller's
 * onHide.
 */
#include "game/ui/ui_manager.h"

#include <stdexcept>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"
#include "game/ui/ui_toast.h"

namespace flipline {

namespace {

// Manager and root are kept apart because the canvas builder may set a root before a manager
// wakes, or one that is not the manager's own transform.
struct ScreenRoot {
    engine::Ref<UIManager> manager;
    engine::Ref<engine::RectTransform> root;
    engine::Vector2 startAnchoredPosition;
};

// Null when no runtime is current.
ScreenRoot* Root() {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    return rt ? &rt->Service<ScreenRoot>() : nullptr;
}

template <class Role>
Role* As(PopupBase* popup) {
    // PopupBase and the role interfaces are separate bases of a concrete screen, so this casts
    // sideways between them. A null popup gives null as well as a popup without the role, so one
    // test covers both.
    return dynamic_cast<Role*>(popup);
}

// The first panel of the loaded scenes (hidden ones too) that plays this role.
template <class Role>
PopupBase* FindByRole() {
    for (PopupBase* p : engine::FindObjectsOfType<PopupBase>(true))
        if (As<Role>(p)) return p;
    return nullptr;
}

// Searches only for an empty slot, so a panel assigned in the scene wins over one found by role.
// If nothing is found the slot stays empty and the next call searches again.
template <class Role>
void Resolve(engine::Ref<PopupBase>& slot) {
    if (!slot) slot = FindByRole<Role>();
}

void HideIfPresent(PopupBase* popup) {
    if (popup) popup->Hide();
}

}  // namespace

UIManager* UIManager::Instance() {
    ScreenRoot* r = Root();
    return r ? r->manager.get() : nullptr;
}

engine::RectTransform* UIManager::RootRectTransform() {
    ScreenRoot* r = Root();
    if (!r) return nullptr;
    // Without a root that was set, the manager's own transform serves if it is a RectTransform;
    // otherwise the result stays null and is tried again on the next call.
    if (!r->root && r->manager)
        r->root = dynamic_cast<engine::RectTransform*>(r->manager->transform());
    return r->root.get();
}

engine::Transform* UIManager::RootTransform() {
    return RootRectTransform();
}

void UIManager::SetRoot(engine::RectTransform* root) {
    if (ScreenRoot* r = Root()) r->root = root;
}

engine::Vector2 UIManager::startAnchoredPosition2D() {
    ScreenRoot* r = Root();
    return r ? r->startAnchoredPosition : engine::Vector2{};
}

void UIManager::Awake() {
    ScreenRoot* r = Root();
    // A second manager removes its own object and leaves the record untouched, so the first one
    // stays in charge.
    if (r->manager && r->manager.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    r->manager = this;
    // A root given through SetRoot earlier is kept.
    if (!r->root) r->root = dynamic_cast<engine::RectTransform*>(transform());
}

void UIManager::OnDestroy() {
    ScreenRoot* r = Root();
    // A duplicate that Awake turned away ends here too and must not clear the entry of the manager
    // in charge.
    if (!r || r->manager.get() != this) return;
    r->manager = nullptr;
    // A root that came from elsewhere outlives this manager.
    if (r->root.get() == transform()) r->root = nullptr;
}

// ---- positions ------------------------------------------------------------------------

engine::Vector2 UIManager::GetPosBy(const engine::RectTransform* rectTransform,
                                    MoveDirection position) {
    engine::RectTransform* root = RootRectTransform();
    // A missing root or panel is thrown and caught within this function, so the caller gets a
    // logged error and a zero position.
    try {
        if (position == MoveDirection::ParentPosition)
            return root ? root->anchoredPosition() : engine::Vector2{};
        // Relies on the order of MoveDirection: the edge values have to lie between these two.
        if (position < MoveDirection::TopScreenEdge || position > MoveDirection::LeftScreenEdge) {
            engine::Debug::LogWarning(
                "[UIManager] This should not happen! DoMoveIn in UIAnimator went to the default "
                "setting!");
            return {};
        }
        if (!root) throw std::runtime_error("there is no canvas root");
        if (!rectTransform) throw std::runtime_error("the panel has no rectangle");
        engine::Vector2 rootSize = root->rect().size();
        engine::Vector2 size = rectTransform->rect().size();
        engine::Vector2 pivot = rectTransform->pivot();
        // Half the root, the panel's part up to its pivot and the margin. With a root 1920 wide
        // and a panel 400 wide, pivot 0.5, that is 960 + 200 + 200 = 1360, so the panel's near
        // edge lies 200 beyond the screen's edge at 960.
        float horizontal = rootSize.x * 0.5f + size.x * pivot.x + kEdgeMargin;
        float vertical = rootSize.y * 0.5f + size.y * pivot.y + kEdgeMargin;
        engine::Vector2 base = startAnchoredPosition2D();
        switch (position) {
            case MoveDirection::TopScreenEdge:
                return base + engine::Vector2{0, vertical};
            case MoveDirection::BottomScreenEdge:
                return base + engine::Vector2{0, -vertical};
            case MoveDirection::RightScreenEdge:
                return base + engine::Vector2{horizontal, 0};
            default:
                return base + engine::Vector2{-horizontal, 0};
        }
    } catch (const std::exception& e) {
        std::string name = rectTransform ? rectTransform->name() : std::string("(none)");
        engine::Debug::LogError("[UIManager] GetPosition: " + name + " " + e.what() +
                                "\n  at UIManager::GetPosBy");
        return {};
    }
}

// ---- start-up -------------------------------------------------------------------------

engine::Routine UIManager::InitGame(DataManager* dataManager, GameManager* gameManager) {
    // Starting from an empty map lets the set-up run again without reporting its earlier entries
    // as duplicates.
    gameStatesUI.clear();
    ResolvePopups();
    RegisterMainScreens();
    for (auto& [state, screen] : gameStatesUI)
        HideIfPresent(screen.get());
    PrepareScreens(dataManager, gameManager);
    // The toast is cast because the elements of a braced list must share one type.
    for (PopupBase* p :
         {dailyRewardUI.get(), static_cast<PopupBase*>(toast.get()), pupSelectLanguage.get(),
          pupSelectAge.get(), popupReward.get(), popupRate.get(), popupSpin.get()})
        HideIfPresent(p);
    if (auto* spin = As<ISpinPopup>(popupSpin.get())) spin->InitGacha(dataManager);
    co_await engine::WaitForEndOfFrame();
}

void UIManager::ResolvePopups() {
    Resolve<IDailyLoginPopup>(dailyRewardUI);
    Resolve<ILanguagePopup>(pupSelectLanguage);
    Resolve<IAgePopup>(pupSelectAge);
    Resolve<IRewardPopup>(popupReward);
    Resolve<IRatePopup>(popupRate);
    Resolve<ISpinPopup>(popupSpin);
    if (!toast) toast = UIToast::Instance();
}

void UIManager::RegisterMainScreens() {
    for (const engine::Ref<PopupBase>& screen : gameUI) {
        if (!screen || screen->state == UIGameState::NONE) continue;
        // The first screen of a state keeps it. A second one stays out of the map, so neither the
        // hiding in InitGame nor SetUIActive reaches it.
        auto [it, added] = gameStatesUI.emplace(screen->state, screen);
        if (!added)
            engine::Debug::LogError("[UIManager] " + screen->name() + " and " + it->second->name() +
                                    " both fill the screen state " +
                                    std::string(EnumName(screen->state)));
    }
}

void UIManager::PrepareScreens(DataManager* dataManager, GameManager* gameManager) {
    // Level selection is initialised only together with a garage.
    if (auto* garage = As<IGarageScreen>(ScreenFor(UIGameState::Garage))) {
        garage->Init(dataManager, gameManager, this);
        if (auto* select = As<ISelectLevelScreen>(ScreenFor(UIGameState::SelectLevel)))
            select->Init(dataManager, gameManager, this);
    }
    // Looked up once, after the map is filled; a state without a screen leaves its slot null, and
    // the show functions then skip the data step.
    uiPause = ScreenFor(UIGameState::Setting);
    uiComplete = ScreenFor(UIGameState::Complete);
    uiLose = ScreenFor(UIGameState::Lose);
    for (UIGameState s : {UIGameState::Setting, UIGameState::Complete, UIGameState::Lose})
        if (!ScreenFor(s))
            engine::Debug::LogWarning("[UIManager] no screen fills the state " +
                                      std::string(EnumName(s)));
}

// ---- switching ------------------------------------------------------------------------

PopupBase* UIManager::ScreenFor(UIGameState state) const {
    auto it = gameStatesUI.find(state);
    return it == gameStatesUI.end() ? nullptr : it->second.get();
}

void UIManager::SetUIActive(UIGameState state) {
    PopupBase* next = ScreenFor(state);
    // A state without a screen changes nothing: the current screen stays up and lastStateActive
    // keeps its value.
    if (!next) return;
    // Asking for the state already active shows its screen again without hiding it first.
    if (lastStateActive != UIGameState::NONE && lastStateActive != state)
        HideIfPresent(ScreenFor(lastStateActive));
    next->Show();
    lastStateActive = state;
}

void UIManager::ShowSetting(bool isRacing) {
    // Set before showing, because the title and the choice of buttons depend on it.
    if (auto* pause = As<IPauseScreen>(uiPause.get())) pause->IsRacing(isRacing);
    SetUIActive(UIGameState::Setting);
}

void UIManager::ShowComplete(int level, int star, int flip) {
    PrepareComplete(level, star, flip);
    ShowPreparedComplete();
}

void UIManager::PrepareComplete(int level, int star, int flip) {
    if (auto* complete = As<ICompleteScreen>(uiComplete.get()))
        complete->PrepareData(level, star, flip);
}

void UIManager::ShowPreparedComplete() {
    SetUIActive(UIGameState::Complete);
}

void UIManager::ShowLose(bool useAds, int level) {
    // The screen gets its data and its revive button before it appears.
    if (auto* lose = As<ILoseScreen>(uiLose.get())) {
        lose->PrepareData(useAds, level);
        lose->ShowReviveBtn();
    }
    SetUIActive(UIGameState::Lose);
}

void UIManager::ShowRequired(PopupBase* popup, const char* what, Action onHide) {
    if (!popup) {
        // The onHide of a missing popup is dropped without being called.
        engine::Debug::LogError(std::string("[UIManager] there is no ") + what + " to show");
        return;
    }
    popup->Show(nullptr, nullptr, std::move(onHide));
}

void UIManager::ShowLanguePopup(Action onHide) {
    // Looked for again because the prompt may have joined the scene after InitGame.
    Resolve<ILanguagePopup>(pupSelectLanguage);
    ShowRequired(pupSelectLanguage.get(), "language prompt", std::move(onHide));
}

void UIManager::ShowChooseAgePopup(Action onHide) {
    Resolve<IAgePopup>(pupSelectAge);
    ShowRequired(pupSelectAge.get(), "age prompt", std::move(onHide));
}

void UIManager::ShowSpin(Action onHide) {
    Resolve<ISpinPopup>(popupSpin);
    ShowRequired(popupSpin.get(), "spin popup", std::move(onHide));
}

void UIManager::ShowRate(Action onHide) {
    Resolve<IRatePopup>(popupRate);
    // Unlike the popups that go through ShowRequired, a missing rating prompt is not logged.
    if (popupRate) popupRate->Show(nullptr, nullptr, std::move(onHide));
}

void UIManager::ShowDailyLogin(DataManager* dataManager, Action onHide) {
    Resolve<IDailyLoginPopup>(dailyRewardUI);
    // Filled before it is shown; with no popup this is skipped and ShowRequired logs the gap.
    if (auto* daily = As<IDailyLoginPopup>(dailyRewardUI.get())) daily->Init(dataManager);
    ShowRequired(dailyRewardUI.get(), "daily login popup", std::move(onHide));
}

}  // namespace flipline
