/*
 * Ties the load, save and reset of the game record to one file name shared by the whole process.
 * Awake sets that name, so calls made before it reach a different file from calls made after it.
 */
#include "game/data/data_manager_base.h"

#include "engine/application.h"
#include "engine/settings.h"
#include "game/data/file_data_helper.h"

namespace flipline {

std::string& DataManagerBase::SAVEFILE() {
    static std::string name = "game";
    return name;
}

void DataManagerBase::Awake() {
    SAVEFILE() = engine::Application::identifier();
}

std::optional<GameData> DataManagerBase::Load() {
    return FileDataHelper::Load(SAVEFILE());
}

void DataManagerBase::Save(const GameData& saveData,
                           const std::function<void(const std::string&)>& error) {
    FileDataHelper::Save(SAVEFILE(), saveData, [&](const std::string& reason) {
        // The wrapper itself is never empty, so an empty handler from the caller has to be caught
        // here.
        if (error) error(reason);
    });
}

void DataManagerBase::Reset() {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    FileDataHelper::Delete(SAVEFILE());
}

}  // namespace flipline
