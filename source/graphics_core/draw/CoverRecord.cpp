/*
 * Collects covers in one static state while the frame is drawn and finishes the costly ones when
 * they are read. Add and its wrappers store 2D rectangles at once; AddMesh goes through TakeMesh,
 * which pairs a cover with a mesh entry. A mesh given as a shared shape waits until Covers() runs
 * Project and Bound on it, while loose vertices are projected immediately. The scope classes
 * change the shared state in their constructors and put it back in their destructors, so they have
 * to end in the reverse order of their start.
 */
#include "graphics_core/draw/CoverRecord.h"

#include "graphics_core/draw/Draw.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Draw {

namespace CoverRecordLocal {

// The logical screen: a draw covering all of it is a backdrop, a fade or a dimming layer.
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

// Both the record and the settings of the scope classes live here. BeginFrame resets the record
// only; the settings are put back by the scopes themselves.
struct State {
    std::vector<CoverRecord::Cover> covers;
    // The 3D draws of the frame; the first usedMeshes are this frame's (the rest keep their room).
    std::vector<CoverRecord::Mesh> meshes;
    std::size_t usedMeshes = 0;
    // The covers up to here have their 3D draws taken to the screen.
    std::size_t projected = 0;
    // With -1 and 0xFF no composite is in force and a draw's strength passes through unchanged.
    std::int32_t compositeBlend = -1;
    std::uint32_t compositeAlpha = 0xFF;
    std::uint32_t order = 0;
    // A count instead of a flag, so that nested Quiets keep recording off until the outermost
    // ends.
    int quiet = 0;
    bool window = false;
    std::uint32_t group = 0;
    bool recording = true;
    float shiftX = 0.0f, shiftY = 0.0f;
    float scale = 1.0f;
};

State& Current() {
    static State state;
    return state;
}

using Kernel::Multiply;

// One vertex in clip space.
std::array<float, 4> ToClip(const CoverRecord::MeshVertex& v, const Kernel::CMatrix& m) {
    // Row vector times matrix: the translation sits in row 3, and out[3] is the w that Project
    // divides by.
    std::array<float, 4> out{};
    for (int c = 0; c < 4; ++c)
        out[std::size_t(c)] = v.x * m.m[0][c] + v.y * m.m[1][c] + v.z * m.m[2][c] + m.m[3][c];
    return out;
}

// Takes a 3D draw's vertices to the screen: its triangles that stand wholly in front of the camera
// and not wholly beyond its far plane, without those of no area (a strip's joins).
void Project(const CoverRecord::MeshVertex* v, std::size_t count, bool strip, const Kernel::CMatrix& toClip,
             float shiftX, float shiftY, float scale, std::vector<CoverRecord::Triangle>& out) {
    out.clear();
    if (count < 3) return;
    struct Corner {
        float x, y, z, q, uq, vq;
        bool front;
    };
    // Kept between calls to save allocations, so it still holds corners of earlier draws. For a
    // corner that is not in front only its front flag is written, and the other fields are stale.
    static std::vector<Corner> corners;
    corners.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::array<float, 4> c = ToClip(v[i], toClip);
        Corner& k = corners[i];
        // The small threshold also keeps 1/w finite for corners close to the camera plane.
        k.front = c[3] > 1e-4f;
        if (!k.front) continue;
        k.q = 1.0f / c[3];
        // Clip space runs from -1 to 1 with y up, the screen from 0 with y down. At scale 1
        // without a shift, clip x 1 and y 1 with w 2 land at (0.5 * 0.5 + 0.5) * 1280 = 960 and
        // (0.5 - 0.25) * 720 = 180.
        k.x = shiftX + (c[0] * k.q * 0.5f + 0.5f) * kScreenWidth * scale;
        k.y = shiftY + (0.5f - c[1] * k.q * 0.5f) * kScreenHeight * scale;
        k.z = c[2] * k.q;
        // u/w, v/w and 1/w vary linearly across the screen while u and v do not, so a reader
        // interpolates these and divides to get the texture coordinates.
        k.uq = v[i].u * k.q;
        k.vq = v[i].v * k.q;
    }
    // Six vertices give four triangles as a strip and two as a list. The early return for fewer
    // than three keeps count - 2 from wrapping round.
    const std::size_t triangles = strip ? count - 2 : count / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::size_t first = strip ? t : t * 3;
        const Corner* k[3] = {&corners[first], &corners[first + 1], &corners[first + 2]};
        // A triangle with even one corner behind the camera is dropped whole, not clipped, so this
        // test must come before any other field of a corner is read.
        if (!k[0]->front || !k[1]->front || !k[2]->front) continue;
        if (k[0]->z > 1.0f && k[1]->z > 1.0f && k[2]->z > 1.0f) continue;
        // Twice the signed area. The sign is ignored below because winding alternates along a
        // strip.
        const float area =
            (k[1]->x - k[0]->x) * (k[2]->y - k[0]->y) - (k[2]->x - k[0]->x) * (k[1]->y - k[0]->y);
        if (std::fabs(area) < 1e-3f) continue;
        CoverRecord::Triangle& tri = out.emplace_back();
        for (int n = 0; n < 3; ++n) {
            tri.x[n] = k[n]->x;
            tri.y[n] = k[n]->y;
            tri.q[n] = k[n]->q;
            tri.uq[n] = k[n]->uq;
            tri.vq[n] = k[n]->vq;
        }
    }
}

// A 3D cover's rectangle: the box round its triangles; nothing when none lands on the screen or when
// it covers the whole screen (a stage, a sky).
void Bound(CoverRecord::Cover& c, const CoverRecord::Mesh& m) {
    // The first corner seeds the box; starting from these zeros would stretch it to the screen's
    // origin.
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool any = false;
    for (const CoverRecord::Triangle& t : m.triangles)
        for (int n = 0; n < 3; ++n) {
            left = any ? std::min(left, t.x[n]) : t.x[n];
            right = any ? std::max(right, t.x[n]) : t.x[n];
            top = any ? std::min(top, t.y[n]) : t.y[n];
            bottom = any ? std::max(bottom, t.y[n]) : t.y[n];
            any = true;
        }
    const bool shows = any && right > 0.0f && bottom > 0.0f && left < kScreenWidth && top < kScreenHeight &&
                       !(left <= 0.0f && top <= 0.0f && right >= kScreenWidth && bottom >= kScreenHeight);
    // The cover stays in the list with an empty rectangle, so its order and mesh index remain
    // usable.
    if (!shows) left = top = right = bottom = 0.0f;
    c.left = left, c.top = top, c.right = right, c.bottom = bottom;
}

// Takes a place in the record for a 3D draw, or null when it is not recorded.
CoverRecord::Mesh* TakeMesh(const Kernel::TextureHandle* texture, std::uint32_t colour, std::int32_t blend) {
    State& s = Current();
    if (s.quiet != 0 || !s.recording) return nullptr;
    // A draw that adds the blend factor is a glow; a model composed onto the screen by adding or
    // subtracting is an effect seen through.
    if (blend == 3 || s.compositeBlend == 3 || CoverRecord::Light(s.compositeBlend)) return nullptr;
    // White at alpha 0x80 inside a composite of alpha 0x80 gives 128 * 128 / 255 = 64, below
    // kMinAlpha (96), so that draw is not recorded.
    const std::uint32_t strength = CoverRecord::Strength(colour, blend) * s.compositeAlpha / 0xFF;
    if (strength < CoverRecord::kMinAlpha) return nullptr;
    // The list grows only when this frame has used up every entry. Growing can move the entries,
    // so the returned pointer is good only until the next mesh is taken.
    if (s.usedMeshes == s.meshes.size()) s.meshes.emplace_back();
    CoverRecord::Mesh& m = s.meshes[s.usedMeshes];
    CoverRecord::Cover& c = s.covers.emplace_back();
    // A place is used up only after the tests above, so a rejected 3D draw leaves no gap in the
    // order. The group is the draw's own even inside a WindowFrame.
    c.order = c.group = s.order++;
    c.kind = CoverRecord::Kind::Model;
    c.mesh = std::int32_t(s.usedMeshes++);
    m.texture = texture;
    m.light = CoverRecord::Light(blend);
    m.strength = strength;
    // The entry may come from an earlier frame. Clearing the triangles keeps their memory, and
    // clearing the shape makes Covers() skip the entry unless AddMesh sets a new one.
    m.triangles.clear();
    m.shape.reset();
    m.shiftX = s.shiftX;
    m.shiftY = s.shiftY;
    m.scale = s.scale;
    return &m;
}

} // namespace CoverRecordLocal

void CoverRecord::BeginFrame() {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    s.covers.clear();
    s.order = 0;
    // Shapes that were never projected are let go here, so the record does not keep a model's
    // vertices alive past the frame.
    for (std::size_t i = 0; i < s.usedMeshes; ++i)
        s.meshes[i].shape.reset();
    s.usedMeshes = 0;
    s.projected = 0;
}

// Takes the view from matrix record 1 and the projection from record 0 at the moment of the call,
// so it has to be called while the draw's own matrices are set.
Kernel::CMatrix CoverRecord::ClipMatrix(const Kernel::CMatrix& inner, const Kernel::CMatrix& outer) {
    return ClipMatrix(inner, outer, ::Draw::GetMatrixRecord(1), ::Draw::GetMatrixRecord(0));
}

Kernel::CMatrix CoverRecord::ClipMatrix(const Kernel::CMatrix& inner, const Kernel::CMatrix& outer,
                                        const Kernel::CMatrix& view, const Kernel::CMatrix& projection) {
    using CoverRecordLocal::Multiply;
    // With row vectors the leftmost matrix acts first, so the product must keep this order.
    return Multiply(Multiply(Multiply(inner, outer), view), projection);
}

bool CoverRecord::Light(std::int32_t blend) {
    return blend == 1 || blend == 2;
}

// For 0x80402010 an ordinary blend gives 128; blend 1 or 2 gives the brightest channel 64 * 128 /
// 255 = 32.
std::uint32_t CoverRecord::Strength(std::uint32_t colour, std::int32_t blend) {
    const std::uint32_t alpha = colour >> 24;
    if (!Light(blend)) return alpha;
    const std::uint32_t bright = std::max({colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF});
    return bright * alpha / 0xFF;
}

// Stores the shape and the matrix without touching a vertex. The cover's rectangle stays empty
// until Covers() fills it in.
void CoverRecord::AddMesh(const MeshShape& shape, bool strip, const Kernel::CMatrix& toClip,
                          const Kernel::TextureHandle* texture, std::uint32_t colour, std::int32_t blend) {
    if (!shape || shape->size() < 3) return;
    Mesh* m = CoverRecordLocal::TakeMesh(texture, colour, blend);
    if (!m) return;
    m->shape = shape;
    m->strip = strip;
    m->toClip = toClip;
}

// Projects at once because the vertices are the caller's and are not kept. The cover that TakeMesh
// has just appended is the last one, which is what Bound fills.
void CoverRecord::AddMesh(const MeshVertex* vertices, std::size_t count, bool strip,
                          const Kernel::CMatrix& toClip, const Kernel::TextureHandle* texture,
                          std::uint32_t colour, std::int32_t blend) {
    if (!vertices || count < 3) return;
    Mesh* m = CoverRecordLocal::TakeMesh(texture, colour, blend);
    if (!m) return;
    CoverRecordLocal::Project(vertices, count, strip, toClip, m->shiftX, m->shiftY, m->scale, m->triangles);
    CoverRecordLocal::Bound(CoverRecordLocal::Current().covers.back(), *m);
}

// Advances the order even while recording is off or a Quiet lives, so two calls within a frame
// never return the same place.
std::uint32_t CoverRecord::Take() {
    return CoverRecordLocal::Current().order++;
}

void CoverRecord::Add(Kind kind, float left, float top, float right, float bottom, std::uint32_t alpha) {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    if (s.quiet != 0 || !s.recording || alpha < kMinAlpha) return;
    // Mirrored draws come with their edges swapped. This is put right before scaling, so the scale
    // is taken to be positive; a negative one would turn the edges round again and the draw would
    // be dropped below.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    // With shiftX 200 and scale 0.5, a left edge at 100 lands at 250. The full-screen test has to
    // follow this, since it is made in screen pixels.
    left = s.shiftX + left * s.scale;
    right = s.shiftX + right * s.scale;
    top = s.shiftY + top * s.scale;
    bottom = s.shiftY + bottom * s.scale;
    if (left <= 0.0f && top <= 0.0f && right >= CoverRecordLocal::kScreenWidth &&
        bottom >= CoverRecordLocal::kScreenHeight)
        return;
    if (right <= left || bottom <= top) return;
    Cover& c = s.covers.emplace_back();
    // Inside a WindowFrame the caller's kind is replaced and the group is the frame's. The fields
    // not listed fall back to no texture and mesh -1.
    c = {left, top, right, bottom, s.order, s.window ? Kind::Window : kind, s.window ? s.group : s.order};
    ++s.order;
}

// A turned quad covers with the box round its corners, which is larger than the quad itself.
void CoverRecord::AddCorners(Kind kind, const float (&x)[4], const float (&y)[4], std::uint32_t alpha) {
    const auto [left, right] = std::minmax({x[0], x[1], x[2], x[3]});
    const auto [top, bottom] = std::minmax({y[0], y[1], y[2], y[3]});
    Add(kind, left, top, right, bottom, alpha);
}

void CoverRecord::AddSprite(const Quad& q, const Kernel::TextureHandle* texture, std::uint32_t alpha) {
    const std::vector<Cover>& covers = CoverRecordLocal::Current().covers;
    // Add reports nothing back, so growth of the list tells whether the sprite was recorded.
    // Without that test the texture would be put on an earlier draw's cover.
    const std::size_t before = covers.size();
    AddCorners(Kind::Sprite, q.x, q.y, alpha);
    // Exact comparison, following the vertex order of Quad. A mirrored sprite still passes; its x0
    // is then greater than x1, and each keeps its own u.
    const bool upright = q.x[0] == q.x[1] && q.x[2] == q.x[3] && q.y[0] == q.y[2] && q.y[1] == q.y[3];
    if (covers.size() == before || !texture || !upright) return;
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    Cover& c = s.covers.back();
    c.texture = texture;
    c.x0 = s.shiftX + q.x[0] * s.scale;
    c.x1 = s.shiftX + q.x[2] * s.scale;
    c.u0 = q.u[0];
    c.u1 = q.u[2];
    c.y0 = s.shiftY + q.y[0] * s.scale;
    c.y1 = s.shiftY + q.y[1] * s.scale;
    c.v0 = q.v[0];
    c.v1 = q.v[1];
}

std::uint32_t CoverRecord::AlphaOf(const std::uint32_t (&colours)[4]) {
    return std::max({colours[0] >> 24, colours[1] >> 24, colours[2] >> 24, colours[3] >> 24});
}

const std::vector<CoverRecord::Cover>& CoverRecord::Covers() {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    // The projected mark persists between calls, so asking several times in a frame handles each
    // cover once and later calls take only the new ones.
    for (; s.projected < s.covers.size(); ++s.projected) {
        Cover& c = s.covers[s.projected];
        if (c.mesh < 0) continue;
        Mesh& m = s.meshes[std::size_t(c.mesh)];
        if (!m.shape) continue;
        CoverRecordLocal::Project(m.shape->data(), m.shape->size(), m.strip, m.toClip, m.shiftX, m.shiftY,
                                  m.scale, m.triangles);
        // The triangles replace the shape from here on, so its reference is given up.
        m.shape.reset();
        CoverRecordLocal::Bound(c, m);
    }
    return s.covers;
}

const std::vector<CoverRecord::Mesh>& CoverRecord::Meshes() {
    // Fills in the waiting triangles first. The list can be longer than this frame's meshes, so
    // entries are to be reached through Cover::mesh.
    Covers();
    return CoverRecordLocal::Current().meshes;
}

bool CoverRecord::Recording() {
    return CoverRecordLocal::Current().recording;
}

float CoverRecord::ShiftX() {
    return CoverRecordLocal::Current().shiftX;
}

float CoverRecord::ShiftY() {
    return CoverRecordLocal::Current().shiftY;
}

float CoverRecord::Scale() {
    return CoverRecordLocal::Current().scale;
}

CoverRecord::WindowFrame::WindowFrame()
    : m_saved(CoverRecordLocal::Current().window), m_savedGroup(CoverRecordLocal::Current().group) {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    s.window = true;
    // If the next place is 12, the parts drawn at 12, 13 and 14 all get group 12. A nested frame
    // starts a group of its own, and its end brings the outer one back.
    s.group = s.order;
}

CoverRecord::WindowFrame::~WindowFrame() {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    s.window = m_saved;
    s.group = m_savedGroup;
}

CoverRecord::Composite::Composite(std::int32_t blend, std::uint32_t alpha)
    : m_savedBlend(CoverRecordLocal::Current().compositeBlend),
      m_savedAlpha(CoverRecordLocal::Current().compositeAlpha) {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    // An inner composite goes onto the outer one's picture: a composite that adds or subtracts, or
    // adds the blend factor, keeps that kind.
    s.compositeBlend = Light(s.compositeBlend) || s.compositeBlend == 3 ? s.compositeBlend : blend;
    // Opacities multiply: 128 inside 128 leaves 64. The clamp keeps a composite from strengthening
    // what is drawn through it.
    s.compositeAlpha = s.compositeAlpha * std::min<std::uint32_t>(alpha, 0xFF) / 0xFF;
}

CoverRecord::Composite::~Composite() {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    s.compositeBlend = m_savedBlend;
    s.compositeAlpha = m_savedAlpha;
}

CoverRecord::Quiet::Quiet() {
    ++CoverRecordLocal::Current().quiet;
}

CoverRecord::Quiet::~Quiet() {
    --CoverRecordLocal::Current().quiet;
}

CoverRecord::Offscreen::Offscreen()
    : m_savedRecording(CoverRecordLocal::Current().recording), m_savedX(CoverRecordLocal::Current().shiftX),
      m_savedY(CoverRecordLocal::Current().shiftY), m_savedScale(CoverRecordLocal::Current().scale) {
    CoverRecordLocal::Current().recording = false;
}

// The delegated constructor saves the outer state and turns recording off; this one then restores
// the outer setting, so a placed picture inside an unplaced one stays unrecorded.
CoverRecord::Offscreen::Offscreen(float x, float y, float scale) : Offscreen() {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    s.recording = m_savedRecording;
    // Places nest: inside a picture at x 100 with scale 0.5, a picture at x 40 with scale 2 starts
    // at 120 and has scale 1.
    s.shiftX = m_savedX + x * m_savedScale;
    s.shiftY = m_savedY + y * m_savedScale;
    s.scale = m_savedScale * scale;
}

CoverRecord::Offscreen::~Offscreen() {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    s.recording = m_savedRecording;
    s.shiftX = m_savedX;
    s.shiftY = m_savedY;
    s.scale = m_savedScale;
}

} // namespace Draw
