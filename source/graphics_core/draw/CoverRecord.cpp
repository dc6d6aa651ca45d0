#include "graphics_core/draw/CoverRecord.h"

#include <algorithm>

namespace Draw {

namespace CoverRecordLocal {

// The logical screen: a draw covering all of it is a backdrop, a fade or a dimming layer.
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

struct State {
    std::vector<CoverRecord::Cover> covers;
    std::uint32_t order = 0;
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

} // namespace CoverRecordLocal

void CoverRecord::BeginFrame() {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    s.covers.clear();
    s.order = 0;
}

std::uint32_t CoverRecord::Take() {
    return CoverRecordLocal::Current().order++;
}

void CoverRecord::Add(Kind kind, float left, float top, float right, float bottom, std::uint32_t alpha) {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    if (s.quiet != 0 || !s.recording || alpha < kMinAlpha) return;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    left = s.shiftX + left * s.scale;
    right = s.shiftX + right * s.scale;
    top = s.shiftY + top * s.scale;
    bottom = s.shiftY + bottom * s.scale;
    if (left <= 0.0f && top <= 0.0f && right >= CoverRecordLocal::kScreenWidth &&
        bottom >= CoverRecordLocal::kScreenHeight)
        return;
    if (right <= left || bottom <= top) return;
    Cover& c = s.covers.emplace_back();
    c = {left, top, right, bottom, s.order, s.window ? Kind::Window : kind, s.window ? s.group : s.order};
    ++s.order;
}

void CoverRecord::AddCorners(Kind kind, const float (&x)[4], const float (&y)[4], std::uint32_t alpha) {
    const auto [left, right] = std::minmax({x[0], x[1], x[2], x[3]});
    const auto [top, bottom] = std::minmax({y[0], y[1], y[2], y[3]});
    Add(kind, left, top, right, bottom, alpha);
}

void CoverRecord::AddSprite(const Quad& q, const Kernel::TextureHandle* texture, std::uint32_t alpha) {
    const std::vector<Cover>& covers = CoverRecordLocal::Current().covers;
    const std::size_t before = covers.size();
    AddCorners(Kind::Sprite, q.x, q.y, alpha);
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
    return CoverRecordLocal::Current().covers;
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
    s.group = s.order;
}

CoverRecord::WindowFrame::~WindowFrame() {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    s.window = m_saved;
    s.group = m_savedGroup;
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

CoverRecord::Offscreen::Offscreen(float x, float y, float scale) : Offscreen() {
    CoverRecordLocal::State& s = CoverRecordLocal::Current();
    s.recording = m_savedRecording;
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
