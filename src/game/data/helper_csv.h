#pragma once
// A small CSV splitter: lines, fields of a line, and a grid of fields.
#include <string>
#include <vector>

namespace flipline::HelperCSV {

// The text cut at every line feed; empty pieces are kept.
std::vector<std::string> SplitCsvToLines(const std::string& csvText);

// The fields of one line, as the pattern
//   (((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?)
// matched repeatedly from the left finds them: an empty field before a comma, carriage return
// or line feed; a quoted field (its text between the quotes, doubled quotes kept doubled); or a
// bare run. An empty match moves the search on by one character, so "a\r" gives "a" and "".
std::vector<std::string> SplitCsvLine(const std::string& line);

// grid[column][row]: columns = 1 + the most fields on any line (counted without the line's
// carriage returns), rows = 1 + the number of lines; doubled quotes become single.
std::vector<std::vector<std::string>> SplitCsvGrid(const std::string& csvText);

}  // namespace flipline::HelperCSV
