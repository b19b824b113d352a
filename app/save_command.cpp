/*
 * Turns a save record into JSON text on the output stream, or JSON text back into a save record on
 * disk. RunSaveCommand starts a quiet engine runtime, picks Show or Write from the first argument
 * and falls back to the default save path when no file is named. Both report failures on the error
 * stream and return 1; arguments that fit neither form return 2.
 */
#include "save_command.h"

#include <ostream>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/runtime.h"
#include "game/data/file_data_helper.h"
#include "game/data/save_codec.h"
#include "game/data/save_json.h"

namespace app {

namespace {

engine::RuntimeOptions QuietRuntime(const AppOptions& o) {
    engine::RuntimeOptions r;
    r.dataDir = o.dataDir;
    r.deterministic = true;
    r.logToStderr = false;
    r.logToFile = false;
    r.allowExternalOpen = false;
    return r;
}

std::string DefaultSavePath() {
    return flipline::FileDataHelper::PathOf(engine::Application::identifier());
}

int Show(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string why;
    auto bytes = engine::files::ReadAll(path, &why);
    // The existence check runs only after a failed read, to tell an absent save from one that
    // could not be read.
    if (!bytes) {
        if (!engine::files::Exists(path))
            err << "flipline save: no save file at " << path << "\n";
        else
            err << "flipline save: " << why << "\n";
        return 1;
    }
    try {
        flipline::GameData d = flipline::DecodeGameData(*bytes);
        // The whole text is built before any of it is printed, so a throw leaves no partial JSON.
        // dump also throws on strings that are not UTF-8, which is then reported as damage.
        out << flipline::GameDataToJson(d).dump(2) << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "flipline save: " << path << " is damaged: " << e.what() << "\n";
        return 1;
    }
}

int Write(const std::string& jsonPath, const std::string& path, std::ostream& out,
          std::ostream& err) {
    std::string why;
    auto text = engine::files::ReadText(jsonPath, &why);
    if (!text) {
        err << "flipline save: " << why << "\n";
        return 1;
    }
    // With exceptions off, a syntax error yields a discarded value, hence the check below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        err << "flipline save: " << jsonPath << " is not valid JSON\n";
        return 1;
    }
    try {
        flipline::GameData d = flipline::GameDataFromJson(j);
        // Conversion and encoding finish before the target is touched, so JSON that makes either
        // throw leaves an existing save as it was.
        std::vector<uint8_t> bytes = flipline::EncodeGameData(d);
        if (!engine::files::AtomicWrite(path, bytes.data(), bytes.size(), &why)) {
            err << "flipline save: " << why << "\n";
            return 1;
        }
        out << "wrote " << path << " (" << bytes.size() << " bytes)\n";
        return 0;
    } catch (const std::exception& e) {
        err << "flipline save: " << jsonPath << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int RunSaveCommand(const AppOptions& o, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
    engine::Runtime runtime(QuietRuntime(o));
    // "show" alone takes the default path, "show a" reads a, and "show a b" falls through to the
    // usage text.
    if (!args.empty() && args[0] == "show" && args.size() <= 2)
        return Show(args.size() == 2 ? args[1] : DefaultSavePath(), out, err);
    if (!args.empty() && args[0] == "write" && (args.size() == 2 || args.size() == 3))
        return Write(args[1], args.size() == 3 ? args[2] : DefaultSavePath(), out, err);
    err << "usage: flipline save show [FILE] | flipline save write JSON_FILE [FILE]\n";
    return 2;
}

}  // namespace app
