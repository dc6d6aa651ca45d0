/*
 * Runs three phases in one state machine: symbols join a circle one at a time, the full circle
 * spins up, and then the ailments are set one by one. Circle() moves the sprites and is called
 * once a frame by kCircle and kSpin, with m_angles carrying each symbol's place from one phase to
 * the next. m_step is the symbol index in the first phase and the speed in the second. The marks,
 * the second pose and the message come last.
 */
#include "gamework/magic/CoBibi_03.h"

#include "foundation/records/PlayerParam.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/MysteryRules.h"

#include <cmath>

namespace GameWork {

namespace CoBibi_03Local {

constexpr int kFirst = 350;
constexpr std::array<int, 6> kSymbolSequences{0, 2, 4, 6, 10, 12};
constexpr int kSymbolSet = 1;
constexpr unsigned kCircling = 273;
constexpr unsigned kLastTurn = 257;
constexpr int kCircleFrames = 60;
constexpr int kSpinFrames = 10;
constexpr int kTopSpeed = 24;
// The silent form of setting a status: no pose, no marks, no message.
constexpr int kSilent = 2;
constexpr double kPi = 3.14159265358979323846;
constexpr TextID kAfflicted = 2356;

double Radians(int degrees) {
    return double(degrees) * kPi / 180.0;
}

} // namespace CoBibi_03Local

CoBibi_03::CoBibi_03() {
    // All start at the same angle; the spacing comes from the delay between them. Each symbol
    // turns 60 frames at 1 degree before the next appears, so six symbols end up 60 degrees apart.
    m_angles.fill(180);
}

void CoBibi_03::Circle(const Game::GameBehaviour& game, int step) {
    using namespace CoBibi_03Local;
    for (std::size_t d = 0; d < m_angles.size(); ++d) {
        const int id = kFirst + int(d);
        // Symbols are created in id order, so while they are still joining, the first missing one
        // ends the list and later angles stay at 180.
        if (!Exists(game, id)) break;
        const double a = Radians(m_angles[d]);
        // An ellipse around (0, -18), 32 to each side and 16 up and down. At 180 degrees the
        // symbol is at (0, -2), its lowest point; at 90 degrees it is at (32, -18).
        if (auto* symbol = At(game, id))
            symbol->SetPosition(int(std::trunc(32.0 * std::sin(a))), -18 - int(std::trunc(16.0 * std::cos(a))));
        // Runs below zero without wrapping, which sine and cosine accept.
        m_angles[d] -= step;
    }
}

bool CoBibi_03::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBibi_03Local;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game || !HasCaster()) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m_step = 0;
            m_resume = kSymbol;
            if (Game::PlayerObject(*game, m_caster, 20, Game::CoPlayerObject::kPlayOnceWait | Game::CoPlayerObject::kPriority2))
                return true;
            continue;
        case kSymbol:
            if (m_step >= int(kSymbolSequences.size())) {
                // From here m_step is the speed in degrees per frame, no longer a symbol index.
                m_step = 1;
                m_frames = 0;
                m_resume = kSpin;
                continue;
            }
            QXFramework::PlaySE(12);
            // The position (0, 0) does not last: kCircle follows in the same call and moves the
            // symbol onto the circle.
            Put(*game, kFirst + m_step, kSymbolSet, kSymbolSequences[std::size_t(m_step)], 0, 0, kCircling);
            m_frames = 0;
            m_resume = kCircle;
            continue;
        case kCircle:
            if (m_frames < kCircleFrames) {
                Circle(*game, 1);
                ++m_frames;
                return true;
            }
            ++m_step;
            m_resume = kSymbol;
            continue;
        case kSpin:
            // Speed s for 10 frames, s from 1 to 24; the symbols take their last turn after speed 23.
            if (m_step > kTopSpeed) {
                m_ailment = 0;
                m_resume = kAilment;
                continue;
            }
            if (m_frames == 0) QXFramework::PlaySE(5);
            if (m_frames < kSpinFrames) {
                Circle(*game, m_step);
                ++m_frames;
                return true;
            }
            // Swaps all six to the odd sequence next to their own, for example 4 to 5. Speed 24
            // starts in the same call and puts them back on their angles.
            if (m_step == kTopSpeed - 1)
                for (std::size_t d = 0; d < kSymbolSequences.size(); ++d)
                    Put(*game, kFirst + int(d), kSymbolSet, kSymbolSequences[d] + 1, 0, 0, kLastTurn);
            ++m_step;
            m_frames = 0;
            continue;
        case kAilment:
            if (m_ailment < MysteryRules::kAilmentOrder.size()) {
                // The index moves on before the call that may wait, so a resumed call takes the
                // next ailment and does not repeat this one.
                const int status = MysteryRules::kAilmentOrder[m_ailment++];
                if (game->PlSetStatus(m_caster, status, kSilent)) return true;
                continue;
            }
            // Asked for once, after the whole list, because the silent form shows no marks.
            m_resume = kMarksShown;
            if (game->EntryStatusObject(m_caster)) return true;
            continue;
        case kMarksShown:
            m_resume = kPosedAgain;
            if (Game::PlayerObject(*game, m_caster, 20, Game::CoPlayerObject::kPlayOnceWait | Game::CoPlayerObject::kPriority2))
                return true;
            continue;
        case kPosedAgain:
            m_resume = kEnd;
            if (game->MessageWait(kAfflicted, 0, {QXFramework::String_Arg(Caster().p.name)})) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
