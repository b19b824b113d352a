/*
 * Keeps typed settings in memory, backs them with a JSON file and offers them through PlayerPrefs.
 * The constructor loads the file once; after that reads and changes touch only the map, and
 * nothing reaches the disk until Save. A file that cannot be understood is set aside rather than
 * overwritten. The PlayerPrefs functions forward to the store of the current Runtime.
 */
#include "engine/detail/settings_store.h"

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/settings.h"

namespace engine {

using nlohmann::json;

// Load fills values_ without taking the mutex, which works because no other thread can have the
// object during construction.
SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    Load();
}

// File layout: {"key": {"int": 3}} / {"float": 0.5} / {"string": "x"}, so a type survives.
void SettingsStore::Load() {
    if (files::RemoveStaleTemporary(path_))
        Debug::LogWarning("[Settings] removed " + files::TemporaryPathOf(path_) +
                          ", left by a save that was cut short");
    // A missing file is not an error: the store just starts empty.
    if (!files::Exists(path_)) return;
    std::string why;
    auto text = files::ReadText(path_, &why);
    // With exceptions turned off, bad JSON yields a discarded value, and a failed read yields
    // null. Neither is an object, so one test below catches both, with `why` already set by
    // whichever step failed.
    json doc = text ? json::parse(*text, nullptr, false) : json();
    if (text && !doc.is_object()) why = path_ + " is not a JSON object";
    if (!doc.is_object()) {
        KeepUnreadable(why);
        return;
    }
    for (auto& [key, entry] : doc.items()) {
        // An entry that does not hold exactly one typed value is skipped and the rest still load.
        if (!entry.is_object() || entry.size() != 1) continue;
        if (auto it = entry.find("int"); it != entry.end() && it->is_number_integer())
            values_[key] = it->get<int>();
        else if (auto f = entry.find("float"); f != entry.end() && f->is_number())
            values_[key] = f->get<float>();
        else if (auto s = entry.find("string"); s != entry.end() && s->is_string())
            values_[key] = s->get<std::string>();
    }
}

// The player's settings are never written over: the file is kept aside and the game starts
// with none.
void SettingsStore::KeepUnreadable(const std::string& why) {
    std::string failed;
    if (std::optional<std::string> aside = files::KeepAside(path_, &failed))
        Debug::LogWarning("[Settings] " + why + "; kept as " + *aside + ", starting empty");
    else
        Debug::LogError("[Settings] " + why + "; could not keep it aside (" + failed +
                        "), starting empty");
}

void SettingsStore::Set(const std::string& key, Value v) {
    std::lock_guard lock(mutex_);
    // The new value replaces the old one along with its type, so a key that held an int can become
    // a string.
    values_[key] = std::move(v);
    dirty_ = true;
}

bool SettingsStore::Has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

void SettingsStore::Delete(const std::string& key) {
    std::lock_guard lock(mutex_);
    // The |= keeps an earlier unsaved change marked; deleting an absent key marks nothing.
    dirty_ |= values_.erase(key) > 0;
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_ = true;
}

// Copies the map into a document under the lock and writes the file after releasing it, so slow
// disk access does not hold up other threads' reads and changes.
bool SettingsStore::Save() {
    json doc = json::object();
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, v] : values_) {
            if (auto* i = std::get_if<int>(&v))
                doc[key] = {{"int", *i}};
            else if (auto* f = std::get_if<float>(&v))
                doc[key] = {{"float", *f}};
            else
                doc[key] = {{"string", std::get<std::string>(v)}};
        }
        // Cleared under the same lock as the copy, so a Set that arrives during the write marks
        // the store dirty again.
        dirty_ = false;
    }
    std::string error;
    if (!files::AtomicWrite(path_, doc.dump(2) + "\n", &error)) {
        Debug::LogError("[Settings] " + error);
        return false;
    }
    return true;
}

// ---- PlayerPrefs facade ----

namespace {
SettingsStore& Store() {
    return Runtime::Current().settings();
}
}  // namespace

// No conversion between types takes place: a key stored as a float gives `d` here.
int PlayerPrefs::GetInt(const std::string& key, int d) {
    return Store().Get<int>(key, d);
}
void PlayerPrefs::SetInt(const std::string& key, int v) {
    Store().Set(key, v);
}
float PlayerPrefs::GetFloat(const std::string& key, float d) {
    return Store().Get<float>(key, d);
}
void PlayerPrefs::SetFloat(const std::string& key, float v) {
    Store().Set(key, v);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return Store().Get<std::string>(key, d);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
    Store().Set(key, v);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().Has(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().Delete(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
// The result is dropped, so a caller learns of a failed write only from the log.
void PlayerPrefs::Save() {
    Store().Save();
}

}  // namespace engine
