// Device shader objects and shader-visible resources that the draw layer makes through the kernel.
#pragma once

#include <cstdint>

namespace Kernel {

struct TextureHandle;

enum class ShaderStage : std::uint32_t { Vertex, Pixel };

// One compiled shader stage.
struct ShaderHandle {
    ShaderStage stage = ShaderStage::Vertex;
    std::uint32_t program = 0;
};

// A device buffer read by shaders as structured data, mapped for writing for its whole life.
struct StructuredBuffer {
    std::uint32_t buffer = 0;
    std::uint32_t size = 0;
    std::uint8_t* mapped = nullptr;
};

// What a shader resource slot is bound to: a range of a structured buffer or a texture.
struct ShaderView {
    const StructuredBuffer* buffer = nullptr;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    const TextureHandle* texture = nullptr;

    bool IsEmpty() const { return buffer == nullptr && texture == nullptr; }
};

} // namespace Kernel
