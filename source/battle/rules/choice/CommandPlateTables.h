// What the two command plates show: per plate kind (0 the acting side's offence plate, 1 the
// defending side's defence plate) and per command k (0 top, 1 left, 2 right, 3 bottom) the label and
// glyph rectangles, the label picture, the pad glyph and the label colour; and the two-digit magic
// counter of the offence plate. Rectangles are (x, y, width, height) in plate units, y downwards.
#pragma once

#include <array>
#include <cstdint>

namespace Battle {

struct PlateRect {
    float x, y, w, h;
};

struct CommandLayoutEntry {
    PlateRect label;
    PlateRect glyph;
};

struct CommandPlateEntry {
    std::int32_t picture; // part of the plate dictionary
    std::int32_t glyph;   // pad glyph number
    std::uint32_t colour; // label colour as stored
};

inline constexpr int kOffencePlate = 0;
inline constexpr int kDefencePlate = 1;

inline constexpr PlateRect kPlateCard{-60.333f, -34.333f, 120.667f, 68.667f};

inline constexpr std::array<std::array<CommandLayoutEntry, 4>, 2> CommandLayout{{
    {{
        {{-54.5f, -32.333f, 80.0f, 17.333f}, {-9.5f, -18.0f, 19.0f, 19.0f}},
        {{-60.333f, -9.167f, 43.333f, 18.333f}, {-22.0f, -9.5f, 19.0f, 19.0f}},
        {{17.0f, -9.167f, 43.333f, 18.333f}, {3.0f, -9.5f, 19.0f, 19.0f}},
        {{-40.0f, 15.0f, 80.0f, 17.333f}, {-9.5f, -1.0f, 19.0f, 19.0f}},
    }},
    {{
        {{-40.0f, -32.333f, 80.0f, 17.333f}, {-9.5f, -18.0f, 19.0f, 19.0f}},
        {{-60.333f, -9.167f, 43.333f, 18.333f}, {-22.0f, -9.5f, 19.0f, 19.0f}},
        {{17.0f, -9.167f, 43.333f, 18.333f}, {3.0f, -9.5f, 19.0f, 19.0f}},
        {{-21.667f, 15.0f, 43.333f, 18.333f}, {-9.5f, -1.0f, 19.0f, 19.0f}},
    }},
}};

inline constexpr std::array<std::array<CommandPlateEntry, 4>, 2> CommandPlateTable{{
    {{{7, 8, 0xffdeffd8u}, {5, 7, 0xfff8dcffu}, {6, 5, 0xffddddffu}, {7, 6, 0xfffff3d7u}}},
    {{{7, 8, 0xffdeffd8u}, {3, 7, 0xfff8dcffu}, {4, 5, 0xffddddffu}, {1, 6, 0xfffff3d7u}}},
}};

// Pictures of the plate dictionary ("bcoin_00.txd") and the name dictionary ("bcoin_01.txd").
inline constexpr std::int32_t kPictureCard = 0;
inline constexpr std::int32_t kPictureCover = 2;
// The blank label under a magic or skill name; drawn in white whatever its table colour.
inline constexpr std::int32_t kPictureBlankLabel = 7;
inline constexpr std::int32_t kPictureFirstDigit = 10;
inline constexpr std::int32_t kPictureCounterSign = 20;
inline constexpr std::int32_t kSkillNamePictureBase = 21;   // skill id + 21
inline constexpr std::int32_t kDefenceNamePictureBase = 39; // defence magic id + 39
inline constexpr std::uint32_t kMagicNameColour = 0xffdeffd8u;
inline constexpr std::uint32_t kSkillNameColour = 0xfffff3d7u;
inline constexpr std::uint32_t kWhite = 0xffffffffu;

// The magic counter, right of the offence magic label: the sign and two digit places.
inline constexpr PlateRect kCounterSign{25.5f, -29.0f, 9.667f, 14.0f};
inline constexpr std::array<PlateRect, 2> kCounterDigits{
    {{35.167f, -29.0f, 9.667f, 14.0f}, {44.833f, -29.0f, 9.667f, 14.0f}}};

// The count the counter shows: 0 without uses, 99 under the unlimited-use rule, else the uses. The
// counter has two digits, so 100 uses or more show 99.
constexpr int ShownMagicCount(int uses, bool unlimited) {
    if (uses <= 0) return 0;
    if (unlimited) return 99;
    return uses > 99 ? 99 : uses;
}

// The digit pictures of a shown count, first digit place first: two for a count of 10 or more, one
// (the second entry -1) for a single digit.
constexpr std::array<std::int32_t, 2> MagicCounterPictures(int shown) {
    if (shown >= 10) return {kPictureFirstDigit + shown / 10, kPictureFirstDigit + shown % 10};
    return {kPictureFirstDigit + shown, -1};
}

} // namespace Battle
