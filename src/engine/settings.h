#pragma once
// Key-value settings (integers, reals, texts) kept in one file in the data folder.
// Changes stay in memory until Save(); the file is replaced atomically and read at start.
#include <string>

namespace engine {

class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file now (also done when the engine shuts down).
    static void Save();
};

}  // namespace engine
