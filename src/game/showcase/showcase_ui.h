#pragma once
// The UI half of the showcase: a canvas with every kind of widget.
namespace flipline::showcase {

void BuildUi();

}  // namespace flipline::showcase
