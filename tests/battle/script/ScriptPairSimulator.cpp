/*
 * Plays two fighters' direction scripts against each other frame by frame without graphics, and
 * reports whether both end and how often damage, replays and strikes occurred. Each frame lets the
 * actor and then the other fighter run its script up to the next wait, then advances the
 * killing-blow replay and the countdowns. The two scripts meet through one shared hit phase:
 * blows, throws and effects write it, and the hit waits read it and often rewrite it for the
 * opponent. Animations, moves and effects are mere frame counters of fixed length, so a result
 * shows order and termination, not real timing.
 */
#include "battle/script/ScriptPairSimulator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace BattleTest {

namespace ScriptPairSimulatorLocal {

using namespace Battle;
using namespace Battle::ScriptOp;

// Frames each kind of scene change takes in the abstract run.
constexpr int kAnimeFrames = 4;
constexpr int kMoveFrames = 5;
constexpr int kNumberFrames = 6;
constexpr int kEffectFrames = 3;
constexpr int kThrowFrames = 7;
constexpr int kCounterPoseFrames = 50;
constexpr int kLooping = -1;
// The phase an effect step "writes" when its scene ends without a hit phase (a weapon-strike row).
constexpr int kSceneEnds = -1;

struct Fighter {
    const ScriptWord* p = nullptr;
    int anime = kLooping; // frames until the one-shot animation ends; 0 ended; kLooping loops
    int moving = 0;
    int hp = 0;
    int command = 0;
};

struct Flight {
    bool used = false;
    int frames = 0;
    int kind = 0;
};

struct Pending {
    int frames = 0;
    int phase = 0;
};

// What a replay pass rewinds. Pending effects, the number display, the pause and the frame count
// are not held here and run on through the passes.
struct Snapshot {
    std::array<Fighter, 2> fighters{};
    std::array<Flight, 8> flights{};
    int hitPhase = 0;
};

class PairRun {
public:
    explicit PairRun(const ScriptPairSimulator::Setup& s) : m_s(s) {
        m_f[0].p = s.actor;
        m_f[1].p = s.other;
        m_f[0].command = s.actingCommand;
        m_f[1].command = s.defenceCommand;
        // The slot that should take the damage: the actor itself for a self-blow or when the
        // counter turns the attack. Damage on the other slot counts as misplaced.
        m_defender = s.selfBlow || s.counterTurns ? 0 : 1;
        m_f[m_defender].hp = s.defenderHp;
        m_f[1 - m_defender].hp = s.attackerHp;
    }

    ScriptPairSimulator::Result Go(int bound) {
        ScriptPairSimulator::Result r;
        // The bound is checked between rounds only, so a long hold can carry the frame count past
        // it.
        while (m_frame < bound) {
            // Finished scripts are not enough: a weapon strike may still have to return to the
            // cast script, and a running replay timer may still rewind both fighters.
            if (Ended(m_f[0].p) && m_strikeFrom == nullptr && Ended(m_f[1].p) && m_timer == 0) {
                r.ended = true;
                break;
            }
            if (m_pause > 0) {
                --m_pause;
            } else {
                // The actor must step first. An effect writes phase 3 in Tick, and on the next
                // round the caster has to see it before the defender's step changes it to 4 or 0.
                // A hold ticks the clock before the other fighter gets its step.
                Hold(Step(0, 1, m_f[0].p));
                Hold(Step(1, 0, m_f[1].p));
            }
            Replay();
            Tick();
        }
        r.frames = m_frame;
        r.damageLanded = m_landed;
        r.replayPasses = m_passes;
        r.misplaced = m_misplaced;
        r.strikes = m_strikes;
        r.where = "actor at " + Word(m_f[0].p) + ", other at " + Word(m_f[1].p) +
                  ", hitPhase " + std::to_string(m_hitPhase) + ", finishStage " + std::to_string(m_stage);
        return r;
    }

private:
    static bool Ended(const ScriptWord* p) { return p == nullptr || *p == kScriptEnd; }
    static std::string Word(const ScriptWord* p) { return p ? std::to_string(*p) : "null"; }
    static const ScriptWord* EndOf(const ScriptWord* p) {
        while (*p != kScriptEnd)
            p += ScriptInstructionLength(*p);
        return p;
    }

    void Hold(int frames) {
        for (int i = 0; i < frames; ++i)
            Tick();
    }

    void Tick() {
        ++m_frame;
        for (auto& f : m_f) {
            if (f.anime > 0) --f.anime;
            if (f.moving > 0) --f.moving;
        }
        if (m_number > 0) --m_number;
        for (auto& flight : m_flights)
            if (flight.used && --flight.frames == 0) {
                flight.used = false;
                // A flight of kind 0 lands without a phase, so it hits nobody.
                if (flight.kind != 0) m_hitPhase = flight.kind;
            }
        for (auto it = m_effects.begin(); it != m_effects.end();)
            if (--it->frames == 0) {
                if (it->phase == kSceneEnds)
                    m_sceneEnded = true;
                else
                    m_hitPhase = it->phase;
                it = m_effects.erase(it);
            } else {
                ++it;
            }
    }

    void Anime(int slot) { m_f[std::size_t(slot)].anime = kAnimeFrames; }
    void Loop(int slot) { m_f[std::size_t(slot)].anime = kLooping; }
    void Move(int slot) { m_f[std::size_t(slot)].moving = kMoveFrames; }
    // A looping animation stands at -1 and never counts as done; an animation wait passes only
    // after a one-shot has run down to 0.
    bool AnimeDone(int slot) const { return m_f[std::size_t(slot)].anime == 0; }

    // Starts an effect step; the stand-in program writes its phase at its impact.
    void Effect(int step) {
        switch (step) {
        case kMcBounced: m_hitPhase = 8; return;
        case kMcMagic:
            m_effects.push_back({kEffectFrames, m_s.strike ? kSceneEnds : 3});
            return;
        case kMcMagicAtOnce:
        case kMcUnionMagic:
        case kMcNoEffect: m_effects.push_back({kEffectFrames, 3}); return;
        case kMcDefenceMagic:
        case kMcAbility:
        case kMcAbilityMiss: m_effects.push_back({kEffectFrames, 4}); return;
        case kMcWeaponSpecial: m_effects.push_back({kEffectFrames, 2}); return;
        default: return;
        }
    }

    void ApplyDamage(int receiver) {
        // The first two showings of a replayed blow change no health and show no number, so a blow
        // shown three times still lands once.
        if (m_stage >= 1 && m_stage <= 4) return;
        if (m_s.damage > 0) {
            ++(receiver == m_defender ? m_landed : m_misplaced);
            Fighter& f = m_f[std::size_t(receiver)];
            f.hp = std::max(0, f.hp - m_s.damage);
        }
        // A miss (-1) still shows a number; -2 shows none, and a number wait then passes at once.
        if (m_s.damage >= -1) m_number = kNumberFrames;
    }

    void Glance(int r) {
        if (m_s.damage >= 0) Anime(r);
        m_hitPhase = 0;
    }
    void Strike(int r) {
        // Other throws still in the air are dropped, so none can write its phase after this hit.
        // Phase 2 itself is left standing, because the replay timer runs only while it holds.
        m_flights = {};
        if (m_s.damage >= 0) {
            Anime(r);
            Move(r);
        }
        ApplyDamage(r);
    }
    void Blow(int r) {
        if (m_s.damage > 0) {
            Anime(r);
            Move(r);
        }
        ApplyDamage(r);
    }
    void Plain(int r) {
        if (m_s.damage != -1) Anime(r);
        m_hitPhase = 0;
        ApplyDamage(r);
    }

    // Whether this blow starts the replay. With health 500 and damage 1000 it does; a miss (-1)
    // does not, as health stops at 0. The stage test allows one replay per run, and magic (command
    // 0) gets none.
    bool FinishingRequest(int self, int phase) const {
        return m_f[std::size_t(self)].command != 0 && phase == 2 && m_stage == 0 &&
               m_f[std::size_t(m_defender)].hp <= m_s.damage && m_s.replayable;
    }

    // One step of a script: the frames a started coroutine holds the direction.
    int Step(int self, int other, const ScriptWord*& p) {
        // During a weapon strike the actor's script is the attack, so its end is not the end of
        // the actor. If the resume has to wait, the script stays ended and the next line returns.
        if (self == 0 && m_strikeFrom && Ended(p)) ResumeAfterStrike(other, p);
        if (Ended(p) || m_stage == 1) return 0;
        // Codes above 8000 are waits, those below are actions. One wait is tried per step, then
        // actions run until the next wait, so two waits in a row need at least two frames.
        if (*p > 8000) {
            if (const int hold = Wait(self, other, p); hold > 0) return hold;
        }
        while (*p < 8000) {
            const int result = Action(self, other, p);
            if (result < 0) return 0;
            if (result > 0) return result;
        }
        return 0;
    }

    int Wait(int self, int other, const ScriptWord*& p) {
        const int r = self;
        switch (*p) {
        case kWaitAnime:
        case kWaitAnimeWithPartner:
            if (AnimeDone(self)) ++p;
            return 0;
        case kWaitArrival:
            if (m_f[std::size_t(self)].moving == 0) ++p;
            return 0;
        case kWaitNumber:
            if (m_number == 0) ++p;
            return 0;
        case kWaitHit:
        case kWaitHitDefending:
            switch (m_hitPhase) {
            case 1: Glance(r); return 0;
            case 2: Strike(r); ++p; return 0;
            case 3: Blow(r); ++p; return 0;
            case 4: Loop(r); p = EndOf(p); return 0;
            case 7: Plain(r); ++p; return 0;
            default: return 0;
            }
        case kWaitMagicImpact:
            // The scene ended without an impact: the attack script takes over the actor, and the
            // place of this wait is kept for ResumeAfterStrike.
            if (m_sceneEnded && m_s.strike) {
                m_sceneEnded = false;
                m_strikeFrom = p;
                p = m_s.strike;
                ++m_strikes;
                return 0;
            }
            if (m_hitPhase == 3) p = m_f[std::size_t(other)].command != 0 ? p + 1 : StanceScript();
            return 0;
        case kWaitMagicHit:
            switch (m_hitPhase) {
            case 1: Glance(r); return 0;
            case 2:
                if (m_f[std::size_t(other)].command != 0 || m_f[std::size_t(r)].hp == 0) {
                    Strike(r);
                    p = ScriptTarget(p[1]);
                } else {
                    // A weapon blow from a cast on a living defender is turned into phase 3. No
                    // damage is applied here; the next step takes it as magic, once, and the
                    // defence can still answer.
                    m_hitPhase = 3;
                    m_flights = {};
                    Move(r);
                }
                return 0;
            case 3: {
                ApplyDamage(r);
                // Read after the damage, so a defender just brought to 0 gives no answer. Kind 1
                // goes on to the number wait in the third word and then its own magic; otherwise
                // phase 4 releases the caster.
                const int kind = m_f[std::size_t(r)].hp == 0 ? 0 : m_s.defenceMagicKind;
                if (kind == 1) {
                    m_hitPhase = 0;
                    p += 2;
                } else {
                    m_hitPhase = 4;
                    p = ScriptTarget(p[1]);
                }
                return 0;
            }
            case 4: Loop(r); p = EndOf(p); return 0;
            case 7: Plain(r); p = ScriptTarget(p[1]); return 0;
            // The bounced spell did no damage, so the number wait in the third word is skipped
            // too.
            case 8: m_hitPhase = 0; p += 3; return 0;
            default: return 0;
            }
        case kWaitHitOrCounter:
            switch (m_hitPhase) {
            case 1: Glance(r); return 0;
            case 2: Strike(r); p = ScriptTarget(p[1]); return 0;
            case 3: Blow(r); p = ScriptTarget(p[1]); return 0;
            case 4: Loop(r); p = EndOf(p); return 0;
            case 5: p += 2; return kCounterPoseFrames;
            case 7: Plain(r); p = ScriptTarget(p[1]); return 0;
            default: return 0;
            }
        case kWaitEffect:
            if (m_effects.empty()) ++p;
            return 0;
        case kWaitFallTo:
        case kWaitOtherAbove: p += 2; return 0;
        default: ++p; return 0;
        }
    }

    // -1: the script returns at once; 0: go on; above 0: a coroutine holds the direction.
    int Action(int self, int other, const ScriptWord*& p) {
        const ScriptWord code = *p;
        const int d = m_s.damage;
        switch (code) {
        case kActEffect: {
            const int c = int(p[1]);
            if ((c == kMcMagic || c == kMcUnionMagic) && self == m_defender) {
                p = StanceScript();
                Effect(kMcBounced);
            } else if ((c == kMcMagic || c == kMcUnionMagic) && d == -1) {
                // On a miss the caster's script is cut to its end, but the effect still writes
                // phase 3 after its 3 frames, which releases the defender's wait without damage.
                p = EndOf(p);
                Effect(kMcNoEffect);
            } else if (c == kMcAbility && d == -1) {
                p = EndOf(p);
                Effect(kMcAbilityMiss);
            } else {
                p += 2;
                Effect(c);
            }
            return 1;
        }
        case kActPlayStepAt:
        case kActStep:
        case kActStepWithPartner: Anime(self); break;
        case kActStepLoop:
        case kActStance: Loop(self); break;
        case kActPause: m_pause = int(p[1]); break;
        case kActPlayOnOther: Anime(other); break;
        case kActPlaceOtherOnDamage:
            if (d > 0) Move(other);
            break;
        case kActMoveBeside:
        case kActRunTo:
        case kActRunToTop:
        case kActRunToOffset:
        case kActGoHome:
        case kActMoveOutward: Move(self); break;
        case kActSetMoving:
            if (p[1] != 0) Move(self);
            break;
        case kActBlow: {
            // The script stays on the blow when the replay is requested, so the snapshot holds it
            // and each showing executes it again.
            if (FinishingRequest(self, int(p[1]))) {
                m_stage = 1;
                return -1;
            }
            m_hitPhase = int(p[1]);
            p += 3;
            if (m_hitPhase == 6) {
                // Phase 6 is a blow on the fighter itself: it takes the damage at once, and phase
                // 4 then ends the opponent's hit wait.
                Strike(self);
                m_hitPhase = 4;
            }
            return 0;
        }
        case kActWindUp: ++p; Effect(kMcWindUp); return 1;
        case kActScriptedAbility: return 1 << 20; // not used by the battle's own scripts
        case kActCounterJump:
            if (m_f[std::size_t(other)].command == 1) {
                m_hitPhase = 5;
                p = ScriptTarget(p[1]);
                return 0;
            }
            break;
        case kActThrow: {
            int kind = int(p[1]);
            // When a finisher meets a counter, the actor's throw flies but must not hit.
            if (self == 0 && m_f[0].command == 1 && m_f[1].command == 1) kind = 0;
            for (auto& flight : m_flights)
                if (!flight.used) {
                    flight = {true, kThrowFrames, kind};
                    break;
                }
            p += 4;
            // Tested after the launch, so the snapshot holds the flight with its full 7 frames and
            // each showing throws it again.
            if (FinishingRequest(self, kind)) {
                m_stage = 1;
                return -1;
            }
            return 0;
        }
        default: break;
        }
        p += ScriptInstructionLength(code);
        return 0;
    }

    // The end of the weapon strike: on from the cast script's wait, once a magic defence has taken
    // the blow (nothing thrown still flying, no phase 2 still before its hit wait, no phase 3).
    void ResumeAfterStrike(int other, const ScriptWord*& p) {
        const bool magicDefence = m_f[std::size_t(other)].command == 0;
        if (magicDefence) {
            for (const Flight& flight : m_flights)
                if (flight.used) return;
            const ScriptWord* receiver = m_f[std::size_t(other)].p;
            // Resuming now would put the caster into its stance's hit wait while the phase is
            // still meant for the defender, and the caster would take the damage itself.
            if (m_hitPhase == 3 || (m_hitPhase == 2 && receiver && *receiver == kWaitMagicHit)) return;
        }
        p = magicDefence ? StanceScript() : m_strikeFrom + 1;
        m_strikeFrom = nullptr;
    }

    // Runs the three showings of a killing blow. Stage 1 saves the state; stages 2 and 3 each last
    // 10 frames of phase 2 and then rewind; stage 5 lasts 20 such frames, counts the damage and
    // leads to stage 6. That makes two rewinds, so two passes. Frames before the hit lands do not
    // run the timer down.
    void Replay() {
        switch (m_stage) {
        case 1:
            m_snapshot = {m_f, m_flights, m_hitPhase};
            m_timer = 10;
            m_stage = 2;
            return;
        case 2:
        case 3:
        case 5:
            if (m_hitPhase != 2 || --m_timer != 0) return;
            if (m_stage == 5) {
                m_stage = 6;
                return;
            }
            RestoreSnapshot();
            m_timer = m_stage == 2 ? 10 : 20;
            m_stage = m_stage == 2 ? 3 : 5;
            return;
        default: return;
        }
    }

    void RestoreSnapshot() {
        for (std::size_t i = 0; i < 2; ++i) {
            const int hp = m_f[i].hp;
            m_f[i] = m_snapshot.fighters[i];
            m_f[i].hp = hp;
        }
        m_flights = m_snapshot.flights;
        m_hitPhase = m_snapshot.hitPhase;
        ++m_passes;
    }

    ScriptPairSimulator::Setup m_s;
    std::array<Fighter, 2> m_f{};
    std::array<Flight, 8> m_flights{};
    std::vector<Pending> m_effects;
    Snapshot m_snapshot;
    int m_defender = 1;
    // Shared by both fighters. In a hit wait 1, 2, 3 and 7 bring a blow, 4 ends the waiting
    // script, 5 opens the counter, 8 reports a bounced spell, and 0 leaves the wait standing.
    int m_hitPhase = 0;
    int m_stage = 0;
    int m_timer = 0;
    int m_pause = 0;
    int m_number = 0;
    int m_frame = 0;
    int m_landed = 0;
    int m_misplaced = 0;
    int m_passes = 0;
    int m_strikes = 0;
    bool m_sceneEnded = false;
    const ScriptWord* m_strikeFrom = nullptr;
};

} // namespace ScriptPairSimulatorLocal

ScriptPairSimulator::Result ScriptPairSimulator::Run(const Setup& setup, int frameBound) {
    return ScriptPairSimulatorLocal::PairRun(setup).Go(frameBound);
}

} // namespace BattleTest
