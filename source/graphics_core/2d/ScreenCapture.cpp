/*
 * Moves pixels between render targets, CPU pictures and textures, and stretches a texture over the
 * screen. A capture runs from Read into a Picture, then through CreateTexture or Write into a
 * texture that DrawOver can show. The incomplete mark travels along with the pixels.
 */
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
    Read(target, picture);
    return picture;
}

void ScreenCapture::Read(Kernel::TextureHandle* target, Picture& into) {
    // The size stays 0 x 0 until the pixels have been read, so a null target or a failed read
    // leaves an empty picture and never a size without pixels.
    into.width = into.height = 0;
    into.incomplete = Kernel::Graphics::IsIncomplete(target);
    Kernel::Graphics::Size size{0, 0};
    if (target != nullptr) Kernel::Graphics::GetTextureSize(&size, target);
    const std::size_t count = std::size_t(size.width) * size.height;
    // Every pixel is read over: a picture of that size already is not cleared first.
    into.pixels.resize(count);
    if (count == 0 || !Kernel::Graphics::ReadPixelsInto(target, into.pixels.data(), count * 4)) {
        into.pixels.clear();
        return;
    }
    into.width = size.width;
    into.height = size.height;
}

Kernel::TextureHandle* ScreenCapture::CreateWritableTexture(std::uint32_t width, std::uint32_t height) {
    return Kernel::Graphics::CreateTexture(std::max(width, 1u), std::max(height, 1u), nullptr,
                                           Kernel::FormatFlag::Rgba8);
}

Kernel::TextureHandle* ScreenCapture::CreateTexture(const Picture& picture) {
    if (picture.pixels.empty()) return nullptr;
    Kernel::TextureHandle* texture = Kernel::Graphics::CreateTexture(
        picture.width, picture.height, picture.pixels.data(), Kernel::FormatFlag::Rgba8);
    if (picture.incomplete) Kernel::Graphics::SetIncomplete(texture, true);
    return texture;
}

void ScreenCapture::Write(Kernel::TextureHandle* texture, const Picture& picture, std::uint32_t left,
                          std::uint32_t columns, std::uint32_t orMask) {
    if (texture == nullptr) return;
    const std::uint32_t width = Kernel::Graphics::GetTextureWidth(texture);
    const std::uint32_t height = Kernel::Graphics::GetTextureHeight(texture);
    // Testing left first keeps the unsigned subtraction from wrapping. With a picture 640 wide,
    // left 600, 100 columns and a texture 512 wide, min(100, 512, 40) writes 40 columns.
    columns = left < picture.width ? std::min({columns, width, picture.width - left}) : 0;
    const std::uint32_t rows = std::min(height, picture.height);
    // The texture's pixels are read back only when some of them are kept: a write over the whole
    // texture (a captured screen half or the full screen) skips the read-back and its copy.
    const bool keepsPixels = columns < width || rows < height;
    auto* out =
        static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, false, keepsPixels));
    if (out == nullptr) return;
    for (std::uint32_t y = 0; y < rows; ++y) {
        const std::uint32_t* in = picture.pixels.data() + std::size_t(y) * picture.width + left;
        // Rows are stepped by the texture's width in pixels, so the locked memory is taken to have
        // no padding between rows.
        std::uint32_t* row = out + std::size_t(y) * width;
        for (std::uint32_t x = 0; x < columns; ++x)
            row[x] = in[x] | orMask;
    }
    Kernel::Graphics::UnlockTextureAddress(texture);
    // A whole overwrite replaces the texture's mark, setting or clearing it. A partial write can
    // only set it, because the pixels that were kept may still be incomplete.
    if (picture.incomplete || !keepsPixels) Kernel::Graphics::SetIncomplete(texture, picture.incomplete);
}

bool ScreenCapture::CopiesPixels() {
    return Kernel::Graphics::GetDeviceKind() != Kernel::Graphics::DeviceKind::Null;
}

void ScreenCapture::DrawOver(Kernel::TextureHandle* texture) {
    if (texture == nullptr) return;
    Utility::CSprite::SetDrawState(ScreenCaptureLocal::kSpriteShader, false);
    Utility::CSprite::Sprite_s sprite;
    sprite.texture = texture;
    // The scale is screen size over texture size: a texture half as wide as the screen is drawn at
    // scale 2.
    sprite.scaleX = float(Kernel::Graphics::kScreenWidth) / float(Kernel::Graphics::GetTextureWidth(texture));
    sprite.scaleY =
        float(Kernel::Graphics::kScreenHeight) / float(Kernel::Graphics::GetTextureHeight(texture));
    Utility::CSprite::DrawQuad(sprite);
}

} // namespace Draw
