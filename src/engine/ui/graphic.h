#pragma once
// Something drawn on a canvas: a mesh in the element's own space with a colour and a texture.
// The base class draws a plain rectangle of its colour; Image, RawImage and Text build their
// own meshes. Meshes are rebuilt only when something they depend on changed.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas;
class Texture;

struct UIVertex {
    Vector2 position;  // element space: origin at the pivot, y up
    Color color = Color::white();
    Vector2 uv;  // texture space: origin top-left
};

struct UiMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int AddVertex(Vector2 p, Color c, Vector2 uv) {
        vertices.push_back({p, c, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // An axis-aligned quad; uvBottomLeft/uvTopRight are where the corners sample.
    void AddQuad(Vector2 bottomLeft, Vector2 topRight, Color c, Vector2 uvBottomLeft,
                 Vector2 uvTopRight);
};

// Changes the mesh of the graphic on the same object (shadows, outlines).
class IMeshModifier {
  public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

// Tint and alpha on top of a graphic's own colour; transitions and cross-fades change these.
class CanvasRenderer {
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

  private:
    Color color_ = Color::white();
};

class Graphic : public UIBehaviour {
  public:
    ~Graphic() override;

    Color color() const { return color_; }
    void setColor(Color c);
    // Takes part in pointer raycasts (a fully transparent graphic still does).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    CanvasRenderer& canvasRenderer() { return renderer_; }
    const CanvasRenderer& canvasRenderer() const { return renderer_; }
    // The root canvas above this graphic (null when there is none).
    Canvas* canvas() const;

    // Fades the canvas renderer's colour (or only its alpha) to the target.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The texture the mesh samples (the UI atlas, whose white block paints plain colour).
    virtual Texture* mainTexture() const;
    // Is the screen point inside the element's rectangle?
    virtual bool Raycast(Vector2 screenPoint) const;
    // Text lines its glyphs up with screen pixels when drawn unrotated.
    virtual bool pixelSnapped() const { return false; }

    // Asks for a new mesh before the next draw.
    void SetVerticesDirty() { dirty_ = true; }
    // The mesh as it will be drawn (rebuilt when something changed), modifiers applied.
    const UiMesh& mesh();

    // Advances a running cross-fade; false once it has finished. Called by the UI system.
    bool StepFade(float dt, float unscaledDt);

    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

  protected:
    // Fills the mesh; the default is a rectangle of the graphic's colour.
    virtual void OnPopulateMesh(UiMesh& mesh);
    // Extra reasons to rebuild (font atlas pages moved, canvas scale changed).
    virtual bool MeshOutdated() const { return false; }
    void OnEnable() override;
    void OnDisable() override;
    // Screen pixels per canvas unit of the root canvas (1 without a canvas).
    float canvasPixelScale() const;

  private:
    struct Fade {
        Color from, to;
        float duration = 0.0f, elapsed = 0.0f;
        bool unscaled = true, useAlpha = true, useRGB = true, active = false;
    };
    void StartFade(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    CanvasRenderer renderer_;
    UiMesh mesh_;
    bool dirty_ = true;
    Rect builtRect_;
    int builtAtlasGeneration_ = -1;
    Fade fade_;
};

}  // namespace engine
