/*
 * Decodes events files line by line into an EventLog. ReadInto appends to the log it is given, so
 * a history read is the same pass repeated over several files. A line that does not decode only
 * raises a count, while a file-level failure throws and the partly filled log is lost.
 */
#include "services/analytics_reader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "services/event_files.h"
#include "services/event_format.h"

namespace services {

namespace {

bool IsBlank(const std::string& line) {
    // Files are opened in binary mode, so a CRLF ending leaves \r on the line.
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

void ReadInto(const std::string& path, EventLog& log) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw EventFileError(path + ": no such file");
    if (std::filesystem::is_directory(path, ec))
        throw EventFileError(path + ": is a folder, not an events file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EventFileError(path + ": cannot be read (" + std::strerror(errno) + ")");
    std::string line;
    while (std::getline(in, line)) {
        if (IsBlank(line)) continue;
        if (auto event = DecodeEventLine(line))
            log.events.push_back(std::move(*event));
        else
            ++log.damagedLines;
    }
    // getline ends the loop at end of file and on a read error alike; bad() tells them apart.
    if (in.bad()) throw EventFileError(path + ": read failed");
}

}  // namespace

EventLog ReadEvents(const std::string& path) {
    EventLog log;
    ReadInto(path, log);
    return log;
}

EventLog ReadEventHistory(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw EventFileError(path + ": no such file");
    EventLog log;
    for (const std::string& file : EventFileHistory(path))
        ReadInto(file, log);
    return log;
}

}  // namespace services
