/*
 * Turns an event log into a summary whose level funnel follows the game's own event names. The
 * service's summary supplies the totals, while the per-level part is rebuilt here in one pass: the
 * event's name gives the step and its "level_id" the level. The command passes this summariser to
 * the service's runner.
 */
#include "game/analytics/analytics_report.h"

#include <cmath>
#include <optional>
#include <ostream>

#include "services/analytics_command.h"

namespace flipline {

namespace {

enum class Step { Start, Win, Fail, Revive };

std::optional<Step> FunnelStep(const std::string& event) {
    if (event == "Level_all_start") return Step::Start;
    if (event == "Level_all_win") return Step::Win;
    if (event == "Level_all_fail") return Step::Fail;
    if (event == "Level_all_revive" || event == "Level_all_revive_free") return Step::Revive;
    return std::nullopt;
}

// At most 18 characters, so std::stoll cannot overflow: 64 bits hold any 18-digit number. "-",
// "+5" and "1.5" yield nothing, while "007" yields 7.
std::optional<int64_t> WholeNumberText(const std::string& text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    return std::stoll(text);
}

// The text "10", the integer 10 and the real 10.0 all give the same numeric id, so they count
// towards one level. Other non-empty text stays a text id; a missing or empty id yields nothing.
std::optional<services::LevelId> LevelOf(const services::RecordedEvent& event) {
    const services::EventParameter* p = event.Find("level_id");
    if (!p) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&p->value)) {
        if (text->empty()) return std::nullopt;
        if (auto whole = WholeNumberText(*text)) return services::LevelId(*whole);
        return services::LevelId(*text);
    }
    if (const auto* whole = std::get_if<int64_t>(&p->value)) return services::LevelId(*whole);
    double real = std::get<double>(p->value);
    // Doubles hold whole numbers exactly up to 2^53, about 9.007e15, so below this limit the cast
    // loses nothing. NaN, infinities and fractions such as 2.5 are refused.
    if (std::isfinite(real) && real == std::floor(real) && std::fabs(real) < 9.0e15)
        return services::LevelId(static_cast<int64_t>(real));
    return std::nullopt;
}

void Count(services::LevelFunnel& funnel, Step step) {
    switch (step) {
        case Step::Start:
            ++funnel.starts;
            return;
        case Step::Win:
            ++funnel.wins;
            return;
        case Step::Fail:
            ++funnel.fails;
            return;
        case Step::Revive:
            ++funnel.revives;
            return;
    }
}

}  // namespace

services::EventSummary SummariseGameEvents(const services::EventLog& log) {
    // Totals and counts per event as the service reports them; the funnel is the game's own.
    services::EventSummary summary = services::Summarise(log);
    // Both are reset so that the counts below start from zero, whatever the service put there.
    summary.levels.clear();
    summary.levelEventsWithoutId = 0;
    for (const services::RecordedEvent& event : log.events) {
        std::optional<Step> step = FunnelStep(event.name);
        if (!step) continue;
        // A funnel event whose level cannot be told still counts, but apart from the levels.
        if (std::optional<services::LevelId> level = LevelOf(event))
            Count(summary.levels[*level], *step);
        else
            ++summary.levelEventsWithoutId;
    }
    return summary;
}

int RunAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    return services::RunAnalyticsCommand(args, out, err, SummariseGameEvents);
}

}  // namespace flipline
