/*
 * Paints named pictures on request and caches the results. The first lookup builds a table from
 * name to painter, reading the shipped catalogues if no looks were supplied; Get then returns a
 * cached sprite, runs the painter, or falls back to a placeholder. Large pictures are cached by
 * weak reference and the others by strong reference. PaintAll fills the same cache from several
 * threads, but only the calling thread touches the cache maps. UseLooks marks the table stale, so
 * the next lookup rebuilds it.
 */
#include "game/art/art_library.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "game/art/detail/art_entries.h"

namespace flipline {

using engine::SpritePtr;

namespace {

// Finds the bikes file through Resources and reads the catalogues from the folder that holds it.
// Either failure logs a warning and yields nothing, so Build leaves out the thumbnails and the
// other pictures still work.
std::optional<ArtLooks> ShippedLooks() {
    auto bikes = engine::Resources::FindFile(std::string("data/") + catalogue_file::kBikes);
    if (!bikes) {
        engine::Debug::LogWarning("[Art] no catalogues found: thumbnails are missing");
        return std::nullopt;
    }
    try {
        auto folder = std::filesystem::path(*bikes).parent_path().string();
        return LooksFromCatalogues(ReadCatalogues(folder));
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("[Art] catalogues unreadable: ") + e.what());
        return std::nullopt;
    }
}

// Painters are pure, so a picture's pixels can be painted again: its texture lets them go
// once the drawing device holds them.
SpritePtr Repaintable(SpritePtr sprite, const art::Painter& paint) {
    if (!sprite || !sprite->texture) return sprite;
    // The painter is captured by value because the texture can call this long after the caller's
    // reference is gone. Each call paints a fresh sprite and moves its pixels out; a painter that
    // returns nothing gives an empty buffer.
    sprite->texture->setPixelSource([paint] {
        SpritePtr again = paint();
        return again && again->texture ? std::move(again->texture->mutablePixels())
                                       : std::vector<uint8_t>{};
    });
    return sprite;
}

}  // namespace

struct ArtLibrary::Impl {
    std::optional<ArtLooks> looks;
    bool looksTried = false;
    bool built = false;
    std::vector<std::string> order;
    std::map<std::string, art::Painter> painters;
    std::map<std::string, SpritePtr> painted;
    // Pictures of a megabyte or more (the splash, the loading backgrounds) are kept only while
    // something holds them: each takes megabytes on the device.
    std::map<std::string, std::weak_ptr<engine::Sprite>> shownOnly;
    std::map<std::string, SpritePtr> placeholders;

    // Counted at four bytes a pixel, so a 512 by 512 picture is exactly 1048576 bytes and already
    // falls on the held-while-shown side.
    static constexpr size_t kHeldWhileShownBytes = size_t(1) << 20;

    // A large picture whose last holder has let go locks to null, which callers treat the same as
    // never painted.
    SpritePtr Find(const std::string& name) const {
        if (auto it = painted.find(name); it != painted.end()) return it->second;
        if (auto it = shownOnly.find(name); it != shownOnly.end()) return it->second.lock();
        return nullptr;
    }
    void Keep(const std::string& name, const SpritePtr& sprite) {
        const engine::Texture* t = sprite && sprite->texture ? sprite->texture.get() : nullptr;
        if (t && size_t(t->width()) * size_t(t->height()) * 4 >= kHeldWhileShownBytes)
            shownOnly[name] = sprite;
        else
            painted[name] = sprite;
    }

    void Build() {
        if (built) return;
        if (!looks && !looksTried) {
            looksTried = true;
            looks = ShippedLooks();
        }
        art::ArtEntries entries;
        art::AddCurrencyArt(entries);
        if (looks) {
            art::AddThumbnailArt(entries, *looks);
            art::AddLevelThumbnailArt(entries, looks->levelCount);
        }
        art::AddIconArt(entries);
        art::AddFlagArt(entries);
        art::AddPanelArt(entries);
        art::AddRewardArt(entries);
        art::AddSceneArt(entries);
        art::AddLogoArt(entries);
        // Build runs again after UseLooks, so the old names and painters must go first; emplace
        // would otherwise keep the painters made from the old looks.
        order.clear();
        painters.clear();
        // The first entry with a given name wins; a later duplicate is dropped from both the
        // painters and the order.
        for (auto& e : entries)
            if (painters.emplace(e.name, std::move(e.paint)).second) order.push_back(e.name);
        built = true;
    }
};

ArtLibrary::ArtLibrary() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
ArtLibrary::~ArtLibrary() = default;

ArtLibrary& ArtLibrary::Current() {
    return engine::Runtime::Current().Service<ArtLibrary>();
}

// Access through here builds the table on demand. IsPainted and UseLooks go to impl_ directly, so
// neither of them triggers the catalogue read.
ArtLibrary::Impl& ArtLibrary::impl() const {
    impl_->Build();
    return *impl_;
}

SpritePtr ArtLibrary::Get(const std::string& name) {
    Impl& m = impl();
    if (SpritePtr kept = m.Find(name)) return kept;
    auto painter = m.painters.find(name);
    if (painter == m.painters.end()) {
        // Placeholders have their own map, so IsPainted stays false for unknown names and the
        // warning comes once per name. If new looks later add the name, its painter is found
        // before this branch.
        auto& slot = m.placeholders[name];
        if (!slot) {
            engine::Debug::LogWarning("[Art] no picture named '" + name + "'");
            slot = MakePlaceholder(name);
        }
        return slot;
    }
    SpritePtr sprite = Repaintable(painter->second(), painter->second);
    m.Keep(name, sprite);
    return sprite;
}

bool ArtLibrary::Knows(const std::string& name) const {
    return impl().painters.count(name) > 0;
}

std::vector<std::string> ArtLibrary::Names() const {
    return impl().order;
}

void ArtLibrary::PaintAll() {
    Impl& m = impl();
    std::vector<const std::string*> todo;
    for (const std::string& name : m.order)
        if (!m.Find(name)) todo.push_back(&name);
    // Painters only touch their own canvas, so they can run side by side; the cache is filled
    // here afterwards, on the calling thread.
    std::vector<SpritePtr> results(todo.size());
    // Each index is handed out once, so no two threads write the same slot of results. The painter
    // table is only read while they run.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < todo.size(); i = next++)
            results[i] = Repaintable(m.painters.at(*todo[i])(), m.painters.at(*todo[i]));
    };
    // hardware_concurrency may return 0, hence the lower bound. The calling thread counts as one
    // worker: three pictures on a sixteen-core machine mean two pool threads plus the caller.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    threads = std::min<unsigned>(threads, unsigned(std::max<size_t>(1, todo.size())));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    for (size_t i = 0; i < todo.size(); ++i)
        m.Keep(*todo[i], results[i]);
}

bool ArtLibrary::IsPainted(const std::string& name) const {
    return impl_->Find(name) != nullptr;
}

void ArtLibrary::UseLooks(ArtLooks looks) {
    impl_->looks = std::move(looks);
    // Only marks the table stale; the rebuild waits for the next lookup. Sprites already handed
    // out stay valid for their holders.
    impl_->built = false;
    // Thumbnails follow the new looks; the other pictures do not depend on them.
    std::erase_if(impl_->painted, [](const auto& kv) { return kv.first.rfind("thumb_", 0) == 0; });
}

void ArtLibrary::UseCatalogues(const Catalogues& catalogues) {
    UseLooks(LooksFromCatalogues(catalogues));
}

SpritePtr ArtLibrary::MakePlaceholder(const std::string& name) {
    constexpr int kSize = 64, kCell = 8;
    auto tex = std::make_shared<engine::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            tex->SetPixel(x, y,
                          ((x / kCell + y / kCell) % 2 == 0) ? engine::Color(1.0f, 0.0f, 1.0f)
                                                             : engine::Color::black());
    tex->setName("placeholder:" + name);
    // Point filtering keeps the 8-pixel squares sharp when the picture is stretched.
    tex->setFilterMode(engine::FilterMode::Point);
    return engine::Sprite::FromTexture(tex, "placeholder:" + name);
}

}  // namespace flipline
