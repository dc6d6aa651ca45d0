#include "graphics_core/2d/ScreenCapture.h"

#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"

#include <algorithm>
#include <cstring>

namespace Draw {

namespace ScreenCaptureLocal {
constexpr std::int32_t kSpriteShader = 1;
} // namespace ScreenCaptureLocal

ScreenCapture::Picture ScreenCapture::Read(Kernel::TextureHandle* target) {
    Picture picture;
    if (target == nullptr) return picture;
    Kernel::Graphics::Size size;
    Kernel::Graphics::GetTextureSize(&size, target);
    const std::vector<std::uint8_t> bytes = Kernel::Graphics::ReadPixels(target);
    const std::size_t count = std::size_t(size.width) * size.height;
    if (bytes.size() < count * 4) return picture;
    picture.width = size.width;
    picture.height = size.height;
    picture.pixels.resize(count);
    std::memcpy(picture.pixels.data(), bytes.data(), count * 4);
    return picture;
}

Kernel::TextureHandle* ScreenCapture::CreateWritableTexture(std::uint32_t width, std::uint32_t height) {
    return Kernel::Graphics::CreateTexture(std::max(width, 1u), std::max(height, 1u), nullptr,
                                           Kernel::FormatFlag::Rgba8);
}

void ScreenCapture::Write(Kernel::TextureHandle* texture, const Picture& picture, std::uint32_t left,
                          std::uint32_t columns, std::uint32_t orMask) {
    if (texture == nullptr) return;
    const std::uint32_t width = Kernel::Graphics::GetTextureWidth(texture);
    const std::uint32_t height = Kernel::Graphics::GetTextureHeight(texture);
    columns = left < picture.width ? std::min({columns, width, picture.width - left}) : 0;
    const std::uint32_t rows = std::min(height, picture.height);
    // The texture's pixels are read back only when some of them are kept: a write over the whole
    // texture (a captured screen half or the full screen) skips the read-back and its copy.
    const bool keepsPixels = columns < width || rows < height;
    auto* out = static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, false, keepsPixels));
    if (out == nullptr) return;
    for (std::uint32_t y = 0; y < rows; ++y) {
        const std::uint32_t* in = picture.pixels.data() + std::size_t(y) * picture.width + left;
        std::uint32_t* row = out + std::size_t(y) * width;
        for (std::uint32_t x = 0; x < columns; ++x)
            row[x] = in[x] | orMask;
    }
    Kernel::Graphics::UnlockTextureAddress(texture);
}

void ScreenCapture::DrawOver(Kernel::TextureHandle* texture) {
    if (texture == nullptr) return;
    Utility::CSprite::SetDrawState(ScreenCaptureLocal::kSpriteShader, false);
    Utility::CSprite::Sprite_s sprite;
    sprite.texture = texture;
    sprite.scaleX = float(Kernel::Graphics::kScreenWidth) / float(Kernel::Graphics::GetTextureWidth(texture));
    sprite.scaleY = float(Kernel::Graphics::kScreenHeight) / float(Kernel::Graphics::GetTextureHeight(texture));
    Utility::CSprite::DrawQuad(sprite);
}

} // namespace Draw
