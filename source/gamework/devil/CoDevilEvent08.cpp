/*
 * Runs the raid as a resumable step machine: each call enters the switch at m_resume and loops
 * until a step gives the frame back with true or the scene ends with false. A first loop visits
 * the open continents between fades and makes a sprite swell and beat there; a second goes through
 * the players, announcing a loss before moving it. Locals are lost at each return, so whatever
 * must last until a later frame sits in the members. Scale and Wait act as small subroutines
 * inside the machine, each storing the step to go on at.
 */
#include "gamework/devil/CoDevilEvent08.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/rules/DevilWorldRules.h"

namespace GameWork {

namespace CoDevilEvent08Local {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kFadedOut,
    kContinent,
    kContinentSprites,
    kContinentShown,
    kGrown,
    kPulseDown,
    kPulseUp,
    kShrunk,
    kContinentDone,
    kBack,
    kBackSprites,
    kVictim,
    kAnnounced,
    kScaling,
    kWaiting,
    kEnd,
};

constexpr int kFade = 32;
constexpr int kSE078 = 72;
constexpr int kPulseList = 3;
constexpr int kPulseSequence = 2;
constexpr int kPulsePriority = 22;
constexpr int kGrowSteps = 12;
constexpr float kGrowStep = 0.125f;
constexpr int kPulseSteps = 8;
constexpr float kPulseStep = 0.0625f;
constexpr int kPulseRounds = 4;
constexpr int kRaidText = 1211;

// Finds the sprite again by its id on each frame instead of holding a pointer across frames. When
// it is absent or of another type nothing is scaled, but the step count in kScaling still
// advances, so the scene goes on.
void AddScale(Behaviour& self, float delta) {
    if (auto pulse = std::dynamic_pointer_cast<QXFramework::S2DObject>(self.GetObject(CoDevilEvent08::kPulseObject)))
        pulse->AddScale(delta, delta);
}

} // namespace CoDevilEvent08Local

// Returns true so that a step can end with it directly. The count includes the frame given back
// here: after Wait(1, next) the following call lowers m_frames from 1 to 0 and is in next at once.
bool CoDevilEvent08::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoDevilEvent08Local::kWaiting;
    return true;
}

// Only sets up the run and gives no frame back; callers continue the loop and kScaling does the
// work. The step to return to needs its own field, m_afterScale, because kScaling calls Wait for
// each frame and that overwrites m_next.
bool CoDevilEvent08::Scale(float delta, int steps, int next) {
    m_delta = delta;
    m_steps = steps;
    m_step = 0;
    m_afterScale = next;
    m_resume = CoDevilEvent08Local::kScaling;
    return false;
}

bool CoDevilEvent08::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = CoDevilEvent08Local;
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game || player < 0 || player >= GetPlayerCount()) {
        m_resume = kFinished;
        return false;
    }
    L::Behaviour& self = *game;
    Param& devil = GetPlayerParam(player).p;
    const int open = DevilRules::OpenContinents(World().turn.story);
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            continent = 0;
            // The next step is stored before the call that may take time. If FadeOut returns true,
            // the frame ends and the next call starts at kFadedOut; if false, the loop goes there
            // at once. The later fades, sprite setups and messages keep the same order.
            m_resume = L::kFadedOut;
            if (self.FadeOut(L::kFade)) return true;
            continue;

        case L::kFadedOut:
        case L::kContinent: {
            // A fade-out precedes this step on each pass, so the map can be changed here, and with
            // no continent left the scene goes on to the devil's own map without another fade.
            if (continent >= open) {
                m_resume = L::kBack;
                continue;
            }
            const DevilRules::Square square = DevilWorldRules::RaidSquares[static_cast<std::size_t>(continent)];
            game->ReadMap(0);
            game->SetMapPosition(square.column, square.row);
            m_resume = L::kContinentSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        }

        case L::kContinentSprites:
            self.FadeIn(L::kFade);
            m_resume = L::kContinentShown;
            return true;

        case L::kContinentShown:
            QXFramework::PlaySE(L::kSE078);
            // Starts at scale 0, so that twelve steps of 0.125 bring it to 1.5.
            if (auto pulse = self.CreateSpriteObjectAt(kPulseObject, L::kPulseList, L::kPulseSequence, 0, 0,
                                                       L::kPulsePriority))
                pulse->SetScale(0.0f, 0.0f);
            ++pulses;
            m_round = 0;
            Scale(L::kGrowStep, L::kGrowSteps, L::kGrown);
            continue;

        case L::kGrown:
        case L::kPulseUp:
            // From 1.5, eight steps of 0.0625 take the pulse down to 1.0 and eight more bring it
            // back, four times over. The fifth arrival here finds m_round at 4 and the scale at
            // 1.5 again, which the twelve larger steps take to 0.
            if (m_round < L::kPulseRounds) {
                ++m_round;
                Scale(-L::kPulseStep, L::kPulseSteps, L::kPulseDown);
                continue;
            }
            Scale(-L::kGrowStep, L::kGrowSteps, L::kShrunk);
            continue;

        case L::kPulseDown:
            Scale(L::kPulseStep, L::kPulseSteps, L::kPulseUp);
            continue;

        case L::kShrunk:
            m_resume = L::kContinentDone;
            if (self.FadeOut(L::kFade)) return true;
            continue;

        case L::kContinentDone:
            ++continent;
            m_resume = L::kContinent;
            continue;

        case L::kBack:
            game->ReadMap(static_cast<int>(devil.map));
            game->SetMapPosition(static_cast<int>(devil.cx), static_cast<int>(devil.cy));
            m_resume = L::kBackSprites;
            if (Game::InitSprite(*game)) return true;
            continue;

        case L::kBackSprites:
            self.FadeIn(L::kFade);
            victim = 0;
            m_resume = L::kVictim;
            return true;

        case L::kVictim: {
            // Skips the devil before the range test, as the devil may be last in order: with four
            // players and player 3, victim runs 0, 1, 2 and then goes from 3 to 4, which ends the
            // loop.
            if (victim == player) ++victim;
            if (victim >= GetPlayerCount()) {
                m_resume = L::kEnd;
                continue;
            }
            const PlayerParam& robbed = GetPlayerParam(victim);
            const int divisor = DevilWorldRules::DrawRaidDivisor();
            // Kept in a member so that the sum named in the message is the one kAnnounced moves,
            // with no second draw after the wait.
            amount = DevilWorldRules::RaidAmount(robbed.savings, divisor);
            m_resume = L::kAnnounced;
            if (game->MessageWait(L::kRaidText, 0,
                                  {QXFramework::String_Arg(robbed.p.name, "Name"),
                                   QXFramework::String_Arg::FromNumber(amount, "Money")}))
                return true;
            continue;
        }

        case L::kAnnounced:
            DevilWorldRules::MoveRaid(devil, GetPlayerParam(victim), amount);
            ++victim;
            m_resume = L::kVictim;
            continue;

        case L::kScaling:
            if (m_step < m_steps) {
                L::AddScale(self, m_delta);
                ++m_step;
                return Wait(1, L::kScaling);
            }
            m_resume = m_afterScale;
            continue;

        case L::kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case L::kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
