// Decodes a PNG file held in memory on its own kernel thread ("PNG Decode Thread"): every colour
// type but plain grey becomes 8-bit RGBA, plain grey one byte per pixel.
#pragma once

#include "kernel/thread/CSemaphoreSuper.h"

#include <atomic>
#include <cstdint>

namespace Kernel::Utility {

class CDecodePNG : public CSemaphoreSuper {
public:
    // Starts the decode of size bytes (which must stay alive until Wait returns).
    CDecodePNG(const void* bytes, std::uint32_t size);
    ~CDecodePNG() override;
    CDecodePNG(const CDecodePNG&) = delete;
    CDecodePNG& operator=(const CDecodePNG&) = delete;

    void Wait();
    // The decoded pixels, or null when the data is no PNG the decoder can read.
    const std::uint8_t* GetPixels() const { return m_pixels; }
    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    // True for four bytes per pixel, false for one.
    bool IsColour() const { return m_colour; }

private:
    static void _Decode(void* self);

    const void* m_bytes;
    std::uint32_t m_size;
    std::uint64_t m_threadId = 0;
    std::atomic<std::uint32_t> m_finished{0};
    std::uint8_t* m_pixels = nullptr;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    bool m_colour = true;
};

} // namespace Kernel::Utility
