#pragma once
// The localisation package: the game's texts in every language it ships (assets/strings/*.json,
// docs/languages.md), the current language, and the way a text is looked up and filled in.
//
//   auto& loc = services::Localization::Get();           // this run's, main thread
//   loc.HasLanguage("German");                           // also "German (Austria)"
//   loc.SetCurrentLanguage("German");                    // kept across restarts; raises changed()
//   loc.Format("LEVEL {0}", {"4"});                      // "LEVEL 4" -> "LEVEL 4" / "УРОВЕНЬ 4"
//
// Keys are the English texts themselves (the English file maps each to its own value). A key
// no table has comes back as it is, filled in, and is remembered in missing(). A value can
// depend on a count: an object of plural forms ("one", "few", "many", "other") chosen by the
// number in {0} under the language's rules.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/event.h"

namespace services {

// A strings file that cannot be used: the file and what is wrong with it.
class LocalizationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Plural categories, as the languages' counting rules name them.
enum class PluralForm { One, Few, Many, Other };
// The category of `n` in the language of `code` ("ru", "pt-BR", ...); unknown codes count
// as English does.
PluralForm PluralFormOf(std::string_view code, long long n);

struct LanguageTable {
    std::string name;        // as the game asks for it: "English", "German", ...
    std::string code;        // "en", "de", "pt-BR", ...
    std::string nativeName;  // shown to the player: "Deutsch", "Русский"
    std::string flag;        // the picture of its flag
    int order = 0;           // place in the lists
    bool enabled = true;
    // A plain text, or its forms by count.
    using Value = std::variant<std::string, std::map<PluralForm, std::string>>;
    std::map<std::string, Value, std::less<>> strings;
};

// Reads one strings file; throws LocalizationError naming the file and the key.
LanguageTable ReadLanguageFile(const std::string& path);
LanguageTable ParseLanguage(std::string_view json, const std::string& source);

// `text` with {0}, {1}, ... replaced by `args` (a placeholder without a value stays).
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& args);
// The placeholders ({0}, {1}, ...) a text uses, in ascending order.
std::vector<int> PlaceholdersOf(std::string_view text);

class Localization {
  public:
    // This run's package: the shipped strings files (Resources "strings/"), and the language
    // kept from the last run. Main thread.
    static Localization& Get();
    // This run's package if it has been asked for (null after the run or before).
    static Localization* Find();

    static constexpr const char* kEnglish = "English";
    // The stored setting that keeps the language across runs.
    static constexpr const char* kSettingKey = "Language";

    // Empty; Get() loads the shipped files.
    Localization() = default;

    // Replaces the tables with the files of `folder` (every *.json); a broken file is logged
    // and left out. Returns the problems.
    std::vector<std::string> LoadFolder(const std::string& folder);
    void AddLanguage(LanguageTable table);

    // Every loaded table, enabled or not, in list order.
    std::vector<const LanguageTable*> languages() const;
    // The enabled ones.
    std::vector<const LanguageTable*> enabledLanguages() const;
    const LanguageTable* Find(std::string_view name) const;

    // Whether an enabled language of that name is loaded. A name with a region in brackets
    // ("English (Canada)") also matches the language without it.
    bool HasLanguage(std::string_view name) const;
    const std::string& CurrentLanguage() const { return current_; }
    std::string CurrentLanguageCode() const;
    // Makes the language current, keeps it in the stored settings and raises changed();
    // false (nothing changes) for a language HasLanguage does not know.
    bool SetCurrentLanguage(std::string_view name);
    // At start: the kept language when it is still there, else the first of `preferred`
    // (locale names such as "de_DE.UTF-8", "pt-BR", "fr") that a table speaks, else English.
    // Raises nothing.
    void ChooseStartLanguage(const std::vector<std::string>& preferred);
    // The language of a locale name, when one is loaded and enabled.
    std::optional<std::string> LanguageForLocale(std::string_view locale) const;

    // The text of `key` in the current language (English, then the key, when it has none),
    // with {0}, {1}, ... replaced by `args`.
    std::string Format(std::string_view key, const std::vector<std::string>& args = {}) const;
    // The same in a given language.
    std::string FormatIn(const LanguageTable* table, std::string_view key,
                         const std::vector<std::string>& args) const;
    bool HasKey(std::string_view key) const;
    // Keys asked for that no table has, this run.
    const std::set<std::string, std::less<>>& missing() const { return missing_; }

    // Raised after the current language changed (main thread).
    engine::Event<>& changed() { return changed_; }
    // Counts changes of language, so a text can tell whether it is out of date.
    int revision() const { return revision_; }

  private:
    const LanguageTable* Current() const;
    const LanguageTable* English() const;
    std::optional<std::string> MatchName(std::string_view name) const;

    std::vector<LanguageTable> tables_;
    std::string current_ = kEnglish;
    int revision_ = 0;
    engine::Event<> changed_;
    mutable std::set<std::string, std::less<>> missing_;
};

}  // namespace services
