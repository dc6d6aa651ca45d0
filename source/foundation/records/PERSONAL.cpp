/*
 * Gives a character's statistics record its bounded name access and its list of saved fields. The
 * values live in the PSN base, and registration binds a key to each of them there.
 */
#include "foundation/records/PERSONAL.h"

#include "foundation/core/Utf8.h"

#include <cstring>

namespace SaveData {

void PERSONAL::SetName(std::string_view text) {
    Utility::CopyUtf8Field(name, text);
}

// Stops at the first NUL or after 64 bytes, so a completely filled field is still read within
// bounds. The view points into this record and must not outlive it.
std::string_view PERSONAL::Name() const {
    return std::string_view(name, strnlen(name, sizeof name));
}

void PERSONAL::Register() {
    AddElement("name", name);
    AddElement("nPlay", nPlay);
    AddElement("nCrime", nCrime);
    AddElement("nRank", nRank);
    AddElement("nWin", nWin);
    AddElement("nUse", nUse);
    AddElement("nKill_p", nKill_p);
    AddElement("nKill_z", nKill_z);
    AddElement("nDie_z", nDie_z);
    AddElement("nKill_m", nKill_m);
    AddElement("nDie_m", nDie_m);
    AddElement("nKill_e", nKill_e);
    AddElement("nDie_e", nDie_e);
    AddElement("nAtk", nAtk);
    AddElement("nAtk_v", nAtk_v);
    AddElement("nAtk_s", nAtk_s);
    AddElement("nAtk_b", nAtk_b);
    AddElement("prize", prize);
    AddElement("robMny", robMny);
    AddElement("trs", trs);
}

} // namespace SaveData
