/*
 * Builds a texture dictionary from a file's bytes, with either a device texture or a CPU copy of
 * the pixels and palette. Load passes the file to CreateFromFile, which expands it if needed, and
 * Create then validates the outer list before Build reads it. Build fills the object step by step
 * and may stop halfway, so Create hands the object out only after Build succeeds. The draw methods
 * do nothing on a dictionary without a texture.
 */
#include "graphics_core/resource/TXD.h"

#include "graphics_core/draw/Draw.h"
#include "kernel/file/CFile.h"
#include "kernel/app/ErrorReport.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/file/LZ77.h"
#include "kernel/memory/QXAllocator.h"

#include <cstdio>
#include <cstring>

namespace QX2D {
namespace TXDLocal {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

void ReportDamaged(std::string_view name, const std::string& what) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), what.c_str());
}

} // namespace TXDLocal

// allocate_shared needs a constructor it can reach, and TXD's is protected; this private derived
// type opens it to the class's own code alone.
struct TXD::CreateHelper : TXD {
    CreateHelper() = default;
};

std::shared_ptr<TXD> TXD::Load(std::string_view path, bool makeTexture, bool makeSprite) {
    if (Kernel::g_File == nullptr) {
        TXDLocal::ReportDamaged(path, "the file layer is not running");
        return nullptr;
    }
    // A missing file is answered with no dictionary (the file layer would end the program on it).
    if (!Kernel::g_File->Exists(path)) {
        TXDLocal::ReportDamaged(path, "cannot be read");
        return nullptr;
    }
    auto [bytes, size] = Kernel::LoadFile(path);
    if (bytes == nullptr) {
        TXDLocal::ReportDamaged(path, "cannot be read");
        return nullptr;
    }
    return CreateFromFile(bytes.get(), size, makeTexture, makeSprite, path);
}

std::shared_ptr<TXD> TXD::CreateFromFile(const void* bytes, std::size_t size, bool makeTexture,
                                         bool makeSprite, std::string_view name) {
    // Stays empty for plain input, and the chunk view then borrows the caller's bytes. For a
    // compressed file it keeps the expanded buffer alive while Create works on it.
    std::shared_ptr<void> expanded;
    if (Kernel::Utility::IsLZ77(bytes, size)) {
        std::kstring error;
        auto result = Kernel::Utility::DecompressLZ77(bytes, size, &error);
        if (result.first == nullptr) {
            TXDLocal::ReportDamaged(name, "damaged LZ77 block: " + std::string(error.c_str()));
            return nullptr;
        }
        expanded = result.first;
        bytes = expanded.get();
        size = result.second;
    }
    return Create(CChunk(bytes, size, expanded), makeTexture, makeSprite, name);
}

std::shared_ptr<TXD> TXD::Create(const CChunk& file, bool makeTexture, bool makeSprite,
                                 std::string_view name) {
    std::string error;
    // This covers the outer list only; Build checks the payload of "TextureParts" separately, as
    // that is a list of its own.
    if (!CChunk::Validate(file.Data(), file.Size(), &error)) {
        TXDLocal::ReportDamaged(name, error);
        return nullptr;
    }
    std::shared_ptr<TXD> created = std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>());
    if (!created->Build(file, makeTexture, makeSprite, &error)) {
        TXDLocal::ReportDamaged(name, error);
        return nullptr;
    }
    return created;
}

bool TXD::Build(const CChunk& file, bool makeTexture, bool makeSprite, std::string* error) {
    const CChunk::Result textureParts = file.Find("TextureParts");
    if (!textureParts.found) return TXDLocal::Fail(error, "no \"TextureParts\" chunk");
    std::string listError;
    if (!CChunk::Validate(textureParts.data, textureParts.size, &listError))
        return TXDLocal::Fail(error, "\"TextureParts\": " + listError);
    const CChunk::Result image = CChunk::Find(textureParts.data, textureParts.size, "Texture");
    if (!image.found) return TXDLocal::Fail(error, "no \"Texture\" chunk in \"TextureParts\"");
    // The size is read at offsets 12 and 14 below and the pixels start at 16, so a shorter chunk
    // has to be refused before either.
    if (image.size < 16) return TXDLocal::Fail(error, "\"Texture\" chunk shorter than its 16-byte image head");
    const CChunk::Result partList = CChunk::Find(textureParts.data, textureParts.size, "Parts");
    if (!partList.found) return TXDLocal::Fail(error, "no \"Parts\" chunk in \"TextureParts\"");

    if (makeTexture) {
        // Mode 1 is the palette layout that this method reads as well: two u16 values, then the
        // colours.
        texture = Texture::Create(file, 1, error);
        if (texture == nullptr) return false;
    }
    spriteRequested = makeSprite;

    const CChunk::Result palette = file.Find("Palette");
    if (palette.found) {
        if (palette.size < 4) return TXDLocal::Fail(error, "\"Palette\" chunk shorter than its head");
        std::memcpy(&paletteFormat, palette.data, 2);
        std::memcpy(&paletteCount, palette.data + 2, 2);
        // The head takes 4 bytes and each colour 4 more, so a 1028-byte chunk holds (1028 - 4) / 4
        // = 256 colours.
        if (paletteCount > (palette.size - 4) / 4)
            return TXDLocal::Fail(error, "\"Palette\" chunk declares " + std::to_string(paletteCount) +
                                   " colours, holds " + std::to_string((palette.size - 4) / 4));
        // The colours are copied only when no texture was made; otherwise Texture::Create has
        // already read the same chunk.
        if (!texture) paletteColours.assign(palette.data + 4, palette.data + 4 + paletteCount * 4u);
    } else {
        // Format 2 makes the size calculation below count 4 bytes per pixel.
        paletteFormat = 2;
        paletteCount = 0;
    }

    std::uint16_t w = 0, h = 0;
    std::memcpy(&w, image.data + 12, 2);
    std::memcpy(&h, image.data + 14, 2);
    width = w;
    height = h;
    if (texture) {
        // With a scale marker of 0 or 1 the dictionary reports three times the stored size: 100 by
        // 50 becomes 300 by 150. The marker is read by the texture, so a dictionary without one
        // keeps the stored size.
        if (texture->convertInfo == 0 || texture->convertInfo == 1) {
            width *= 3;
            height *= 3;
        }
    } else {
        // Widening first keeps the product out of int arithmetic. An image of 64 by 32 needs 64 *
        // 32 * 4 = 8192 bytes in format 2 and 2048 in the others, besides the 16-byte head.
        const std::size_t bytes = static_cast<std::size_t>(w) * h * (paletteFormat == 2 ? 4 : 1);
        if (bytes > image.size - 16)
            return TXDLocal::Fail(error, "\"Texture\" chunk holds " + std::to_string(image.size - 16) +
                                   " pixel bytes, needs " + std::to_string(bytes));
        pixels.assign(image.data + 16, image.data + 16 + bytes);
    }

    std::uint32_t count = 0;
    if (partList.size < 4) return TXDLocal::Fail(error, "\"Parts\" chunk shorter than its count");
    std::memcpy(&count, partList.data, 4);
    // The bound is tested before the resize, so a wrong count cannot ask for a huge allocation. A
    // 100-byte chunk holds (100 - 4) / 32 = 3 parts.
    if (count > (partList.size - 4) / sizeof(Parts))
        return TXDLocal::Fail(error, "\"Parts\" chunk declares " + std::to_string(count) + " parts, holds " +
                               std::to_string((partList.size - 4) / sizeof(Parts)));
    parts.resize(count);
    // An empty vector may return a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (count != 0) std::memcpy(parts.data(), partList.data + 4, count * sizeof(Parts));
    return true;
}

void TXD::BeginDraw() {
    if (!texture) return;
    texture->SetDrawState();
    texture->Bind();
    Draw::SetBlendMode(-1);
}

void TXD::BeginDrawPalette(std::uint32_t paletteRow, std::int32_t blendKind) {
    if (!texture) return;
    texture->SetDrawState();
    texture->Bind();
    // Without a palette, None() is bound instead, so slot 1 does not keep the palette of an
    // earlier draw.
    Kernel::Graphics::SetTexture(
        1, texture->palettes.empty() ? Kernel::Graphics::None() : texture->palettes[0], 2, 0, 4, 2);
    Draw::SetPaletteRow(paletteRow);
    Draw::SetBlendMode(blendKind);
}

} // namespace QX2D
