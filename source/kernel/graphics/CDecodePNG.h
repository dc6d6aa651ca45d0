// Decodes a PNG file held in memory: every colour type but plain grey becomes 8-bit RGBA, plain
// grey one byte per pixel. The bytes are in memory and every caller waits for the pixels at once,
// so the decode runs on the calling thread: a thread of its own per image would only add a thread
// start and a join to each texture.
#pragma once

#include "kernel/thread/CSemaphoreSuper.h"

#include <cstdint>
#include <memory>

namespace Kernel::Utility {

class CDecodePNG : public CSemaphoreSuper {
public:
    // Decodes size bytes.
    CDecodePNG(const void* bytes, std::uint32_t size);
    ~CDecodePNG() override;
    CDecodePNG(const CDecodePNG&) = delete;
    CDecodePNG& operator=(const CDecodePNG&) = delete;

    // The decode is done when the constructor returns; kept for callers written for a decode that
    // runs beside them.
    void Wait() {}
    // The decoded pixels, or null when the data is no PNG the decoder can read.
    const std::uint8_t* GetPixels() const { return m_pixels.get(); }
    // The same pixels, shared: a device that keeps a texture's pixels in memory holds them without
    // a copy (they outlive the decoder while it holds them).
    std::shared_ptr<const std::uint8_t> SharePixels() const { return m_pixels; }
    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    // True for four bytes per pixel, false for one.
    bool IsColour() const { return m_colour; }

private:
    void _Decode(const void* bytes, std::uint32_t size);

    std::shared_ptr<std::uint8_t> m_pixels;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    bool m_colour = true;
};

} // namespace Kernel::Utility
