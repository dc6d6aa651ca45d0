// Runs one game frame and returns what it presented (RGBA rows, top row first; empty on a device
// that presents nothing). Given a name, the frame is also written to build/battle-frames/<name>.png,
// for a person to look at what the test saw.
#pragma once

#include "kernel/graphics/Graphics.h"
#include "shell/GameMain.h"
#include "support/PngFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

inline void SaveBattleFrame(const char* name, const std::vector<std::uint8_t>& frame,
                            const Kernel::Graphics::Size& size) {
    const std::filesystem::path folder = std::filesystem::path(MASU_BUILD_DIR) / "battle-frames";
    std::filesystem::create_directories(folder);
    WritePng(folder / (std::string(name) + ".png"), frame, size.width, size.height);
}

inline std::vector<std::uint8_t> NextFrame(const char* name = nullptr) {
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&frame, &size);
    GameHarness::Frame();
    if (frame.empty()) Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
    if (name && !frame.empty()) SaveBattleFrame(name, frame, size);
    return frame;
}

} // namespace TestSupport
