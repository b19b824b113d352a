#pragma once
// Plain log lines with a level, to standard error, the log file and any capture.
// Safe to call from any thread, and without a running engine (then only to stderr). A line goes
// to the log of the engine running on the calling thread, else to the logger bound to the
// thread (a service's worker writes to the run that made it), else only to stderr.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Logger;

class Debug {
  public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogException(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The logger this thread's lines go to (null: stderr only); hand it to a thread you start
    // and bind it there.
    static std::shared_ptr<Logger> CurrentLogger();
    static void BindThreadLogger(std::shared_ptr<Logger> logger);
};

// Collects every line written while it lives (tests assert on it).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear();

    // Called by the log writer.
    void Add(const LogLine& line);

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// The engine's log writer; one per Runtime. Each line reaches the file in one write, so runs
// sharing a data folder never split each other's lines.
class Logger {
  public:
    struct Options {
        bool toStderr = true;
        LogLevel stderrMinimum = LogLevel::Log;
        std::string filePath;  // empty: no file
    };
    explicit Logger(Options options);
    ~Logger();
    void Write(LogLevel level, std::string_view text);
    void setStderrMinimum(LogLevel level);

    static void AddCapture(LogCapture* c);
    static void RemoveCapture(LogCapture* c);

  private:
    struct File;
    Options options_;
    std::mutex mutex_;
    std::unique_ptr<File> file_;
};

}  // namespace engine
