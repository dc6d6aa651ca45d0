// A sprite animation (.spranm): image parts cut from one texture, sprites that place a part with an
// offset, scale, angle, mirror flags and blend kind, groups of sprites drawn together, and numbered
// sequences of timed frames that each show one group. Shared by every player that shows it.
#pragma once

#include "graphics_core/resource/CChunk.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QX2D {

class SpriteAnime {
public:
    struct Parts {
        float x, y, width, height, uLeft, vTop, uRight, vBottom;
    };
    static_assert(sizeof(Parts) == 32);
    struct PartsColor {
        std::uint32_t palette; // palette texture, added to paletteBase
        std::uint32_t row;     // palette row, added to paletteRowBase
    };
    struct Sequence {
        std::uint32_t group;
        std::uint32_t time;
        std::int32_t x, y;
    };
    struct Sprite {
        std::uint32_t part;
        std::uint32_t flags; // 2 mirror x, 4 mirror y, 0x10000000 plain white
        std::int32_t blend;
        std::int32_t x, y;
        float scaleX, scaleY;
        float angle;
    };
    static_assert(sizeof(Sprite) == 32);
    struct Matrix {
        Kernel::CMatrix first = Kernel::CMatrix::Identity();
        Kernel::CMatrix second = Kernel::CMatrix::Identity();
    };
    struct Vec2 {
        float x, y;
    };
    struct Bounds {
        float minX, maxX, minY, maxY;
    };
    using Frames = std::vector<Sequence>;

    static constexpr std::uint32_t kMirrorX = 2;
    static constexpr std::uint32_t kMirrorY = 4;
    static constexpr std::uint32_t kWhite = 0x10000000;
    // The farthest a sequence frame or sprite may be placed from its anchor, in screen pixels: 25
    // screen widths, which no picture drawn on the screen can reach from anywhere.
    static constexpr std::int64_t kMaxOffset = 32768;

    virtual ~SpriteAnime() = default;
    SpriteAnime(const SpriteAnime&) = delete;
    SpriteAnime& operator=(const SpriteAnime&) = delete;

    // Reads a .spranm file from the data folder; null, with the reason reported, when it cannot be
    // read or is damaged.
    static std::shared_ptr<SpriteAnime> Create(std::string_view path);
    static std::shared_ptr<SpriteAnime> New(std::string_view path) { return Create(path); }
    // The same over the bytes of a whole file (plain or "LZ77"); name appears in the error.
    static std::shared_ptr<SpriteAnime> CreateFromFile(const void* bytes, std::size_t size,
                                                       std::string_view name, std::string* error = nullptr);

    bool HasSequence(std::uint32_t id) const { return sequences.find(id) != sequences.end(); }
    // The frames of a sequence; empty for an unknown id.
    const Frames& FindSequence(std::uint32_t id) const;
    // One frame, or null when the sequence or the index does not exist.
    const Sequence* GetSequenceFrame(std::uint32_t id, std::uint32_t index) const;
    // Draws one frame. An unknown sequence or frame draws nothing. The low byte of flags set draws
    // every sprite with blend kind -1; batch mode 0 draws each sprite at once, 1 a group in one
    // call, 2 starts a batch that 3 continues and any other mode closes.
    void DrawSequenceFrame(std::uint32_t id, std::uint32_t frame, Vec2 position, Vec2 scale, float angle,
                           std::uint32_t colour, std::uint32_t flags, std::int32_t batchMode);
    Bounds GetSequenceBounds(std::uint32_t id) const;
    Vec2 GetFirstPartSize() const;
    void SetMatrix(std::shared_ptr<Matrix> m) { matrix = std::move(m); }
    // The view and projection of the camera the 3D pass draws with; batched 3D-placed sprites are
    // taken to the screen through them (identity until the 3D pass sets them).
    static void SetCameraMatrices(const Kernel::CMatrix& view, const Kernel::CMatrix& projection);
    static const Kernel::CMatrix& GetCameraView();
    // The turn that keeps a quad in the xy plane facing a camera with this view: the inverse of the
    // view's rotation, no translation, with the quad's y turned to the camera's downward axis. A
    // sprite's rows run down its picture while a camera's y runs up the screen, so without that turn
    // every 3D-placed sprite would read upside down. A 3D-placed sprite is drawn with it as its
    // second matrix.
    static Kernel::CMatrix CameraFacing(const Kernel::CMatrix& view);

    std::shared_ptr<Texture> texture;
    std::vector<Parts> parts;
    std::vector<PartsColor> partsColor;
    std::unordered_map<std::uint32_t, Frames> sequences;
    std::vector<Sprite> sprites;
    std::vector<std::vector<std::uint32_t>> groups;
    std::int32_t paletteRowBase = 0;
    std::int32_t paletteBase = 0;
    std::shared_ptr<Matrix> matrix;
    std::int32_t batchCount = 0;
    std::int32_t batchMode = 0;
    bool lastOfGroup = false;

protected:
    SpriteAnime() = default;

private:
    struct CreateHelper;
    bool Load(const CChunk& file, std::string* error);
    void DrawSprite(const Sprite& sprite, Vec2 position, Vec2 scale, float angle, std::uint32_t colour,
                    std::uint32_t flags);
    void PutQuad(const std::array<float, 8>& corners, const Parts& part, std::uint32_t flags,
                 std::uint32_t colour, std::int32_t blend);
    void FlushBatch();
};

} // namespace QX2D
