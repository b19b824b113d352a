/*
 * Loads the game's texts from JSON tables and turns a key plus its arguments into a finished
 * string. ParseLanguage checks a file strictly and builds a LanguageTable, AddLanguage keeps the
 * tables unique by name and sorted, and FormatIn finds a text, picks its plural form through
 * PluralFormOf and fills it through FillPlaceholders. The current language is held as a name and
 * looked up on each use, so tables can be replaced under it. Loading chooses no language, so
 * ChooseStartLanguage belongs after the tables are in. No lock guards this state.
 */
#include "services/localization.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/settings.h"

namespace services {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for a negative value, which a byte above 127 can
    // be where char is signed.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "pt_BR.UTF-8@euro" -> "pt-br"; "C" and "POSIX" say nothing.
std::string NormaliseLocale(std::string_view locale) {
    std::string s(locale.substr(0, locale.find_first_of(".@")));
    std::replace(s.begin(), s.end(), '_', '-');
    s = Lower(s);
    // Compared after lowering, so "C" arrives here as "c". An empty result makes LanguageForLocale
    // give up on this locale.
    if (s == "c" || s == "posix") return {};
    return s;
}

std::optional<PluralForm> PluralFormByName(std::string_view name) {
    if (name == "one") return PluralForm::One;
    if (name == "few") return PluralForm::Few;
    if (name == "many") return PluralForm::Many;
    if (name == "other") return PluralForm::Other;
    return std::nullopt;
}

// The whole text must be one number: "12" and "-3" pass, while "", "+3", " 3", "1.5" and a value
// too large for long long give nullopt.
std::optional<long long> WholeNumber(std::string_view text) {
    long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

}  // namespace

// Works in a single pass over the text, so an inserted argument is not scanned again: an argument
// that reads "{1}" appears as those three characters.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            if (close != std::string_view::npos) {
                // In "{{0}" the first brace encloses "{0", which is no number, so just that brace
                // is copied and the next step finds "{0}".
                std::optional<long long> n = WholeNumber(text.substr(i + 1, close - i - 1));
                if (n && *n >= 0 && size_t(*n) < args.size()) {
                    out += args[size_t(*n)];
                    // Lands on the closing brace; the loop's ++i then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

namespace {

[[noreturn]] void Refuse(const std::string& source, const std::string& what) {
    throw LocalizationError(source + ": " + what);
}

}  // namespace

// Only the part of the code before the hyphen picks the rule, except for "pt-br", which is
// compared whole. In Russian, 1 and 21 give One, 3 and 24 give Few, 11 and 25 give Many.
PluralForm PluralFormOf(std::string_view code, long long n) {
    std::string base = Lower(code.substr(0, code.find('-')));
    if (n < 0) n = -n;
    // The last digit chooses the form and the last two single out the teens: 22 has m10 2 and m100
    // 22, so it is Few, while 112 has m10 2 but m100 12, so it is Many.
    long long m10 = n % 10, m100 = n % 100;
    if (base == "ru" || base == "uk") {
        if (m10 == 1 && m100 != 11) return PluralForm::One;
        if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) return PluralForm::Few;
        return PluralForm::Many;
    }
    if (base == "pl") {
        // One is for 1 alone here: 21 falls through to Many, where the Russian rule gives One.
        if (n == 1) return PluralForm::One;
        if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) return PluralForm::Few;
        return PluralForm::Many;
    }
    // French and Brazilian Portuguese count 0 with 1.
    if (base == "fr" || Lower(code) == "pt-br") return n <= 1 ? PluralForm::One : PluralForm::Other;
    return n == 1 ? PluralForm::One : PluralForm::Other;
}

std::vector<int> PlaceholdersOf(std::string_view text) {
    std::vector<int> found;
    for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
        size_t close = text.find('}', i);
        if (close == std::string_view::npos) break;
        if (std::optional<long long> n = WholeNumber(text.substr(i + 1, close - i - 1)))
            found.push_back(int(*n));
    }
    // Sorting comes first because std::unique drops only neighbouring repeats: "{1} of {0}, {1}"
    // collects 1, 0, 1 and ends as 0, 1.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Throws at the first problem, so the caller gets a complete table or none. `source` only labels
// the messages, which lets text that came from no file be parsed too.
LanguageTable ParseLanguage(std::string_view json, const std::string& source) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        Refuse(source, std::string("not JSON: ") + e.what());
    }
    if (!doc.is_object()) Refuse(source, "the file holds no object");
    LanguageTable t;
    // An absent optional key leaves `out` as it was, but a key that is present must hold a
    // non-empty text, even when it is optional.
    auto text = [&](const char* key, std::string& out, bool required) {
        auto it = doc.find(key);
        if (it == doc.end()) {
            if (required) Refuse(source, std::string("\"") + key + "\" is missing");
            return;
        }
        if (!it->is_string() || it->get<std::string>().empty())
            Refuse(source, std::string("\"") + key + "\" must be a text");
        out = it->get<std::string>();
    };
    text("name", t.name, true);
    text("code", t.code, true);
    text("nativeName", t.nativeName, true);
    text("flag", t.flag, false);
    if (auto it = doc.find("order"); it != doc.end()) {
        if (!it->is_number_integer()) Refuse(source, "\"order\" must be a whole number");
        t.order = it->get<int>();
    }
    if (auto it = doc.find("enabled"); it != doc.end()) {
        if (!it->is_boolean()) Refuse(source, "\"enabled\" must be true or false");
        t.enabled = it->get<bool>();
    }
    // Refusing unknown keys turns a misspelt optional key into an error; otherwise its default
    // would quietly apply.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static const std::set<std::string> known = {"name",  "code",    "nativeName", "flag",
                                                    "order", "enabled", "strings"};
        if (!known.count(it.key())) Refuse(source, "unknown key \"" + it.key() + "\"");
    }
    auto strings = doc.find("strings");
    if (strings == doc.end() || !strings->is_object())
        Refuse(source, "\"strings\" must be an object of texts");
    // Each entry becomes one of the two alternatives of Value: a string as it stands, or a map of
    // plural forms. FormatIn later tells them apart by the type held.
    for (auto it = strings->begin(); it != strings->end(); ++it) {
        const std::string where = "strings.\"" + it.key() + "\"";
        if (it->is_string()) {
            t.strings.emplace(it.key(), it->get<std::string>());
            continue;
        }
        if (!it->is_object()) Refuse(source, where + " must be a text or its plural forms");
        std::map<PluralForm, std::string> forms;
        for (auto f = it->begin(); f != it->end(); ++f) {
            std::optional<PluralForm> form = PluralFormByName(f.key());
            if (!form) Refuse(source, where + " has no plural form \"" + f.key() + "\"");
            if (!f->is_string()) Refuse(source, where + "." + f.key() + " must be a text");
            forms[*form] = f->get<std::string>();
        }
        // FormatIn falls back to Other and then Many when the wanted form is absent, and relies on
        // one of them being there. Tables built in code and passed to AddLanguage must keep this
        // rule as well.
        if (!forms.count(PluralForm::Other) && !forms.count(PluralForm::Many))
            Refuse(source, where + " needs an \"other\" or \"many\" form");
        t.strings.emplace(it.key(), std::move(forms));
    }
    return t;
}

LanguageTable ReadLanguageFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, with no line-end translation before
    // parsing.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LocalizationError(path + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseLanguage(buffer.str(), path);
}

namespace {

// The run's package, loaded with the shipped files when first asked for.
struct ShippedStrings {
    Localization package;
    ShippedStrings() {
        for (const std::string& file : engine::Resources::ListFiles("strings")) {
            if (std::filesystem::path(file).extension() != ".json") continue;
            // Caught per file, so one broken table is logged and the other languages still load.
            try {
                package.AddLanguage(ReadLanguageFile(file));
            } catch (const LocalizationError& e) {
                engine::Debug::LogError(std::string("[Localization] ") + e.what());
            }
        }
    }
};

}  // namespace

Localization& Localization::Get() {
    return engine::Runtime::Current().Service<ShippedStrings>().package;
}

// Looks the service up without creating it, so code that may run outside a run can ask without
// loading the files.
Localization* Localization::Find() {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    ShippedStrings* shipped = rt ? rt->FindService<ShippedStrings>() : nullptr;
    return shipped ? &shipped->package : nullptr;
}

// Clearing the tables invalidates every LanguageTable pointer handed out earlier. The current
// language name stays, and Current() falls back to English if no new table bears it.
std::vector<std::string> Localization::LoadFolder(const std::string& folder) {
    std::vector<std::string> problems;
    tables_.clear();
    std::error_code ec;
    std::vector<std::string> files;
    // With the error code argument, a folder that cannot be opened gives an empty iteration here
    // instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(e.path().string());
    // Directory order is unspecified, so sorting makes the result repeatable: of two files with
    // the same language name the later path wins, and tables of equal `order` follow path order.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        try {
            AddLanguage(ReadLanguageFile(file));
        } catch (const LocalizationError& e) {
            engine::Debug::LogError(std::string("[Localization] ") + e.what());
            problems.push_back(e.what());
        }
    }
    return problems;
}

// A table with the same name is replaced, not merged. The tables live in a vector that is erased
// from, grown and sorted here, so pointers from Find(), languages() or enabledLanguages() must not
// be kept across this call.
void Localization::AddLanguage(LanguageTable table) {
    std::erase_if(tables_, [&](const LanguageTable& t) { return t.name == table.name; });
    tables_.push_back(std::move(table));
    // A stable sort leaves tables of equal `order` in the sequence they were added; a replacement
    // counts as newly added.
    std::stable_sort(
        tables_.begin(), tables_.end(),
        [](const LanguageTable& a, const LanguageTable& b) { return a.order < b.order; });
}

std::vector<const LanguageTable*> Localization::languages() const {
    std::vector<const LanguageTable*> out;
    for (const LanguageTable& t : tables_)
        out.push_back(&t);
    return out;
}

std::vector<const LanguageTable*> Localization::enabledLanguages() const {
    std::vector<const LanguageTable*> out;
    for (const LanguageTable& t : tables_)
        if (t.enabled) out.push_back(&t);
    return out;
}

const LanguageTable* Localization::Find(std::string_view name) const {
    for (const LanguageTable& t : tables_)
        if (t.name == name) return &t;
    return nullptr;
}

// Returns the name as its table spells it, which is what gets stored and made current. The full
// name is tried first, so a table whose own name has brackets wins over the shorter one.
std::optional<std::string> Localization::MatchName(std::string_view name) const {
    auto enabled = [this](std::string_view n) {
        const LanguageTable* t = Find(n);
        return t && t->enabled;
    };
    if (enabled(name)) return std::string(name);
    // "English (Canada)" is English.
    size_t bracket = name.find(" (");
    // For "English (Canada)" the bracket is found at 7, so the first seven characters, "English",
    // are looked up. Finding " (" also guarantees that name.back() has a character to read.
    if (bracket != std::string_view::npos && name.back() == ')' && enabled(name.substr(0, bracket)))
        return std::string(name.substr(0, bracket));
    return std::nullopt;
}

bool Localization::HasLanguage(std::string_view name) const {
    return MatchName(name).has_value();
}

std::string Localization::CurrentLanguageCode() const {
    const LanguageTable* t = Current();
    return t ? t->code : "en";
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    std::optional<std::string> match = MatchName(name);
    if (!match) return false;
    // Stored before the comparison below, so picking the language that is already current still
    // records it as the player's choice for the next start.
    engine::PlayerPrefs::SetString(kSettingKey, *match);
    engine::PlayerPrefs::Save();
    if (*match == current_) return true;
    current_ = *match;
    // The state is complete before the event is raised, so a handler that calls Format or
    // revision() sees the new language.
    ++revision_;
    changed_.Invoke();
    return true;
}

std::optional<std::string> Localization::LanguageForLocale(std::string_view locale) const {
    std::string wanted = NormaliseLocale(locale);
    if (wanted.empty()) return std::nullopt;
    std::string base = wanted.substr(0, wanted.find('-'));
    // The exact region first, then the language alone, then any region of it.
    for (int pass = 0; pass < 3; ++pass)
        for (const LanguageTable& t : tables_) {
            if (!t.enabled) continue;
            std::string code = Lower(t.code);
            std::string codeBase = code.substr(0, code.find('-'));
            if ((pass == 0 && code == wanted) || (pass == 1 && code == base) ||
                (pass == 2 && codeBase == base))
                return t.name;
        }
    return std::nullopt;
}

// Does not write the setting, so a language taken from the locale is worked out afresh at each
// start until SetCurrentLanguage stores one.
void Localization::ChooseStartLanguage(const std::vector<std::string>& preferred) {
    std::string chosen = kEnglish;
    std::string kept = engine::PlayerPrefs::GetString(kSettingKey, "");
    if (std::optional<std::string> match = MatchName(kept)) {
        chosen = *match;
    } else {
        for (const std::string& locale : preferred)
            if (std::optional<std::string> name = LanguageForLocale(locale)) {
                chosen = *name;
                break;
            }
    }
    // No event is raised, but the revision still moves, so texts that compare revisions notice the
    // change.
    if (chosen != current_) ++revision_;
    current_ = chosen;
}

// Null only when neither the current language nor English is loaded; callers have to allow for
// that.
const LanguageTable* Localization::Current() const {
    const LanguageTable* t = Find(current_);
    return t ? t : English();
}

const LanguageTable* Localization::English() const {
    return Find(kEnglish);
}

std::string Localization::FormatIn(const LanguageTable* table, std::string_view key,
                                   const std::vector<std::string>& args) const {
    const LanguageTable::Value* value = nullptr;
    const LanguageTable* from = nullptr;
    // A null `table` is skipped, and a language that lacks the key falls through to English.
    for (const LanguageTable* t : {table, English()}) {
        if (!t) continue;
        auto it = t->strings.find(key);
        if (it != t->strings.end()) {
            value = &it->second;
            from = t;
            break;
        }
    }
    if (!value) {
        // insert() reports whether the key is new, so a missing text is logged once, however often
        // it is drawn.
        if (missing_.insert(std::string(key)).second)
            engine::Debug::LogWarning("[Localization] no text for \"" + std::string(key) + "\"");
        return FillPlaceholders(key, args);
    }
    if (const std::string* plain = std::get_if<std::string>(value))
        return FillPlaceholders(*plain, args);
    const auto& forms = std::get<std::map<PluralForm, std::string>>(*value);
    PluralForm form = PluralForm::Other;
    // The count is the first argument, and one that is no whole number, such as "1.5", keeps
    // Other. The rule follows the table that supplied the text: if Russian lacks the key, 21 is
    // counted by the English rule and gives Other, not One.
    if (!args.empty())
        if (std::optional<long long> n = WholeNumber(args[0])) form = PluralFormOf(from->code, *n);
    auto it = forms.find(form);
    // A Russian text with only "one" and "many", asked for 3, misses Few, then Other, and ends at
    // Many.
    if (it == forms.end()) it = forms.find(PluralForm::Other);
    if (it == forms.end()) it = forms.find(PluralForm::Many);
    return FillPlaceholders(it->second, args);
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& args) const {
    return FormatIn(Current(), key, args);
}

// Checks the same two tables as Format but leaves missing() untouched, so probing for a key logs
// nothing.
bool Localization::HasKey(std::string_view key) const {
    const LanguageTable* t = Current();
    return (t && t->strings.count(key)) || (English() && English()->strings.count(key));
}

}  // namespace services
