#pragma once
// Names the save file and loads, saves and deletes it.
#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "game/data/save_records.h"

namespace flipline {

class DataManagerBase : public engine::Behaviour {
  public:
    // The save file's base name: "game" until the first manager is made, then the app's id.
    static std::string& SAVEFILE();

    std::optional<GameData> Load();
    void Save(const GameData& saveData, const std::function<void(const std::string&)>& error);
    // Deletes every stored setting (all of the game's) and the save file.
    void Reset();

  protected:
    void Awake() override;
};

}  // namespace flipline
