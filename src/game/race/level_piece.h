#pragma once
// What a level resets for a respawn: its moving and breakable pieces, each in a group that
// fixes the order (animated pieces, tweened pieces, crates, falling rails, zipline).
namespace flipline {

class IResettablePiece {
  public:
    enum Group { kAnimations = 0, kTweens = 1, kCrates = 2, kRails = 3, kZipline = 4 };
    virtual ~IResettablePiece() = default;
    virtual int resetGroup() const = 0;
    virtual void ResetPiece() = 0;
    // Crates are also re-armed when the start animation starts.
    virtual bool resetOnStart() const { return false; }
};

}  // namespace flipline
