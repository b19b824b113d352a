#pragma once
// Internal: one camera's view of the frame, as the renderers need it.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
}

namespace engine::detail {

struct DirectionalLightData {
    Vector3 towardLight;  // unit vector from the surface to the light
    Color color;          // colour times intensity
};

struct Lighting {
    Color ambient;
    std::vector<DirectionalLightData> lights;

    // Light falling on a surface with this world normal: ambient + diffuse.
    Color At(Vector3 normal) const {
        Color sum = ambient;
        for (const auto& l : lights) {
            float d = Vector3::Dot(normal, l.towardLight);
            if (d > 0.0f) sum = sum + l.color * d;
        }
        sum.a = 1.0f;
        return sum;
    }
};

struct View {
    Matrix4x4 worldToView;
    Vector3 position;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    int width = 1;
    int height = 1;
    float focalX = 1.0f;  // pixels per unit of x at depth 1
    float focalY = 1.0f;
    float tanHalfX = 1.0f;  // half the visible width at depth 1
    float tanHalfY = 1.0f;
    Lighting lighting;
};

View MakeView(const Camera& camera, int width, int height);

}  // namespace engine::detail
