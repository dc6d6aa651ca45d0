// Direction scripts: arrays of signed 64-bit words that the direction steps frame by frame. Values
// 8001-8017 are wait codes, 8018 ends a script, values below 8000 are action codes followed by
// their operands. A jump operand or a record operand holds the address of a word or record
// (ScriptAddress); the scripts are built once, at start-up, from their readable form.
#pragma once

#include <cstdint>

namespace Battle {

using ScriptWord = std::int64_t;

inline constexpr ScriptWord kScriptWaitFirst = 8001;
inline constexpr ScriptWord kScriptWaitLast = 8017;
inline constexpr ScriptWord kScriptEnd = 8018;

inline ScriptWord ScriptAddress(const void* p) { return ScriptWord(reinterpret_cast<std::intptr_t>(p)); }
inline const ScriptWord* ScriptTarget(ScriptWord word) { return reinterpret_cast<const ScriptWord*>(std::intptr_t(word)); }

// The fixed scripts.
const ScriptWord* StanceScript();
const ScriptWord* ReceiveScriptA();
const ScriptWord* ReceiveScriptB();
const ScriptWord* CastScript();
const ScriptWord* UnionCastScript();
const ScriptWord* MagicDefenceScript();
// The attack of a battle whose effect code is 3, 4 or 5 (a weapon special).
const ScriptWord* WeaponSpecialAttackScript();

// The direction script of the slot's plain attack and its pose (kind).
const ScriptWord* GetSlotAttackMotion(int slot, int& kind);

} // namespace Battle
