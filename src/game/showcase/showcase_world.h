#pragma once
// The world half of the showcase: sky, parallax layers, ground, ramps, crates, a bike and
// sparks, and the camera that slowly pans along.
namespace engine {
class Camera;
}

namespace flipline::showcase {

engine::Camera* BuildWorld();

}  // namespace flipline::showcase
