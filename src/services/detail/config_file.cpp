/*
 * Parses the remote values file into a map of key to text, all or nothing: one unsuitable value
 * makes the whole result not ok and discards the entries already read. Problems come back in the
 * returned ConfigFileContent, worded to follow a path that the caller has to add.
 */
#include "services/detail/config_file.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "services/config_value.h"

namespace services::detail {

namespace {

ConfigFileContent Damaged(std::string problem) {
    ConfigFileContent c;
    c.ok = false;
    c.problem = std::move(problem);
    return c;
}

// nlohmann's is_number_integer is also true for unsigned numbers, so the unsigned test comes
// first; otherwise 18446744073709551615 would be read as int64_t and become -1. null, arrays and
// objects return false.
bool ValueText(const nlohmann::json& v, std::string& text) {
    if (v.is_string())
        text = v.get<std::string>();
    else if (v.is_boolean())
        text = v.get<bool>() ? "true" : "false";
    else if (v.is_number_unsigned())
        text = std::to_string(v.get<uint64_t>());
    else if (v.is_number_integer())
        text = std::to_string(v.get<int64_t>());
    else if (v.is_number_float())
        text = RealToText(v.get<double>());
    else
        return false;
    return true;
}

}  // namespace

ConfigFileContent ReadConfigFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    if (std::filesystem::is_directory(path, ec)) return Damaged("is a folder");
    auto text = engine::files::ReadText(path);
    if (!text) return Damaged("cannot be read");
    // The false argument turns off parse exceptions; a syntax error gives a discarded value
    // instead.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) return Damaged("is not valid JSON");
    if (!j.is_object()) return Damaged("is not a JSON object of key -> value");
    ConfigFileContent content;
    for (const auto& [key, value] : j.items()) {
        std::string valueText;
        if (!ValueText(value, valueText))
            return Damaged("value of '" + key + "' is not a string, number or boolean");
        content.values.emplace(key, std::move(valueText));
    }
    return content;
}

}  // namespace services::detail
