/*
 * Draws a whole race level into one wide picture with labelled marks above it. RunLevelCommand
 * reads the arguments, opens an engine and calls RenderLevelPicture, which runs the race scene
 * until it settles, gathers marks from the level's description, fits a box round ground and marks,
 * and renders that box with a distant camera. Marks are filled in by stages: name and world
 * position, then pixel column, then label row, and the pixel row last, once the band's height is
 * known. Failures while drawing travel as exceptions and become exit codes in RunLevelCommand.
 */
#include "level_command.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/presentation.h"
#include "engine/render/texture.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "engine/ui/font.h"
#include "game/race/level.h"
#include "game/race/level_controller.h"
#include "game/race/level_file.h"
#include "game/race/race_selection.h"
#include "game/race/race_session.h"
#include "game/race/terrain_piece.h"

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;
using Kind = LevelMarker::Kind;

constexpr const char* kUsage = "usage: flipline level render N|demo OUT.png [--width W]\n";
constexpr int kMinWidth = 256;
constexpr int kMaxWidth = 16384;
// Far enough that the course is seen almost flat: props a metre or two off the plane of the
// ride stay over their ground.
constexpr float kCameraDistance = 1500.0f;
// Heights in pixels of the title strip and, below it, of one label row. A band with three label
// rows is 26 + 3 * 18 + 6 = 86 pixels high.
constexpr int kTitleRows = 26;
constexpr int kLabelRow = 18;
constexpr int kMaxLabelRows = 12;
// Pieces of one kind closer than this share a label (a row of spikes, a pit of them).
constexpr float kSameLabelMetres = 3.0f;

// Component types that are scenery or the race's own furniture; anything else on an object is
// a hazard or trigger worth pointing at. A hazard's look is not one: the hazard beside it is.
const std::set<std::string>& SceneryTypes() {
    // Names are matched exactly against the "type" of a component. A new scenery type has to be
    // added here, or CollectMarkers will label the objects that carry it as hazards.
    static const std::set<std::string> types{"Level",
                                             "StartPoint",
                                             "CheckPoint",
                                             "FinishPoint",
                                             "Terrain",
                                             "Prop",
                                             "Flag",
                                             "FinishArch",
                                             "Backdrop",
                                             "Animator",
                                             "ParticleSystem",
                                             "Rigidbody2D",
                                             "BoxCollider2D",
                                             "CircleCollider2D",
                                             "PolygonCollider2D",
                                             "TriggerForwarder",
                                             "Look"};
    return types;
}

struct Rgba {
    uint8_t r, g, b, a;
};

// Hazard leaves the switch for the last return, so a colour comes back on every path.
Rgba ColorOf(Kind k) {
    switch (k) {
        case Kind::Start:
            return {67, 224, 106, 255};
        case Kind::Checkpoint:
            return {255, 210, 63, 255};
        case Kind::Finish:
            return {255, 255, 255, 255};
        case Kind::Hazard:
            break;
    }
    return {255, 92, 70, 255};
}

// Plain drawing on the picture's pixels.
class Pixels {
  public:
    // Keeps a reference to the buffer, which must outlive this object and hold w * h * 4 bytes.
    Pixels(int w, int h, std::vector<uint8_t>& rgba) : w_(w), h_(h), px_(rgba) {}

    // Moves each channel towards `c` by `alpha`: 100 blended with 200 at 0.25 gives 125. Points
    // outside the picture are dropped, so callers may draw across its edges. The pixel ends up
    // opaque whatever it held before.
    void Blend(int x, int y, Rgba c, float alpha = 1.0f) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        float a = alpha * c.a / 255.0f;
        p[0] = static_cast<uint8_t>(p[0] + (c.r - p[0]) * a);
        p[1] = static_cast<uint8_t>(p[1] + (c.g - p[1]) * a);
        p[2] = static_cast<uint8_t>(p[2] + (c.b - p[2]) * a);
        p[3] = 255;
    }
    // The right and bottom edges are not painted: x from 10 to 12 fills columns 10 and 11. The
    // ranges are clipped before the loops, and a reversed box paints nothing.
    void Fill(int x0, int y0, int x1, int y1, Rgba c, float alpha = 1.0f) {
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x)
                Blend(x, y, c, alpha);
    }
    void Disc(int cx, int cy, int radius, Rgba c) {
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x)
                if (x * x + y * y <= radius * radius) Blend(cx + x, cy + y, c);
    }
    // A surface of text (any format) copied in with its alpha.
    void Text(SDL_Surface* s, int x0, int y0) {
        // Converting first gives one known layout for the shifts below: alpha in the top byte,
        // then red, green and blue.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            // Rows are found by pitch, not by width, because SDL may pad the end of a row.
            auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                uint32_t v = row[x];
                Rgba c{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                       static_cast<uint8_t>(v), 255};
                // The glyph's alpha goes in as the blend strength, and the colour's own alpha
                // stays at 255 so that it is not applied twice.
                Blend(x0 + x, y0 + y, c, static_cast<float>(v >> 24) / 255.0f);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }

  private:
    int w_, h_;
    std::vector<uint8_t>& px_;
};

// The labels' font, opened for one picture.
class LabelFont {
  public:
    // Starts SDL_ttf only if nobody has, and remembers that, so the destructor shuts down only
    // what this object started. Of two fonts in one scope the first may own the library; it is
    // destroyed last, after the other has closed its font. If neither the bold nor the regular
    // file opens, `font_` stays null and Draw and Width return 0.
    explicit LabelFont(int size) {
        if (!TTF_WasInit()) {
            if (TTF_Init() != 0) return;
            ownsTtf_ = true;
        }
        font_ = TTF_OpenFont(engine::Font::Default()->boldPath().c_str(), size);
        if (!font_) font_ = TTF_OpenFont(engine::Font::Default()->regularPath().c_str(), size);
    }
    ~LabelFont() {
        if (font_) TTF_CloseFont(font_);
        if (ownsTtf_) TTF_Quit();
    }
    // A copy would close the same font a second time.
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    // Draws `text`; returns its width (0 without a font).
    int Draw(Pixels& p, const std::string& text, int x, int y, Rgba c) {
        if (!font_) return 0;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
        if (!s) return 0;
        p.Text(s, x, y);
        int w = s->w;
        SDL_FreeSurface(s);
        return w;
    }
    int Width(const std::string& text) {
        int w = 0, h = 0;
        if (!font_ || TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

  private:
    TTF_Font* font_ = nullptr;
    bool ownsTtf_ = false;
};

// Reports no button as held, so the rider gives no input while BuildLevel runs its frames.
struct IdleRider : bike::ITouchInputSource {
    bool GasPressed() const override { return false; }
    bool BrakePressed() const override { return false; }
    bool RotateCounterClockwisePressed() const override { return false; }
    bool RotateClockwisePressed() const override { return false; }
};

// Walks the level's JSON tree next to the built scene. The names on the way down are joined into a
// path, so "Spikes" inside "Pit" is looked up as "Pit/Spikes" below `root`; the root's own name is
// not part of it. Positions come from the built transforms, not from the JSON. An object that is
// not found gives no mark, but its children are still visited.
void CollectMarkers(const nlohmann::json& object, const std::string& path, engine::Transform& root,
                    std::vector<LevelMarker>& out) {
    engine::Transform* t = path.empty() ? &root : root.Find(path);
    if (t && object.contains("components")) {
        Vector3 at = t->position();
        // One label per object: a piece made of several kinds names them all.
        std::string hazards;
        for (const auto& c : object["components"]) {
            std::string type = c.value("type", "");
            if (type == "CheckPoint") out.push_back({Kind::Checkpoint, "", at.x, at.y});
            if (type == "FinishPoint") out.push_back({Kind::Finish, "", at.x, at.y});
            if (SceneryTypes().count(type) || type == "CheckPoint" || type == "FinishPoint")
                continue;
            hazards += (hazards.empty() ? "" : " + ") + type;
        }
        if (!hazards.empty()) out.push_back({Kind::Hazard, hazards, at.x, at.y});
    }
    if (!object.contains("children")) return;
    for (const auto& child : object["children"]) {
        std::string name = child.value("name", "");
        CollectMarkers(child, path.empty() ? name : path + "/" + name, root, out);
    }
}

// Starts inside out, with left greater than right, so the first Add sets all four edges and
// empty() holds until then.
struct WorldBox {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    void Add(float x, float y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    bool empty() const { return right < left; }
};

// Samples every spline segment at nine points, from 0 to 1 in steps of 1/8, and takes each through
// the piece's transform, since the spline is in the piece's own space.
WorldBox GroundBox(flipline::Level& level) {
    WorldBox box;
    for (flipline::TerrainPiece* piece : level.meshGenerators()) {
        const terrain::TerrainSpline& s = piece->spline;
        engine::Transform* t = piece->transform();
        for (int seg = 0; seg < s.segmentCount(); ++seg)
            for (int i = 0; i <= 8; ++i) {
                Vector2 p = s.Evaluate(seg, static_cast<float>(i) / 8.0f);
                Vector3 w = t->TransformPoint({p.x, p.y, 0.0f});
                box.Add(w.x, w.y);
            }
    }
    return box;
}

// Runs the race scene until the bike sits on its start gate.
flipline::LevelController& BuildLevel(flipline::RaceSession& session) {
    session.Begin();
    engine::Runtime& rt = engine::Runtime::Current();
    flipline::LevelController* c = session.controller();
    int settled = 0;
    // Waits for 90 frames in which the bike, the level and its ready flag are all there, and gives
    // up after 900. If they are there from frame 30 on, the loop ends after frame 119. The count
    // is not reset by a frame that fails the test. The controller is fetched again after each
    // frame because it may not exist at the start.
    for (int frame = 0; frame < 900 && settled < 90; ++frame) {
        rt.RunFrame();
        c = session.controller();
        if (c && c->bikeController.get() && c->level.get() && c->level->levelReady) ++settled;
    }
    if (!c || !c->level.get()) throw std::runtime_error("the level was not built");
    return *c;
}

// Sorts the marks from left to right, which gives the checkpoints their numbers in that order and
// brings the members of a hazard run together. START is put in front after the loop, so it is the
// first mark wherever it stands.
void NameMarkers(std::vector<LevelMarker>& markers, float startX, float startY) {
    std::stable_sort(
        markers.begin(), markers.end(),
        [](const LevelMarker& a, const LevelMarker& b) { return a.worldX < b.worldX; });
    std::vector<LevelMarker> kept;
    std::vector<int> counts;
    std::vector<float> lastX;  // the nearest member of each kept label's run
    int checkpoint = 0;
    for (LevelMarker& m : markers) {
        if (m.kind == Kind::Checkpoint) m.label = "CP" + std::to_string(++checkpoint);
        if (m.kind == Kind::Finish) m.label = "FINISH";
        if (m.kind == Kind::Hazard) {
            auto same = std::find_if(kept.rbegin(), kept.rend(), [&](const LevelMarker& k) {
                return k.kind == Kind::Hazard && k.label == m.label;
            });
            // Turns the reverse iterator into an index: a match on the last kept mark gives size -
            // 1. Without a match the value wraps round, which is harmless because the next test
            // checks for rend() before using it.
            size_t at = static_cast<size_t>(kept.rend() - same) - 1;
            // The distance is measured from the latest member of the run, not the first. Equal
            // hazards at 10, 12 and 14.5 m share one label, as the gaps are 2 and 2.5 m, and it
            // stays at 10 m with a count of 3.
            if (same != kept.rend() && m.worldX - lastX[at] < kSameLabelMetres) {
                ++counts[at];
                lastX[at] = m.worldX;
                continue;
            }
        }
        kept.push_back(m);
        counts.push_back(1);
        lastX.push_back(m.worldX);
    }
    // Counts are added only now because the search above compares bare names; a suffix added
    // earlier would stop the next member from matching. The bytes are a multiplication sign in
    // UTF-8.
    for (size_t i = 0; i < kept.size(); ++i)
        if (counts[i] > 1) kept[i].label += " \xC3\x97" + std::to_string(counts[i]);
    markers = std::move(kept);
    markers.insert(markers.begin(), LevelMarker{Kind::Start, "START", startX, startY});
}

// Puts each label on the first row where it clears the labels already there; returns the
// number of rows used.
int LayOutLabels(std::vector<LevelMarker>& markers, LabelFont& labels, int width) {
    // The start value lies far left of any label, so an unused row counts as clear.
    std::vector<int> rowEnd(kMaxLabelRows, -1000000);
    int rows = 1;
    for (LevelMarker& m : markers) {
        int w = labels.Width(m.label) + 6;
        // Centres the label on its mark but keeps it 2 pixels inside the picture: 60 wide at
        // column 10 would start at -20 and is moved to 2. The inner max keeps the upper limit from
        // falling below the lower one, which std::clamp does not allow.
        m.labelX = std::clamp(m.pixelX - w / 2, 2, std::max(2, width - w - 2));
        m.labelWidth = w;
        int row = 0;
        // The search ends at the last row whether or not that row is clear, which limits the band
        // to kMaxLabelRows.
        while (row + 1 < kMaxLabelRows && rowEnd[static_cast<size_t>(row)] > m.labelX)
            ++row;
        // Leaves a gap of 4 pixels before the next label in this row.
        rowEnd[static_cast<size_t>(row)] = m.labelX + w + 4;
        m.labelRow = row;
        rows = std::max(rows, row + 1);
    }
    return rows;
}

// Needs marks that are fully laid out, both in the band and in pixels. It paints below the band
// too: each stem runs from its label down to the mark on the course.
void DrawBand(LevelPicture& pic, LabelFont& title, LabelFont& labels, const std::string& heading) {
    Pixels p(pic.width, pic.height, pic.rgba);
    p.Fill(0, 0, pic.width, pic.bandHeight, {22, 26, 36, 255});
    title.Draw(p, heading, 8, 3, {240, 240, 240, 255});
    for (const LevelMarker& m : pic.markers) {
        Rgba c = ColorOf(m.kind);
        int x = m.labelX, w = m.labelWidth;
        int y = kTitleRows + m.labelRow * kLabelRow;
        p.Fill(m.pixelX, y + kLabelRow - 2, m.pixelX + 2, m.pixelY, c, 0.75f);
        p.Fill(x, y, x + w, y + kLabelRow - 2, {c.r, c.g, c.b, 255}, 0.25f);
        labels.Draw(p, m.label, x + 3, y, c);
        p.Disc(m.pixelX, m.pixelY, 4, c);
    }
}

struct LevelArgs {
    int level = 1;
    std::string out;
    int width = 4096;
};

// Expects "render" first; after it, --width and its value may stand anywhere, and the other words
// must be exactly two, the level and the output file. "render 3 out.png --width 2048" gives level
// 3 at 2048 pixels.
std::optional<LevelArgs> Parse(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args[0] != "render") {
        error = args.empty() ? "what to do? (render)" : "unknown action '" + args[0] + "'";
        return std::nullopt;
    }
    LevelArgs a;
    std::vector<std::string> plain;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--width") {
            char* end = nullptr;
            long w = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : 0;
            // The test for a missing value comes first because `end` is still null in that case.
            // An empty value reads as 0 and is refused by the lower limit.
            if (i + 1 >= args.size() || *end != '\0' || w < kMinWidth || w > kMaxWidth) {
                error = "--width needs a whole number from " + std::to_string(kMinWidth) + " to " +
                        std::to_string(kMaxWidth);
                return std::nullopt;
            }
            a.width = static_cast<int>(w);
            ++i;
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 2) {
        error = "render needs a level and a picture file";
        return std::nullopt;
    }
    if (plain[0] == "demo") {
        // 0 stands for the demo level from here on, which is why typed numbers start at 1.
        a.level = 0;
    } else {
        char* end = nullptr;
        long n = std::strtol(plain[0].c_str(), &end, 10);
        if (plain[0].empty() || *end != '\0' || n < 1) {
            error = "the level is a number from 1 or 'demo', not '" + plain[0] + "'";
            return std::nullopt;
        }
        a.level = static_cast<int>(n);
    }
    a.out = plain[1];
    return a;
}

}  // namespace

LevelPicture RenderLevelPicture(int level, int width, const std::string& levelFile) {
    engine::Presentation* presentation = engine::Presentation::Instance();
    if (!presentation || !presentation->ok()) throw std::runtime_error("nothing to draw on");

    flipline::RaceSessionOptions so;
    // The demo borrows the selection of level 1 and then replaces its index and file.
    so.selection =
        flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), level == 0 ? 1 : level);
    if (level == 0) {
        so.selection.levelIndex = 0;
        so.levelFile = flipline::kDemoLevel;
    }
    // Applied last, so a file given by the caller wins over the demo file too.
    if (!levelFile.empty()) so.levelFile = levelFile;
    // The session options hold its address, so it is declared before `session` and outlives it.
    IdleRider idle;
    so.input = &idle;
    flipline::RaceSession session(so);
    flipline::LevelController& race = BuildLevel(session);
    flipline::Level& built = *race.level;

    LevelPicture pic;
    pic.levelFile = race.loadedLevel;
    // Reads the file that the race reports as loaded, so the description matches the built scene
    // even when `so.levelFile` was left unset.
    flipline::LevelAsset asset = flipline::LoadLevelAsset(race.loadedLevel);
    CollectMarkers(asset.description, "", *built.transform(), pic.markers);
    Vector3 start = built.startPoint() ? built.startPoint()->position() : Vector3{};
    NameMarkers(pic.markers, start.x, start.y);

    WorldBox box = GroundBox(built);
    // Marks widen the box as well, so a hazard away from the ground is not cut off.
    for (const LevelMarker& m : pic.markers)
        box.Add(m.worldX, m.worldY);
    if (box.empty()) throw std::runtime_error("the level has no ground");
    // Room for trees and jumps above the ground, and some earth below it.
    box.left -= 4.0f;
    box.right += 4.0f;
    box.top += 12.0f;
    box.bottom -= 5.0f;
    // One scale serves both directions. A box 400 m wide at 4096 pixels gives 10.24 pixels per
    // metre, and 60 m of height then takes 615 rows.
    float perMetre = static_cast<float>(width) / (box.right - box.left);
    int worldRows = static_cast<int>(std::ceil((box.top - box.bottom) * perMetre));
    int minRows = std::max(200, width / 10);
    if (worldRows < minRows) {
        // A flat course gets more world above and below rather than a stretched picture. At that
        // scale, 20 m of height is 205 rows against a minimum of 409, so each side grows by about
        // 10 m.
        float extra = (static_cast<float>(minRows - worldRows) / perMetre) * 0.5f;
        box.top += extra;
        box.bottom -= extra;
        worldRows = minRows;
    }
    worldRows = std::min(worldRows, 8192);
    pic.left = box.left;
    pic.right = box.right;
    pic.bottom = box.bottom;
    pic.top = box.top;
    pic.width = width;

    engine::GameObject* eye = engine::GameObject::Create("LevelPictureCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->setEnabled(false);  // drawn once, by hand
    float halfHeight = (box.top - box.bottom) * 0.5f;
    eye->transform()->setPosition(
        {(box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f, -kCameraDistance});
    // Chooses the angle at which the box exactly fills the view's height at the plane of the ride.
    // Half a height of 20 m at 1500 m gives about 1.53 degrees; the last factor turns radians into
    // degrees.
    camera->fieldOfView = 2.0f * std::atan(halfHeight / kCameraDistance) * 57.2957795f;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = kCameraDistance + 1000.0f;
    auto target = engine::Texture::CreateRenderTarget(width, worldRows);
    camera->targetTexture = target;
    // The order matters: the pixels are read back only after the camera has drawn. The size check
    // protects the copy further down, which relies on four bytes for each pixel.
    if (!camera->Render() || !presentation->device().ReadBack(target.get()) ||
        target->pixels().size() != static_cast<size_t>(width) * worldRows * 4)
        throw std::runtime_error("the level could not be drawn");

    std::vector<int> screenRows;
    for (LevelMarker& m : pic.markers) {
        Vector3 s = camera->WorldToScreenPoint({m.worldX, m.worldY, 0.0f});
        m.pixelX = static_cast<int>(std::lround(s.x));
        // Screen points count up from the bottom and picture rows down from the top, so a height
        // of 600 in 615 rows becomes row 15. The list runs parallel to `pic.markers`, which must
        // not be reordered before the rows are used.
        screenRows.push_back(worldRows - static_cast<int>(std::lround(s.y)));
    }
    engine::Object::DestroyImmediate(eye);

    // The band grows with the rows its labels need, so none is drawn over another.
    LabelFont title(17), labels(12);
    int labelRows = LayOutLabels(pic.markers, labels, width);
    pic.bandHeight = kTitleRows + labelRows * kLabelRow + 6;
    pic.height = pic.bandHeight + worldRows;
    // Shifts each mark down by the band: row 15 under a band of 86 pixels ends up at 101.
    for (size_t i = 0; i < pic.markers.size(); ++i)
        pic.markers[i].pixelY = pic.bandHeight + screenRows[i];
    pic.rgba.assign(static_cast<size_t>(width) * pic.height * 4, 0);
    // Skips the band's rows and puts the world below them. It has to happen before DrawBand, or
    // the copy would wipe out the stems and discs drawn on the course.
    std::copy(target->pixels().begin(), target->pixels().end(),
              pic.rgba.begin() + static_cast<long>(pic.bandHeight) * width * 4);

    int checkpoints = static_cast<int>(
        std::count_if(pic.markers.begin(), pic.markers.end(),
                      [](const LevelMarker& m) { return m.kind == Kind::Checkpoint; }));
    // The length shown is that of the drawn box, so it includes the 4 m margin at each end.
    std::string heading =
        (level == 0 ? std::string("Demo level") : "Level " + std::to_string(level)) +
        "  \xC2\xB7  " + pic.levelFile + "  \xC2\xB7  " +
        std::to_string(static_cast<int>(box.right - box.left)) + " m  \xC2\xB7  " +
        std::to_string(checkpoints) + " checkpoint" + (checkpoints == 1 ? "" : "s");
    DrawBand(pic, title, labels, heading);
    return pic;
}

// Returns 0 once the picture is written, 2 for bad arguments or a std::out_of_range, and 1 for
// other failures.
int RunLevelCommand(const AppOptions& o, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    std::string error;
    std::optional<LevelArgs> a = Parse(args, error);
    if (!a) {
        err << "flipline level: " << error << "\n" << kUsage;
        return 2;
    }
    // Set before the engine starts, so that SDL finds them when it picks its drivers. The last
    // argument, 0, keeps a value that the user has already set.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::RuntimeOptions r;
    r.dataDir = o.dataDir;
    r.deterministic = true;
    // With the fixed clock, a fixed seed lets repeated runs use the same random numbers.
    r.randomSeed = 1;
    r.logToStderr = false;
    r.logToFile = false;
    r.allowExternalOpen = false;
    engine::Runtime runtime(r);
    engine::Presentation::Options p;
    // This sizes only the device; the level is drawn into a render target of its own size.
    p.device.width = 320;
    p.device.height = 180;
    p.device.headless = true;
    engine::Presentation presentation(p);
    int code = 0;
    try {
        LevelPicture pic = RenderLevelPicture(a->level, a->width);
        if (!engine::WritePng(a->out, pic.width, pic.height, pic.rgba)) {
            err << "flipline level: cannot write " << a->out << "\n";
            code = 1;
        } else {
            out << a->out << ": " << pic.levelFile << ", " << pic.width << "x" << pic.height << ", "
                << pic.markers.size() << " marks\n";
        }
    } catch (const std::out_of_range& e) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and return
        // 1.
        err << "flipline level: " << e.what() << "\n";
        code = 2;
    } catch (const std::exception& e) {
        err << "flipline level: " << e.what() << "\n";
        code = 1;
    }
    // Reached after a caught failure too. The race session was local to RenderLevelPicture, so it
    // is already gone when the engine shuts down.
    runtime.Shutdown();
    return code;
}

}  // namespace app
