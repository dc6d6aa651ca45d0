// Stand-in: every script is the end code alone until the script set lands.
#include "battle/script/DirectionScript.h"

namespace Battle {

namespace {
const ScriptWord kEndOnly[] = {kScriptEnd};
}

const ScriptWord* StanceScript() { return kEndOnly; }
const ScriptWord* ReceiveScriptA() { return kEndOnly; }
const ScriptWord* ReceiveScriptB() { return kEndOnly; }
const ScriptWord* CastScript() { return kEndOnly; }
const ScriptWord* UnionCastScript() { return kEndOnly; }
const ScriptWord* MagicDefenceScript() { return kEndOnly; }
const ScriptWord* WeaponSpecialAttackScript() { return kEndOnly; }
const ScriptWord* GetSlotAttackMotion(int, int& kind) {
    kind = 6;
    return kEndOnly;
}

} // namespace Battle
