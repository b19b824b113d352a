#pragma once
// The UTC and local clocks of the device. Tests and the game driver may set the UTC time; it
// then runs on from there with the engine's unscaled time.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// 100-ns ticks since 0001-01-01 00:00 (the calendar the save file uses).
using Ticks = int64_t;

inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerDay = kTicksPerSecond * 86'400;
// Ticks at 1970-01-01 00:00 UTC.
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

class WallTime {
  public:
    static Ticks UtcNow();
    // Local time = UTC + this offset (from the machine's time zone unless set).
    static Ticks LocalOffset();
    static Ticks LocalNow() { return UtcNow() + LocalOffset(); }

    // From now on UtcNow() starts at `utc` and advances with unscaled engine time.
    static void SetUtcNow(Ticks utc);
    static void SetLocalOffset(Ticks offset);
    static void ClearOverride();

    // Calendar helpers on ticks.
    static Ticks FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0, int millisecond = 0);
    static void ToCivil(Ticks t, int& year, int& month, int& day, int& hour, int& minute,
                        int& second, int& millisecond);
    static Ticks DateOf(Ticks t) { return t - t % kTicksPerDay; }
    // "2026-12-23 08:30:00" (and ".123" when milliseconds are asked for).
    static std::string Format(Ticks t, bool milliseconds = false);
    // Parses "YYYY-MM-DD[ HH:MM[:SS]]" or "YYYY-MM-DDTHH:MM:SS[Z]"; nothing when malformed.
    static std::optional<Ticks> Parse(const std::string& text);
};

}  // namespace engine
