// Writes a captured frame (RGBA rows, top row first) as a PNG file, for a person to look at what a
// render test saw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace TestSupport {

// False when the file cannot be written or the picture is empty.
bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, std::uint32_t width,
              std::uint32_t height);

} // namespace TestSupport
