/*
 * Cuts one script line into words and reads plain numbers from them. SplitLine walks the text
 * once, resolving quotes and escapes, and stops at a comment; the first bad quote fills the error
 * text and ends the line without a result. ParseNumber takes such a word and refuses quoted ones,
 * so a script can pass digits as text.
 */
#include <charconv>
#include <cmath>

#include "game/driver/detail/script_words.h"

namespace flipline::driver::detail {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string Trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b]))
        ++b;
    while (e > b && IsSpace(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

std::optional<Line> SplitLine(std::string_view text, std::string& error) {
    Line line;
    size_t i = 0, codeEnd = text.size();
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i >= text.size()) break;
        // Only a # where a word would begin starts a comment: a#b is one word, while a #b is the
        // word a and a comment.
        if (text[i] == '#') {
            codeEnd = i;
            break;
        }
        Word w;
        while (i < text.size() && !IsSpace(text[i])) {
            // A quote may open in the middle of a word, so ab"c d"e gives the single word abc de.
            // An empty pair of quotes still gives a word, with empty text.
            if (text[i] != '"') {
                w.text += text[i++];
                continue;
            }
            w.quoted = true;
            size_t open = i++;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= text.size() || (text[i] != '"' && text[i] != '\\')) {
                        error = "only \\\" and \\\\ may follow a backslash in quotes";
                        return std::nullopt;
                    }
                    c = text[i++];
                }
                w.text += c;
            }
            if (!closed) {
                error = "the quote opened at column " + std::to_string(open + 1) + " is not closed";
                return std::nullopt;
            }
        }
        line.words.push_back(std::move(w));
    }
    line.code = Trimmed(text.substr(0, codeEnd));
    return line;
}

std::optional<double> ParseNumber(const Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    const char* b = word.text.data();
    const char* e = b + word.text.size();
    double v = 0;
    // The fixed format knows no exponent: 1e5 stops at the e and fails the end check, as 12px
    // does. The isfinite check is needed because from_chars also accepts inf and nan.
    auto [end, ec] = std::from_chars(b, e, v, std::chars_format::fixed);
    if (ec != std::errc() || end != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace flipline::driver::detail
