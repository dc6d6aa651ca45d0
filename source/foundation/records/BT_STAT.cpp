/*
 * Hands the fields of a BT_STAT to the Serializer base, each under a key spelled like the member,
 * so the record can be written and read as part of its Param.
 */
#include "foundation/records/BT_STAT.h"

namespace GameWork {

// The flags, signed counts and unsigned values go through the same call, and the order follows the
// declarations in the header. A field added there takes no part in saving until it gets a line
// here too.
void BT_STAT::Register() {
    AddElement("transform", transform);
    AddElement("neck", neck);
    AddElement("equipment", equipment);
    AddElement("bite", bite);
    AddElement("seize", seize);
    AddElement("maki", maki);
    AddElement("am_seal", am_seal);
    AddElement("dm_seal", dm_seal);
    AddElement("confusion", confusion);
    AddElement("warcry", warcry);
    AddElement("frumpy", frumpy);
    AddElement("stone", stone);
    AddElement("charm", charm);
    AddElement("panic", panic);
    AddElement("disapear", disapear);
    AddElement("target", target);
    AddElement("confident", confident);
    AddElement("stop", stop);
    AddElement("playdumb", playdumb);
    AddElement("hard", hard);
    AddElement("weakness", weakness);
    AddElement("accum", accum);
    AddElement("concent", concent);
    AddElement("stood", stood);
    AddElement("footwork", footwork);
    AddElement("miss_cnt", miss_cnt);
    AddElement("weapon", weapon);
    AddElement("shield", shield);
    AddElement("atk", atk);
    AddElement("dfc", dfc);
    AddElement("mgc", mgc);
    AddElement("spd", spd);
    AddElement("paletteIndex", paletteIndex);
    AddElement("orgType", orgType);
}

} // namespace GameWork
