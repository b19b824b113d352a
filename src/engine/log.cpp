/*
 * Sends each log line to standard error, an optional file and the captures alive at that moment.
 * Debug picks the Logger for the calling thread, and that Logger writes stderr and the file under
 * its own mutex, then passes the line to Broadcast. With no Logger, Debug writes stderr and
 * broadcasts by itself. The capture list belongs to the whole process and has its own mutex; a
 * LogCapture joins it when constructed and leaves it when destroyed.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/runtime.h"

namespace engine {

namespace {

// Captures are process-wide so a test can capture lines from any thread and any runtime.
std::mutex& CaptureMutex() {
    // Built on first call, so a capture made during static initialisation still finds a ready
    // mutex and list.
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}

void WriteStderr(LogLevel level, std::string_view text) {
    // The line is put together first and goes out in one fwrite, so prefix, text and newline stay
    // in one piece.
    std::string line;
    if (level != LogLevel::Log) line = std::string(LogLevelName(level)) + ": ";
    line.append(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Lines of a thread that runs no engine but works for one (a service's worker).
thread_local std::shared_ptr<Logger> t_boundLogger;

void Broadcast(const LogLine& line) {
    // Held for the whole loop, so a capture being destroyed waits in RemoveCapture until no thread
    // can still be calling its Add. Add must not log: that would lock this mutex a second time on
    // the same thread.
    std::lock_guard lock(CaptureMutex());
    for (LogCapture* c : Captures())
        c->Add(line);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "Log";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Log";
}

std::shared_ptr<Logger> Debug::CurrentLogger() {
    if (Runtime* rt = Runtime::TryCurrent()) return rt->sharedLogger();
    return t_boundLogger;
}

void Debug::BindThreadLogger(std::shared_ptr<Logger> logger) {
    t_boundLogger = std::move(logger);
}

void Debug::Write(LogLevel level, std::string_view text) {
    if (Runtime* rt = Runtime::TryCurrent())
        rt->logger().Write(level, text);
    else if (t_boundLogger)
        t_boundLogger->Write(level, text);
    else {
        // No Options apply on this path, so a stderr minimum set on some Logger does not filter
        // these lines.
        WriteStderr(level, text);
        Broadcast({level, std::string(text)});
    }
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Log, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Debug::LogException(std::string_view text) {
    Write(LogLevel::Exception, text);
}

// ---- capture ----

LogCapture::LogCapture() {
    Logger::AddCapture(this);
}
LogCapture::~LogCapture() {
    Logger::RemoveCapture(this);
}

void LogCapture::Add(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts matching lines, not occurrences: one line "a a" counts once for "a".
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

// ---- logger ----

struct Logger::File {
    std::ofstream out;
};

Logger::Logger(Options options) : options_(std::move(options)) {
    if (!options_.filePath.empty()) {
        file_ = std::make_unique<File>();
        file_->out.open(options_.filePath, std::ios::out | std::ios::app);
        // A file that can't be opened is dropped here, and Write then skips the file step.
        if (!file_->out) file_.reset();
    }
}

Logger::~Logger() = default;

void Logger::setStderrMinimum(LogLevel level) {
    std::lock_guard lock(mutex_);
    options_.stderrMinimum = level;
}

void Logger::Write(LogLevel level, std::string_view text) {
    {
        std::lock_guard lock(mutex_);
        // Compares by enum order: with a minimum of Warning, Log is dropped and Error passes. The
        // file and the captures still get every level.
        if (options_.toStderr && level >= options_.stderrMinimum) WriteStderr(level, text);
        if (file_) {
            std::string line = std::string("[") + LogLevelName(level) + "] ";
            line.append(text);
            line.push_back('\n');
            file_->out.write(line.data(), static_cast<std::streamsize>(line.size()));
            file_->out.flush();
        }
    }
    Broadcast({level, std::string(text)});
}

void Logger::AddCapture(LogCapture* c) {
    std::lock_guard lock(CaptureMutex());
    Captures().push_back(c);
}

void Logger::RemoveCapture(LogCapture* c) {
    std::lock_guard lock(CaptureMutex());
    std::erase(Captures(), c);
}

}  // namespace engine
