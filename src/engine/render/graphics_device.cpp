/*
 * Draws 2D triangles through SDL's renderer, either into a window or into an off-screen surface,
 * and reads the result back as pixels or a PNG. Open picks the target, the renderer and the way
 * edges are smoothed; quads and lines are reduced to DrawGeometry, and Present ends a frame. State
 * lives in one Impl that Close replaces with a fresh one, so a device can be opened again. Each
 * renderer made gets a new generation number, which textures receive along with the renderer when
 * asked for their SDL handle. SmoothWorld belongs after the drawing it should filter and before
 * Present.
 */
#include "engine/render/graphics_device.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log.h"
#include "engine/render/detail/edge_filter.h"
#include "engine/render/texture.h"

namespace engine {

struct GraphicsDevice::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    bool headless = false;
    bool software = false;
    bool fullscreen = false;
    // True only when Open started SDL's video subsystem itself, so that Close does not shut down
    // video that was already running.
    bool ownsVideo = false;
    std::string name;
    int width = 0, height = 0;
    long frames = 0;
    // 0 while closed. The counter is raised before it is read, so real generations start at 1.
    int generation = 0;
    // Borrowed, not owned; null means drawing goes to the window or the headless surface.
    // ReadPixels takes its size from here and SmoothWorld does nothing while it is set.
    Texture* target = nullptr;
    // Kept between DrawGeometry calls so its capacity is reused instead of allocating for each
    // draw.
    std::vector<SDL_Vertex> scratch;
    Options options;
    int antiAliasing = 0;
    EdgeSmoothing smoothing = EdgeSmoothing::None;
    std::unique_ptr<detail::EdgeFilter> filter;
};

namespace {

// Device generations never repeat in the process, so stale texture handles are noticed.
std::atomic<int> g_generation{0};
// The renderer of this thread's run whose textures may still be destroyed.
thread_local int t_liveGeneration = -1;

SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// One sample per pixel smooths nothing, so 0 and 1 both mean off.
bool Smooths(int samples) {
    return samples >= 2;
}

// A prefix test: rfind limited to position 0 matches "opengl" as well as "opengles2". Only for
// these renderers does Open ask GL how many samples it got.
bool IsGl(const std::string& rendererName) {
    return rendererName.rfind("opengl", 0) == 0;
}

// The GL attributes SDL reads when it makes a window's GL surface; put back to none afterwards
// so nothing else inherits them.
void AskForSamples(int samples) {
    // SDL's 2D renderer never tests depth; a depth buffer would only take memory (four times
    // as much when multisampled).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples >= 2 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples >= 2 ? samples : 0);
}

// Alpha, and any value not listed, ends up as ordinary alpha blending.
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

}  // namespace

// Destroying an SDL renderer also frees its textures, so a handle may be destroyed only while its
// generation is still the live one on this thread. The check against 0 keeps -1 from matching the
// "none live" mark.
bool GraphicsDevice::IsLiveGeneration(int generation) {
    return generation >= 0 && generation == t_liveGeneration;
}

// Needs at least width * height * 4 bytes, tightly packed: a 2x3 picture has rows of 8 bytes and
// needs 24. Extra bytes are ignored; too few, or an empty size, returns false before the path is
// touched.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

GraphicsDevice::GraphicsDevice() : impl_(std::make_unique<Impl>()) {}

GraphicsDevice::~GraphicsDevice() {
    Close();
}

// Closes whatever was open first, so the options passed in must not be the ones stored in Impl,
// which Close resets. Headless keeps the size asked for, while a window's size is read back from
// its renderer.
bool GraphicsDevice::Open(const Options& o) {
    Close();
    Impl& d = *impl_;
    d.options = o;
    d.antiAliasing = o.antiAliasing;
    d.headless = o.headless;
    d.width = o.width;
    d.height = o.height;
    d.generation = ++g_generation;
    t_liveGeneration = d.generation;
    if (o.headless) {
        // On a little-endian machine this format lies in memory as R, G, B, A, the order
        // ReadPixels returns and WritePng expects.
        d.surface =
            SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ABGR8888);
        if (d.surface) d.renderer = SDL_CreateSoftwareRenderer(d.surface);
        if (!d.renderer) {
            Debug::LogError(std::string("[Graphics] cannot make an off-screen renderer: ") +
                            SDL_GetError());
            Close();
            return false;
        }
        d.software = true;
    } else {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                Debug::LogError(std::string("[Graphics] no video: ") + SDL_GetError());
                return false;
            }
            d.ownsVideo = true;
        }
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        // Software can be asked for by the options or by SDL's render driver hint. Either way no
        // multisampled window is requested, since GL samples would go unused.
        const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        bool softwareAsked =
            o.preferSoftware || (driver && SDL_strcasecmp(driver, "software") == 0);
        bool multisample = Smooths(o.antiAliasing) && !softwareAsked;
        AskForSamples(multisample ? o.antiAliasing : 0);
        d.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    o.width, o.height, flags);
        // A driver may refuse the sample count, so the window is tried once more without it. The
        // smoothing choice below then works from what was really obtained.
        if (!d.window && multisample) {
            Debug::LogWarning(std::string("[Graphics] no multisampled window (") + SDL_GetError() +
                              "); edges are filtered instead");
            AskForSamples(0);
            d.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        }
        if (!d.window) {
            Debug::LogError(std::string("[Graphics] cannot open a window: ") + SDL_GetError());
            Close();
            return false;
        }
        Uint32 rflags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        // A software renderer draws into the window's own surface; left to itself SDL would
        // hand that surface to GL to present, which costs more than the drawing. Set as a
        // default, so SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
        if (softwareAsked)
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        // Index -1 leaves the driver to SDL, which is how a render driver hint takes effect.
        if (!o.preferSoftware)
            d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | rflags);
        // Reached both when software is preferred and when the accelerated renderer failed. In the
        // second case the framebuffer hint may not have been set yet, so it is set here too.
        if (!d.renderer) {
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!d.renderer) {
            Debug::LogError(std::string("[Graphics] cannot make a renderer: ") + SDL_GetError());
            Close();
            return false;
        }
        // With high-DPI allowed the output may have more pixels than the window size asked for,
        // and drawing is in output pixels.
        SDL_GetRendererOutputSize(d.renderer, &d.width, &d.height);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d.renderer, &info);
    d.name = info.name ? info.name : "unknown";
    d.software = d.software || (info.flags & SDL_RENDERER_SOFTWARE) != 0 || d.name == "software";
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    d.smoothing = EdgeSmoothing::None;
    if (Smooths(d.antiAliasing)) {
        int samples = 0;
        if (IsGl(d.name)) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        // Goes by the samples GL reports, not by the number asked for. With 4 asked and 0 granted,
        // a software renderer gets the filter and a hardware one gets no smoothing and a warning.
        // Renderers other than GL keep samples at 0 and take the same two paths.
        d.smoothing = samples >= 2 ? EdgeSmoothing::Multisample
                      : d.software ? EdgeSmoothing::Filter
                                   : EdgeSmoothing::None;
        if (d.smoothing == EdgeSmoothing::None)
            Debug::LogWarning("[Graphics] the " + d.name + " renderer cannot smooth edges");
    }
    if (!d.headless) {
        // Cleared only now because SDL may remake the window for GL while creating the renderer,
        // and it reads the attributes again then.
        AskForSamples(0);
        Debug::Log("[Graphics] " + d.name + " window " + std::to_string(d.width) + "x" +
                   std::to_string(d.height) + ", " + std::to_string(d.antiAliasing) +
                   " edge samples");
    }
    return true;
}

// Negative counts become 0 and an unchanged count does nothing. Software rendering just switches
// the filter on or off, since that works on finished pixels. A hardware window is closed and
// reopened, which starts a new generation, drops the current target and restarts the frame count.
void GraphicsDevice::SetAntiAliasing(int samples) {
    Impl& d = *impl_;
    samples = std::max(samples, 0);
    if (samples == d.antiAliasing) return;
    d.antiAliasing = samples;
    if (!d.renderer) return;
    if (d.software || d.headless) {
        d.smoothing = Smooths(samples) ? EdgeSmoothing::Filter : EdgeSmoothing::None;
        return;
    }
    // A window's samples are fixed when it is made: make it again, the same size and mode.
    Options o = d.options;
    o.antiAliasing = samples;
    o.width = d.width;
    o.height = d.height;
    bool wasFullscreen = d.fullscreen;
    Open(o);
    if (wasFullscreen) SetFullscreen(true);
}

int GraphicsDevice::antiAliasing() const {
    return impl_->antiAliasing;
}

EdgeSmoothing GraphicsDevice::edgeSmoothing() const {
    return impl_->smoothing;
}

// Filters what has been drawn so far, in place; anything drawn afterwards keeps its hard edges.
// The filter reads the screen surface, so it is skipped while a texture is the target.
void GraphicsDevice::SmoothWorld() {
    Impl& d = *impl_;
    if (d.smoothing != EdgeSmoothing::Filter || !d.renderer || d.target) return;
    SDL_Surface* surface = d.surface ? d.surface : SDL_GetWindowSurface(d.window);
    // The filter treats each pixel as one 32-bit value.
    if (!surface || surface->format->BytesPerPixel != 4) return;
    // SDL queues draw calls, so without this the filter would run on a surface that lacks the
    // latest ones.
    SDL_RenderFlush(d.renderer);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // Made on first use and kept, as it holds picture-sized buffers and may hold worker threads.
    if (!d.filter) d.filter = std::make_unique<detail::EdgeFilter>();
    const SDL_PixelFormat* f = surface->format;
    d.filter->Apply(static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
                    {f->Rshift, f->Gshift, f->Bshift});
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void GraphicsDevice::Close() {
    Impl& d = *impl_;
    // Retired before the renderer goes, so its texture handles no longer count as live. The
    // comparison leaves the mark alone if another device on this thread has since taken it.
    if (t_liveGeneration == d.generation) t_liveGeneration = -1;
    // The renderer goes before the surface or window it draws into.
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.surface) SDL_FreeSurface(d.surface);
    if (d.window) SDL_DestroyWindow(d.window);
    if (d.ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Resets all fields, including size, frame count and generation, and destroys the edge filter,
    // which joins its threads.
    d = Impl{};
}

bool GraphicsDevice::isOpen() const {
    return impl_->renderer != nullptr;
}
bool GraphicsDevice::headless() const {
    return impl_->headless;
}
bool GraphicsDevice::software() const {
    return impl_->software;
}
const std::string& GraphicsDevice::rendererName() const {
    return impl_->name;
}
int GraphicsDevice::width() const {
    return impl_->width;
}
int GraphicsDevice::height() const {
    return impl_->height;
}
long GraphicsDevice::frames() const {
    return impl_->frames;
}
int GraphicsDevice::generation() const {
    return impl_->generation;
}
void* GraphicsDevice::sdlWindow() const {
    return impl_->window;
}
bool GraphicsDevice::fullscreen() const {
    return impl_->fullscreen;
}

// Headless, this rebuilds the surface and renderer, so the old picture is lost. For a window the
// arguments are only checked for being positive; the size stored is what the renderer reports.
void GraphicsDevice::Resize(int width, int height) {
    Impl& d = *impl_;
    if (width <= 0 || height <= 0) return;
    if (d.headless) {
        if (width == d.width && height == d.height) return;
        SDL_DestroyRenderer(d.renderer);
        SDL_FreeSurface(d.surface);
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
        d.renderer = d.surface ? SDL_CreateSoftwareRenderer(d.surface) : nullptr;
        // The old renderer's textures died with it, so handles made for it must no longer match.
        d.generation = ++g_generation;
        t_liveGeneration = d.generation;
        d.width = width;
        d.height = height;
        return;
    }
    if (d.renderer) SDL_GetRendererOutputSize(d.renderer, &d.width, &d.height);
}

void GraphicsDevice::SetFullscreen(bool on) {
    Impl& d = *impl_;
    // Headless devices have no window and stop here.
    if (!d.window || d.fullscreen == on) return;
    SDL_SetWindowFullscreen(d.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    d.fullscreen = on;
    SDL_GetRendererOutputSize(d.renderer, &d.width, &d.height);
}

void GraphicsDevice::SetVSync(bool on) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // SDL_RenderSetVSync first appeared in SDL 2.0.18; built against anything older, this method
    // does nothing.
    if (impl_->renderer) SDL_RenderSetVSync(impl_->renderer, on ? 1 : 0);
#else
    (void)on;
#endif
}

void GraphicsDevice::Clear(Color c) {
    if (!impl_->renderer) return;
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(impl_->renderer, s.r, s.g, s.b, s.a);
    SDL_RenderClear(impl_->renderer);
}

// Copies the vertices into SDL's layout and draws them in one call. Indices refer to positions in
// v; with a null idx SDL takes the vertices in order. If the texture yields no handle, the
// triangles are drawn with their vertex colours alone.
void GraphicsDevice::DrawGeometry(const Vertex2D* v, int count, const int* idx, int idxCount,
                                  Texture* texture, BlendMode blend) {
    Impl& d = *impl_;
    if (!d.renderer || count <= 0) return;
    d.scratch.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        d.scratch[i].position = {v[i].position.x, v[i].position.y};
        d.scratch[i].color = ToSdl(v[i].color);
        d.scratch[i].tex_coord = {v[i].uv.x, v[i].uv.y};
    }
    SDL_Texture* tex = nullptr;
    if (texture) tex = static_cast<SDL_Texture*>(texture->deviceHandle(d.renderer, d.generation));
    // SDL keeps the blend mode on the texture, so it is set for each draw in case the last one
    // used another.
    if (tex) SDL_SetTextureBlendMode(tex, ToSdl(blend));
    // Untextured triangles follow the draw blend mode (alpha unless asked otherwise); opaque
    // ones drawn without blending are much cheaper on the software renderer.
    bool drawMode = !tex && blend != BlendMode::Alpha;
    if (drawMode) SDL_SetRenderDrawBlendMode(d.renderer, ToSdl(blend));
    SDL_RenderGeometry(d.renderer, tex, d.scratch.data(), count, idx, idxCount);
    if (drawMode) SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
}

void GraphicsDevice::DrawQuad(Rect r, Color c, Texture* texture, Rect uv) {
    Vertex2D q[4] = {
        {{r.x, r.y}, c, {uv.x, uv.y}},
        {{r.x + r.width, r.y}, c, {uv.x + uv.width, uv.y}},
        {{r.x + r.width, r.y + r.height}, c, {uv.x + uv.width, uv.y + uv.height}},
        {{r.x, r.y + r.height}, c, {uv.x, uv.y + uv.height}},
    };
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(q, 4, idx, 6, texture);
}

void GraphicsDevice::DrawLine(Vector2 a, Vector2 b, float width, Color c) {
    Vector2 dir = (b - a).normalized();
    // Half the width, at right angles to the line. From (0,0) to (10,0) with width 2, n is (0,1)
    // and the corners are (0,1), (10,1), (10,-1) and (0,-1), so the ends are flat and stop exactly
    // at a and b.
    Vector2 n{-dir.y * width * 0.5f, dir.x * width * 0.5f};
    Vertex2D q[4] = {{a + n, c, {}}, {b + n, c, {}}, {b - n, c, {}}, {a - n, c, {}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(q, 4, idx, 6, nullptr);
}

void GraphicsDevice::SetClip(const Rect* r) {
    if (!impl_->renderer) return;
    if (!r) {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
        return;
    }
    SDL_Rect s{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
               static_cast<int>(std::ceil(r->width)), static_cast<int>(std::ceil(r->height))};
    SDL_RenderSetClipRect(impl_->renderer, &s);
}

// Targets do not nest: EndTarget returns to the screen, not to an earlier target. On false,
// d.target is unchanged, so call EndTarget only after true.
bool GraphicsDevice::BeginTarget(Texture* target) {
    Impl& d = *impl_;
    if (!d.renderer || !target || !target->isRenderTarget()) return false;
    auto* tex = static_cast<SDL_Texture*>(target->deviceHandle(d.renderer, d.generation));
    if (!tex || SDL_SetRenderTarget(d.renderer, tex) != 0) return false;
    d.target = target;
    return true;
}

void GraphicsDevice::EndTarget() {
    if (!impl_->renderer) return;
    SDL_SetRenderTarget(impl_->renderer, nullptr);
    impl_->target = nullptr;
}

// Returns tightly packed RGBA rows of the current target, or of the screen if none is set. Read
// before Present, as SDL does not keep the back buffer's contents after it. Without a renderer the
// buffer stays zero-filled, and a failed read only logs a warning.
std::vector<uint8_t> GraphicsDevice::ReadPixels(int* outW, int* outH) {
    Impl& d = *impl_;
    int w = d.target ? d.target->width() : d.width;
    int h = d.target ? d.target->height() : d.height;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    if (d.renderer && SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(),
                                           w * 4) != 0) {
        Debug::LogWarning(std::string("[Graphics] read-back failed: ") + SDL_GetError());
    }
    if (outW) *outW = w;
    if (outH) *outH = h;
    return px;
}

// Copies a render target's pixels into the texture's own pixel store. ReadPixels must run between
// BeginTarget and EndTarget to get the texture's size and contents. Afterwards the screen is the
// target, even if another texture was before.
bool GraphicsDevice::ReadBack(Texture* target) {
    if (!target || !BeginTarget(target)) return false;
    int w = 0, h = 0;
    auto px = ReadPixels(&w, &h);
    EndTarget();
    target->mutablePixels() = std::move(px);
    return true;
}

// On a closed device the size is 0x0, which WritePng refuses, so this logs an error and returns
// false.
bool GraphicsDevice::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    auto px = ReadPixels(&w, &h);
    bool ok = WritePng(path, w, h, px);
    if (!ok) Debug::LogError("[Graphics] cannot write screenshot " + path);
    return ok;
}

void GraphicsDevice::Flush() {
    if (impl_->renderer) SDL_RenderFlush(impl_->renderer);
}

void GraphicsDevice::Present() {
    if (!impl_->renderer) return;
    SDL_RenderPresent(impl_->renderer);
    ++impl_->frames;
}

}  // namespace engine
