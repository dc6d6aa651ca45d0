/*
 * Declares a record of plain public values whose one method, Register, lists them for the
 * Serializer base. The initialisers make a fresh record all false and zero, so assigning BT_STAT()
 * clears every status at once.
 */
#pragma once

#include "foundation/save/Serializer.h"

namespace GameWork {

// The battle statuses of one fighter, saved inside its Param.
class BT_STAT : public Utility::Serializer {
public:
    bool transform = false;
    bool neck = false;
    bool equipment = false;
    bool bite = false;
    bool seize = false;
    bool maki = false;
    bool am_seal = false;
    bool dm_seal = false;
    int confusion = 0;
    int warcry = 0;
    int frumpy = 0;
    int stone = 0;
    int charm = 0;
    int panic = 0;
    int disapear = 0;
    int target = 0;
    int confident = 0;
    int stop = 0;
    int playdumb = 0;
    int hard = 0;
    int weakness = 0;
    int accum = 0;
    int concent = 0;
    int stood = 0;
    int footwork = 0;
    unsigned int miss_cnt = 0;
    unsigned int weapon = 0;
    unsigned int shield = 0;
    int atk = 0;
    int dfc = 0;
    int mgc = 0;
    int spd = 0;
    int paletteIndex = 0;
    unsigned int orgType = 0;

protected:
    // Protected, since it serves the base class; code that uses the statuses works on the fields
    // directly.
    void Register() override;
};

} // namespace GameWork
