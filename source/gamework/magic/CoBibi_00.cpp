/*
 * Plays the outcome as a resumable state machine: each call runs on from m_resume until something
 * has to wait, then returns true to be called again. The glow comes first, then kSymbol, kRising
 * and kSymbolShown repeat once per symbol. The stats change only in kFaded, after the animation.
 * m_step counts the symbols and m_frames the frames of the current rise.
 */
#include "gamework/magic/CoBibi_00.h"

#include "foundation/records/PlayerParam.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/MysteryRules.h"

namespace GameWork {

namespace CoBibi_00Local {

constexpr int kSymbolObject = 350;
constexpr int kGlow = 351;
constexpr int kSymbols = 5;
constexpr int kRiseSteps = 24;
constexpr int kRiseFrames = 2;
constexpr int kPause = 30;
constexpr TextID kStatsUp = 2353;

} // namespace CoBibi_00Local

bool CoBibi_00::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBibi_00Local;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game || !HasCaster()) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Game::PlayerObject(*game, m_caster, 1, Game::CoPlayerObject::kPriority1);
            Put(*game, kGlow, 0, 10, 0, 0, 5378);
            // Set before the wait, so that the next call goes on at kGlowed instead of starting
            // the glow again. The later waits keep the same order.
            m_resume = kGlowed;
            if (game->AnimeWait(kGlow, false)) return true;
            continue;
        case kGlowed:
            Put(*game, kGlow, 0, 11, 0, 0, 4370);
            Wait(kPause);
            m_step = 0;
            m_resume = kGlowing;
            continue;
        case kGlowing:
            if (Waiting()) return true;
            m_resume = kSymbol;
            continue;
        case kSymbol:
            if (m_step >= kSymbols) {
                Hide(*game, kSymbolObject);
                Put(*game, kGlow, 0, 12, 0, 0, 4354);
                m_resume = kFaded;
                if (game->AnimeWait(kGlow, false)) return true;
                continue;
            }
            QXFramework::PlaySE(1);
            // Takes the even sequences 0, 2, 4, 6 and 8 in turn, under one object id for all five
            // symbols.
            Put(*game, kSymbolObject, 0, 2 * m_step, 0, 0, 18);
            m_frames = 0;
            m_resume = kRising;
            continue;
        case kRising:
            // 24 steps of two frames, one pixel up each.
            if (m_frames < kRiseSteps * kRiseFrames) {
                if (m_frames % kRiseFrames == 0)
                    if (auto* symbol = At(*game, kSymbolObject)) symbol->MoveY(-1);
                // Counts even if the sprite is missing, so the rise still ends after 48 frames.
                ++m_frames;
                return true;
            }
            Wait(kPause);
            m_resume = kSymbolShown;
            continue;
        case kSymbolShown:
            if (Waiting()) return true;
            ++m_step;
            m_resume = kSymbol;
            continue;
        case kFaded:
            MysteryRules::RaiseStats(Caster());
            // Has to follow RaiseStats, so that it works from the raised stats.
            Game::CalcFighterParam(m_caster);
            Game::PlayerObject(*game, m_caster, 15, Game::CoPlayerObject::kPriority2);
            m_resume = kEnd;
            if (game->MessageWait(kStatsUp, 0, {QXFramework::String_Arg(Caster().p.name)})) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
