/*
 * Loads sprite animations from chunked files and draws their frames as textured quads. The tables
 * refer to each other by index: a sequence frame names a group, a group lists sprites, and a
 * sprite shows a part of the texture. Load checks these indices once, and the query and drawing
 * methods then use them unchecked. Drawing runs from DrawSequenceFrame through DrawSprite to
 * PutQuad, which draws a quad at once or adds it to a vertex strip that FlushBatch sends out. The
 * batch mode and count carry over between calls, so batched calls must come in order.
 */
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/ReadHelpers.h"

#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/file/CFile.h"
#include "kernel/file/LZ77.h"
#include "kernel/graphics/DrawBatch.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace QX2D {
namespace SpriteAnimeLocal {

using ReadHelpers::Fail;
using ReadHelpers::Read;

// Shared by all animations and read only for sprites that have a 3D matrix and are batched. Both
// stay identity until SetCameraMatrices is called, which has to happen before such a sprite is
// drawn.
Kernel::CMatrix g_cameraView = Kernel::CMatrix::Identity();
Kernel::CMatrix g_cameraProjection = Kernel::CMatrix::Identity();

// One static empty list lets FindSequence return a reference for an unknown id, so callers can
// loop over the result or take its size without a null test.
const SpriteAnime::Frames& EmptyFrames() {
    static const SpriteAnime::Frames empty;
    return empty;
}

// A vertex as the 3D sprite matrices place it: p x M for a row vector p.
std::array<float, 4> Transform(const std::array<float, 4>& p, const Kernel::CMatrix& m) {
    std::array<float, 4> out{};
    for (int c = 0; c < 4; ++c)
        out[static_cast<std::size_t>(c)] =
            p[0] * m.m[0][c] + p[1] * m.m[1][c] + p[2] * m.m[2][c] + p[3] * m.m[3][c];
    return out;
}

} // namespace SpriteAnimeLocal

// std::allocate_shared constructs the object from outside the class and needs a public
// constructor. This nested type offers one, whatever the access of SpriteAnime's own.
struct SpriteAnime::CreateHelper : SpriteAnime {
    CreateHelper() = default;
};

// Each failure leaves made null and its reason in error, so the single print before the return
// covers them all. Callers have to expect a null result.
std::shared_ptr<SpriteAnime> SpriteAnime::Create(std::string_view path) {
    std::string error;
    std::shared_ptr<SpriteAnime> made;
    if (Kernel::g_File == nullptr) {
        error = std::string(path) + ": the file layer is not running";
    } else if (!Kernel::g_File->Exists(path)) {
        // A missing file is answered with no animation (the file layer would end the program on it).
        error = std::string(path) + ": no such file";
    } else {
        auto [bytes, size] = Kernel::LoadFile(path);
        if (bytes == nullptr)
            error = std::string(path) + ": cannot be read";
        else
            made = CreateFromFile(bytes.get(), size, path, &error);
    }
    if (!made) std::fprintf(stderr, "%s\n", error.c_str());
    return made;
}

std::shared_ptr<SpriteAnime> SpriteAnime::CreateFromFile(const void* bytes, std::size_t size,
                                                         std::string_view name, std::string* error) {
    std::shared_ptr<void> expanded;
    if (Kernel::Utility::IsLZ77(bytes, size)) {
        std::kstring why;
        auto result = Kernel::Utility::DecompressLZ77(bytes, size, &why);
        if (result.first == nullptr) {
            if (error) *error = std::string(name) + ": damaged LZ77 block: " + why.c_str();
            return nullptr;
        }
        // From here bytes points into the expanded block, and expanded keeps that block alive
        // while Load reads it. For an uncompressed file expanded stays null, and the caller's
        // buffer must last through the call.
        expanded = result.first;
        bytes = expanded.get();
        size = result.second;
    }
    std::shared_ptr<SpriteAnime> made = std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>());
    std::string why;
    // Load fills the tables as it goes, so a refused file leaves some of them filled. The object
    // is dropped here, and no caller sees a half-loaded animation.
    if (!made->Load(CChunk(bytes, size, expanded), &why)) {
        if (error) *error = std::string(name) + ": " + why;
        return nullptr;
    }
    return made;
}

// The order of the steps matters: parts are read before sprites, sprites before groups and groups
// before sequences, because each index is checked against the table filled just before. The
// required chunks are looked up first, so a file lacking one is refused before any table is
// filled.
bool SpriteAnime::Load(const CChunk& file, std::string* error) {
    std::string listError;
    if (!CChunk::Validate(file.Data(), file.Size(), &listError))
        return SpriteAnimeLocal::Fail(error, listError);
    const auto at = [&](const CChunk::Result& r) {
        return " at byte " + std::to_string(r.data - file.Data());
    };
    // A counted table: u32 count, then count records of recordSize bytes.
    const auto counted = [&](const char* name, const CChunk::Result& r, std::size_t recordSize,
                             std::uint32_t* count) -> bool {
        // This test must come first: with fewer than 4 bytes the read would pass the end of the
        // chunk, and the unsigned r.size - 4 below would wrap to a huge number.
        if (r.size < 4)
            return SpriteAnimeLocal::Fail(error,
                                          std::string("\"") + name + "\" chunk" + at(r) + " has no count");
        *count = SpriteAnimeLocal::Read<std::uint32_t>(r.data);
        // Dividing the space, rather than multiplying the count, cannot overflow. A 64-byte chunk
        // of 20-byte records has room for (64 - 4) / 20 = 3, so a count of 4 is refused. Spare
        // bytes after the last record are accepted.
        if (*count > (r.size - 4) / recordSize)
            return SpriteAnimeLocal::Fail(
                error, std::string("\"") + name + "\" chunk" + at(r) + " declares " + std::to_string(*count) +
                           " records, holds " + std::to_string((r.size - 4) / recordSize));
        return true;
    };

    const CChunk::Result textureParts = file.Find("TextureParts");
    if (!textureParts.found) return SpriteAnimeLocal::Fail(error, "no \"TextureParts\" chunk");
    if (!CChunk::Validate(textureParts.data, textureParts.size, &listError))
        return SpriteAnimeLocal::Fail(error, "\"TextureParts\"" + at(textureParts) + ": " + listError);
    const CChunk::Result partList = CChunk::Find(textureParts.data, textureParts.size, "Parts");
    if (!partList.found) return SpriteAnimeLocal::Fail(error, "no \"Parts\" chunk in \"TextureParts\"");
    const CChunk::Result sequenceChunk = file.Find("Sequence");
    if (!sequenceChunk.found) return SpriteAnimeLocal::Fail(error, "no \"Sequence\" chunk");
    const CChunk::Result spriteChunk = file.Find("Sprite");
    if (!spriteChunk.found) return SpriteAnimeLocal::Fail(error, "no \"Sprite\" chunk");
    const CChunk::Result groupChunk = file.Find("SpriteGp");
    if (!groupChunk.found) return SpriteAnimeLocal::Fail(error, "no \"SpriteGp\" chunk");

    std::uint32_t count = 0;
    if (!counted("Parts", partList, sizeof(Parts), &count)) return false;
    parts.resize(count);
    // Records are copied byte for byte, so the layout of Parts must stay that of the file; the
    // same holds for PartsColor and Sprite below. The test on count avoids passing memcpy the
    // pointer of an empty vector, which may be null.
    if (count) std::memcpy(parts.data(), partList.data + 4, count * sizeof(Parts));

    std::string textureError;
    texture = Texture::Create(file, 0, &textureError);
    if (!texture) return SpriteAnimeLocal::Fail(error, textureError);

    const CChunk::Result colourChunk = file.Find("PartsColor");
    if (colourChunk.found) {
        if (!counted("PartsColor", colourChunk, sizeof(PartsColor), &count)) return false;
        // An empty table means no part has colours of its own. A table with entries must cover
        // every part, because DrawSequenceFrame indexes it by part number without a check. Extra
        // entries do no harm.
        if (count != 0 && count < parts.size())
            return SpriteAnimeLocal::Fail(error, "\"PartsColor\" chunk" + at(colourChunk) + " colours " +
                                                     std::to_string(count) + " of " +
                                                     std::to_string(parts.size()) + " parts");
        partsColor.resize(count);
        if (count) std::memcpy(partsColor.data(), colourChunk.data + 4, count * sizeof(PartsColor));
    }

    if (!counted("Sprite", spriteChunk, sizeof(Sprite), &count)) return false;
    sprites.resize(count);
    if (count) std::memcpy(sprites.data(), spriteChunk.data + 4, count * sizeof(Sprite));
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].part >= parts.size())
            return SpriteAnimeLocal::Fail(error, "\"Sprite\" record " + std::to_string(i) + at(spriteChunk) +
                                                     " shows part " + std::to_string(sprites[i].part) +
                                                     " of " + std::to_string(parts.size()));

    // SpriteGp: group count, the member counts, then the members group after group.
    if (groupChunk.size < 4)
        return SpriteAnimeLocal::Fail(error, "\"SpriteGp\" chunk" + at(groupChunk) + " has no count");
    const std::uint64_t groupCount = SpriteAnimeLocal::Read<std::uint32_t>(groupChunk.data);
    if (groupCount > (groupChunk.size - 4) / 4)
        return SpriteAnimeLocal::Fail(error, "\"SpriteGp\" chunk" + at(groupChunk) + " declares " +
                                                 std::to_string(groupCount) +
                                                 " groups, too many for its size");
    // The cursor stands at the first member of the next group. With two groups of 2 and 3 members
    // it starts at 4 + 2 * 4 = 12, moves to 20 after the first group and ends at 32.
    std::uint64_t cursor = 4 + groupCount * 4;
    groups.resize(static_cast<std::size_t>(groupCount));
    for (std::uint64_t g = 0; g < groupCount; ++g) {
        const std::uint64_t members = SpriteAnimeLocal::Read<std::uint32_t>(groupChunk.data + 4 + g * 4);
        // The cursor never passes the chunk's size, because the group count was checked above and
        // each group is checked here before the cursor moves. The unsigned subtraction therefore
        // cannot wrap.
        if (members > (groupChunk.size - cursor) / 4)
            return SpriteAnimeLocal::Fail(error, "\"SpriteGp\" group " + std::to_string(g) + at(groupChunk) +
                                                     " runs past the chunk");
        auto& group = groups[static_cast<std::size_t>(g)];
        group.resize(static_cast<std::size_t>(members));
        for (std::uint64_t m = 0; m < members; ++m) {
            group[static_cast<std::size_t>(m)] =
                SpriteAnimeLocal::Read<std::uint32_t>(groupChunk.data + cursor + m * 4);
            if (group[static_cast<std::size_t>(m)] >= sprites.size())
                return SpriteAnimeLocal::Fail(error, "\"SpriteGp\" group " + std::to_string(g) +
                                                         at(groupChunk) + " names sprite " +
                                                         std::to_string(group[static_cast<std::size_t>(m)]) +
                                                         " of " + std::to_string(sprites.size()));
        }
        cursor += members * 4;
    }

    if (!counted("Sequence", sequenceChunk, 20, &count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* p = sequenceChunk.data + 4 + static_cast<std::size_t>(i) * 20;
        Sequence frame{SpriteAnimeLocal::Read<std::uint32_t>(p), SpriteAnimeLocal::Read<std::uint32_t>(p + 4),
                       SpriteAnimeLocal::Read<std::int32_t>(p + 12),
                       SpriteAnimeLocal::Read<std::int32_t>(p + 16)};
        if (frame.group >= groups.size())
            return SpriteAnimeLocal::Fail(
                error, "\"Sequence\" frame " + std::to_string(i) + at(sequenceChunk) + " shows group " +
                           std::to_string(frame.group) + " of " + std::to_string(groups.size()));
        // The word at offset 8 is the sequence id. It becomes the map key and is not stored in the
        // frame. Frames are appended in file order, so a sequence keeps its order even when its
        // records lie between those of others.
        sequences[SpriteAnimeLocal::Read<std::uint32_t>(p + 8)].push_back(frame);
    }

    // Pictures authored at one third of screen scale: sizes and offsets are tripled. The offsets are
    // scaled in 64 bits, so no file value can overflow, and an offset that puts a picture farther
    // from its place than any screen reaches is refused.
    const std::int64_t scale = texture->convertInfo <= 1 ? 3 : 1;
    // The value is changed only on success. After a refusal it still holds the file's number,
    // which is why offPlace can report it and multiply it by scale once more for the message. With
    // scale 3, an offset of 100 becomes 300.
    const auto place = [&](std::int32_t& value) {
        const std::int64_t scaled = static_cast<std::int64_t>(value) * scale;
        if (scaled < -kMaxOffset || scaled > kMaxOffset) return false;
        value = static_cast<std::int32_t>(scaled);
        return true;
    };
    const auto offPlace = [&](const std::string& what, std::int32_t value) {
        return SpriteAnimeLocal::Fail(error, what + " offset " + std::to_string(value) + " places it " +
                                                 std::to_string(static_cast<std::int64_t>(value) * scale) +
                                                 " pixels away, farther than " + std::to_string(kMaxOffset));
    };
    for (auto& [id, frames] : sequences)
        for (std::size_t i = 0; i < frames.size(); ++i) {
            Sequence& frame = frames[i];
            const std::uint32_t sequence = id;
            const auto what = [&] {
                return "\"Sequence\" " + std::to_string(sequence) + " frame " + std::to_string(i);
            };
            if (!place(frame.x)) return offPlace(what() + " x", frame.x);
            if (!place(frame.y)) return offPlace(what() + " y", frame.y);
        }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (!place(sprites[i].x))
            return offPlace("\"Sprite\" record " + std::to_string(i) + " x", sprites[i].x);
        if (!place(sprites[i].y))
            return offPlace("\"Sprite\" record " + std::to_string(i) + " y", sprites[i].y);
    }
    // Part sizes are tripled together with the offsets, since DrawSprite and GetSequenceBounds
    // combine the two. After Load all sizes and offsets are in the same screen-scale pixels, and
    // nothing later may scale them for the picture format again.
    if (scale != 1) {
        for (Parts& part : parts) {
            part.width *= 3.0f;
            part.height *= 3.0f;
        }
    }
    return true;
}

void SpriteAnime::SetCameraMatrices(const Kernel::CMatrix& view, const Kernel::CMatrix& projection) {
    SpriteAnimeLocal::g_cameraView = view;
    SpriteAnimeLocal::g_cameraProjection = projection;
}

const Kernel::CMatrix& SpriteAnime::GetCameraView() {
    return SpriteAnimeLocal::g_cameraView;
}

Kernel::CMatrix SpriteAnime::CameraFacing(const Kernel::CMatrix& view) {
    Kernel::CMatrix facing = Kernel::CMatrix::Identity();
    // Copying the 3x3 part transposed inverts a pure rotation, so the result cancels the turn of
    // the camera. Row 1 is negated because sprite corners count y downwards. The view's
    // translation is left out; the caller has to place the sprite itself.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            facing.m[r][c] = r == 1 ? -view.m[c][r] : view.m[c][r];
    return facing;
}

const SpriteAnime::Frames& SpriteAnime::FindSequence(std::uint32_t id) const {
    auto it = sequences.find(id);
    return it == sequences.end() ? SpriteAnimeLocal::EmptyFrames() : it->second;
}

// Both an unknown id and an index past the end give null. The pointer reaches into the animation's
// own table, so it must not be kept longer than the animation.
const SpriteAnime::Sequence* SpriteAnime::GetSequenceFrame(std::uint32_t id, std::uint32_t index) const {
    const Frames& frames = FindSequence(id);
    return index < frames.size() ? &frames[index] : nullptr;
}

SpriteAnime::Bounds SpriteAnime::GetSequenceBounds(std::uint32_t id) const {
    // Starting from zero keeps the origin inside the box. A sprite with x = -10 and a width of 20
    // spans 10 to 30, yet the result is minX 0 and maxX 30. An unknown sequence gives an all-zero
    // box. Sprite angles and the frames' own offsets are not counted.
    Bounds b{0, 0, 0, 0};
    for (const Sequence& frame : FindSequence(id)) {
        for (std::uint32_t index : groups[frame.group]) {
            const Sprite& s = sprites[index];
            const Parts& p = parts[s.part];
            const float left = static_cast<float>(-s.x);
            const float right = p.width * s.scaleX - static_cast<float>(s.x);
            const float top = static_cast<float>(-s.y);
            const float bottom = p.height * s.scaleY - static_cast<float>(s.y);
            b.minX = std::min(b.minX, left);
            b.maxX = std::max(b.maxX, right);
            b.minY = std::min(b.minY, top);
            b.maxY = std::max(b.maxY, bottom);
        }
    }
    return b;
}

SpriteAnime::Vec2 SpriteAnime::GetFirstPartSize() const {
    const Sequence* frame = GetSequenceFrame(0, 0);
    // The group may be empty even though the frame exists, and front() on an empty vector is
    // undefined. The size returned is that of the part, without the sprite's own scale.
    if (frame == nullptr || groups[frame->group].empty()) return {0, 0};
    const Parts& p = parts[sprites[groups[frame->group].front()].part];
    return {p.width, p.height};
}

// Mode 0 draws each quad at once and mode 1 batches this one frame. Across several calls, mode 2
// opens a batch, 3 extends it and any other value, such as 4, closes it. The closing flush is
// triggered by the last sprite, so the closing call must name a frame that has sprites. The
// frame's own x and y are not added here; a caller who wants them includes them in position.
void SpriteAnime::DrawSequenceFrame(std::uint32_t id, std::uint32_t frameIndex, Vec2 position, Vec2 scale,
                                    float angle, std::uint32_t colour, std::uint32_t flags,
                                    std::int32_t mode) {
    if (QX3D::DrawSuspend) return;
    batchMode = mode;
    // Modes 1 and 2 begin a new strip, so vertices still waiting from an unclosed batch are
    // discarded, not drawn.
    if (mode == 1 || mode == 2) batchCount = 0;
    const Sequence* frame = GetSequenceFrame(id, frameIndex);
    if (frame == nullptr || !texture) return;
    const std::vector<std::uint32_t>& group = groups[frame->group];

    // The frame's sprites are one batch of device calls.
    const Kernel::Graphics::DrawBatch batch;
    texture->SetDrawState();
    texture->Bind();
    std::uint32_t vertexColour = colour;
    // For this shader group the colour goes to the draw layer as four fractions, lowest byte
    // first, and the vertices turn white so that the tint is given in one place only. For
    // 0x80FF0000 the fractions are 0, 0, 1 and about 0.5.
    if (texture->GetShaderGroup() == 1) {
        Draw::SetSpriteColor(
            static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
            static_cast<float>((colour >> 16) & 0xFF) / 255.0f, static_cast<float>(colour >> 24) / 255.0f);
        vertexColour = 0xFFFFFFFFu;
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        lastOfGroup = i + 1 == group.size();
        const Sprite& sprite = sprites[group[i]];
        if (!partsColor.empty()) {
            const PartsColor& pc = partsColor[sprite.part];
            // Adding in 64 bits keeps a large base from overflowing. A sum outside the texture's
            // palettes leaves the palette already bound in place, while the row below is set
            // either way. In a batch these states are not kept per quad: the flush uses the ones
            // set last, so sprites batched together should share palette, row and blend.
            const std::int64_t palette = static_cast<std::int64_t>(paletteBase) + pc.palette;
            if (palette >= 0 && palette < static_cast<std::int64_t>(texture->palettes.size()))
                Kernel::Graphics::SetTexture(1, texture->palettes[static_cast<std::size_t>(palette)], 2, 0, 4,
                                             2);
            Draw::SetPaletteRow(
                static_cast<std::uint32_t>(static_cast<std::int64_t>(pc.row) + paletteRowBase));
        }
        DrawSprite(sprite, position, scale, angle, vertexColour, flags);
    }
    lastOfGroup = false;
    Kernel::Graphics::SetRenderState(10, 2);
}

void SpriteAnime::DrawSprite(const Sprite& sprite, Vec2 p, Vec2 s, float angle, std::uint32_t colour,
                             std::uint32_t flags) {
    const Kernel::Graphics::DrawBatch batch;
    const std::int32_t blend = (flags & 0xFF) != 0 ? -1 : sprite.blend;
    Draw::SetBlendMode(blend);
    const Parts& part = parts[sprite.part];
    // The centre comes from the part's size without the sprite's own scale, so that scale grows
    // the quad about its centre. With p.x 100, sprite.x 10, width 40 and s.x 1, the centre is 110;
    // a sprite scaleX of 2 gives corners at 70 and 150.
    const float cx = p.x - static_cast<float>(sprite.x) * s.x + s.x * part.width / 2.0f;
    const float cy = p.y - static_cast<float>(sprite.y) * s.y + s.y * part.height / 2.0f;
    // A caller's angle turns the quad about p, so the centre's distance from p must turn too. With
    // a zero pivot the quad turns about its own centre, as it does when only the sprite has an
    // angle. For p (100, 100), centre (110, 100) and 90 degrees, the centre moves to (100, 110).
    const float pivotX = angle != 0.0f ? cx - p.x : 0.0f;
    const float pivotY = angle != 0.0f ? cy - p.y : 0.0f;
    const float hw = part.width * s.x * sprite.scaleX / 2.0f;
    const float hh = part.height * s.y * sprite.scaleY / 2.0f;
    const float total = angle + sprite.angle;
    // Corners in vertex order: left-top, left-bottom, right-top, right-bottom.
    const float ox[4] = {-hw, -hw, hw, hw};
    const float oy[4] = {-hh, hh, -hh, hh};
    std::array<float, 8> corners{};
    // A total of zero gives the same corners as the rotation below but without its rounding, so
    // unrotated sprites keep their exact edges.
    if (total == 0.0f) {
        for (std::size_t k = 0; k < 4; ++k) {
            corners[k * 2] = cx + ox[k];
            corners[k * 2 + 1] = cy + oy[k];
        }
    } else {
        // Angles are in degrees. Taking the remainder first keeps the radians small for an angle
        // that has been counted up over many turns: 450 becomes 90. Negative angles keep their
        // sign.
        const double theta = std::fmod(static_cast<double>(total), 360.0) * 2.0 * std::numbers::pi / 360.0;
        const float c = static_cast<float>(std::cos(theta)), sn = static_cast<float>(std::sin(theta));
        for (std::size_t k = 0; k < 4; ++k) {
            const float kx = pivotX + ox[k], ky = pivotY + oy[k];
            corners[k * 2] = kx * c - ky * sn + (cx - pivotX);
            corners[k * 2 + 1] = kx * sn + ky * c + (cy - pivotY);
        }
    }
    PutQuad(corners, part, sprite.flags, (sprite.flags & kWhite) ? 0xFFFFFFFFu : colour, blend);
}

// batchCount must be the number of vertices really written when this is called. Between quads it
// also counts two reserved join slots, which PutQuad takes off or leaves out before flushing.
void SpriteAnime::FlushBatch() {
    if (batchCount > 0)
        Draw::DrawPrimitives(3, BatchVertexBuffer(), static_cast<std::uint32_t>(batchCount), nullptr, 0, 0);
    batchCount = 0;
}

void SpriteAnime::PutQuad(const std::array<float, 8>& corners, const Parts& part, std::uint32_t flags,
                          std::uint32_t colour, std::int32_t blend) {
    Kernel::BufferHandle* buffer = BatchVertexBuffer();
    // A buffer made while a device was there cannot be written once the device is gone.
    if (buffer == nullptr || Kernel::Graphics::GetObject() == nullptr) return;
    float uL = part.uLeft, uR = part.uRight, vT = part.vTop, vB = part.vBottom;
    // Mirroring swaps only the texture edges. The corners and their order stay the same, so the
    // strip and its joins work alike for mirrored sprites.
    if (flags & kMirrorX) std::swap(uL, uR);
    if (flags & kMirrorY) std::swap(vT, vB);
    // A sprite without a 3D matrix stands in screen space.
    if (!matrix && Draw::CoverRecord::Recording())
        Draw::CoverRecord::AddSprite({{corners[0], corners[2], corners[4], corners[6]},
                                      {corners[1], corners[3], corners[5], corners[7]},
                                      {uL, uL, uR, uR},
                                      {vT, vB, vT, vB}},
                                     texture ? texture->texture : nullptr, colour >> 24);
    // A sprite placed in 3D lands where its matrices take it: drawn at once through the draw layer's
    // view and projection, batched through the camera's (as the batch below takes it to the screen).
    if (matrix && Draw::CoverRecord::Recording()) {
        const Draw::CoverRecord::MeshVertex quad[4] = {{corners[0], corners[1], 0.0f, uL, vT},
                                                       {corners[2], corners[3], 0.0f, uL, vB},
                                                       {corners[4], corners[5], 0.0f, uR, vT},
                                                       {corners[6], corners[7], 0.0f, uR, vB}};
        const Kernel::CMatrix toClip =
            batchMode == 0
                ? Draw::CoverRecord::ClipMatrix(matrix->second, matrix->first)
                : Draw::CoverRecord::ClipMatrix(matrix->second, matrix->first, SpriteAnimeLocal::g_cameraView,
                                                SpriteAnimeLocal::g_cameraProjection);
        Draw::CoverRecord::AddMesh(quad, 4, true, toClip, texture ? texture->texture : nullptr, colour,
                                   blend);
    }
    const float us[4] = {uL, uL, uR, uR};
    const float vs[4] = {vT, vB, vT, vB};

    if (batchMode == 0) {
        // Here the corners stay in the sprite's own space and the device applies the matrices. The
        // batched path below has to transform them on the CPU, because one draw call covers quads
        // with different matrices.
        if (matrix) {
            Draw::SetWorld(0, matrix->first);
            Draw::SetWorld(1, matrix->second);
        }
        auto* v = static_cast<SpriteVertex*>(Kernel::Graphics::LockBufferAddress(buffer));
        for (std::size_t k = 0; k < 4; ++k) {
            v[k].x = corners[k * 2];
            v[k].y = corners[k * 2 + 1];
            v[k].color = colour;
            v[k].u = us[k];
            v[k].v = vs[k];
        }
        Kernel::Graphics::UnlockBufferAddress(buffer);
        Draw::DrawPrimitives(3, buffer, 4, nullptr, 0, 0);
        return;
    }

    // A batch that would overflow the shared buffer is drawn as far as written and begun anew.
    if (batchCount + 6 > static_cast<std::int32_t>(kBatchVertices)) {
        // After three quads the count is 18, but only 16 vertices are written; those 16 are drawn.
        // The count is then 0, so the new quad starts at the front of the buffer without a join.
        batchCount -= 2; // the join slots reserved after the last quad
        FlushBatch();
    }
    std::array<float, 8> screen = corners;
    if (matrix) {
        const Kernel::CMatrix& view = SpriteAnimeLocal::g_cameraView;
        const Kernel::CMatrix& projection = SpriteAnimeLocal::g_cameraProjection;
        const float w = static_cast<float>(Kernel::Graphics::ScreenWidth);
        const float h = static_cast<float>(Kernel::Graphics::ScreenHeight);
        for (std::size_t k = 0; k < 4; ++k) {
            std::array<float, 4> p{corners[k * 2], corners[k * 2 + 1], 0.0f, 1.0f};
            // With row vectors the innermost product comes first: matrix->second, then
            // matrix->first, the view and the projection. CoverRecord::ClipMatrix is given the
            // pair in the same order above.
            p = SpriteAnimeLocal::Transform(
                SpriteAnimeLocal::Transform(
                    SpriteAnimeLocal::Transform(SpriteAnimeLocal::Transform(p, matrix->second),
                                                matrix->first),
                    view),
                projection);
            // A w of zero gives 0 instead of a division by zero, which puts the corner at the
            // centre of the screen.
            const float inv = p[3] != 0.0f ? 1.0f / p[3] : 0.0f;
            // Clip space from -1 to 1 is mapped to pixels, with y turned to count downwards. On a
            // screen of 1000 x 800, the point (0.5, 0.5) lands at (750, 200).
            screen[k * 2] = p[0] * inv * w / 2.0f + w / 2.0f;
            screen[k * 2 + 1] = h / 2.0f - p[1] * inv * h / 2.0f;
        }
    }
    const bool join = batchCount > 0 && batchMode != 2;
    auto* v = static_cast<SpriteVertex*>(Kernel::Graphics::LockBufferAddress(buffer));
    SpriteVertex* q = v + batchCount;
    // The two slots before this quad repeat the previous quad's last corner and this quad's first
    // one. The triangles between the quads then have no area, and one strip can hold separate
    // quads. For the second quad, vertices 0 to 3 are the old quad, 4 and 5 the join and 6 to 9
    // the new one. The old corner is read back from the buffer, so the lock must preserve what was
    // written earlier.
    if (join) {
        SpriteVertex& a = q[-2];
        SpriteVertex& b = q[-1];
        const SpriteVertex& previous = q[-3];
        a.x = previous.x, a.y = previous.y, a.color = 0, a.u = 0, a.v = 0;
        b.x = screen[0], b.y = screen[1], b.color = 0, b.u = 0, b.v = 0;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        q[k].x = screen[k * 2];
        q[k].y = screen[k * 2 + 1];
        q[k].color = colour;
        q[k].u = us[k];
        q[k].v = vs[k];
    }
    Kernel::Graphics::UnlockBufferAddress(buffer);

    const bool closing = batchMode != 2 && batchMode != 3 && lastOfGroup;
    // Once its first quad is written, an opening call continues as mode 3, so the remaining
    // sprites of the same frame are joined to it.
    if (batchMode == 2) batchMode = 3;
    if (closing) {
        // The last quad counts 4 vertices, not 6, since no join follows it. Three sprites in mode
        // 1 give 6 + 6 + 4 = 16 vertices; counting 18 would draw two slots that were never
        // written.
        batchCount += 4;
        FlushBatch();
    } else {
        batchCount += 6;
    }
}

} // namespace QX2D
