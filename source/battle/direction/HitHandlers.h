// The receiving side of a blow: the hit handlers that a defence script's hit codes call, the blow
// operations behind them and the counter pose. A handler reads the hit phase the acting script
// set and returns the script's new position: the same position to try again on the next frame, the
// next word, a jump target or the script's end.
#pragma once

#include "battle/script/DirectionScript.h"
#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

using BehaviourRef = const std::shared_ptr<QXFramework::Behaviour>&;

// Wait codes 8009 and 8010.
const ScriptWord* ReceiveHit(BehaviourRef behaviour, int receiver, int other, int damage, const ScriptWord* p);
// Wait code 8013 with its jump target.
const ScriptWord* ReceiveHitAndJump(BehaviourRef behaviour, int receiver, int other, int damage,
                                    const ScriptWord* p);
// Wait code 8012 with its jump target and the word that follows.
const ScriptWord* ReceiveMagicHit(BehaviourRef behaviour, int receiver, int other, int damage, const ScriptWord* p);

// A glancing blow (no damage), a strike, a blow with double knock-back and a plain blow.
void HitGlance(BehaviourRef behaviour, int receiver, int other, int damage);
void HitStrike(BehaviourRef behaviour, int receiver, int other, int damage);
void HitBlow(BehaviourRef behaviour, int receiver, int other, int damage);
void HitPlain(BehaviourRef behaviour, int receiver, int other, int damage);
// The counter pose of a slot: a class-3 player model in slot 0 or 1 turns into its doll.
void BeginCounterPose(BehaviourRef behaviour, int slot);

} // namespace Battle
