/*
 * Supplies UTC time and the local offset as ticks of 100 nanoseconds counted from 0001-01-01, and
 * converts ticks to and from calendar fields and text. The time and the offset can each be
 * overridden per Runtime; otherwise they come from the system. Calendar work goes through a day
 * count, with the time of day handled as the remainder.
 */
#include "engine/wall_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/runtime.h"
#include "engine/time.h"

namespace engine {

namespace {

// The two overrides are independent. The time override is a base plus the unscaled time at which
// it was set, so the clock keeps running from there.
struct ClockOverride {
    std::optional<Ticks> utcBase;
    double setAtUnscaled = 0.0;
    std::optional<Ticks> localOffset;
};

// Null without a current Runtime, in which case the readers fall back to the system clock. The
// setters use Runtime::Current() instead.
ClockOverride* Override() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? &rt->Service<ClockOverride>() : nullptr;
}

Ticks SystemUtc() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

// Days since 0001-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the previous one and a leap
    // day falls at its very end.
    y -= m <= 2;
    // An era is 400 years, after which the calendar repeats. The adjustment makes the division
    // round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in an era, and 719468 the days from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 itself, era 4 gives 584388 and doe is 135080, which add up to 719468 and so yield
    // 0.
    const int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFrom1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

// Inverse of DaysFromCivil. Day 0 becomes z = 306, which is era 0, year 0 and March-based month
// 10, and that turns into 0001-01-01.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term keeps the final day of the
    // era, 146096, in year 399 rather than 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

}  // namespace

Ticks WallTime::UtcNow() {
    ClockOverride* o = Override();
    if (o && o->utcBase) {
        // Unscaled time keeps the overridden clock independent of the game's time scale.
        double elapsed = Time::unscaledTimeAsDouble() - o->setAtUnscaled;
        return *o->utcBase + static_cast<Ticks>(elapsed * double(kTicksPerSecond));
    }
    return SystemUtc();
}

Ticks WallTime::LocalOffset() {
    ClockOverride* o = Override();
    if (o && o->localOffset) return *o->localOffset;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving as of now, so the result
    // need not fit other dates.
    return static_cast<Ticks>(local.tm_gmtoff) * kTicksPerSecond;
}

void WallTime::SetUtcNow(Ticks utc) {
    ClockOverride& o = Runtime::Current().Service<ClockOverride>();
    o.utcBase = utc;
    o.setAtUnscaled = Time::unscaledTimeAsDouble();
}

void WallTime::SetLocalOffset(Ticks offset) {
    Runtime::Current().Service<ClockOverride>().localOffset = offset;
}

// Clears the local offset along with the time.
void WallTime::ClearOverride() {
    Runtime::Current().Service<ClockOverride>() = ClockOverride{};
}

// Does no range checks: surplus days or hours simply carry over, which Parse relies on to detect
// impossible dates.
Ticks WallTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                          int millisecond) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * kTicksPerDay +
           (static_cast<Ticks>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond +
           static_cast<Ticks>(millisecond) * 10'000;
}

void WallTime::ToCivil(Ticks t, int& year, int& month, int& day, int& hour, int& minute,
                       int& second, int& millisecond) {
    // Expects t to be zero or more, since division and remainder round toward zero.
    int64_t days = t / kTicksPerDay;
    Ticks rest = t % kTicksPerDay;
    CivilFromDays(days, year, month, day);
    hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
    rest %= 3600 * kTicksPerSecond;
    minute = static_cast<int>(rest / (60 * kTicksPerSecond));
    rest %= 60 * kTicksPerSecond;
    second = static_cast<int>(rest / kTicksPerSecond);
    millisecond = static_cast<int>((rest % kTicksPerSecond) / 10'000);
}

std::string WallTime::Format(Ticks t, bool milliseconds) {
    int y, mo, d, h, mi, s, ms;
    ToCivil(t, y, mo, d, h, mi, s, ms);
    char buf[48];
    if (milliseconds)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, s,
                      ms);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

std::optional<Ticks> WallTime::Parse(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = ' ';
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    // Three fields are a date alone, six a date with hours and minutes, and seven add seconds;
    // four or five mean a broken time. Milliseconds are not read.
    if (n != 3 && n < 6) return std::nullopt;
    if (n > 3 && sep != ' ' && sep != 'T') return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1)
        return std::nullopt;
    Ticks t = FromCivil(y, mo, d, h, mi, s);
    int cy, cm, cd, ch, cmi, cs, cms;
    // A day past the month's end rolls over, so 30 February 2026 comes back as 2 March and no
    // longer matches the input.
    ToCivil(t, cy, cm, cd, ch, cmi, cs, cms);
    if (cy != y || cm != mo || cd != d) return std::nullopt;  // 2026-02-30 and the like
    return t;
}

}  // namespace engine
