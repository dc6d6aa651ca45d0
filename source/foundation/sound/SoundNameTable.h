// The names of the sound numbers: background music, sound effects and voice lines, as the sound
// manager's tables hold them. Header-only, so that the data generator writes the same names.
#pragma once

#include <array>
#include <cstdio>
#include <iterator>
#include <string>

namespace SoundNameTable {

// These counts fix the table sizes and have to agree with the last value of the runs below. A
// count too small would make Build write past the array; one too large would leave empty names at
// the end.
constexpr int kBGMCount = 47;
constexpr int kSECount = 173;
constexpr int kVoiceCount = 364;

// One run of table values mapped in order onto consecutive sound numbers.
struct Run {
    // Both ends are included. A value v gets the number `number + (v - first)`, so in {55, 62, 60,
    // ""} value 56 becomes 61, named "SE061".
    int first, last; // table values
    int number;      // the sound number of the first value
    const char* suffix;
};

// The table values run from 0 to 172 without a gap, while the sound numbers skip some: value 53 is
// SE055 and value 54 is SE057.
inline constexpr Run kSERuns[] = {
    {0, 2, 1, ""},         {3, 3, 3, "_l"},       {4, 41, 4, ""},        {42, 42, 42, "_l"},
    {43, 43, 43, "_l"},    {44, 48, 44, ""},      {49, 50, 50, ""},      {51, 53, 53, ""},
    {54, 54, 57, ""},      {55, 62, 60, ""},      {63, 63, 69, ""},      {64, 64, 70, "_l"},
    {65, 93, 71, ""},      {94, 94, 100, "_l"},   {95, 106, 109, ""},    {107, 125, 127, ""},
    {126, 127, 148, ""},   {128, 128, 150, "_l"}, {129, 133, 151, ""},   {134, 134, 157, "_l"},
    {135, 135, 158, ""},   {136, 138, 160, ""},   {139, 139, 165, "_l"}, {140, 140, 166, ""},
    {141, 141, 167, "_l"}, {142, 145, 168, ""},   {146, 146, 173, ""},   {147, 154, 175, ""},
    {155, 155, 183, "_l"}, {156, 164, 184, ""},   {165, 168, 194, ""},   {169, 169, 198, "_l"},
    {170, 172, 200, ""},
};

// Two neighbouring values can share one number and differ by suffix: 43 is "V_0044_1", 44 is
// "V_0044_2" and 45 is "V_0045". Each such pair shifts the numbering after it by one.
inline constexpr Run kVoiceRuns[] = {
    {0, 42, 1, ""},        {43, 43, 44, "_1"},    {44, 44, 44, "_2"},    {45, 156, 45, ""},
    {157, 157, 157, "_1"}, {158, 158, 157, "_2"}, {159, 226, 158, ""},   {227, 227, 226, "_1"},
    {228, 228, 226, "_2"}, {229, 229, 227, ""},   {230, 230, 228, "_1"}, {231, 231, 228, "_2"},
    {232, 257, 229, ""},   {258, 258, 255, "_1"}, {259, 259, 255, "_2"}, {260, 363, 256, ""},
};

// N must be given by the caller, as it appears only in the result; R is taken from the run list.
template <std::size_t N, std::size_t R>
std::array<std::string, N> Build(const Run (&runs)[R], const char* prefix, int digits) {
    std::array<std::string, N> table;
    for (const Run& run : runs) {
        for (int v = run.first; v <= run.last; ++v) {
            char name[32];
            // The star takes the zero-padded width from digits: 3 turns 7 into "007", 4 turns it
            // into "0007".
            std::snprintf(name, sizeof name, "%s%0*d%s", prefix, digits, run.number + (v - run.first),
                          run.suffix);
            table[static_cast<std::size_t>(v)] = name;
        }
    }
    return table;
}

// The table is built on the first call and then kept, so other static objects can ask for it
// during their own initialisation, whatever the order.
inline const std::array<std::string, kBGMCount>& BGM() {
    static const std::array<std::string, kBGMCount> table = [] {
        std::array<std::string, kBGMCount> t;
        // Values 0 to 45 become "BGM03" to "BGM48"; the last slot, 46, has a name outside this
        // pattern and is set on its own.
        for (int v = 0; v < 46; ++v) {
            char name[16];
            std::snprintf(name, sizeof name, "BGM%02d", v + 3);
            t[static_cast<std::size_t>(v)] = name;
        }
        t[46] = "WANTED";
        return t;
    }();
    return table;
}

inline const std::array<std::string, kSECount>& SE() {
    static const auto table = Build<kSECount>(kSERuns, "SE", 3);
    return table;
}

inline const std::array<std::string, kVoiceCount>& Voice() {
    static const auto table = Build<kVoiceCount>(kVoiceRuns, "V_", 4);
    return table;
}

} // namespace SoundNameTable
