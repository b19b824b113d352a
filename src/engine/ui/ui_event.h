#pragma once
// A widget's event (a click, a new value): listeners are added, removed by the id AddListener
// returned, replaced in place, or all removed. Listeners added while the event is raised wait
// for the next raise; listeners removed meanwhile are skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) {
        auto e = std::make_shared<Entry>();
        e->id = ++lastId_;
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
        return lastId_;
    }
    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->id == id) {
                entries_[i]->removed = true;
                entries_.erase(entries_.begin() + long(i));
                return true;
            }
        return false;
    }
    // Swaps the function of a listener, keeping its id and its place in the order.
    bool ReplaceListener(ListenerId id, Listener fn) {
        for (auto& e : entries_)
            if (e->id == id) {
                e->fn = std::move(fn);
                return true;
            }
        return false;
    }
    // The only listener from now on.
    ListenerId SetListener(Listener fn) {
        RemoveAllListeners();
        return AddListener(std::move(fn));
    }
    void RemoveAllListeners() {
        for (auto& e : entries_)
            e->removed = true;
        entries_.clear();
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        auto now = entries_;
        for (auto& e : now)
            if (!e->removed && e->fn) {
                Listener fn = e->fn;  // the listener may replace itself
                fn(args...);
            }
    }

  private:
    struct Entry {
        ListenerId id = 0;
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
