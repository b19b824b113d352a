#include "game/data/helper_csv.h"

#include <algorithm>

namespace flipline::HelperCSV {

namespace {

bool IsBreak(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// End of a quoted field starting at `open` (a quote): the position of its closing quote, or
// npos. Units inside are one non-quote character or a doubled quote; the pattern is greedy,
// so the closing quote is the last quote that ends a run of at least one unit.
size_t QuotedEnd(const std::string& s, size_t open) {
    size_t i = open + 1;
    size_t close = std::string::npos;
    bool any = false;
    while (i < s.size()) {
        if (any && s[i] == '"') close = i;  // this quote could close the field here
        if (s[i] != '"') {
            ++i;
        } else if (i + 1 < s.size() && s[i + 1] == '"') {
            i += 2;
        } else {
            break;
        }
        any = true;
    }
    if (any && i < s.size() && s[i] == '"') close = i;
    return close;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

std::string TrimCarriageReturns(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == '\r')
        ++b;
    while (e > b && s[e - 1] == '\r')
        --e;
    return s.substr(b, e - b);
}

}  // namespace

std::vector<std::string> SplitCsvToLines(const std::string& csvText) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= csvText.size(); ++i)
        if (i == csvText.size() || csvText[i] == '\n') {
            lines.push_back(csvText.substr(start, i - start));
            start = i + 1;
        }
    return lines;
}

std::vector<std::string> SplitCsvLine(const std::string& s) {
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos < s.size()) {
        char c = s[pos];
        if (IsBreak(c)) {
            fields.emplace_back();
            pos += 1;  // a comma is eaten by ",?"; a CR or LF is passed as an empty match
            continue;
        }
        size_t end = std::string::npos;
        if (c == '"') end = QuotedEnd(s, pos);
        if (end != std::string::npos) {
            fields.push_back(s.substr(pos + 1, end - pos - 1));
            pos = end + 1;
        } else {
            size_t run = pos;
            while (run < s.size() && !IsBreak(s[run]))
                ++run;
            fields.push_back(s.substr(pos, run - pos));
            pos = run;
        }
        if (pos < s.size() && s[pos] == ',') ++pos;
    }
    return fields;
}

std::vector<std::vector<std::string>> SplitCsvGrid(const std::string& csvText) {
    std::vector<std::string> lines = SplitCsvToLines(csvText);
    size_t width = 0;
    for (const std::string& line : lines)
        width = std::max(width, SplitCsvLine(TrimCarriageReturns(line)).size());
    std::vector<std::vector<std::string>> grid(width + 1,
                                               std::vector<std::string>(lines.size() + 1));
    for (size_t y = 0; y < lines.size(); ++y) {
        std::vector<std::string> row = SplitCsvLine(lines[y]);
        for (size_t x = 0; x < row.size() && x < grid.size(); ++x)
            grid[x][y] = Replace(row[x], "\"\"", "\"");
    }
    return grid;
}

}  // namespace flipline::HelperCSV
