#pragma once
// Internal: a still copy of a UI element for the home tutorial's highlight: the same pictures
// and words at the same place and size, with no buttons in it, so pressing it does nothing.
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace flipline::garage_detail {

// Copies what `source` and its shown children draw (images, texts and their shadows and
// outlines) under `parent`, standing where `source` stands on the screen.
engine::RectTransform* CopyLook(const engine::RectTransform& source, engine::Transform* parent);

}  // namespace flipline::garage_detail
