/*
 * Holds settings as a map from key to int, float or string, with a mutex around lookups and
 * changes, and remembers whether anything changed since the last save.
 */
#pragma once
// Internal: the settings file behind PlayerPrefs.
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
  public:
    using Value = std::variant<int, float, std::string>;
    explicit SettingsStore(std::string path);

    // T must be one of the Value types. The fallback is returned both for a missing key and for
    // one stored under another type: Get<int> on a float 0.5 gives the fallback, not 0.
    template <class T>
    T Get(const std::string& key, T fallback) const {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }
    void Set(const std::string& key, Value v);
    bool Has(const std::string& key) const;
    void Delete(const std::string& key);
    void DeleteAll();
    bool Save();
    bool dirty() const { return dirty_; }
    const std::string& path() const { return path_; }

  private:
    void Load();
    void KeepUnreadable(const std::string& why);
    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
