#pragma once
// Surface settings of a renderer. Renderers share a material until one asks for its own copy.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
  public:
    Material() = default;
    explicit Material(Color c, std::string name = {}) : color(c), name(std::move(name)) {}

    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    std::string name;
    // Lit by the scene's directional light (false: flat colour, e.g. sky and glow).
    bool lit = true;
    // Extra light added on top of the lit colour (glow, highlights).
    Color emission = Color::clear();

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
