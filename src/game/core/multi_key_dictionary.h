#pragma once
// A dictionary of dictionaries: K1 -> (K2 -> V).
#include <map>

namespace flipline {

template <class K1, class K2, class V>
class MultiKeyDictionary {
  public:
    using Inner = std::map<K2, V>;

    // Reading an absent first key creates, stores and returns an empty inner dictionary.
    Inner& operator[](const K1& key1) { return entries_[key1]; }

    // Never creates an entry.
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = entries_.find(key1);
        return it != entries_.end() && it->second.count(key2) > 0;
    }
    bool ContainsKey(const K1& key1) const { return entries_.count(key1) > 0; }
    const V* TryGet(const K1& key1, const K2& key2) const {
        auto it = entries_.find(key1);
        if (it == entries_.end()) return nullptr;
        auto in = it->second.find(key2);
        return in == it->second.end() ? nullptr : &in->second;
    }
    size_t size() const { return entries_.size(); }
    bool Remove(const K1& key1) { return entries_.erase(key1) > 0; }

  private:
    std::map<K1, Inner> entries_;
};

}  // namespace flipline
