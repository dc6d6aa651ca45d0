/*
 * Owns the process-wide device pointer and passes the program's graphics calls on to the object
 * behind it. The Initialize functions set or clear the shell hooks first and then make the device;
 * Finalize destroys it, and ExchangeObject only swaps the pointer. The forwarding functions test
 * the pointer at each call, so they may be called before a device exists and after it is gone. Two
 * functions do more than forward: LoadTexture reads a file and has the device make a texture of
 * it, and EndFrame runs the shell hooks itself when there is no device.
 */
#include "kernel/graphics/Graphics.h"

#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/CGraphics.h"
#include "kernel/app/ErrorReport.h"
#include "kernel/thread/FramePacing.h"
#include "kernel/memory/GlobalHeap.h"
#include "kernel/file/Settings.h"
#include "kernel/platform/GLGraphics.h"
#include "kernel/platform/GraphicsShell.h"
#include "kernel/platform/NullGraphics.h"

#include <cstdio>

namespace Kernel::Graphics {
namespace GraphicsLocal {

// The device, owned through a plain pointer: Create fills it, Finalize deletes it. It is read and
// written without a lock, so making, swapping or deleting the device must not overlap with calls
// from other threads.
CGraphics* s_graphics = nullptr;

// Adapts the unsigned sizes of the shell hook to the int parameters of the application's
// ResizeWindow.
void ShellResizeWindow(std::uint32_t width, std::uint32_t height) {
    ResizeWindow(static_cast<int>(width), static_cast<int>(height));
}
// Turns the application's answer into the bool the hook returns: any value other than 0 counts as
// fullscreen.
bool ShellIsFullscreen() {
    return IsFullscreen() != 0;
}

// The OpenGL renderer on an SDL window, or the null device without a window.
bool Create(DeviceKind kind, void* window) {
    // Cleared before the new device is constructed, so while its constructor runs GetObject
    // answers null and the screen size reads 0 x 0. A device still held here is not deleted, which
    // is why Finalize has to come before a second initialisation.
    s_graphics = nullptr;
    ScreenWidth = 0;
    ScreenHeight = 0;
    if (kind == DeviceKind::Null)
        s_graphics = new Platform::NullGraphics();
    else
        s_graphics = new Platform::GLGraphics(window);
    return true;
}

// Clears the same five hooks that Initialize sets. A hook added to one of the two functions
// belongs in the other as well, or a device made without the shell would still call into the
// application.
void DetachShell() {
    namespace Shell = Platform::GraphicsShell;
    Shell::IsFullscreen = nullptr;
    Shell::ResizeWindow = nullptr;
    Shell::AfterResize = nullptr;
    Shell::FrameStep = nullptr;
    Shell::WaitAfterPresent = nullptr;
}

} // namespace GraphicsLocal

bool Initialize() {
    namespace Shell = Platform::GraphicsShell;
    // The hooks are in place before the device is made, so they are already there for anything its
    // constructor does.
    Shell::IsFullscreen = &GraphicsLocal::ShellIsFullscreen;
    Shell::ResizeWindow = &GraphicsLocal::ShellResizeWindow;
    Shell::AfterResize = &UpdateMouseMapping;
    Shell::FrameStep = &FrameStep;
    Shell::WaitAfterPresent = &WaitAfterPresent;
    // The null device is made without asking the application for a window handle.
    if (GetDevices() == Devices::Null) return GraphicsLocal::Create(DeviceKind::Null, nullptr);
    return GraphicsLocal::Create(DeviceKind::OpenGL, GetWindowHandle());
}

bool InitializeForWindow(void* sdlWindow) {
    // Hooks left by an earlier Initialize would otherwise stay set, since Finalize does not clear
    // them.
    GraphicsLocal::DetachShell();
    return GraphicsLocal::Create(DeviceKind::OpenGL, sdlWindow);
}

bool InitializeNull() {
    GraphicsLocal::DetachShell();
    return GraphicsLocal::Create(DeviceKind::Null, nullptr);
}

void Finalize() {
    // The pointer is cleared only after the destructor has finished, so the free functions still
    // reach the device while it is being destroyed. Calling this without a device is harmless,
    // because deleting null does nothing. The shell hooks stay set, so EndFrame goes on running
    // the frame step and the wait afterwards.
    delete GraphicsLocal::s_graphics;
    GraphicsLocal::s_graphics = nullptr;
}

CGraphics* GetObject() {
    return GraphicsLocal::s_graphics;
}

std::uint64_t DeviceSerial() {
    return GraphicsLocal::s_graphics ? GraphicsLocal::s_graphics->Serial() : 0;
}

// Ownership moves with the pointers: the caller becomes responsible for the returned device, and
// the one passed in will be deleted by Finalize if it is still in place then. ScreenWidth,
// ScreenHeight and the shell hooks keep their values across the swap.
CGraphics* ExchangeObject(CGraphics* object) {
    CGraphics* previous = GraphicsLocal::s_graphics;
    GraphicsLocal::s_graphics = object;
    return previous;
}

DeviceKind GetDeviceKind() {
    // The answer without a device is the same as for the renderer, so this cannot be used to find
    // out whether a device exists; GetObject can.
    return GraphicsLocal::s_graphics ? GraphicsLocal::s_graphics->Kind() : DeviceKind::OpenGL;
}

DeviceCounters GetCounters() {
    return GraphicsLocal::s_graphics ? GraphicsLocal::s_graphics->Counters() : DeviceCounters{};
}

void EndFrame() {
    if (GraphicsLocal::s_graphics) {
        GraphicsLocal::s_graphics->EndFrame();
        // The device has done its own frame end, so the hooks below are left to the case without a
        // device.
        return;
    }
    // Without a device nothing is presented, but the frame still ends: the kernel's per-frame step
    // and the wait for the next frame boundary run as after a present.
    namespace Shell = Platform::GraphicsShell;
    // Each hook is tested because both are null after DetachShell, or if Initialize has never run.
    // The step comes before the wait, so its work falls into the time of the frame that is ending.
    if (Shell::FrameStep) Shell::FrameStep();
    if (Shell::WaitAfterPresent) Shell::WaitAfterPresent();
}
void ResetStates() {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->ResetStates();
}
void OnShutdown() {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->OnShutdown();
}
void RequestResize() {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->RequestResize();
}
void RequestFullscreenSwitch() {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->RequestFullscreenSwitch();
}
bool IsFullscreenSwitchPending() {
    return GraphicsLocal::s_graphics && GraphicsLocal::s_graphics->IsFullscreenSwitchPending();
}

void GetWindowSize(int* width, int* height) {
    // Without a device both results are written as 0, so the caller's variables do not keep old
    // values. Either pointer may be null when only one of the sizes is wanted.
    const Size size = GraphicsLocal::s_graphics ? GraphicsLocal::s_graphics->WindowSize() : Size{};
    if (width) *width = static_cast<int>(size.width);
    if (height) *height = static_cast<int>(size.height);
}
void SetWindowSize(int width, int height) {
    // WindowSize gives access to the device's own record, and the assignment changes that record
    // in place. Nothing else is called here, so the window itself is not resized by this function.
    if (GraphicsLocal::s_graphics)
        GraphicsLocal::s_graphics->WindowSize() = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}
void GetSavedWindowSize(int* width, int* height) {
    const Size size = GraphicsLocal::s_graphics ? GraphicsLocal::s_graphics->SavedWindowSize() : Size{};
    if (width) *width = static_cast<int>(size.width);
    if (height) *height = static_cast<int>(size.height);
}
void SetSavedWindowSize(int width, int height) {
    // Changes the size that FitWindow without arguments reads later; the picture is not fitted
    // again until that is called.
    if (GraphicsLocal::s_graphics)
        GraphicsLocal::s_graphics->SavedWindowSize() = {static_cast<std::uint32_t>(width),
                                         static_cast<std::uint32_t>(height)};
}
void FitWindow(int width, int height) {
    if (GraphicsLocal::s_graphics)
        GraphicsLocal::s_graphics->FitWindow(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}
// Reads the saved size and hands it to the overload with arguments, so both forms reach the device
// by the same path.
void FitWindow() {
    if (GraphicsLocal::s_graphics)
        FitWindow(static_cast<int>(GraphicsLocal::s_graphics->SavedWindowSize().width),
                  static_cast<int>(GraphicsLocal::s_graphics->SavedWindowSize().height));
}
void GetFullscreenImageSize(int* width, int* height) {
    const Size size = GraphicsLocal::s_graphics ? GraphicsLocal::s_graphics->FullscreenImageSize() : Size{};
    if (width) *width = static_cast<int>(size.width);
    if (height) *height = static_cast<int>(size.height);
}
bool GetMonitorRect(Rect* out) {
    // Without a device the rectangle is left untouched, so the result must be checked before out
    // is read.
    return GraphicsLocal::s_graphics && GraphicsLocal::s_graphics->GetMonitorRect(out);
}
bool IsScreenFitted() {
    return GraphicsLocal::s_graphics && GraphicsLocal::s_graphics->IsScreenFitted();
}
void GetProjectionSize(Size* out) {
    if (out) *out = GraphicsLocal::s_graphics ? GraphicsLocal::s_graphics->ProjectionSize() : Size{};
}
// The array form writes the width to element 0 and the height to element 1. Unlike the form above
// it does not accept null.
void GetProjectionSize(std::uint32_t out[2]) {
    const Size size = GraphicsLocal::s_graphics ? GraphicsLocal::s_graphics->ProjectionSize() : Size{};
    out[0] = size.width;
    out[1] = size.height;
}
void ResizeScreen(std::uint32_t width, std::uint32_t height) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->ResizeScreen(width, height);
}

void SetDrawCallback(DrawCallback function, void* data) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetDrawCallback(function, data);
}
TextureHandle* CreateScreenRenderTarget(std::uint64_t formatFlags) {
    // The empty braces give the zero value of the return type, here a null handle. The other
    // functions that return this way answer null, 0, false or an empty vector in the same manner.
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->CreateScreenRenderTarget(formatFlags);
}
TextureHandle* CreateRenderTarget(std::uint32_t width, std::uint32_t height, std::uint64_t formatFlags) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->CreateRenderTarget(width, height, formatFlags);
}
void ReleaseRenderTargetLater(TextureHandle* texture) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->ReleaseRenderTargetLater(texture);
}
void GetTextureSize(Size* out, TextureHandle* texture) {
    // Without a device out is not written, so a caller that may run without one should set it
    // beforehand. GetTextureSizeOf differs in this and writes 0 x 0.
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->GetTextureSize(out, texture);
}
TextureHandle* GetTextureHandle(TextureHandle* texture) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->GetTextureHandle(texture);
}
void SetRenderTarget(std::int32_t index, TextureHandle* texture) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetRenderTarget(index, texture);
}
TextureHandle* GetRenderTarget(std::int32_t index) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->GetRenderTarget(index);
}
TextureHandle* GetScreenRenderTarget() {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->GetScreenRenderTarget();
}
TextureHandle* CreateDepthBuffer() {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->CreateScreenDepthBuffer();
}
void ReleaseDepthBufferLater(TextureHandle* texture) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->ReleaseDepthBufferLater(texture);
}
void SetDepthBuffer(TextureHandle* texture) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetDepthBuffer(texture);
}
TextureHandle* GetDepthBuffer() {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->GetDepthBuffer();
}

// Reads the whole file into a heap block, has the device make a texture from it and frees the
// block again. Null means that the file could not be read, that there is no device or that the
// image was refused; only the first and the last print a message.
TextureHandle* LoadTexture(const char* path) {
    void* bytes = nullptr;
    std::uint32_t size = 0;
    // A missing file is answered with no texture (the file layer would end the program on it).
    if (g_File == nullptr || !g_File->Exists(path) || !ReadWholeFile(path, &bytes, &size, 0) ||
        bytes == nullptr) {
        // The condition above can fail before or after the read has set the pointer, so the block
        // is released on this path as well.
        QX::HeapFree(bytes);
        std::fprintf(stderr, "[Error] Kernel::Graphics::LoadTexture: \"%s\" cannot be read.\n", path);
        return nullptr;
    }
    // Tested only after the read, so an unreadable file is reported even when there is no device.
    // The block has to be freed here too, as this path leaves early.
    if (!GraphicsLocal::s_graphics) {
        QX::HeapFree(bytes);
        return nullptr;
    }
    std::string error;
    TextureHandle* texture = GraphicsLocal::s_graphics->CreateTextureFromImage(bytes, size, &error);
    // The block is freed whether or not a texture was made, so from here on nothing may use bytes.
    // The message below needs only path and error.
    QX::HeapFree(bytes);
    // A damaged image is left out; the game goes on without it.
    if (texture == nullptr)
        std::fprintf(stderr, "[Error] Kernel::Graphics::LoadTexture: \"%s\": %s.\n", path, error.c_str());
    return texture;
}
TextureHandle* CreateTextureFromImage(const void* descriptor, std::uint64_t byteSize, std::string* error) {
    // Without a device error is left as it was, so a null result can come with no explanation in
    // it.
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->CreateTextureFromImage(descriptor, byteSize, error);
}
TextureHandle* CreateTexture(std::uint32_t width, std::uint32_t height, const void* pixels,
                             std::uint64_t formatFlags) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->CreateTexture(width, height, pixels, formatFlags);
}
void ReleaseTextureLater(TextureHandle* texture) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->ReleaseTextureLater(texture);
}
std::uint32_t GetTextureWidth(TextureHandle* texture) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->GetTextureWidth(texture);
}
std::uint32_t GetTextureHeight(TextureHandle* texture) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->GetTextureHeight(texture);
}
void GetTextureSizeOf(Size* out, TextureHandle* texture) {
    // Asks through the two free functions above, which answer 0 without a device, so out is then
    // set to 0 x 0.
    if (out) *out = {GetTextureWidth(texture), GetTextureHeight(texture)};
}
void* LockTextureAddress(TextureHandle* texture, bool readOnly, bool readBack) {
    // Null without a device, so callers must test the address before they read or write through
    // it.
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->LockTextureAddress(texture, readOnly, readBack);
}
void UnlockTextureAddress(TextureHandle* texture) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->UnlockTextureAddress(texture);
}
void CopyTexture(TextureHandle* destination, TextureHandle* source) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->CopyTexture(destination, source);
}
void SetTexture(std::uint32_t stage, TextureHandle* texture, std::uint32_t addressU, std::uint32_t minFilter,
                std::uint32_t addressV, std::uint32_t magFilter) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetTexture(stage, texture, addressU, minFilter, addressV, magFilter);
}

BufferHandle* CreateBuffer(std::uint32_t kind, std::uint32_t count) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->CreateBuffer(kind, count);
}
void ReleaseBufferLater(BufferHandle* buffer) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->ReleaseBufferLater(buffer);
}
void* LockBufferAddress(BufferHandle* buffer) {
    // As with textures, the address is null without a device and must be tested before the buffer
    // is filled.
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->LockBufferAddress(buffer);
}
void UnlockBufferAddress(BufferHandle* buffer) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->UnlockBufferAddress(buffer);
}
void SetVertexBuffer(BufferHandle* buffer) {
    // No kind is passed on, although GetBuffer asks for one: the device is given the buffer alone.
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetBuffer(buffer);
}
BufferHandle* GetBuffer(std::uint32_t kind) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->GetBuffer(kind);
}

void SetRenderState(std::uint32_t number, std::int32_t value1, std::int32_t value2, std::int32_t value3,
                    std::int32_t value4, std::int32_t value5) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetRenderState(number, value1, value2, value3, value4, value5);
}
void DrawPrimitive(std::uint32_t type, std::uint32_t count, std::uint32_t ignored1, std::uint32_t ignored2,
                   std::uint32_t first) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->DrawPrimitive(type, count, ignored1, ignored2, first);
}
void Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->Clear(flags, color, depth, stencil);
}
void SetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 bool useTargetSize) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetViewport(x, y, width, height, useTargetSize);
}
void SetScissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool useTargetSize) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetScissor(x, y, width, height, useTargetSize);
}
void ApplyTargets(std::uint32_t flags) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->ApplyTargets(flags);
}
void SetStateFlag(bool flag) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetStateFlag(flag);
}
bool GetStateFlag() {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->GetStateFlag();
}

ShaderHandle* CreateVertexShader(const char* code, std::uint32_t size) {
    if (!GraphicsLocal::s_graphics) return {};
    // The vertex and pixel versions share one device call and differ only in the stage they pass,
    // so the stage must match the code given.
    return GraphicsLocal::s_graphics->CreateShader(ShaderStage::Vertex, code, size);
}
ShaderHandle* CreatePixelShader(const char* code, std::uint32_t size) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->CreateShader(ShaderStage::Pixel, code, size);
}
void ReleaseShader(ShaderHandle* shader) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->ReleaseShader(shader);
}
void SetShaders(const ShaderHandle* vertexShader, const ShaderHandle* pixelShader) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetShaders(vertexShader, pixelShader);
}
void SetShaderSlot(std::uint32_t index, const ShaderView& view) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetShaderSlot(index, view);
}
void SetShaderSlot2(std::uint32_t index, const ShaderView& view) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetShaderSlot2(index, view);
}
StructuredBuffer* CreateStructuredBuffer(std::uint32_t bytes) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->CreateStructuredBuffer(bytes);
}
void ReleaseStructuredBuffer(StructuredBuffer* buffer) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->ReleaseStructuredBuffer(buffer);
}
std::uint32_t GetStructuredBufferAlignment() {
    // The answer is 1 and not 0, so that rounding an offset up to a multiple of it still works
    // without a device: 20 stays 20, and there is no division by zero.
    if (!GraphicsLocal::s_graphics) return 1;
    return GraphicsLocal::s_graphics->GetStructuredBufferAlignment();
}
void* InsertFence() {
    // A null fence is the normal answer without a device. WaitFence then returns at once, so a
    // pair of insert and wait does not block.
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->InsertFence();
}
void WaitFence(void* fence) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->WaitFence(fence);
}

void QueueConversion(TextureHandle* target, TextureHandle* const planes[3], std::uint32_t width,
                     std::uint32_t height, std::uint32_t* counter) {
    // Without a device nothing is queued and counter is not touched, so code must not wait for it
    // to change in that case.
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->QueueConversion(target, planes, width, height, counter);
}
void CancelConversion(TextureHandle* target, TextureHandle* const planes[3]) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->CancelConversion(target, planes);
}
void SelectTable(std::uint32_t index) {
    // Reaches the device under another name: the index selects the conversion shader.
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SelectConversionShader(index);
}

bool IsLiveTexture(const TextureHandle* texture) {
    // Without a device no texture counts as live, whatever handle is passed.
    return GraphicsLocal::s_graphics && GraphicsLocal::s_graphics->Owns(texture);
}
std::vector<std::uint8_t> ReadPixels(TextureHandle* texture) {
    if (!GraphicsLocal::s_graphics) return {};
    return GraphicsLocal::s_graphics->ReadPixels(texture);
}
bool ReadPixelsInto(TextureHandle* texture, void* out, std::size_t bytes) {
    // False also stands for having no device, and out is then not written.
    return GraphicsLocal::s_graphics && GraphicsLocal::s_graphics->ReadPixelsInto(texture, out, bytes);
}
void SetDrawOnDemand(bool on) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetDrawOnDemand(on);
}
bool GetDrawOnDemand() {
    return GraphicsLocal::s_graphics && GraphicsLocal::s_graphics->DrawsOnDemand();
}
void DrawNextFrame() {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->DrawNextFrame();
}
void NoteFullCover() {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->NoteFullCover();
}
bool IsIncomplete(const TextureHandle* texture) {
    // False without a device, so this answer alone does not prove that the texture exists or holds
    // a picture.
    return GraphicsLocal::s_graphics && GraphicsLocal::s_graphics->IsIncomplete(texture);
}
void SetIncomplete(TextureHandle* texture, bool incomplete) {
    if (GraphicsLocal::s_graphics) GraphicsLocal::s_graphics->SetIncomplete(texture, incomplete);
}
void CaptureNextPresent(std::vector<std::uint8_t>* out, Size* size) {
    if (GraphicsLocal::s_graphics) {
        // The device is given the caller's pointers, and the picture arrives only at a later frame
        // end. Both objects must therefore stay alive until then.
        GraphicsLocal::s_graphics->CaptureNextPresent(out, size);
        return;
    }
    // No device presents a picture: the capture is empty.
    if (out) out->clear();
    // Size is set to 0 x 0 to match the emptied pixels, so results of an earlier capture are not
    // mistaken for new ones. Either pointer may be null here.
    if (size) *size = {};
}

} // namespace Kernel::Graphics
