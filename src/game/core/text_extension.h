#pragma once
// Animated number counter on a UI text: counts from one value to another, then gives the text a
// small bump. A later counter on the same text first finishes the running one.
#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace flipline::TextExtension {

// Whole numbers ("#0").
void DONumber(engine::Text* target, float duration, float startValue, float endValue,
              std::function<void()> actionOnDone = nullptr);
// A hidden text gets the end value at once (and the done action does not run).
void DONumber(engine::Text* target, float startValue, float endValue, float duration,
              const std::string& format, std::function<void()> actionOnDone = nullptr);

// Writes a number the way a numeric format string does: custom patterns of '0' and '#'
// placeholders with an optional ',' (grouping) and '.' (decimals) and literal text around them,
// or the standard forms "N<d>" (grouped) and "F<d>" (fixed).
std::string FormatNumber(double value, const std::string& format);

}  // namespace flipline::TextExtension
