// CoverRecord: where the 2D drawing of one frame covered the screen, in draw order. Every window
// frame (CWindowFrameBase::DrawFrame, one rectangle for the whole frame) and every sprite quad drawn
// in screen space (CSprite::DrawQuad and Draw, SpriteAnime's quads without a 3D matrix, G42D shapes,
// TexObject) puts its bounding box here with its place in the draw order. So does every 3D draw that
// lands on the screen: a model's batches (ModelData::Draw), a free polygon (the battle's command
// plates, damage numbers, model pieces) and a sprite placed in 3D (SpriteAnime's quads with a 3D
// matrix) put their triangles here, taken to the screen through the matrices they are drawn with,
// and cover with what of them lands on the screen (Mesh). The text layout report
// takes places in the same order for its texts, so it can tell a text that a window or a sprite
// drawn later covers. The draws are the same on every device: on the null device the record says
// what a person would have seen covered.
//
// Not recorded: draws fainter than kMinAlpha (a window fading in, a glow), draws that cover the
// whole screen (fades, dimming layers, a full-screen picture: nothing on the screen shows through
// them as covered by a window or a sprite), draws made while a Quiet lives (a picture of a window
// already recorded, for instance) and draws into an off-screen picture while an Offscreen
// lives (unless it says where the picture goes on the screen). Of the 3D draws, also those that add
// the blend factor (blend kind 3) and the triangles that stand behind the camera. A 3D draw that adds
// its colour to the picture or subtracts it (blend kinds 1 and 2: the battle's command plates) hides
// only where it adds or subtracts at least half the range: where its picture's colour, times its
// opacity and its vertices' colour, is that bright; a faint tint or glow leaves what lies under it
// readable. A 3D draw counts at its place in the draw order: a model drawn before a text lies under
// it whatever its depth.
//
// A 3D draw is cheap to record: a model's batch keeps its shape once (MeshShape) and the record keeps
// a pointer to it and the matrix; the triangles are taken to the screen when Covers() is asked.
//
// The frame loop empties the record at the start of every frame (through TextLayoutReport's
// BeginFrame). A push per draw; the record is read only by whoever asks. Game thread only.
#pragma once

#include "kernel/graphics/CMatrix.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel {
struct TextureHandle;
}

namespace Draw {

class CoverRecord {
public:
    enum class Kind : std::uint8_t { Sprite, Window, Model };

    // A vertex of a 3D draw as the record keeps it: its place in the draw's own space and its texture
    // coordinates.
    struct MeshVertex {
        float x = 0.0f, y = 0.0f, z = 0.0f, u = 0.0f, v = 0.0f;
    };
    // The vertices of a shape drawn over and over (a model's batch), kept once.
    using MeshShape = std::shared_ptr<const std::vector<MeshVertex>>;
    // One triangle of a 3D draw on the screen: its corners in screen pixels and, for the texture
    // lookup in perspective, 1/w, u/w and v/w at each corner.
    struct Triangle {
        float x[3], y[3], q[3], uq[3], vq[3];
    };
    // What a 3D draw put on the screen: its triangles and the picture they are textured with (none
    // for an untextured draw, which shows wherever its triangles lie).
    struct Mesh {
        const Kernel::TextureHandle* texture = nullptr;
        // Drawn adding its colour to the picture or subtracting it, at that strength (0..255: its
        // vertices' brightest colour channel times their opacity): its texels hide by their colour,
        // not by their opacity alone.
        bool light = false;
        std::uint32_t strength = 0xFF;
        std::vector<Triangle> triangles;
        // Until Covers() is asked: the shape, the matrix to clip space and how the picture drawn
        // now lands on the screen.
        MeshShape shape;
        bool strip = false;
        Kernel::CMatrix toClip{};
        float shiftX = 0.0f, shiftY = 0.0f, scale = 1.0f;
    };

    struct Cover {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        std::uint32_t order = 0;
        Kind kind = Kind::Sprite;
        // The draws of one window frame share its place: the order its frame began at.
        std::uint32_t group = 0;
        // A sprite standing upright with its picture: where on the screen two of its texture's
        // coordinates fall (x at u0 and u1, y at v0 and v1), so that the part of the picture that
        // shows can be told from its clear margins. No texture for shapes, turned sprites and
        // windows.
        const Kernel::TextureHandle* texture = nullptr;
        float x0 = 0.0f, x1 = 0.0f, u0 = 0.0f, u1 = 0.0f;
        float y0 = 0.0f, y1 = 0.0f, v0 = 0.0f, v1 = 0.0f;
        // A 3D draw: its triangles (Meshes()[mesh]); -1 for a 2D draw. Its rectangle is the box
        // round the triangles, nothing when none lands on the screen.
        std::int32_t mesh = -1;
    };

    // A textured quad: corners and texture coordinates in vertex order (left-top, left-bottom,
    // right-top, right-bottom).
    struct Quad {
        float x[4], y[4], u[4], v[4];
    };

    static constexpr std::uint32_t kMinAlpha = 0x60;

    // Empties the record and starts the draw order again.
    static void BeginFrame();
    // The next place in the draw order (a text takes one when its drawing begins and one when it
    // ends).
    static std::uint32_t Take();
    // One draw covering that rectangle (screen pixels) with that alpha (0..255).
    static void Add(Kind kind, float left, float top, float right, float bottom, std::uint32_t alpha);
    // One quad given by its four corners.
    static void AddCorners(Kind kind, const float (&x)[4], const float (&y)[4], std::uint32_t alpha);
    // One sprite quad with its picture.
    static void AddSprite(const Quad& quad, const Kernel::TextureHandle* texture, std::uint32_t alpha);
    // The largest alpha of four packed ARGB colours.
    static std::uint32_t AlphaOf(const std::uint32_t (&colours)[4]);
    // One 3D draw of a triangle list (strip false) or strip of vertices, taken to clip space by
    // toClip (row vectors: the draw's world matrices, the view and the projection), textured with
    // texture (null: untextured), with the colour of its vertices (colour: packed with the alpha in
    // the top byte; the most opaque and brightest of them) and blend kind (Draw::SetBlendMode's).
    // The shape is kept and taken to the screen when Covers() is asked; the vertices are taken at
    // once.
    static void AddMesh(const MeshShape& shape, bool strip, const Kernel::CMatrix& toClip,
                        const Kernel::TextureHandle* texture, std::uint32_t colour, std::int32_t blend);
    static void AddMesh(const MeshVertex* vertices, std::size_t count, bool strip,
                        const Kernel::CMatrix& toClip, const Kernel::TextureHandle* texture,
                        std::uint32_t colour, std::int32_t blend);
    // How strongly a draw of that packed colour (alpha in the top byte) and blend kind shows: its
    // alpha, or for a draw that adds or subtracts its colour, its brightest channel times its alpha.
    static std::uint32_t Strength(std::uint32_t colour, std::int32_t blend);
    // The matrix that takes a 3D draw's vertices to clip space as the draw layer's shaders do: world
    // slot 1 (inner), world slot 0 (outer), then the view and the projection set now.
    static Kernel::CMatrix ClipMatrix(const Kernel::CMatrix& inner, const Kernel::CMatrix& outer);
    // The same through a given view and projection.
    static Kernel::CMatrix ClipMatrix(const Kernel::CMatrix& inner, const Kernel::CMatrix& outer,
                                      const Kernel::CMatrix& view, const Kernel::CMatrix& projection);
    // The covers of the frame so far, the 3D draws taken to the screen.
    static const std::vector<Cover>& Covers();
    static const std::vector<Mesh>& Meshes();
    // Whether a 3D draw with that blend kind adds its colour to the picture or subtracts it.
    static bool Light(std::int32_t blend);

    // False while an Offscreen without a screen place lives: what is drawn does not land on the
    // screen where it is drawn.
    static bool Recording();
    // Where the picture drawn now goes on the screen: a point (x, y) of it lands at
    // (ShiftX() + x * Scale(), ShiftY() + y * Scale()).
    static float ShiftX();
    static float ShiftY();
    static float Scale();

    // Draws made while one lives are not recorded.
    class Quiet {
    public:
        Quiet();
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
    };

    // The parts drawn while one lives are one window's frame: each covers with what of its picture
    // shows (a frame style whose parts are clear covers nothing), as one window.
    class WindowFrame {
    public:
        WindowFrame();
        ~WindowFrame();
        WindowFrame(const WindowFrame&) = delete;
        WindowFrame& operator=(const WindowFrame&) = delete;

    private:
        bool m_saved;
        std::uint32_t m_savedGroup;
    };

    // While one lives, the 3D draws are put on the screen through another picture with that blend
    // kind and opacity (a model faded or blended as a whole): they count as drawn so.
    class Composite {
    public:
        Composite(std::int32_t blend, std::uint32_t alpha);
        ~Composite();
        Composite(const Composite&) = delete;
        Composite& operator=(const Composite&) = delete;

    private:
        std::int32_t m_savedBlend;
        std::uint32_t m_savedAlpha;
    };

    // Draws made while one lives go into an off-screen picture: without a place they are not
    // recorded (nor are texts); with one, the picture's top-left corner goes to (x, y) on the screen,
    // the picture drawn at that scale, and they are recorded where they land.
    class Offscreen {
    public:
        Offscreen();
        Offscreen(float x, float y, float scale = 1.0f);
        ~Offscreen();
        Offscreen(const Offscreen&) = delete;
        Offscreen& operator=(const Offscreen&) = delete;

    private:
        bool m_savedRecording;
        float m_savedX, m_savedY, m_savedScale;
    };
};

} // namespace Draw
