/*
 * Reads a sprite-parts file into a texture, a table of parts and a list of animation tables, and
 * draws single parts through CSprite. Create loads the bytes and reports failures, CreateFromFile
 * builds the object, and Load checks and parses the chunks. Only the "Texture" chunk is required;
 * the other two have defaults. The object owns its texture and hands it back to the graphics layer
 * when it is replaced or destroyed.
 */
#include "graphics_core/2d/CSpriteParts.h"
#include "graphics_core/resource/ReadHelpers.h"

#include "graphics_core/resource/CChunk.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

#include <cstdio>
#include <cstring>

namespace Utility {
namespace CSpritePartsLocal {

using ReadHelpers::Fail;
using ReadHelpers::Read;

} // namespace CSpritePartsLocal

CSpriteParts::~CSpriteParts() {
    // The release is skipped once the graphics object is gone, because a set held in a static,
    // such as Window(), can outlive it.
    if (texture && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseTextureLater(texture);
}

// Returns the holder by reference, so the loader can assign the set through it. It is null until
// then.
std::shared_ptr<CSpriteParts>& CSpriteParts::Window() {
    static std::shared_ptr<CSpriteParts> window;
    return window;
}

std::shared_ptr<CSpriteParts> CSpriteParts::Create(std::string_view path) {
    std::string error;
    std::shared_ptr<CSpriteParts> made;
    if (Kernel::g_File == nullptr) {
        error = "the file layer is not running";
    } else {
        auto [bytes, size] = Kernel::LoadFile(path);
        if (bytes == nullptr)
            error = "cannot be read";
        else
            made = CreateFromFile(bytes.get(), size, path, &error);
    }
    // The path is a string_view and need not end in a zero byte, hence the explicit length in the
    // format.
    if (!made) std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(path.size()), path.data(), error.c_str());
    return made;
}

std::shared_ptr<CSpriteParts> CSpriteParts::CreateFromFile(const void* bytes, std::size_t size,
                                                           std::string_view name, std::string* error) {
    auto made = std::allocate_shared<CSpriteParts>(QX::Allocator<CSpriteParts>());
    std::string why;
    if (!made->Load(bytes, size, &why)) {
        if (error) *error = std::string(name) + ": " + why;
        return nullptr;
    }
    return made;
}

// Everything is parsed into local variables first, and the members are replaced only after the
// last check. A failed load therefore leaves the previous contents of the object untouched.
bool CSpriteParts::Load(const void* bytes, std::size_t size, std::string* error) {
    std::string listError;
    if (!CChunk::Validate(bytes, size, &listError)) return CSpritePartsLocal::Fail(error, listError);
    const CChunk file(bytes, size);
    const auto* base = static_cast<const std::uint8_t*>(bytes);
    const auto offsetOf = [&](const CChunk::Result& r) { return std::to_string(r.data - base); };

    const CChunk::Result image = file.Find("Texture");
    if (!image.found) return CSpritePartsLocal::Fail(error, "no \"Texture\" chunk");
    // The width and height are read at bytes 12 and 14, so 16 bytes are the least that must be
    // present.
    if (image.size < 16)
        return CSpritePartsLocal::Fail(error, "\"Texture\" chunk at byte " + offsetOf(image) + " shorter than its head");
    const std::uint16_t width = CSpritePartsLocal::Read<std::uint16_t>(image.data + 12);
    const std::uint16_t height = CSpritePartsLocal::Read<std::uint16_t>(image.data + 14);

    std::vector<Parts_s> readParts;
    const CChunk::Result partList = file.Find("Parts");
    if (partList.found) {
        if (partList.size < 4)
            return CSpritePartsLocal::Fail(error, "\"Parts\" chunk at byte " + offsetOf(partList) + " has no count");
        const std::uint32_t count = CSpritePartsLocal::Read<std::uint32_t>(partList.data);
        // Dividing the room left avoids the overflow that multiplying an untested count could
        // cause. A chunk of 68 bytes has room for (68 - 4) / 32 = 2 parts, so a count of 3 is
        // refused.
        if (count > (partList.size - 4) / sizeof(Parts_s))
            return CSpritePartsLocal::Fail(error, "\"Parts\" chunk at byte " + offsetOf(partList) + " declares " +
                                   std::to_string(count) + " parts, holds " +
                                   std::to_string((partList.size - 4) / sizeof(Parts_s)));
        readParts.resize(count);
        // The records are copied as raw bytes, so the field order and the 32-byte size of Parts_s
        // are part of the file format.
        if (count) std::memcpy(readParts.data(), partList.data + 4, count * sizeof(Parts_s));
    } else {
        // Without a "Parts" chunk the whole picture becomes part 0, with the full 0 to 1 texture
        // range.
        readParts.push_back({0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, 1, 1});
    }

    std::vector<std::shared_ptr<InternalAnime_s>> tables;
    const CChunk::Result animeChunk = file.Find("Anime");
    if (animeChunk.found) {
        const std::string where = "\"Anime\" chunk at byte " + offsetOf(animeChunk);
        if (animeChunk.size < 4) return CSpritePartsLocal::Fail(error, where + " has no table count");
        const std::uint32_t count = CSpritePartsLocal::Read<std::uint32_t>(animeChunk.data);
        if (count > (animeChunk.size - 4) / 4)
            return CSpritePartsLocal::Fail(error,
                        where + " declares " + std::to_string(count) + " tables, too many for its size");
        for (std::uint32_t i = 0; i < count; ++i) {
            // The table offsets follow the count and are relative to the start of the chunk data,
            // not of the file.
            const std::uint32_t offset = CSpritePartsLocal::Read<std::uint32_t>(animeChunk.data + 4 + i * 4);
            // Testing offset against the size first keeps the unsigned subtraction from wrapping.
            // The 8 bytes are the value and entry count that start each table; in a 64-byte chunk
            // offset 56 is the last one accepted.
            if (offset > animeChunk.size || animeChunk.size - offset < 8)
                return CSpritePartsLocal::Fail(error, where + ": table " + std::to_string(i) + " at offset " +
                                       std::to_string(offset) + " lies outside the chunk");
            auto table = std::make_shared<InternalAnime_s>();
            table->value = CSpritePartsLocal::Read<std::int32_t>(animeChunk.data + offset);
            const std::uint32_t entries = CSpritePartsLocal::Read<std::uint32_t>(animeChunk.data + offset + 4);
            // In a 40-byte chunk a table at offset 16 leaves (40 - 16 - 8) / 8 = 2 entries at
            // most.
            if (entries > (animeChunk.size - offset - 8) / 8)
                return CSpritePartsLocal::Fail(error, where + ": table " + std::to_string(i) + " declares " +
                                       std::to_string(entries) + " entries past the chunk end");
            table->entries.resize(entries);
            if (entries) std::memcpy(table->entries.data(), animeChunk.data + offset + 8, entries * 8u);
            tables.push_back(std::move(table));
        }
    } else {
        // A file without an "Anime" chunk still gets one table with a single entry, so anime is
        // not empty in that case. A chunk that declares zero tables does leave it empty.
        auto table = std::make_shared<InternalAnime_s>();
        table->value = 1;
        table->entries.push_back({0, 60});
        tables.push_back(std::move(table));
    }

    std::string why;
    Kernel::TextureHandle* made = Kernel::Graphics::CreateTextureFromImage(image.data, image.size, &why);
    // With no graphics device the parts are read without a texture (they draw nothing).
    if (made == nullptr && Kernel::Graphics::GetObject())
        return CSpritePartsLocal::Fail(error, "the \"Texture\" image cannot be made into a texture: " + why);
    // The old texture is given up only now that the new one has been made or there is no graphics
    // object.
    if (texture && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseTextureLater(texture);
    texture = made;
    parts = std::move(readParts);
    anime = std::move(tables);
    sprite = std::make_shared<CSprite>();
    return true;
}

void CSpriteParts::Draw(std::uint32_t part, std::uint32_t flags, float x, float y, float scaleX, float scaleY,
                        std::uint32_t colour, float angle, float pivotX, float pivotY) {
    if (part >= parts.size()) return;
    const Parts_s& p = parts[part];
    CSprite::Sprite_s s;
    s.texture = texture;
    s.flags = flags;
    s.x = x;
    s.y = y;
    s.uLeft = p.uLeft;
    s.vTop = p.vTop;
    s.uRight = p.uRight;
    s.vBottom = p.vBottom;
    s.scaleX = scaleX;
    s.scaleY = scaleY;
    s.colour = {colour, colour, colour, colour};
    s.angle = angle;
    s.pivotX = pivotX;
    s.pivotY = pivotY;
    // MakeQuad subtracts the pivot from the position, so adding the part's offset moves the quad
    // left and up: an x of 4 at scaleX 2 shifts it by 8. The sum has no effect together with
    // kCentre, which ignores the pivot.
    if (flags & CSprite::kPartPivot) {
        s.pivotX += p.x;
        s.pivotY += p.y;
    }
    CSprite::DrawQuad(s);
}

} // namespace Utility
