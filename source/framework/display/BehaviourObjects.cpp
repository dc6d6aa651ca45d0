// The behaviour services that make the 2D display objects: sprites, marks, pad glyphs and the
// one-pass line and four-point shapes. They belong to QXFramework::Behaviour and live here, beside
// the classes they make.
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "framework/display/BGObject.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/G42D.h"
#include "graphics_core/draw/Line2D.h"
#include "framework/display/MarkObject.h"
#include "framework/display/S2DObject.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "framework/display/UIPadObject.h"
#include "kernel/graphics/Graphics.h"

#include <vector>

namespace QXFramework {
namespace BehaviourObjectsLocal {

float ScreenX(int x) {
    return ConvertPosition::X(x);
}
float ScreenY(int y) {
    return ConvertPosition::Y(y);
}

// Opaque colour word with red in the lowest byte and blue in the third: (255, 128, 0) gives
// 0xFF0080FF. Channels are masked, not clamped, so 256 wraps to 0.
std::uint32_t Pack(int r, int g, int b) {
    return 0xFF000000u | (static_cast<std::uint32_t>(b & 0xFF) << 16) |
           (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(r & 0xFF);
}

// Bit 30 says that the shape names its own blend mode, held in bits 28 and 29: 0x50000000 gives 1.
// Without bit 30 the result is -1, whatever bits 28 and 29 hold.
std::int32_t BlendOf(std::int32_t attr) {
    return (attr & 0x40000000) ? (attr >> 28) & 3 : -1;
}

// Lives for one pass: Draw returns false whether or not it drew, so Main drops the object. It
// keeps a copy of the line because drawing happens after the caller has returned.
class LineObject : public Object {
public:
    LineObject(const Behaviour::GLINE& line, float dx, float dy) : m_line(line), m_dx(dx), m_dy(dy) {}
    bool Draw() override {
        if (m_line.attr < 0) return false;
        // The offset is added after the conversion, so dx and dy are in screen units, not script
        // coordinates.
        m_drawer.Draw(ScreenX(m_line.x0) + m_dx, ScreenY(m_line.y0) + m_dy, ScreenX(m_line.x1) + m_dx,
                      ScreenY(m_line.y1) + m_dy, Pack(m_line.red0, m_line.green0, m_line.blue0),
                      Pack(m_line.red1, m_line.green1, m_line.blue1), BlendOf(m_line.attr));
        return false;
    }

private:
    Behaviour::GLINE m_line;
    float m_dx, m_dy;
    QX2D::Line2D m_drawer;
};

// Draws a whole array of lines with one call, from a vertex buffer that it owns and fills in its
// single Draw.
class LinesObject : public Object {
public:
    // Modes 1 and 2 draw a line three times, other modes once. With two vertices a copy, 5 lines
    // in mode 1 need 5 * 3 * 2 = 30 vertices.
    LinesObject(const Behaviour::GLINE* lines, int count, int mode)
        : m_lines(lines, lines + count), m_thickness(mode == 1 || mode == 2 ? 3 : 1), m_mode(mode) {
        // Without a graphics object m_vertices stays null, and Draw and the destructor then do
        // nothing.
        if (Kernel::Graphics::GetObject() == nullptr) return;
        m_vertices = Kernel::Graphics::CreateBuffer(0, static_cast<std::uint32_t>(count * m_thickness * 2));
        if (auto* v = static_cast<QX2D::SpriteVertex*>(Kernel::Graphics::LockBufferAddress(m_vertices))) {
            // Draw writes only x, y and color, so the other vertex fields keep the values set
            // here.
            for (int i = 0; i < count * m_thickness * 2; ++i)
                v[i] = {};
            Kernel::Graphics::UnlockBufferAddress(m_vertices);
        }
    }
    ~LinesObject() override {
        // Main drops the object in the same pass that submitted the buffer, so the release is
        // deferred rather than immediate.
        if (m_vertices && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseBufferLater(m_vertices);
    }
    bool Draw() override {
        if (m_vertices == nullptr) return false;
        auto* v = static_cast<QX2D::SpriteVertex*>(Kernel::Graphics::LockBufferAddress(m_vertices));
        if (v == nullptr) return false;
        std::uint32_t written = 0;
        for (const Behaviour::GLINE& line : m_lines) {
            if (line.attr < 0) continue;
            for (int j = 0; j < m_thickness; ++j) {
                // Mode 1 shifts the copies by 0, 1 and 2 along x, mode 2 by the same steps along
                // y, which thickens the line.
                const float sx = m_mode == 1 ? static_cast<float>(j) : 0.0f;
                const float sy = m_mode == 2 ? static_cast<float>(j) : 0.0f;
                QX2D::SpriteVertex& a = v[written++];
                QX2D::SpriteVertex& b = v[written++];
                a.x = ScreenX(line.x0) + sx, a.y = ScreenY(line.y0) + sy;
                a.color = Pack(line.red0, line.green0, line.blue0);
                b.x = ScreenX(line.x1) + sx, b.y = ScreenY(line.y1) + sy;
                b.color = Pack(line.red1, line.green1, line.blue1);
            }
        }
        Kernel::Graphics::UnlockBufferAddress(m_vertices);
        // A non-zero count also proves that m_lines is not empty, which front() needs. The first
        // line's attr sets the blend mode for the whole batch.
        if (written != 0) {
            Utility::CSprite::SetDrawState(0, true);
            ::Draw::SetBlendMode(BlendOf(m_lines.front().attr));
            ::Draw::DrawPrimitives(0, m_vertices, written, nullptr, 0, 0);
        }
        m_lines.clear();
        m_lines.shrink_to_fit();
        return false;
    }

private:
    std::vector<Behaviour::GLINE> m_lines;
    int m_thickness;
    int m_mode;
    Kernel::BufferHandle* m_vertices = nullptr;
};

class G4Object : public Object {
public:
    explicit G4Object(const Behaviour::G4& shape) : m_shape(shape) {}
    // The point list and the colour list must keep the same order, or corners would swap colours.
    bool Draw() override {
        const Behaviour::G4& s = m_shape;
        if (s.attr < 0) return false;
        // Points 0 and 3 are opposite corners: the strip runs 0, 2, 1, 3.
        m_drawer.Draw({QX2D::G42D::Point{ScreenX(s.x0), ScreenY(s.y0)},
                       {ScreenX(s.x2), ScreenY(s.y2)},
                       {ScreenX(s.x1), ScreenY(s.y1)},
                       {ScreenX(s.x3), ScreenY(s.y3)}},
                      {Pack(s.red0, s.green0, s.blue0), Pack(s.red2, s.green2, s.blue2),
                       Pack(s.red1, s.green1, s.blue1), Pack(s.red3, s.green3, s.blue3)},
                      BlendOf(s.attr));
        return false;
    }

private:
    Behaviour::G4 m_shape;
    QX2D::G42D m_drawer;
};

} // namespace BehaviourObjectsLocal

// Returns null without a Main, for an index outside m_bgs and for an empty slot. The low four bits
// of flags are the priority and 0x10 is the BGObject's second argument: 0x13 gives priority 3 and
// true.
std::shared_ptr<BGObject> Behaviour::CreateBGObject(int id, int index, uint32_t flags) {
    if (GetMain() == nullptr || index < 0 || static_cast<std::size_t>(index) >= m_bgs.size() ||
        !m_bgs[static_cast<std::size_t>(index)])
        return nullptr;
    std::shared_ptr<BGObject> object =
        CreateObject<BGObject>(m_bgs[static_cast<std::size_t>(index)], (flags & 0x10) != 0);
    RegisterObject(object, id + kBGBand, static_cast<int>(flags & 0xF));
    object->SetTag(1);
    return object;
}

std::shared_ptr<BGObject> Behaviour::CreateBGObjectAt(int id, int index, int x, int y, uint32_t flags) {
    std::shared_ptr<BGObject> object = CreateBGObject(id, index, flags);
    if (object) object->SetPosition(x, y);
    return object;
}

// The low four bits of flags are the priority. 0x10 loops, 0x400 holds the last frame, and with
// neither the object ends with its sequence. 0x10 wins when both are set, so 0x415 is a looping
// sprite at priority 5.
std::shared_ptr<S2DObject> Behaviour::CreateSpriteObject(int id, int index, int sequence, uint32_t flags) {
    if (GetMain() == nullptr || index < 0 || static_cast<std::size_t>(index) >= m_spriteAnimes.size() ||
        !m_spriteAnimes[static_cast<std::size_t>(index)])
        return nullptr;
    const std::shared_ptr<QX2D::SpriteAnime>& anime = m_spriteAnimes[static_cast<std::size_t>(index)];
    std::shared_ptr<S2DObject> object = CreateObject<S2DObject>(anime);
    RegisterObject(object, id + kSpriteBand, static_cast<int>(flags & 0xF));
    object->SetPlayMode((flags & 0x10) ? 0 : (flags & 0x400) ? 1 : 2);
    // Bit 0x100 is inverted: setting it turns the single blend off.
    object->SetSingleBlend((flags & 0x100) == 0);
    object->SetFollowMap((flags & 0x20) != 0);
    // SetPlayMode has to come first, because the loop argument is read back from the play mode.
    object->GetPlayer()->Start(static_cast<std::uint32_t>(sequence), object->GetPlayMode() == 0);
    object->SetBounds(anime->GetSequenceBounds(static_cast<std::uint32_t>(sequence)));
    object->SetTag(2);
    return object;
}

std::shared_ptr<S2DObject> Behaviour::CreateSpriteObjectAt(int id, int index, int sequence, int x, int y,
                                                           uint32_t flags) {
    std::shared_ptr<S2DObject> object = CreateSpriteObject(id, index, sequence, flags);
    if (object) object->SetPosition(x, y);
    return object;
}

// Marks and pad glyphs are registered in the sprite band, so their ids share one number range with
// CreateSpriteObject's. Only the low four bits of priority count: 18 becomes 2.
std::shared_ptr<MarkObject> Behaviour::CreateMarkObject(int id, int glyph, int x, int y, int priority) {
    if (GetMain() == nullptr) return nullptr;
    std::shared_ptr<MarkObject> object = CreateObject<MarkObject>(glyph);
    RegisterObject(object, id + kSpriteBand, priority & 0xF);
    object->SetPosition(x, y);
    return object;
}

std::shared_ptr<UIPadObject> Behaviour::CreateUIPadObject(int id, uint32_t button, int x, int y, int priority,
                                                          bool raw) {
    if (GetMain() == nullptr) return nullptr;
    std::shared_ptr<UIPadObject> object = CreateObject<UIPadObject>(button, raw);
    RegisterObject(object, id + kSpriteBand, priority & 0xF);
    object->SetPosition(x, y);
    return object;
}

void Behaviour::DrawLine(const GLINE& line, int priority) {
    DrawOffsetLine(line, 0.0f, 0.0f, priority);
}

// The priority is passed on as given, without the four-bit mask of the Create methods. Without a
// Main nothing is queued.
void Behaviour::DrawOffsetLine(const GLINE& line, float dx, float dy, int priority) {
    if (Main* main = GetMain())
        main->AddObject(CreateObject<BehaviourObjectsLocal::LineObject>(line, dx, dy), this, kAnonymousId, priority);
}

// The array is copied into the object, so the caller may reuse it after the call.
void Behaviour::DrawLines(const GLINE* lines, int priority, int count, int mode) {
    if (count <= 0 || lines == nullptr) return;
    if (Main* main = GetMain())
        main->AddObject(CreateObject<BehaviourObjectsLocal::LinesObject>(lines, count, mode), this, kAnonymousId, priority);
}

void Behaviour::DrawG4(const G4& shape, int priority) {
    if (Main* main = GetMain()) main->AddObject(CreateObject<BehaviourObjectsLocal::G4Object>(shape), this, kAnonymousId, priority);
}

} // namespace QXFramework
