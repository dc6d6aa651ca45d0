// What the god and goddess scenes keep from one event to the next: the pose last given, the bob of
// the figures, the goddess's halo and her palette. Presentation only: nothing here touches the game
// record or the synchronised generator.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Event {

struct GodAppearance {
    // Palette entries whose alpha the halo rewrites: 10-15 and 27-31.
    static constexpr std::size_t kHaloColours = 32;
    static constexpr int kHaloStep = 4;

    int pose = 0;
    // Degrees 0-359; shared by god and goddess (a 72-frame cycle at 5 degrees a frame).
    int bobAngle = 0;
    int haloAlpha = 0;
    int haloStep = kHaloStep;
    // The goddess sheet's first 32 palette colours (0xAARRGGBB) as loaded, and as last written.
    std::array<std::uint32_t, kHaloColours> savedPalette{};
    std::array<std::uint32_t, kHaloColours> workingPalette{};
    // The whole first palette of the sheet as loaded: every upload writes the full texture, so the
    // colours past the first 32 go up unchanged.
    std::vector<std::uint32_t> paletteCopy;

    // The figures' y for the current bob angle, then the angle's next value.
    int BobY() const;
    void AdvanceBob();
    // One halo step: the alpha moves by the step and turns at 0 and 255 (a 128-frame triangle wave).
    void AdvanceHalo();
    // The saved palette with the halo alpha on the halo entries.
    void BuildWorkingPalette();
    static bool IsHaloEntry(std::size_t index) { return (index >= 10 && index <= 15) || (index >= 27 && index <= 31); }
};

extern GodAppearance Appearance;

} // namespace Event
