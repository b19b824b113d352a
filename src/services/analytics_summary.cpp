/*
 * Turns a list of events into counts and a per-level funnel, then prints them as plain text.
 * Summarise makes one pass: each event counts towards its name and session, and those FunnelStep
 * recognises also go to the level LevelOf finds, or to levelEventsWithoutId. RenderSummary works
 * from the EventSummary alone. Both maps are ordered, so the report does not depend on the order
 * of the events.
 */
#include "services/analytics_summary.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>

namespace services {

namespace {

enum class Step { Start, Win, Fail, Revive };

std::optional<Step> FunnelStep(const std::string& event) {
    if (event == "level_start") return Step::Start;
    if (event == "level_success") return Step::Win;
    if (event == "level_fail") return Step::Fail;
    if (event == "level_revive" || event == "level_free_revive") return Step::Revive;
    return std::nullopt;
}

// Whole and text ids stay distinct keys: the number 4 and the text "4" get separate rows. nullopt
// means there is no level_id, or it is a real that is not whole or is too large.
std::optional<LevelId> LevelOf(const RecordedEvent& event) {
    const EventParameter* p = event.Find("level_id");
    if (!p) return std::nullopt;
    if (const auto* whole = std::get_if<int64_t>(&p->value)) return LevelId(*whole);
    if (const auto* text = std::get_if<std::string>(&p->value)) return LevelId(*text);
    // With the other two alternatives ruled out, a double is left. 4.0 gives level 4, 4.5 gives
    // none. The limit lies below 2^53 (about 9.007e15), so the cast to int64_t is exact and cannot
    // overflow.
    double real = std::get<double>(p->value);
    // A level id logged as a real is still that level when it is whole.
    if (std::isfinite(real) && real == std::floor(real) && std::fabs(real) < 9.0e15)
        return LevelId(static_cast<int64_t>(real));
    return std::nullopt;
}

void Count(LevelFunnel& funnel, Step step) {
    switch (step) {
        case Step::Start:
            ++funnel.starts;
            break;
        case Step::Win:
            ++funnel.wins;
            break;
        case Step::Fail:
            ++funnel.fails;
            break;
        case Step::Revive:
            ++funnel.revives;
            break;
    }
}

// Rows of cells; the first column is left-aligned, the others right-aligned.
std::string Table(const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        // Rows may differ in length; widths grows to the longest.
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    }
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            // With rows event/count and level_start/12 the widths are 11 and 5: "event" gets 6
            // spaces after it, "12" gets 3 before it.
            std::string pad(widths[c] - row[c].size(), ' ');
            if (c > 0) line += "  ";
            line += c == 0 ? row[c] + pad : pad + row[c];
        }
        // The first column's padding would trail when a row has just one cell.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    }
    return out;
}

std::string Plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

EventSummary Summarise(const std::vector<RecordedEvent>& events) {
    EventSummary s;
    std::set<std::string> sessions;
    for (const RecordedEvent& e : events) {
        ++s.events;
        sessions.insert(e.session);
        ++s.countsByName[e.name];
        auto step = FunnelStep(e.name);
        if (!step) continue;
        // The map's operator[] creates a zeroed funnel the first time a level appears.
        if (auto level = LevelOf(e))
            Count(s.levels[*level], *step);
        else
            ++s.levelEventsWithoutId;
    }
    s.sessions = sessions.size();
    return s;
}

EventSummary Summarise(const EventLog& log) {
    EventSummary s = Summarise(log.events);
    s.damagedLines = log.damagedLines;
    return s;
}

std::string LevelIdText(const LevelId& id) {
    if (const auto* whole = std::get_if<int64_t>(&id)) return std::to_string(*whole);
    return std::get<std::string>(id);
}

std::string RenderSummary(const EventSummary& s) {
    std::ostringstream out;
    out << "Events: " << Plural(s.events, "event", "events") << " in "
        << Plural(s.sessions, "session", "sessions");
    if (s.damagedLines > 0)
        out << " (" << Plural(s.damagedLines, "damaged line", "damaged lines") << " skipped)";
    out << "\n";
    // Without events both tables are left out, but the damaged-line note above still shows.
    if (s.events == 0) return out.str();

    std::vector<std::vector<std::string>> counts{{"event", "count"}};
    for (const auto& [name, n] : s.countsByName)
        counts.push_back({name, std::to_string(n)});
    out << "\n" << Table(counts);

    if (!s.levels.empty()) {
        std::vector<std::vector<std::string>> funnel{
            {"level", "starts", "wins", "fails", "revives"}};
        for (const auto& [id, f] : s.levels)
            funnel.push_back({LevelIdText(id), std::to_string(f.starts), std::to_string(f.wins),
                              std::to_string(f.fails), std::to_string(f.revives)});
        out << "\n" << Table(funnel);
    }
    if (s.levelEventsWithoutId > 0)
        out << "\n"
            << Plural(s.levelEventsWithoutId, "level event", "level events")
            << " without a level_id\n";
    return out.str();
}

}  // namespace services
