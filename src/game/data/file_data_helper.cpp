/*
 * Keeps the game record in one file in the persistent data folder, with the byte format left to
 * the save codec. Save encodes and writes the bytes; Load reads and decodes them, and answers a
 * missing and a damaged file alike with an empty result. Errors from encoding, writing, reading
 * and decoding are caught and logged here, so callers need no handler of their own.
 */
#include "game/data/file_data_helper.h"

#include <filesystem>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/wall_time.h"
#include "game/data/save_codec.h"

namespace flipline {

namespace {

void KeepAside(const std::string& path) {
    std::string why;
    if (std::optional<std::string> aside = engine::files::KeepAside(path, &why))
        engine::Debug::LogWarning("[LoadData] damaged save kept as " + *aside);
    else
        engine::Debug::LogError("[LoadData] could not keep the damaged save aside: " + why);
}

}  // namespace

std::string FileDataHelper::PathOf(const std::string& fileName) {
    return engine::files::Join(engine::Application::persistentDataPath(), fileName + ".gd");
}

void FileDataHelper::Save(const std::string& fileName, const GameData& data,
                          const ErrorHandler& error) {
    std::string path = PathOf(fileName);
    try {
        // Asked before the write, since after a successful one the file exists either way.
        bool existed = engine::files::Exists(path);
        std::vector<uint8_t> bytes = EncodeGameData(data);
        std::string reason;
        // A failed write is thrown so that it shares the handler below with encoding errors:
        // logged, then passed to error if one was given.
        if (!engine::files::AtomicWrite(path, bytes.data(), bytes.size(), &reason))
            throw std::runtime_error(reason);
        if (existed)
            engine::Debug::Log("[FileData] Save Done: " + fileName + " " +
                               engine::WallTime::Format(engine::WallTime::LocalNow()) + "\n" +
                               path);
        else
            engine::Debug::Log("[FileData] Save Done: " + fileName + "\n" + path);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::string("[FileData] ") + e.what());
        if (error) error(e.what());
    }
}

std::optional<GameData> FileDataHelper::Load(const std::string& fileName) {
    std::string path = PathOf(fileName);
    // A leftover temporary can exist without any save beside it, so this comes before the
    // existence test.
    if (engine::files::RemoveStaleTemporary(path))
        engine::Debug::LogWarning("[LoadData] removed " + engine::files::TemporaryPathOf(path) +
                                  ", left by a save that was cut short");
    if (!engine::files::Exists(path)) {
        engine::Debug::LogWarning("[LoadData] Error " + fileName + " NOT found");
        return std::nullopt;
    }
    try {
        std::string why;
        auto bytes = engine::files::ReadAll(path, &why);
        if (!bytes) throw std::runtime_error(why);
        GameData data = DecodeGameData(*bytes);
        engine::Debug::Log("[LoadData] Done: " + fileName);
        return data;
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::string("[LoadData] ") + fileName + ": " + e.what());
        // Must happen before returning, because a caller that gets no record may save new data to
        // the same path. A file that could not be read goes aside too.
        KeepAside(path);
        return std::nullopt;
    }
}

void FileDataHelper::Delete(const std::string& fileName) {
    std::string path = PathOf(fileName);
    std::error_code ec;
    if (!engine::files::Exists(path)) return;
    // The error_code form reports a failure without throwing.
    std::filesystem::remove(path, ec);
    if (ec) engine::Debug::LogException("[FileData] cannot delete " + path + ": " + ec.message());
}

}  // namespace flipline
