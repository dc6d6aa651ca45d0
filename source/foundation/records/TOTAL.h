#pragma once

#include "foundation/records/PERSONAL.h"
#include "foundation/save/Serializer.h"
#include "foundation/records/TTL_MAP.h"

namespace SaveData {

// Everything ever played on this machine: per character statistics and per map size halls of fame,
// each in two sets (0 local games, 1 online games), and the treasures ever found.
class TOTAL : public Utility::Serializer {
public:
    static constexpr unsigned int kVersion = 1000;
    // Text ids of the built-in characters' names, for character records 8-15.
    static constexpr int kBuiltInNameText[8] = {645, 646, 644, 643, 642, 640, 647, 648};

    TOTAL() = default;
    TOTAL(const TOTAL& other) = default;
    TOTAL& operator=(const TOTAL& other) = default;

    void Reset();
    // Names character records 8-15 of both sets after the built-in characters in the current language.
    void NameBuiltInCharacters();

    unsigned int version = 0;
    unsigned int ntid = 0;
    unsigned char nTId[16] = {};
    PERSONAL p[2][16];
    TTL_MAP tm[2][3];
    // 2 bits per treasure: treasure 4k + j in bits 2j and 2j + 1 of byte k.
    unsigned char trs[25] = {};

protected:
    void Register() override;
};

} // namespace SaveData
