// The free functions through which the whole program reaches the graphics device. Each reaches the
// one Kernel::CGraphics object through the process-wide pointer: the OpenGL renderer, or the null
// device that makes and measures resources but draws nothing. With no device at all (none made yet,
// or finalised) every function does nothing and answers null, zero or empty, so that the game's
// logic runs on without graphics; the frame end still runs the kernel's per-frame step and wait.
#pragma once

#include "kernel/graphics/BufferHandle.h"
#include "kernel/graphics/ShaderHandle.h"
#include "kernel/graphics/TextureHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kernel {

class CGraphics;

namespace Graphics {

// The logical screen the game draws into.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// The screen render target's size: 1280 x 720 unless ResizeScreen changes it.
extern std::uint32_t ScreenWidth;
extern std::uint32_t ScreenHeight;

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The callback block of render state 3, handed to the draw callback before every draw.
struct CallbackBlock {
    bool flag = false;
    std::uint32_t value1 = 1;
    std::uint32_t value2 = 0;
};
using DrawCallback = void (*)(void* data, const CallbackBlock* block);

enum class DeviceKind { OpenGL, Null };

// What the device was asked to do since it was made.
struct DeviceCounters {
    std::uint64_t draws = 0;    // DrawPrimitive calls
    std::uint64_t clears = 0;   // Clear calls
    std::uint64_t presents = 0; // frame ends
    std::uint64_t skippedDraws = 0;       // draws and clears not rasterised (SetDrawOnDemand)
    std::uint64_t refusedReads = 0;       // captures and read-backs refused: the picture lacked skipped draws
    std::uint64_t foreignReleases = 0;    // releases of objects the device does not hold (left alone)
};

// The texture or target argument "all ones": binds nothing.
inline TextureHandle* None() {
    return reinterpret_cast<TextureHandle*>(~std::uintptr_t{0});
}

// Clear flags.
inline constexpr std::uint32_t ClearColor = 1;
inline constexpr std::uint32_t ClearDepth = 2;
inline constexpr std::uint32_t ClearStencil = 4;

// Device and window. Initialize makes the device the kernel start chose (Kernel::GetDevices): the
// renderer on the application's window or the null device. It runs on the game thread and wires
// the device to the shell (window resizing, the per-frame step and the frame wait after present).
bool Initialize();
// Makes the device on an SDL window of the caller's, without the shell (tests and tools).
bool InitializeForWindow(void* sdlWindow);
// Makes the null device, without a window and without the shell (tests and tools).
bool InitializeNull();
void Finalize();
CGraphics* GetObject();
// The serial number of the current device (CGraphics::Serial); 0 when there is none.
std::uint64_t DeviceSerial();
// Puts another device (null: none) in the process-wide pointer and returns the one that was there,
// without making, wiring or destroying anything: tests run the game with no device for a while and
// put the device back afterwards.
CGraphics* ExchangeObject(CGraphics* object);
// The kind of the device; OpenGL when there is none.
DeviceKind GetDeviceKind();
// The device's counters; zeros when there is none.
DeviceCounters GetCounters();
// The frame end: presents the picture, runs the kernel's per-frame step and parks the game thread
// until the next frame boundary.
void EndFrame();
void ResetStates();
void OnShutdown();
// Window-size and fullscreen requests of the window procedure (window thread).
void RequestResize();
void RequestFullscreenSwitch();
bool IsFullscreenSwitchPending();
void GetWindowSize(int* width, int* height);
void SetWindowSize(int width, int height);
void GetSavedWindowSize(int* width, int* height);
void SetSavedWindowSize(int width, int height);
// Fits the 16:9 picture into a client area: the given one, or the saved normal-window size.
void FitWindow(int width, int height);
void FitWindow();
void GetFullscreenImageSize(int* width, int* height);
// The desktop rectangle of the window's output; false without a graphics object.
bool GetMonitorRect(Rect* out);
bool IsScreenFitted();
void GetProjectionSize(Size* out);
void GetProjectionSize(std::uint32_t out[2]);
void ResizeScreen(std::uint32_t width, std::uint32_t height);

// Targets.
void SetDrawCallback(DrawCallback function, void* data);
TextureHandle* CreateScreenRenderTarget(std::uint64_t formatFlags);
TextureHandle* CreateRenderTarget(std::uint32_t width, std::uint32_t height, std::uint64_t formatFlags);
void ReleaseRenderTargetLater(TextureHandle* texture);
void GetTextureSize(Size* out, TextureHandle* texture);
TextureHandle* GetTextureHandle(TextureHandle* texture);
void SetRenderTarget(std::int32_t index, TextureHandle* texture);
TextureHandle* GetRenderTarget(std::int32_t index);
TextureHandle* GetScreenRenderTarget();
TextureHandle* CreateDepthBuffer();
void ReleaseDepthBufferLater(TextureHandle* texture);
void SetDepthBuffer(TextureHandle* texture);
TextureHandle* GetDepthBuffer();

// Textures.
TextureHandle* LoadTexture(const char* path);
// The same for a string object (std::kstring).
template <class String> TextureHandle* LoadTextureFile(const String& path) {
    return LoadTexture(path.c_str());
}
// Makes a texture from an image descriptor; a damaged image gives null, with what is wrong in error
// (or on standard error when error is null).
TextureHandle* CreateTextureFromImage(const void* descriptor, std::uint64_t byteSize,
                                      std::string* error = nullptr);
TextureHandle* CreateTexture(std::uint32_t width, std::uint32_t height, const void* pixels,
                             std::uint64_t formatFlags);
void ReleaseTextureLater(TextureHandle* texture);
// The device holds the texture (it has not been released).
bool IsLiveTexture(const TextureHandle* texture);
std::uint32_t GetTextureWidth(TextureHandle* texture);
std::uint32_t GetTextureHeight(TextureHandle* texture);
void GetTextureSizeOf(Size* out, TextureHandle* texture);
void* LockTextureAddress(TextureHandle* texture, bool readOnly, bool readBack);
void UnlockTextureAddress(TextureHandle* texture);
void CopyTexture(TextureHandle* destination, TextureHandle* source);
void SetTexture(std::uint32_t stage, TextureHandle* texture, std::uint32_t addressU, std::uint32_t minFilter,
                std::uint32_t addressV, std::uint32_t magFilter);

// Buffers.
BufferHandle* CreateBuffer(std::uint32_t kind, std::uint32_t count);
void ReleaseBufferLater(BufferHandle* buffer);
void* LockBufferAddress(BufferHandle* buffer);
void UnlockBufferAddress(BufferHandle* buffer);
void SetVertexBuffer(BufferHandle* buffer);
BufferHandle* GetBuffer(std::uint32_t kind);

// States and drawing.
void SetRenderState(std::uint32_t number, std::int32_t value1 = 0, std::int32_t value2 = 0,
                    std::int32_t value3 = 0, std::int32_t value4 = 0, std::int32_t value5 = 0);
void DrawPrimitive(std::uint32_t type, std::uint32_t count, std::uint32_t ignored1 = 0,
                   std::uint32_t ignored2 = 0, std::uint32_t first = 0);
void Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil);
void SetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool useTargetSize);
void SetScissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool useTargetSize);
void ApplyTargets(std::uint32_t flags);
void SetStateFlag(bool flag);
bool GetStateFlag();

// Shaders and shader resources of the draw layer (game thread only).
ShaderHandle* CreateVertexShader(const char* code, std::uint32_t size);
ShaderHandle* CreatePixelShader(const char* code, std::uint32_t size);
void ReleaseShader(ShaderHandle* shader);
void SetShaders(const ShaderHandle* vertexShader, const ShaderHandle* pixelShader);
void SetShaderSlot(std::uint32_t index, const ShaderView& view);
void SetShaderSlot2(std::uint32_t index, const ShaderView& view);
StructuredBuffer* CreateStructuredBuffer(std::uint32_t bytes);
void ReleaseStructuredBuffer(StructuredBuffer* buffer);
// The offset alignment of a structured-buffer range bound to a slot.
std::uint32_t GetStructuredBufferAlignment();
// Fences let the draw layer reuse structured-buffer memory only after the device is done with it.
void* InsertFence();
void WaitFence(void* fence);

// Movie conversion passes.
void QueueConversion(TextureHandle* target, TextureHandle* const planes[3], std::uint32_t width,
                     std::uint32_t height, std::uint32_t* counter);
void CancelConversion(TextureHandle* target, TextureHandle* const planes[3]);
void SelectTable(std::uint32_t index);

// Reads back the pixels of a texture or render target (top row first, rows packed); for tests and
// tools. Pixels that lack draws a device drawing on demand skipped are not handed over (empty).
std::vector<std::uint8_t> ReadPixels(TextureHandle* texture);
// The first bytes bytes of the same into the caller's memory; false when there are fewer. For the
// screen capture of the board effects (graphics_core/2d/ScreenCapture.h), which reads what is
// there, complete or not, and passes on whether it is (IsIncomplete).
bool ReadPixelsInto(TextureHandle* texture, void* out, std::size_t bytes);
// Asks the next frame end to keep a copy of the window picture it presents (RGBA, top row first).
// The frame is drawn even when the device draws on demand; a picture that lacks draws skipped in
// earlier frames is not handed over (out is left empty).
void CaptureNextPresent(std::vector<std::uint8_t>* out, Size* size);

// Drawing on demand, for tests on the renderer that look at a few frames of a long scene: while on,
// the renderer rasterises a frame's draws and clears only in a frame that is captured or asked for
// with DrawNextFrame. Every other frame makes, fills, binds and releases its resources and counts
// its draws as before, so the game runs the same; only its pixels are not made. A target that
// lacks a skipped draw or clear is incomplete, and so is whatever is drawn or copied from it, until
// a clear (or a draw NoteFullCover announces) fills it again. The null device draws nothing anyway.
void SetDrawOnDemand(bool on);
bool GetDrawOnDemand();
void DrawNextFrame();
// The next draw replaces every pixel of the bound colour targets (a whole-screen copy): they are
// then as complete as what it draws from.
void NoteFullCover();
// Whether a texture's pixels lack skipped draws, and setting it for a texture whose pixels the CPU
// wrote from a picture read back from one (graphics_core/2d/ScreenCapture.h).
bool IsIncomplete(const TextureHandle* texture);
void SetIncomplete(TextureHandle* texture, bool incomplete);

} // namespace Graphics
} // namespace Kernel
