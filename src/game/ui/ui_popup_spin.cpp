#include "game/ui/ui_popup_spin.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "game/ads/rewarded_button.h"
#include "game/audio/sound_fx.h"
#include "game/core/helpers.h"
#include "game/core/text_extension.h"
#include "game/data/data_manager.h"
#include "game/data/item_gifts.h"
#include "game/garage/garage_gifts.h"
#include "game/garage/garage_notices.h"
#include "game/ui/localized_text.h"
#include "game/ui/spin_wheel.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_kit.h"

namespace flipline {

using namespace ui_kit;

namespace {

// Sizes of the wheel's sector pictures on the wheel, before the prize kind's own scale.
constexpr float kSectorIcon = 118.0f;
constexpr float kBikeIconScale = 1.5f;
constexpr float kRiderIconScale = 1.128f;
// Pointer tick: out to 30 degrees, back in a blink.
constexpr float kTickAngle = 30.0f;
constexpr float kTickOut = 0.25f, kTickBack = 0.05f;
// Announcement timings (game time).
constexpr float kAnnounceDelay = 0.25f, kCardGrow = 0.8f, kCardTurnDelay = 0.25f, kCardTurn = 0.25f,
                kCardShown = 2.5f, kCardShrink = 0.25f;
constexpr float kSpinSoundDelay = 0.25f;

// Neighbouring sectors never share a colour, whatever their number.
engine::Color SectorColour(size_t i, size_t n) {
    static const engine::Color two[] = {engine::Color::FromHex(0x1E3F8F),
                                        engine::Color::FromHex(0xB0243C)};
    static const engine::Color three[] = {engine::Color::FromHex(0x1E3F8F),
                                          engine::Color::FromHex(0xB0243C),
                                          engine::Color::FromHex(0x6A2BA8)};
    if (n % 2 == 0) return two[i % 2];
    size_t k = i % 3;
    if (i == n - 1 && k == 0) k = 1;
    return three[k];
}

void SetFace(engine::Image* image, const std::string& picture) {
    if (image && !picture.empty()) image->setSprite(Picture(picture));
}

}  // namespace

// ---- the wheel -----------------------------------------------------------------------------

void UIPopupSpin::Awake() {
    PopupBase::Awake();
    if (TurnButton) TurnButton->onClick.SetListener([this] { OnSpin(); });
    if (closeBtn) closeBtn->onClick.SetListener([this] { OnClose(); });
}

void UIPopupSpin::InitGacha(DataManager* dm) {
    dataManager_ = dm;
    if (gachaData.listGacha.empty() && dm) gachaData = dm->definitions.gacha;
    BuildWheel();
    setTotalGoldCollect(0);
    setTotalDiamondColect(0);
    if (UICurrency* c = currencyUI.get()) c->ResetValue();
}

void UIPopupSpin::BuildWheel() {
    for (auto& go : built_)
        if (go) engine::Object::Destroy(go.get());
    built_.clear();
    _sectorsAngles.clear();
    const auto& prizes = gachaData.listGacha;
    const size_t n = prizes.size();
    // The pointer reads sectors by the second one's angle: a wheel of one prize never turns.
    if (n < 2) {
        engine::Debug::LogError("[UIPopupSpin] the wheel needs at least two prizes, it has " +
                                std::to_string(n) + "; it will not turn");
        return;
    }
    const float step = 360.0f / float(n);
    const float radius = Circle ? Circle->sizeDelta().y * 0.5f : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const RewardModel& prize = prizes[i];
        float angle = float(i) * step;
        if (faceContent) {
            // The wedge is a radial fill of the disc from the top, turned back by half a
            // sector so that it is centred on the sector's own direction.
            engine::RectTransform* wedge = Fill("Wedge", faceContent.get());
            engine::Image* face = AddImage(wedge, "spin_sector", SectorColour(i, n), false);
            face->setType(engine::Image::Type::Filled);
            face->setFillMethod(engine::Image::FillMethod::Radial360);
            face->setFillOrigin(int(engine::Image::Origin360::Top));
            face->setFillClockwise(true);
            face->setFillAmount(1.0f / float(n));
            face->setRaycastTarget(false);
            wedge->setLocalEulerAngles({0, 0, angle + step * 0.5f});
            built_.emplace_back(wedge->gameObject());
            // The line on the sector's leading edge.
            engine::RectTransform* line = Node("Line", faceContent.get(), {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {}, {7, radius}, {0.5f, 0.0f});
            AddImage(line, "", engine::Color::FromHex(0xFFD76A))->setRaycastTarget(false);
            line->setLocalEulerAngles({0, 0, angle + step * 0.5f});
            built_.emplace_back(line->gameObject());
        }
        if (!GachaItem || !GachaContent) continue;
        engine::RectTransform* sector = GachaItem(GachaContent.get());
        sector->setLocalEulerAngles({0, 0, angle});
        built_.emplace_back(sector->gameObject());
        auto* icon = sector->childCount() > 0 ? sector->GetChild(0) : nullptr;
        auto* label = sector->childCount() > 1 ? sector->GetChild(1) : nullptr;
        if (auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr)
            SetFace(image, prize.icon);
        float scale = prize.type == GachaType::NEWCAR         ? kBikeIconScale
                      : prize.type == GachaType::NEWCHARACTER ? kRiderIconScale
                                                              : 1.0f;
        if (icon) icon->setLocalScale({scale, scale, 1});
        if (auto* t = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr) {
            if (prize.type == GachaType::NEWCAR)
                Localize(t, "Bike");
            else if (prize.type == GachaType::NEWCHARACTER)
                Localize(t, "Character");
            else
                ShowVerbatim(t, std::to_string(prize.value));
            t->setColor(prize.color);
        }
        _sectorsAngles.push_back(angle);
    }
}

// ---- showing -------------------------------------------------------------------------------

void UIPopupSpin::OnEnable() {
    rewards_.Start([this](bool accepted, RewardType type) { OnReward(accepted, type); });
    ShowTurnButton();
    ResetAnnouncement();
    setTotalGoldCollect(0);
    setTotalDiamondColect(0);
    if (UICurrency* c = currencyUI.get()) c->ResetValue();
    if (Circle) Circle->setLocalEulerAngles({0, 0, angle_});
}

void UIPopupSpin::OnDisable() {
    rewards_.Stop();
    // A popup closed while the prize was announced comes back with the wheel at rest.
    awarding_ = false;
}

void UIPopupSpin::ShowTurnButton() {
    DataManager* dm = dataManager_.get();
    bool free = dm && dm->gameData().freeSpin > 0;
    if (dm && iconVideo) iconVideo->SetActive(!free);
    Localize(turnLabel.get(), free ? "FREE SPIN" : "SPIN");
    Localize(turnHint.get(), free ? "Your free spin of the day!" : "Watch a video to spin again");
    // Only a paid spin needs a video: a free one never shows "NO VIDEO". The face changes only
    // with the kind of spin, so the advertisement mark's grey face is left alone meanwhile.
    int shown = free ? 1 : 0;
    if (shown == shownFree_) return;
    shownFree_ = shown;
    RewardedButton* ad = turnAd.get();
    engine::Image* face =
        TurnButton ? TurnButton->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (free && ad) ad->setEnabled(false);
    if (face) face->setSprite(Picture(free ? "button_green" : "button_orange"));
    if (!free && ad) ad->setEnabled(true);
}

void UIPopupSpin::Update() {
    float dt = engine::Time::deltaTime();
    if (TurnButton)
        TurnButton->setInteractable(!_isStarted && !awarding_ && _sectorsAngles.size() >= 2);
    if (closeBtn) closeBtn->setInteractable(!_isStarted && !awarding_);
    if (glow) glow->setLocalEulerAngles({0, 0, glow->localEulerAngles().z + glowSpeed * dt});
    if (rays) rays->setLocalEulerAngles({0, 0, rays->localEulerAngles().z - glowSpeed * 2 * dt});
    if (_isStarted) StepSpin(dt);
}

// ---- spinning ------------------------------------------------------------------------------

void UIPopupSpin::OnSpin() {
    DataManager* dm = dataManager_.get();
    if (!dm || _isStarted || awarding_ || _sectorsAngles.size() < 2) return;
    GameData& g = dm->gameData();
    if (g.freeSpin > 0) {
        g.freeSpin -= 1;
        dm->Save();
        StartSpin();
        return;
    }
    RequestReward(name(), RewardType::Spin);
}

void UIPopupSpin::OnReward(bool accepted, RewardType type) {
    if (type != RewardType::Spin || !accepted || _isStarted || awarding_) return;
    StartSpin();
}

void UIPopupSpin::StartSpin() {
    const size_t n = _sectorsAngles.size();
    if (n < 2) return;
    ResetAnnouncement();
    currentSector = 0;
    _currentLerpRotationTime = 0;
    gachaAward = randomReward ? engine::Random::Range(0, int(n)) : 1;
    _finalAngle = spin_wheel::FinalAngle(_sectorsAngles, size_t(gachaAward), fullCircles);
    _isStarted = true;
    ShowTurnButton();
    engine::Ref<UIPopupSpin> self(this);
    engine::DOVirtual::DelayedCall(
        kSpinSoundDelay,
        [self] {
            if (self && self->_isStarted)
                if (SoundFX* fx = SoundFX::Instance()) fx->SpinSnd();
        },
        false)
        .SetLink(gameObject());
}

void UIPopupSpin::StepSpin(float dt) {
    _currentLerpRotationTime += dt;
    bool end = _currentLerpRotationTime > maxLerpRotationTime || angle_ == _finalAngle;
    if (end) {
        _currentLerpRotationTime = maxLerpRotationTime;
        _isStarted = false;
        angle_ = _finalAngle;
    } else {
        angle_ = spin_wheel::AngleAt(_startAngle, _finalAngle, _currentLerpRotationTime,
                                     maxLerpRotationTime);
    }
    if (Circle) Circle->setLocalEulerAngles({0, 0, angle_});
    float sector = float(spin_wheel::TickCount(angle_, _sectorsAngles[1]));
    if (sector != currentSector) {
        currentSector = sector;
        TickPointer();
    }
    if (!end) return;
    _startAngle = spin_wheel::RestAngle(_finalAngle);
    awarding_ = true;
    StartCoroutine(GiveAward(spin_wheel::PrizeUnderPointer(angle_, _sectorsAngles.size())));
}

void UIPopupSpin::TickPointer() {
    engine::RectTransform* arrow = Arrow.get();
    if (!arrow) return;
    engine::DOKill(arrow);
    engine::Ref<engine::RectTransform> ref(arrow);
    engine::DOLocalRotate(arrow, {0, 0, kTickAngle}, kTickOut).OnComplete([ref] {
        if (ref) engine::DOLocalRotate(ref.get(), {0, 0, 0}, kTickBack);
    });
}

// ---- the prize -----------------------------------------------------------------------------

const RewardModel* UIPopupSpin::lastPrize() const {
    const auto& list = gachaData.listGacha;
    return lastPrize_ >= 0 && size_t(lastPrize_) < list.size() ? &list[size_t(lastPrize_)]
                                                               : nullptr;
}

void UIPopupSpin::setTotalGoldCollect(int value) {
    _totalGoldCollect = value;
    if (UICurrency* c = currencyUI.get()) c->setCurrentGold(value);
}

void UIPopupSpin::setTotalDiamondColect(int value) {
    _totalDiamondColect = value;
    if (UICurrency* c = currencyUI.get()) c->setCurrentDiamond(value);
}

// Given as the wheel stops and saved at once: the free spin was saved as spent before the
// wheel turned, so a prize kept only until the popup closed would be lost to a kill.
void UIPopupSpin::Give(const RewardModel& prize) {
    DataManager* dm = dataManager_.get();
    if (!dm) return;
    switch (prize.type) {
        case GachaType::GOLD:
            setTotalGoldCollect(SaturatedSum(_totalGoldCollect, prize.value));
            dm->OnSoftCurrencyChanged(prize.value);
            break;
        case GachaType::DIAMOND:
            setTotalDiamondColect(SaturatedSum(_totalDiamondColect, prize.value));
            dm->OnHardCurrencyChanged(prize.value, true);
            break;
        case GachaType::NEWCAR:
            if (BikeGift gift = GiveBikeByIndex(*dm, prize.value); gift.bike) {
                if (!gift.wasOwned) dm->Save();
                ShowGiftInGarage(*gift.bike, !gift.wasOwned);
            }
            break;
        case GachaType::NEWCHARACTER:
            if (RiderGift gift = GiveRiderByIndex(*dm, prize.value); gift.rider) {
                if (!gift.wasOwned) dm->Save();
                ShowGiftInGarage(*gift.rider, !gift.wasOwned);
            }
            break;
    }
}

engine::Routine UIPopupSpin::GiveAward(int prize) {
    ShowTurnButton();
    const auto& list = gachaData.listGacha;
    if (prize < 0 || size_t(prize) >= list.size()) {
        awarding_ = false;
        co_return;
    }
    lastPrize_ = prize;
    const RewardModel& won = list[size_t(prize)];
    bool alreadyOwned = false;
    if (DataManager* dm = dataManager_.get()) {
        if (won.type == GachaType::NEWCAR)
            for (const BikeData& b : dm->bikeDatas.listBike)
                if (b.index == won.value) alreadyOwned = b.isOwner;
        if (won.type == GachaType::NEWCHARACTER)
            for (const CharacterData& c : dm->characterDatas.listCharacter)
                if (c.index == won.value) alreadyOwned = c.isOwner;
    }
    Give(won);
    co_await Helpers::GetWait(kAnnounceDelay);
    FillAnnouncement(won);
    if (ownedNote)
        ownedNote->gameObject()->SetActive(
            alreadyOwned && (won.type == GachaType::NEWCAR || won.type == GachaType::NEWCHARACTER));
    if (RewardPanel) RewardPanel->SetActive(true);
    if (engine::RectTransform* card = Reward.get()) {
        engine::Ref<UIPopupSpin> self(this);
        bool coins = won.type == GachaType::GOLD || won.type == GachaType::DIAMOND;
        engine::DOScale(card, 1.0f, kCardGrow).SetEase(engine::Ease::OutBack);
        engine::Ref<engine::RectTransform> cardRef(card);
        engine::DOLocalRotate(card, {0, 0, 0}, kCardTurn)
            .SetDelay(kCardTurnDelay)
            .OnUpdate([self, cardRef] {
                if (self && cardRef) self->ShowCardSide(*cardRef);
            })
            .OnComplete([self, coins] {
                if (!self) return;
                self->awarding_ = false;
                if (UIBurst* burst = self->animReward.get()) burst->Play();
                if (SoundFX* fx = SoundFX::Instance()) coins ? fx->CoinSnd() : fx->ClaimGift();
            });
    } else {
        awarding_ = false;
    }
    co_await Helpers::GetWait(kCardShown);
    if (engine::RectTransform* card = Reward.get()) {
        engine::Ref<UIPopupSpin> self(this);
        engine::DOScale(card, 0.0f, kCardShrink).OnComplete([self] {
            if (self) self->ResetAnnouncement();
        });
    }
}

void UIPopupSpin::FillAnnouncement(const RewardModel& prize) {
    if (engine::Image* thumb = imgThumb.get()) {
        SetFace(thumb, prize.thumb);
        thumb->transform()->setLocalScale(prize.type == GachaType::NEWCAR
                                              ? engine::Vector3{0.9f, 0.9f, 1}
                                              : engine::Vector3::one());
    }
    bool item = prize.type == GachaType::NEWCAR || prize.type == GachaType::NEWCHARACTER;
    if (imgIconPrarent) imgIconPrarent->SetActive(!item);
    if (_valueSpecal) _valueSpecal->gameObject()->SetActive(item);
    if (prizeName) prizeName->gameObject()->SetActive(item);
    if (item) {
        Localize(_valueSpecal.get(), prize.type == GachaType::NEWCAR ? "Bike {0}" : "Character {0}",
                 {std::to_string(prize.value)});
        std::string name;
        if (DataManager* dm = dataManager_.get()) {
            if (prize.type == GachaType::NEWCAR)
                for (const BikeData& b : dm->bikeDatas.listBike)
                    if (b.index == prize.value) name = ShownName(b.name, b.look);
            if (prize.type == GachaType::NEWCHARACTER)
                for (const CharacterData& c : dm->characterDatas.listCharacter)
                    if (c.index == prize.value) name = ShownName(c.name, c.look);
        }
        ShowVerbatim(prizeName.get(), name);
        return;
    }
    SetFace(imgIcon.get(), prize.icon);
    ShowVerbatim(txtValue.get(), TextExtension::FormatNumber(prize.value, "+#,##0"));
}

// Turned more than a quarter away, the card shows its plain back.
void UIPopupSpin::ShowCardSide(engine::RectTransform& card) {
    engine::Vector3 facing = card.localRotation() * engine::Vector3{0, 0, 1};
    if (cardFront) cardFront->SetActive(facing.z >= 0.0f);
    if (cardBack) cardBack->SetActive(facing.z < 0.0f);
}

void UIPopupSpin::ResetAnnouncement() {
    if (engine::RectTransform* card = Reward.get()) {
        engine::DOKill(card);
        card->setLocalScale({0, 0, 1});
        card->setLocalEulerAngles({0, -180, 0});
        ShowCardSide(*card);
    }
    if (RewardPanel) RewardPanel->SetActive(false);
}

void UIPopupSpin::OnClose() {
    if (_isStarted || awarding_) return;
    // What was won is already the player's (given as the wheel stopped); the counters start
    // from nothing next time.
    setTotalGoldCollect(0);
    setTotalDiamondColect(0);
    Hide();
}

}  // namespace flipline
