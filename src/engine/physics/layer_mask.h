#pragma once
// Named layers (0..31) and masks of them. Names are per run; the first few are built in.
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    // Built-in layers, always present.
    static constexpr int kDefault = 0;
    static constexpr int kGround = 1;
    static constexpr int kPlayer = 2;
    static constexpr int kBike = 3;
    static constexpr int kTrigger = 4;
    static constexpr int kIgnoreRaycast = 5;
    static constexpr int kEverything = -1;

    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // Names an unused layer (or a built-in one again); returns false when out of range.
    static bool SetLayerName(int layer, const std::string& name);
    // Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && (mask & (1 << layer)) != 0;
    }
};

}  // namespace engine
