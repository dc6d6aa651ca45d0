// Writers of the graphics file formats for the data generator and the tests: chunk lists, image
// descriptors (raw, PNG or LZ77 bodies) and texture dictionaries.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace DataGen {

using Bytes = std::vector<std::uint8_t>;

template <class T> void Append(Bytes& out, const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

inline void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// A chunk list: name padded with spaces to 20 bytes, u32 length with the 24-byte header, payload,
// padding to a multiple of 8; End() adds the end marker.
class ChunkList {
public:
    ChunkList& Add(std::string_view name, const Bytes& payload) {
        if (name.size() > 20) throw std::runtime_error("chunk name longer than 20 bytes");
        char header[20];
        std::memset(header, ' ', sizeof header);
        std::memcpy(header, name.data(), name.size());
        m_bytes.insert(m_bytes.end(), header, header + 20);
        Append(m_bytes, static_cast<std::uint32_t>(payload.size() + 24));
        Append(m_bytes, payload);
        while (m_bytes.size() % 8 != 0)
            m_bytes.push_back(0);
        return *this;
    }
    Bytes End() const {
        Bytes out = m_bytes;
        for (int i = 0; i < 8; ++i)
            out.push_back(0);
        return out;
    }

private:
    Bytes m_bytes;
};

// The 16-byte image head followed by the data.
inline Bytes ImageDescriptor(std::uint64_t flags, std::uint16_t width, std::uint16_t height,
                             const Bytes& data) {
    Bytes out;
    Append(out, flags);
    Append(out, static_cast<std::uint32_t>(data.size()));
    Append(out, width);
    Append(out, height);
    Append(out, data);
    return out;
}

// Encodes RGBA (4 bytes a pixel) or grey (1 byte) pixels as a PNG file.
inline Bytes EncodePng(const Bytes& pixels, std::uint32_t width, std::uint32_t height, bool rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("PNG encoding failed");
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("PNG encoding failed");
    out.resize(size);
    return out;
}

// Flags of the images written here.
inline constexpr std::uint64_t kRgba8 = 0x0810000000004000ull;
inline constexpr std::uint64_t kIndex8 = 0x0210000000000080ull;
inline constexpr std::uint64_t kPngBit = 1ull << 32;

// "ConvertInfo" values. A picture drawn a pixel to a layout unit (the 320 x 240 layout of the
// screen) is stored at one third of screen scale and marked 1: the readers triple its sizes and
// offsets. A picture marked 3 (or with no mark) is drawn at its own pixel size.
inline constexpr std::int32_t kLayoutScale = 1;
inline constexpr std::int32_t kScreenScale = 3;

// One part record of a dictionary or sprite-parts file.
struct Part {
    float x, y, width, height, uLeft, vTop, uRight, vBottom;
};

inline Bytes PartsPayload(const std::vector<Part>& parts) {
    Bytes out;
    Append(out, static_cast<std::uint32_t>(parts.size()));
    for (const Part& p : parts)
        Append(out, p);
    return out;
}

// A texture dictionary: "TextureParts" holding "Texture" and "Parts", an optional "Palette" of
// mode 1 (u16 format, u16 count, colours) and an optional "ConvertInfo".
inline Bytes TextureDictionary(const Bytes& image, const std::vector<Part>& parts,
                               const std::vector<std::uint32_t>* palette = nullptr,
                               const std::int32_t* convertInfo = nullptr) {
    ChunkList inner;
    inner.Add("Texture", image).Add("Parts", PartsPayload(parts));
    ChunkList file;
    if (palette) {
        Bytes payload;
        Append(payload, static_cast<std::uint16_t>(0));
        Append(payload, static_cast<std::uint16_t>(palette->size()));
        for (std::uint32_t c : *palette)
            Append(payload, c);
        file.Add("Palette", payload);
    }
    file.Add("TextureParts", inner.End());
    if (convertInfo) {
        Bytes payload;
        Append(payload, *convertInfo);
        file.Add("ConvertInfo", payload);
    }
    return file.End();
}

} // namespace DataGen
