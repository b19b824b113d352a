/*
 * Collects body poses step by step and converts them to a checksummed byte string and back. The
 * writer and the reader have to visit the same fields in the same order and widths, so a change to
 * one needs the same change in the other. Reading goes from the cheap checks to the costly ones:
 * opening line, counts, exact size, checksum, and finally whether each number is finite.
 */
#include "game/race/ghost_track.h"

#include <cmath>
#include <cstring>

#include "bike/bike_physics.h"
#include "engine/physics/rigidbody2d.h"

namespace flipline {

namespace {

constexpr const char* kMagic = "flipline-ghost 1\n";
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Fnv(const char* data, size_t size, uint64_t h = kFnvOffset) {
    for (size_t i = 0; i < size; ++i) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits of the hash.
        h ^= static_cast<unsigned char>(data[i]);
        h *= kFnvPrime;
    }
    return h;
}

void PutU32(std::string& out, uint32_t v) {
    // Shifting the lowest byte out first gives the same file on any host: 0x01020304 is stored as
    // 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutF32(std::string& out, float f) {
    uint32_t v = 0;
    // Copying the bits instead of converting the value lets a float come back exactly as it was.
    std::memcpy(&v, &f, sizeof v);
    PutU32(out, v);
}

// Reads little-endian values from a byte string, refusing to run past its end.
class Reader {
  public:
    // Both strings are held by reference and have to outlive the reader.
    Reader(const std::string& bytes, size_t at, const std::string& file)
        : bytes_(bytes), at_(at), file_(file) {}
    uint64_t Unsigned(int size) {
        Need(size_t(size));
        uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= uint64_t(static_cast<unsigned char>(bytes_[at_ + size_t(i)])) << (8 * i);
        at_ += size_t(size);
        return v;
    }
    float Float() {
        uint32_t v = static_cast<uint32_t>(Unsigned(4));
        float f = 0.0f;
        std::memcpy(&f, &v, sizeof f);
        return f;
    }
    void Need(size_t n) const {
        // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + n could overflow
        // for a huge n.
        if (bytes_.size() - at_ < n) throw GhostTrackError(file_ + ": the track stops short");
    }
    size_t at() const { return at_; }

  private:
    const std::string& bytes_;
    size_t at_;
    const std::string& file_;
};

BodyPose PoseOf(const engine::Rigidbody2D* body) {
    // A missing body still fills its slot, which keeps the bodies after it at their fixed index.
    if (!body) return {};
    engine::Vector2 p = body->position();
    return {p.x, p.y, body->rotation()};
}

}  // namespace

std::vector<BodyPose> PosesOf(const bike::BikePhysics& bike) {
    std::vector<BodyPose> out{PoseOf(bike.mainBody()), PoseOf(bike.rearWheel()),
                              PoseOf(bike.frontWheel())};
    // Three bike bodies plus the rider parts have to add up to kGhostBodies, since At() finds a
    // step by multiplying with it.
    for (int i = 0; i < bike::kRiderPartCount; ++i)
        out.push_back(PoseOf(bike.riderPart(static_cast<bike::RiderPart>(i))));
    return out;
}

void GhostTrack::Add(const bike::BikePhysics& bike, bool ran) {
    std::vector<BodyPose> now = PosesOf(bike);
    clockRan.push_back(ran ? 1 : 0);
    poses.insert(poses.end(), now.begin(), now.end());
}

uint64_t HashText(const std::string& text) {
    return Fnv(text.data(), text.size());
}

std::string WriteGhostTrack(const GhostTrack& t, uint64_t replayHash) {
    std::string out = kMagic;
    // Each step takes 1 + 9 x 12 = 109 bytes. This only reserves room; the pushes below set the
    // real length.
    out.reserve(out.size() + 36 + t.steps() * (1 + kGhostBodies * 12) + 8);
    PutU32(out, uint32_t(t.level));
    PutU32(out, uint32_t(t.bike));
    PutU32(out, uint32_t(t.rider));
    PutU32(out, uint32_t(kGhostBodies));
    PutU32(out, uint32_t(t.steps()));
    PutU64(out, replayHash);
    for (uint8_t ran : t.clockRan)
        out.push_back(static_cast<char>(ran ? 1 : 0));
    for (const BodyPose& p : t.poses) {
        PutF32(out, p.x);
        PutF32(out, p.y);
        PutF32(out, p.angle);
    }
    PutU64(out, Fnv(out.data(), out.size()));
    return out;
}

GhostTrack ReadGhostTrack(const std::string& bytes, uint64_t& replayHash, const std::string& file) {
    size_t magic = std::strlen(kMagic);
    if (bytes.compare(0, magic, kMagic) != 0)
        throw GhostTrackError(file + ": not a ghost track (it starts with \"flipline-ghost 1\")");
    Reader in(bytes, magic, file);
    GhostTrack t;
    t.level = int(in.Unsigned(4));
    t.bike = int(in.Unsigned(4));
    t.rider = int(in.Unsigned(4));
    uint64_t bodies = in.Unsigned(4);
    uint64_t steps = in.Unsigned(4);
    // Set before the remaining checks, so after a throw the caller's value may already have
    // changed.
    replayHash = in.Unsigned(8);
    if (bodies != kGhostBodies)
        throw GhostTrackError(file + ": " + std::to_string(bodies) + " bodies, not " +
                              std::to_string(kGhostBodies));
    // Bounding the count first keeps the size products below from overflowing and a forged header
    // from asking for a huge allocation.
    if (steps > kMaxGhostSteps)
        throw GhostTrackError(file + ": " + std::to_string(steps) +
                              " steps, more than a run holds");
    // The exact size is known before anything is kept.
    in.Need(steps * (1 + kGhostBodies * 12) + 8);
    // Ten steps need exactly 10 x 109 + 8 = 1098 bytes after the header.
    if (bytes.size() != in.at() + steps * (1 + kGhostBodies * 12) + 8)
        throw GhostTrackError(file + ": bytes after the end of the track");
    for (uint64_t i = 0; i < steps; ++i)
        t.clockRan.push_back(uint8_t(in.Unsigned(1) != 0));
    t.poses.resize(steps * kGhostBodies);
    for (BodyPose& p : t.poses) {
        p.x = in.Float();
        p.y = in.Float();
        p.angle = in.Float();
    }
    // Taken before the checksum is read, as that read moves the position on and the hash covers
    // only what comes before it.
    size_t body = in.at();
    if (in.Unsigned(8) != Fnv(bytes.data(), body))
        throw GhostTrackError(file + ": damaged (its checksum does not match)");
    // A whole file can still be made by hand: a place that is not a number has no place.
    for (const BodyPose& p : t.poses)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.angle))
            throw GhostTrackError(file + ": a body's place is not a number");
    return t;
}

}  // namespace flipline
