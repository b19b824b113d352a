/*
 * Compiles a small C# program with mcs and runs it under mono, so tests can set the library's
 * results against those of the standard formatter. Callers start at instance(), which builds the
 * program at most once per process and gives null with a reason when it cannot. Work then goes
 * through run(), which starts a shell command and turns a failed exit into an exception; streams
 * and texts pass through files in scratch directories. Test processes share one build directory,
 * so finished builds are named by a hash of their sources and moved into place by a rename.
 */
#include "nrbf/oracle_runner.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "nrbf/test_support.h"

namespace nrbf_test {

namespace fs = std::filesystem;

namespace {

// Compiled together into the executable and hashed in this order.
const char* const kSources[] = {"oracle.cs", "dump.cs", "save_classes.cs", "rich_cases.cs"};
const char* const kLibrarySource = "extra_library.cs";

// A shell word: paths here never hold quotes.
std::string quote(const std::string& text, const char* prefix = "") {
    // The prefix stays outside the quotes so the shell still acts on it: with ">" the word becomes
    // >'path', a redirection, and with "-out:" it becomes one option.
    std::string word(prefix);
    word += '\'';
    word += text;
    word += '\'';
    return word;
}

// Appends " word" to a command line.
void arg(std::string& command, const std::string& word) {
    // The word is not quoted here, which lets compile() pass shell syntax such as 2>&1 through.
    command += ' ';
    command += word;
}

bool have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string source(const char* file) {
    return std::string(FLIPLINE_NRBF_ORACLE_DIR) + "/" + file;
}

// Names the build by its sources, so an edited oracle is rebuilt and parallel test processes
// never see a half-built one.
std::string source_hash() {
    // The hash runs on from file to file, and the unsigned multiplication wraps at 64 bits by
    // design.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const std::string& text) {
        // Unsigned, because a signed char above 0x7F would be sign-extended and change the upper
        // bits too.
        for (unsigned char c : text)
            hash = (hash ^ c) * 1099511628211ull;
    };
    mix(read_text(source(kLibrarySource)));
    for (const char* file : kSources)
        mix(read_text(source(file)));
    return std::to_string(hash);
}

std::string unique_suffix() {
    // The process id separates parallel test processes and the counter separates calls within one,
    // giving for example 4242-0 and then 4242-1.
    static std::atomic<int> counter{0};
    return std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool compile(const fs::path& out, std::string* log) {
    // Must come first, since the shell opens the log file in this directory.
    fs::create_directories(out);
    const std::string errors = (out / "mcs.log").string();
    const std::string library = (out / "Flipline.Extra.dll").string();
    std::string command = "mcs -nologo -target:library";
    arg(command, quote(library, "-out:"));
    arg(command, quote(source(kLibrarySource)));
    arg(command, quote(errors, ">"));
    // The executable refers to the library, so the second mcs runs only if the first succeeded.
    arg(command, "2>&1 && mcs -nologo");
    arg(command, quote((out / "Assembly-CSharp.exe").string(), "-out:"));
    arg(command, quote(library, "-r:"));
    for (const char* file : kSources)
        arg(command, quote(source(file)));
    // Appends, so that messages from the library build stay in the log.
    arg(command, quote(errors, ">>"));
    arg(command, "2>&1");
    if (std::system(command.c_str()) == 0) return true;
    *log = read_text(errors);
    return false;
}

}  // namespace

const Oracle* Oracle::instance(std::string* why_not) {
    static const Oracle* oracle = nullptr;
    static std::string reason;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed build is remembered with its reason and not repeated
        // for each test.
        tried = true;
        if (!have("mono") || !have("mcs")) {
            reason = "mono or mcs not installed (scripts/install-deps.sh installs them)";
        } else {
            const fs::path root(FLIPLINE_NRBF_ORACLE_BUILD_DIR);
            const fs::path ready = root / ("oracle-" + source_hash());
            // The executable marks a complete build, because the directory gets this name only
            // after compiling has succeeded.
            if (!fs::exists(ready / "Assembly-CSharp.exe")) {
                // Under the same root as the final directory, so the rename need not cross file
                // systems.
                const fs::path staging = root / ("oracle-staging-" + unique_suffix());
                std::string log;
                if (!compile(staging, &log)) {
                    reason = "the oracle does not compile:\n" + log;
                } else {
                    std::error_code taken;  // another test process may have won the race
                    fs::rename(staging, ready, taken);
                }
                // Clears up after a failed build or a lost race; after a successful rename the
                // path is gone and this does nothing.
                fs::remove_all(staging);
            }
            // Never deleted, so the pointer stays valid until the process ends.
            if (reason.empty()) oracle = new Oracle(ready.string());
        }
    }
    if (why_not) *why_not = reason;
    return oracle;
}

// The arguments go to the shell as they are, so callers must quote their paths.
void Oracle::run(const std::string& arguments) const {
    const std::string errors = scratch_dir() + "/stderr.txt";
    // A fixed time zone keeps local times from depending on the machine.
    const std::string command = "TZ=UTC mono " + quote(dir_ + "/Assembly-CSharp.exe") + " " +
                                arguments + " 2>" + quote(errors);
    const bool ok = std::system(command.c_str()) == 0;
    const std::string messages = read_text(errors);
    // The messages are already read, and removing the directory before the throw cleans up after
    // failures as well.
    fs::remove_all(fs::path(errors).parent_path());
    if (!ok) throw std::runtime_error("the formatter failed: " + messages);
}

void Oracle::write_cases(const std::string& dir) const {
    run("write " + quote(dir));
}

std::vector<std::string> Oracle::views(
    const std::vector<std::vector<std::uint8_t>>& streams) const {
    const std::string dir = scratch_dir();
    // Grows into "dump" followed by pairs of input and output paths, 0.bin 0.txt 1.bin 1.txt, so
    // one mono start serves all the streams.
    std::string arguments = "dump";
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const std::string in = dir + "/" + std::to_string(i) + ".bin";
        write_file(in, streams[i]);
        arg(arguments, quote(in));
        arg(arguments, quote(dir + "/" + std::to_string(i) + ".txt"));
    }
    run(arguments);
    std::vector<std::string> views;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        // Read by index, so the views are in the order of the streams.
        views.push_back(read_text(dir + "/" + std::to_string(i) + ".txt"));
    }
    fs::remove_all(dir);
    return views;
}

std::string Oracle::scratch_dir() const {
    const fs::path dir = fs::path(FLIPLINE_NRBF_ORACLE_BUILD_DIR) / "oracle-runs" / unique_suffix();
    // Process ids are reused, so an earlier run may have left files under this name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace nrbf_test
