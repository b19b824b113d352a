#pragma once
// Multicast event. Listeners are removed by the id that Add returned or by their owner.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler h, const void* owner = nullptr) {
        Id id = ++lastId_;
        handlers_.push_back({id, owner, std::move(h)});
        return id;
    }
    void Remove(Id id) {
        for (auto& e : handlers_)
            if (e.id == id) e.id = 0;
        compact();
    }
    void RemoveOwner(const void* owner) {
        for (auto& e : handlers_)
            if (e.owner == owner) e.id = 0;
        compact();
    }
    void Clear() {
        for (auto& e : handlers_)
            e.id = 0;
        compact();
    }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

    // Listeners added while raising wait for the next raise; removed ones are skipped.
    void Invoke(Args... args) {
        ++depth_;
        size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) {
            if (handlers_[i].id == 0) continue;
            Handler h = handlers_[i].handler;
            h(args...);
        }
        --depth_;
        compact();
    }

  private:
    struct Entry {
        Id id;
        const void* owner;
        Handler handler;
    };
    void compact() {
        if (depth_ > 0) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
