#pragma once
// Internal: one script line split into words, and number reading.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flipline::driver::detail {

struct Word {
    std::string text;
    bool quoted = false;  // some of it was in double quotes: never an operator or a number
};

struct Line {
    std::vector<Word> words;
    std::string code;  // the line without its comment, trimmed
};

// Words are separated by spaces or tabs; "..." groups text with spaces (\" and \\ inside);
// a word starting with # begins a comment. Nothing, and `error`, on a broken quote.
std::optional<Line> SplitLine(std::string_view text, std::string& error);

// A whole decimal number, or one with a fraction ("2", "-1.5", "0.25"); nothing otherwise.
std::optional<double> ParseNumber(const Word& word);

}  // namespace flipline::driver::detail
