#pragma once
// Stateless helpers: time and distance texts, random picks, waits, small conversions.
// The canvas helpers (pointer-over-UI, world-to-canvas, scrolling into view) live in
// ui_helpers.h.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "engine/routine.h"
#include "game/core/ui_helpers.h"

namespace flipline {

class Helpers : public CanvasHelpers {
  public:
    // "mm:ss.hh" from whole hundredths; minutes are not wrapped into hours.
    static std::string FormatSeconds(float elapsed);
    // "mm:ss".
    static std::string FormatSecondsUI(float elapsed);
    // "00.00km" of the number as given.
    static std::string FormatDistance(float distance);

    // The elements ordered by a fresh random 128-bit identifier each.
    template <class T>
    static std::vector<T> Shuffle(std::vector<T> source) {
        std::vector<std::pair<engine::Guid, size_t>> keys;
        keys.reserve(source.size());
        for (size_t i = 0; i < source.size(); ++i)
            keys.emplace_back(engine::Guid::NewGuid(), i);
        std::sort(keys.begin(), keys.end());
        std::vector<T> out;
        out.reserve(source.size());
        for (auto& k : keys)
            out.push_back(std::move(source[k.second]));
        return out;
    }
    // `source` must not be empty.
    template <class T>
    static T PickRandom(const std::vector<T>& source) {
        if (source.empty()) throw std::out_of_range("PickRandom of an empty list");
        return Shuffle(source).front();
    }
    template <class T>
    static std::vector<T> PickRandom(const std::vector<T>& source, size_t count) {
        auto s = Shuffle(source);
        if (s.size() > count) s.resize(count);
        return s;
    }

    // Runs the action once (if given), waits one frame and ends.
    static engine::Routine ActionWrapper(std::function<void()> action);
    // One wait object per distinct duration, made on first request and kept.
    static const engine::WaitForSeconds& GetWait(float time);
    static int ToInt(char c) { return c - '0'; }
};

}  // namespace flipline
