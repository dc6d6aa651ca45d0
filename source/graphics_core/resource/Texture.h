// A device texture made from the image chunks of a chunk file, with its palette textures, its scale
// marker and the pixel shader that draws it. Every live texture sits in one registry so that the
// dot-effect option (pixel-art upscaling) can swap the shaders of all low-resolution textures.
#pragma once

#include "graphics_core/resource/CChunk.h"
#include "kernel/graphics/TextureHandle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QX2D {

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Palette mode 0: a u32 count and that many 256-colour palettes (sprite animations, cell maps);
    // mode 1: u16 pixel format, u16 colour count, the colours (texture dictionaries). Null, with the
    // reason in error, when a required chunk is missing or a chunk is too short for what it declares.
    static std::shared_ptr<Texture> Create(const CChunk& file, std::int32_t paletteMode,
                                           std::string* error = nullptr);

    void SetShaderByType(std::int32_t kind);
    std::int32_t GetShaderGroup() const;
    void SetDrawState();
    void Bind();

    // The pixel bytes of the texture and its palettes (not the dot effect's copy, which comes and
    // goes with the option).
    std::size_t Bytes() const;

    static void SetDotEffect(std::int32_t mode);
    static std::int32_t GetDotEffect();
    static std::size_t RegistrySize();

    std::int32_t convertInfo = 3;
    std::int32_t mapTexture = 0;
    Kernel::TextureHandle* texture = nullptr;
    std::vector<Kernel::TextureHandle*> palettes;
    std::int32_t filterMode = 1;
    std::int32_t shader = 14;
    bool depthTest = false;
    bool depthWrite = false;
    Kernel::TextureHandle* dotTexture = nullptr;

protected:
    Texture();

private:
    struct CreateHelper;
    bool Load(const CChunk& file, std::int32_t paletteMode, std::string* error);
    void ApplyDotEffect(std::int32_t mode, bool recreate);
};

} // namespace QX2D
