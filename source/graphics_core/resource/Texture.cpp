/*
 * Makes device textures from chunk files, sets them up for drawing and keeps their pixel shaders
 * in step with a global dot-effect mode. The constructor enters each object in a registry and the
 * destructor removes it, so that SetDotEffect can reach every live texture. The registry mutex is
 * not recursive, so code that holds it must not create or destroy a Texture. The shader number
 * carries the state: ApplyDotEffect maps it to an effect variant and back, and Bind chooses the
 * texture slots by it.
 */
#include "graphics_core/resource/Texture.h"

#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/DrawBatch.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace QX2D {
namespace TextureLocal {

// A function-local static is made on the first call, in a thread-safe way, so even a texture built
// during static initialization finds a ready mutex.
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

// The pointers keep nothing alive, so each object has to remove itself before it goes. Callers
// hold RegistryMutex while they use the list.
std::vector<Texture*>& Registry() {
    static std::vector<Texture*> registry;
    return registry;
}

// 0 is off, 1 draws with a doubled and 2 with a tripled pixel grid; ApplyDotEffect ignores other
// values.
std::int32_t s_dotEffect = 0;

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

} // namespace TextureLocal

// Gives allocate_shared a constructor it can reach, as Texture's own is protected.
struct Texture::CreateHelper : Texture {
    CreateHelper() = default;
};

Texture::Texture() {
    std::lock_guard lock(TextureLocal::RegistryMutex());
    TextureLocal::Registry().push_back(this);
}

Texture::~Texture() {
    {
        // The object leaves the registry before its handles are released, so a mode change on
        // another thread cannot reach it halfway. The lock ends with this block and is not held
        // during the releases.
        std::lock_guard lock(TextureLocal::RegistryMutex());
        auto& registry = TextureLocal::Registry();
        auto it = std::find(registry.begin(), registry.end(), this);
        if (it != registry.end()) registry.erase(it);
    }
    if (Kernel::Graphics::GetObject() == nullptr) return;
    if (texture) Kernel::Graphics::ReleaseTextureLater(texture);
    for (Kernel::TextureHandle* palette : palettes)
        if (palette) Kernel::Graphics::ReleaseTextureLater(palette);
    if (dotTexture) Kernel::Graphics::ReleaseTextureLater(dotTexture);
}

std::shared_ptr<Texture> Texture::Create(const CChunk& file, std::int32_t paletteMode, std::string* error) {
    std::shared_ptr<Texture> created = std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>());
    // Load has given up the mutex by the time a failed object is destroyed on return, so the
    // destructor can take it. The destructor also releases the handles made before the failure.
    if (!created->Load(file, paletteMode, error)) return nullptr;
    return created;
}

bool Texture::Load(const CChunk& file, std::int32_t paletteMode, std::string* error) {
    // The whole construction holds the registry mutex, so a dot-effect change never sees it half made.
    std::lock_guard lock(TextureLocal::RegistryMutex());
    const CChunk::Result parts = file.Find("TextureParts");
    if (!parts.found) return TextureLocal::Fail(error, "no \"TextureParts\" chunk");
    const CChunk::Result image = CChunk::Find(parts.data, parts.size, "Texture");
    if (!image.found) return TextureLocal::Fail(error, "no \"Texture\" chunk in \"TextureParts\"");
    std::string why;
    texture = Kernel::Graphics::CreateTextureFromImage(image.data, image.size, &why);
    // With no graphics device the texture is described without device objects (handles stay null),
    // so that what is built on it still exists and steps, drawing nothing.
    const bool device = Kernel::Graphics::GetObject() != nullptr;
    if (texture == nullptr && device)
        return TextureLocal::Fail(error, "the \"Texture\" image cannot be made into a texture: " + why);

    const CChunk::Result palette = file.Find("Palette");
    if (palette.found) {
        if (paletteMode == 0) {
            std::uint32_t count = 0;
            if (palette.size < 4)
                return TextureLocal::Fail(error, "\"Palette\" chunk shorter than its count");
            std::memcpy(&count, palette.data, 4);
            // A palette is 256 colours of 4 bytes, 1024 in all, so a 2052-byte chunk holds (2052 -
            // 4) / 1024 = 2 of them.
            if (count > (palette.size - 4) / 1024)
                return TextureLocal::Fail(error, "\"Palette\" chunk declares " + std::to_string(count) +
                                                     " palettes, holds " +
                                                     std::to_string((palette.size - 4) / 1024));
            for (std::uint32_t i = 0; i < count; ++i)
                palettes.push_back(Kernel::Graphics::CreateTexture(256, 1, palette.data + 4 + i * 1024,
                                                                   Kernel::FormatFlag::Palette));
        } else {
            std::uint16_t colours = 0;
            if (palette.size < 4) return TextureLocal::Fail(error, "\"Palette\" chunk shorter than its head");
            std::memcpy(&colours, palette.data + 2, 2);
            if (colours > (palette.size - 4) / 4)
                return TextureLocal::Fail(error, "\"Palette\" chunk declares " + std::to_string(colours) +
                                                     " colours, holds " +
                                                     std::to_string((palette.size - 4) / 4));
            if (colours != 0)
                palettes.push_back(Kernel::Graphics::CreateTexture(colours, 1, palette.data + 4,
                                                                   Kernel::FormatFlag::Palette));
        }
        filterMode = 0;
        // Shader 3 has dot-effect variants, while 14, used without a palette, matches no case in
        // ApplyDotEffect and so stays as it is.
        shader = 3;
    } else {
        filterMode = 1;
        shader = 14;
    }
    const CChunk::Result convert = file.Find("ConvertInfo");
    // Without this chunk convertInfo stays 3, and a value above 1 rules the dot effect out.
    if (convert.found) {
        if (convert.size < 4)
            return TextureLocal::Fail(error, "\"ConvertInfo\" chunk shorter than its value");
        std::memcpy(&convertInfo, convert.data, 4);
    }
    // This comes last because it depends on the shader, the scale marker and the texture set
    // above. The mutex is already held here, so ApplyDotEffect must not lock it itself.
    ApplyDotEffect(TextureLocal::s_dotEffect, true);
    return true;
}

// Picks the plain shader first and lets ApplyDotEffect turn it into the variant of the current
// mode: kind 1 with a palette gives 5, which mode 1 makes 8 if convertInfo is 0 or 1. The
// auxiliary texture is left alone, since its size depends on the mode and not on the kind. An
// unknown kind keeps the shader.
void Texture::SetShaderByType(std::int32_t kind) {
    const bool hasPalette = !palettes.empty();
    switch (kind) {
    case 0:
        shader = hasPalette ? 3 : 14;
        break;
    case 1:
        shader = hasPalette ? 5 : 15;
        break;
    case 2:
        shader = 4;
        break;
    case 3:
        shader = hasPalette ? 19 : 20;
        break;
    default:
        break;
    }
    ApplyDotEffect(TextureLocal::s_dotEffect, false);
}

// The inverse of SetShaderByType: effect variants count with their plain shader, so 4, 7 and 11
// all give 2. The default covers kind 0, that is 3 and 14 with the variants 6, 9, 10 and 13.
std::int32_t Texture::GetShaderGroup() const {
    switch (shader) {
    case 4:
    case 7:
    case 11:
        return 2;
    case 5:
    case 8:
    case 12:
    case 15:
        return 1;
    case 19:
    case 20:
        return 3;
    default:
        return 0;
    }
}

// Moves the shader between three families: plain 3 to 5, doubled 6 to 9 and tripled 10 to 13.
// Modes 1 and 2 accept each other's shaders, so a direct switch works: going from 1 to 2 turns 7
// into 11. Repeating the mode in force matches no case and keeps the auxiliary texture.
void Texture::ApplyDotEffect(std::int32_t mode, bool recreate) {
    const std::int32_t before = shader;
    std::uint32_t scale = 0;
    if (mode == 0) {
        switch (shader) {
        case 6:
        case 9:
        case 10:
        case 13:
            shader = 3;
            break;
        case 7:
        case 11:
            shader = 4;
            break;
        case 8:
        case 12:
            shader = 5;
            break;
        default:
            return;
        }
        if (shader != before && recreate && dotTexture != nullptr) {
            Kernel::Graphics::ReleaseTextureLater(dotTexture);
            dotTexture = nullptr;
        }
        return;
    }
    if ((mode != 1 && mode != 2) || convertInfo > 1) return;
    if (mode == 1) {
        switch (shader) {
        case 3:
        case 10:
        case 13:
            // Textures with mapTexture 1 use 9 and 13 in place of 6 and 10. The field is read only
            // at this moment, so a later change to it shows when a variant is next chosen.
            shader = mapTexture == 1 ? 9 : 6;
            break;
        case 4:
        case 11:
            shader = 7;
            break;
        case 5:
        case 12:
            shader = 8;
            break;
        default:
            return;
        }
        scale = 2;
    } else {
        switch (shader) {
        case 3:
        case 6:
        case 9:
            shader = mapTexture == 1 ? 13 : 10;
            break;
        case 4:
        case 7:
            shader = 11;
            break;
        case 5:
        case 8:
            shader = 12;
            break;
        default:
            return;
        }
        scale = 3;
    }
    // A new variant can mean a new scale, so the old auxiliary texture is replaced: a 64 by 48
    // image gets 128 by 96 in mode 1 and 192 by 144 in mode 2.
    if (shader != before && recreate && texture != nullptr) {
        if (dotTexture) Kernel::Graphics::ReleaseTextureLater(dotTexture);
        // Only the size of the auxiliary texture is read (it fixes the output pixel grid), so it is
        // made without initial pixels.
        dotTexture = Kernel::Graphics::CreateTexture(scale * texture->width, scale * texture->height, nullptr,
                                                     Kernel::FormatFlag::DotTexture);
    }
}

void Texture::SetDrawState() {
    using Kernel::Graphics::SetRenderState;
    // The object has a name so that it lives until the method returns and spans all the state
    // calls below; an unnamed temporary would end on this line.
    const Kernel::Graphics::DrawBatch batch;
    Draw::SetShader(shader);
    SetRenderState(0, 1);
    SetRenderState(1, 6, 7, 6, 7);
    SetRenderState(3, 1, 3);
    SetRenderState(7, 0);
    SetRenderState(4, 15);
    SetRenderState(10, 0);
    if (depthTest)
        SetRenderState(5, 1, 5);
    else
        SetRenderState(5, 0, 0);
    SetRenderState(6, depthWrite ? 1 : 0);
}

void Texture::Bind() {
    const auto filter = static_cast<std::uint32_t>(filterMode);
    // Shaders 6 to 13 are the effect variants. They take the image from slot 2 and the auxiliary
    // texture from slot 0; the other shaders take the image from slot 0. Slot 1 is not touched
    // here, so the caller binds the palette, as TXD::BeginDrawPalette does.
    if (shader >= 6 && shader <= 13) {
        Kernel::Graphics::SetTexture(0, dotTexture ? dotTexture : Kernel::Graphics::None(), 2, filter, 4, 2);
        Kernel::Graphics::SetTexture(2, texture, 3, filter, 4, 2);
    } else {
        Kernel::Graphics::SetTexture(0, texture, 2, filter, 4, 2);
    }
}

void Texture::SetDotEffect(std::int32_t mode) {
    std::lock_guard lock(TextureLocal::RegistryMutex());
    // The mode is stored and the registry walked under one lock, so a texture loading at the same
    // time is either switched here or reads the new mode at the end of Load.
    TextureLocal::s_dotEffect = mode;
    for (Texture* t : TextureLocal::Registry())
        t->ApplyDotEffect(mode, true);
}

std::int32_t Texture::GetDotEffect() {
    std::lock_guard lock(TextureLocal::RegistryMutex());
    return TextureLocal::s_dotEffect;
}

// A null handle counts as 0 bytes, which makes the sum 0 without a device, and an array size of 0
// counts as one layer.
std::size_t Texture::Bytes() const {
    const auto bytesOf = [](const Kernel::TextureHandle* t) -> std::size_t {
        if (t == nullptr) return 0;
        return static_cast<std::size_t>(
                   Kernel::TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels)) *
               std::max<std::uint32_t>(t->arraySize, 1);
    };
    std::size_t bytes = bytesOf(texture);
    for (const Kernel::TextureHandle* palette : palettes)
        bytes += bytesOf(palette);
    return bytes;
}

std::size_t Texture::RegistrySize() {
    std::lock_guard lock(TextureLocal::RegistryMutex());
    return TextureLocal::Registry().size();
}

} // namespace QX2D
