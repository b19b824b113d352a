/*
 * Runs the player's data from start-up to quit. DoLoad copies the catalogue definitions into
 * working lists, fills them with new-player values, then lays a saved record over them when one
 * loads. From then on ownership, stars and calendar states live in the working lists, while
 * amounts and selections live in _gameData; Save gathers the lists back into the record before it
 * writes. Tutorial flags go through PlayerPrefs instead, one key per tutorial. The definitions
 * must be in place before DoLoad, because Save refuses to write while the bike or rider list is
 * empty.
 */
#include "game/data/data_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/wall_time.h"
#include "game/data/version_info.h"

namespace flipline {

int32_t SaturatedSum(int32_t amount, int32_t change) {
    int32_t sum = 0;
    if (!__builtin_add_overflow(amount, change, &sum)) return sum;
    // An overflow needs both numbers to have the same sign, so the sign of change alone tells
    // which limit was passed: 2147483647 + 1 stays at 2147483647.
    return change > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

int32_t DataManager::BundleVersion() {
    return instance_ ? instance_->bundleVersion : 0;
}

void DataManager::Awake() {
    DataManagerBase::Awake();
    if (!instance_) instance_ = this;
}

void DataManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DataManager::OnApplicationQuit() {
    // Until isLoaded is set the memory may hold new-player defaults, and writing those would
    // replace the real save.
    if (isLoaded) Save();
}

// A phone may kill an app in the background without a quit: what is in memory goes to disk.
void DataManager::OnApplicationPause(bool paused) {
    if (paused && isLoaded) Save();
}

bool DataManager::LoadDefinitions(const std::string& folder) {
    try {
        // A ContentError leaves before the assignment, so the earlier definitions stay whole.
        definitions = LoadCheckedCatalogues(folder);
        return true;
    } catch (const ContentError& e) {
        engine::Debug::LogError(std::string("[DataManager] broken content: ") + e.what());
        return false;
    }
}

// ---- loading ---------------------------------------------------------------------------

engine::Routine DataManager::DoLoad() {
    isLoaded = false;
    co_await Initialise();
    co_await engine::WaitUntil([this] { return isLoaded; });
}

// The steps build on each other: the merge needs filled working lists, and the repair needs the
// ownership that the merge brings in.
engine::Routine DataManager::Initialise() {
    UpdateVersionInfo();
    MakeWorkingCopies();
    ApplyNewPlayerDefaults();
    if (std::optional<GameData> saved = Load()) {
        _gameData = std::move(*saved);
        MergeSave();
    } else {
        // No record was loaded, so the defaults are written at once. On a first load
        // tutorialSaveList is still empty here, which makes SaveTutorialStatus leave the stored
        // flags alone.
        Save();
    }
    RepairSelections();
    GetTutorialSaveList();
    isLoaded = true;
    co_await engine::WaitForEndOfFrame();
}

void DataManager::MakeWorkingCopies() {
    levelDatas = definitions.levels;
    FakeLevel(6);
    characterDatas = definitions.characters;
    bikeDatas = definitions.bikes;
    dailyRewardData = definitions.daily;
    colorList = definitions.colors;
    wheelList = definitions.wheels;
    rimList = definitions.rims;
}

void DataManager::FakeLevel(int time) {
    AppendReplayPasses(definitions.levels, levelDatas, time);
}

// Sets starting values on the working bikes and riders as well as in the record. Each bike gets
// one entry per catalogue wheel, colour and rim, with wheel 1, rim 1 and the default colour owned:
// a _defaultColorID of 0 gives colour 1, a 3 gives colour 3. The lists are cleared first, so a
// second run adds no duplicates.
void DataManager::ApplyNewPlayerDefaults() {
    _gameData = GameData{};
    _gameData.lastLogin = engine::WallTime::UtcNow();
    for (BikeData& b : bikeDatas.listBike) {
        b.adsCount = 0;
        int32_t colour = b.defaultColorIndex();
        b.currentColorIndex = colour;
        b.currentWheelIndex = 1;
        b.currentRimIndex = 1;
        b.wheel.clear();
        for (const WheelModel& w : wheelList.listItem) {
            WheelSaveData s;
            s.index = w.index;
            s.isOwner = w.index == 1;
            b.wheel.push_back(s);
        }
        b.color.clear();
        for (const ColorModel& c : colorList.listItem) {
            ColorSaveData s;
            s.index = c.index;
            s.isOwner = c.index == colour;
            b.color.push_back(s);
        }
        b.rim.clear();
        for (const RimModel& r : rimList.listItem) {
            RimSaveData s;
            s.index = r.index;
            s.isOwner = r.index == 1;
            b.rim.push_back(s);
        }
    }
    for (CharacterData& c : characterDatas.listCharacter)
        c.adsCount = 0;
}

void DataManager::MergeSave() {
    bikeDatas.UpdateFromSaveData(&_gameData.bikeDatas);
    characterDatas.UpdateFromSaveData(&_gameData.characterDatas);
    dailyRewardData.UpdateFromSaveData(&_gameData.dailyRewards);
    levelDatas.UpdateFromSaveData(_gameData.playerLevel, &_gameData.levelSaveData);
}

// ---- current items -----------------------------------------------------------------------

LevelData* DataManager::currentLevel() {
    if (levelDatas.listLevel.empty()) return nullptr;
    // Level numbers count from 1, and a 0 in the record is corrected in place. Other numbers out
    // of range are clamped for the lookup alone: with 10 levels, 12 returns the tenth and the
    // record keeps 12.
    if (_gameData.currentLevelIndex == 0) _gameData.currentLevelIndex = 1;
    int last = static_cast<int>(levelDatas.listLevel.size()) - 1;
    int i = std::clamp(_gameData.currentLevelIndex - 1, 0, last);
    return &levelDatas.listLevel[static_cast<size_t>(i)];
}

namespace {

// Selections are 1-based positions: of five items, 1 to 5 pass, while 0 and 6 do not.
template <class Item>
bool Names(const std::vector<Item>& items, int32_t index) {
    return index >= 1 && index <= static_cast<int32_t>(items.size());
}

// The first owned item's index, else the first item's.
template <class Item>
int32_t FirstOwned(const std::vector<Item>& items) {
    // The index returned becomes a selection, which is read as a 1-based position, so catalogue
    // items must be numbered from 1 in list order.
    for (const Item& item : items)
        if (item.isOwner) return item.index;
    return 1;
}

template <class Item>
void Repair(const std::vector<Item>& items, int32_t& index, const char* field, const char* kind) {
    if (items.empty() || Names(items, index)) return;
    int32_t fallback = FirstOwned(items);
    engine::Debug::LogWarning(std::string("[DataManager] ") + field + " " + std::to_string(index) +
                              " names no " + kind + "; " + kind + " " + std::to_string(fallback) +
                              " is selected instead");
    index = fallback;
}

}  // namespace

void DataManager::RepairSelections() {
    Repair(bikeDatas.listBike, _gameData.currentBikeIndex, "currentBikeIndex", "bike");
    Repair(characterDatas.listCharacter, _gameData.currentCharacterIndex, "currentCharacterIndex",
           "rider");
}

BikeData& DataManager::currentBike() {
    if (!Names(bikeDatas.listBike, _gameData.currentBikeIndex)) RepairSelections();
    // With an empty bike list there is nothing to repair to, and at() throws std::out_of_range.
    return bikeDatas.listBike.at(static_cast<size_t>(_gameData.currentBikeIndex - 1));
}

CharacterData& DataManager::currentCharacter() {
    if (!Names(characterDatas.listCharacter, _gameData.currentCharacterIndex)) RepairSelections();
    return characterDatas.listCharacter.at(
        static_cast<size_t>(_gameData.currentCharacterIndex - 1));
}

// ---- saving and currencies -----------------------------------------------------------------

void DataManager::Save() {
    // Empty catalogues would turn the record's bike or rider list into an empty one and wipe that
    // progress from disk, so nothing is written.
    if (instance_ == nullptr || bikeDatas.listBike.empty() ||
        characterDatas.listCharacter.empty()) {
        engine::Debug::LogError(std::string("SAVE GAME ERROR: _gameData isLoaded ") +
                                (isLoaded ? "True" : "False"));
        return;
    }
    _gameData.dailyRewards = dailyRewardData.saveDataList();
    _gameData.bikeDatas = bikeDatas.saveDataList();
    _gameData.characterDatas = characterDatas.saveDataList();
    _gameData.levelSaveData = levelDatas.saveDataList();
    DataManagerBase::Save(_gameData,
                          [](const std::string&) { engine::Debug::LogError("SAVE GAME ERROR"); });
    SaveTutorialStatus();
}

// Listeners hear the requested change even when the amount stopped at a limit: 5 below the
// maximum, a change of 10 adds 5 but reports 10.
void DataManager::OnSoftCurrencyChanged(int32_t value) {
    if (value == 0) return;
    _gameData.softCurrency = SaturatedSum(_gameData.softCurrency, value);
    Save();
    softCurrencyChanged.Invoke(value);
}

void DataManager::OnHardCurrencyChanged(int32_t value, bool needSave) {
    if (value == 0) return;
    _gameData.hardCurrency = SaturatedSum(_gameData.hardCurrency, value);
    // Without needSave the change is only in memory until something else calls Save.
    if (needSave) Save();
    hardCurrencyChanged.Invoke(value);
}

void DataManager::OnRateApp() {
    // Remote values are checked to fit, but the field is a float: convert without overflow.
    double bonus = std::trunc(static_cast<double>(_gameConfig.BonusRate));
    // This test must precede the clamp, because NaN passes through std::clamp and converting it to
    // an integer is undefined. A double holds both 32-bit limits exactly; 99.9 pays 99, and 0
    // changes and saves nothing.
    if (!std::isfinite(bonus)) bonus = 0.0;
    bonus = std::clamp(bonus, double(std::numeric_limits<int32_t>::min()),
                       double(std::numeric_limits<int32_t>::max()));
    OnSoftCurrencyChanged(static_cast<int32_t>(bonus));
}

void DataManager::OnLevelUp() {
    // A crafted save may stand at the last number there is: the level stays there.
    _gameData.currentLevelIndex = SaturatedSum(_gameData.currentLevelIndex, 1);
    // Only a player at the front advances: with both numbers at 5, both become 6 and level 6 is
    // unlocked, while a replay of level 3 moves on to 4 and unlocks nothing. Saving is left to the
    // caller.
    if (_gameData.playerLevel < _gameData.currentLevelIndex) {
        _gameData.playerLevel = SaturatedSum(_gameData.playerLevel, 1);
        if (LevelData* l = currentLevel()) l->isOwner = true;
    }
}

// ---- tutorials -----------------------------------------------------------------------------

bool DataManager::GetTutorialStatus(TutorialID id) const {
    size_t i = static_cast<size_t>(id);
    return i < tutorialSaveList.size() && tutorialSaveList[i];
}

void DataManager::SetTutorialDone(TutorialID id) {
    size_t i = static_cast<size_t>(id);
    if (i < tutorialSaveList.size()) tutorialSaveList[i] = true;
}

void DataManager::GetTutorialSaveList() {
    tutorialSaveList.clear();
    for (int v = 0; v < kTutorialIdCount; ++v) {
        std::string key(EnumName(static_cast<TutorialID>(v)));
        // A missing key gives -1 and counts as not done. Keys are the enum names, so renaming a
        // TutorialID forgets its stored flag.
        tutorialSaveList.push_back(engine::PlayerPrefs::GetInt(key, -1) > 0);
    }
}

void DataManager::SaveTutorialStatus() {
    if (tutorialSaveList.empty()) return;
    for (size_t v = 0; v < tutorialSaveList.size() && v < size_t(kTutorialIdCount); ++v)
        engine::PlayerPrefs::SetInt(std::string(EnumName(static_cast<TutorialID>(v))),
                                    tutorialSaveList[v] ? 1 : -1);
    engine::PlayerPrefs::Save();
}

// ---- debug operations ----------------------------------------------------------------------

void DataManager::UnlockAll() {
    levelDatas.UnlockAll();
    // Up to level 12 at least; a player who is further on stays where they are.
    _gameData.currentLevelIndex = std::max(_gameData.currentLevelIndex, 12);
    _gameData.playerLevel = std::max(_gameData.playerLevel, 12);
    bikeDatas.UnlockAll();
    Save();
}

void DataManager::ResetData() {
    // Clears what is stored; the record, working lists and tutorial flags in memory are not
    // changed here.
    Reset();
    UpdateVersionInfo();
    engine::Debug::Log("ResetData DONE!");
}

std::string DataManager::VersionText() const {
    return "VERSION " + engine::Application::version() + " [" + std::to_string(bundleVersion) + "]";
}

void DataManager::UpdateVersionInfo() {
    // The search runs only while the list is empty; later calls reuse the objects found and skip
    // null references.
    if (versions.empty())
        for (VersionInfo* v : engine::FindObjectsOfType<VersionInfo>(true))
            versions.emplace_back(v);
    for (auto& v : versions)
        if (v) v->SetVersion(engine::Application::version(), bundleVersion);
}

}  // namespace flipline
