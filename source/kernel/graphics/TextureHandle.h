// The graphics device's record of one texture, render target or depth buffer. The device owns it
// (it stays in the texture registry until released); callers hold plain pointers.
#pragma once

#include "kernel/graphics/PixelFormat.h"

#include <cstdint>

namespace Kernel {

namespace BindFlag {
inline constexpr std::uint32_t ShaderResource = 0x8;
inline constexpr std::uint32_t RenderTarget = 0x20;
inline constexpr std::uint32_t DepthStencil = 0x40;
inline constexpr std::uint32_t UnorderedAccess = 0x80;
} // namespace BindFlag

struct TextureHandle {
    PixelFormat format = PixelFormat::Unknown;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t sizeCode = 0; // bits per pixel / 4
    std::uint32_t mipLevels = 0;
    std::uint32_t arraySize = 0;     // 0: plain 2D texture, 1 or more: array texture
    std::uint8_t* cpuCopy = nullptr; // all mip levels, rows packed; only while locked
    std::uint32_t bindFlags = 0;
    bool readOnlyLock = false;
    bool locked = false;
    // A loader thread waits for the game thread to read the device pixels into the CPU copy.
    bool readBackRequested = false;
    // The CPU copy holds pixels that the game thread still has to write to the device (the
    // texture was made or unlocked on a loader thread).
    bool pendingUpload = false;
    // The pixels lack draws or clears that a device drawing on demand skipped (CGraphics::
    // SetDrawOnDemand): what a device drawing every frame would hold here is not known.
    bool incomplete = false;
    // The device frame whose clear last filled the target: a target cleared in the frame is drawn
    // anew in it, so its draws may be skipped; the others (caches drawn once) never are.
    std::uint64_t clearedInFrame = 0;
    // Device objects, made on the game thread: the texture and the 2D view shaders sample.
    std::uint32_t texture = 0;
    std::uint32_t view = 0;
};

} // namespace Kernel
