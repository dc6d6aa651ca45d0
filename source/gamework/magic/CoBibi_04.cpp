/*
 * Shows five symbols one after another, each growing from nothing while it moves down, and lowers
 * the caster's stats once the last is done. kSymbol and kSinking alternate, with m_step counting
 * symbols and m_frames the frames of the current one. When m_step reaches kSymbols, kSymbol takes
 * its closing branch, which hides the sprite, changes the stats and shows the message.
 */
#include "gamework/magic/CoBibi_04.h"

#include "foundation/records/PlayerParam.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/MysteryRules.h"

namespace GameWork {

namespace CoBibi_04Local {

constexpr int kSymbolObject = 350;
constexpr int kSymbols = 5;
constexpr int kSinkFrames = 112;
// One sixteenth per frame, which a float holds exactly: 112 frames take the scale from 0 to 7.
constexpr float kGrowth = 0.0625f;
constexpr TextID kStatsDown = 2357;

} // namespace CoBibi_04Local

bool CoBibi_04::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBibi_04Local;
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
            if (m_step >= kSymbols) {
                Hide(*game, kSymbolObject);
                MysteryRules::LowerStats(Caster());
                QXFramework::PlaySE(25);
                // Must come after LowerStats, so that it works from the lowered stats.
                Game::CalcFighterParam(m_caster);
                m_resume = kEnd;
                if (game->MessageWait(kStatsDown, 0, {QXFramework::String_Arg(Caster().p.name)})) return true;
                continue;
            }
            QXFramework::PlaySE(82);
            // Takes the odd sequences 1, 3, 5, 7 and 9, where outcome 0 uses the even ones of the
            // same set entry.
            Put(*game, kSymbolObject, 0, 2 * m_step + 1, 0, 0, 273);
            // Scaled to nothing before the call returns, so the symbol is not seen at full size
            // first; kSinking adds the first growth step in the same call.
            if (auto* symbol = dynamic_cast<QXFramework::Object2DBase*>(game->GetObject(kSymbolObject).get()))
                symbol->SetScale(0.0f, 0.0f);
            m_frames = 0;
            m_resume = kSinking;
            continue;
        case kSinking:
            if (m_frames < kSinkFrames) {
                if (auto* symbol = dynamic_cast<QXFramework::Object2DBase*>(game->GetObject(kSymbolObject).get()))
                    symbol->SetScale(symbol->GetScaleX() + kGrowth, symbol->GetScaleY() + kGrowth);
                if (auto* at = At(*game, kSymbolObject)) at->MoveY(1);
                // Counts without regard to the sprite, so a missing symbol cannot hold up the
                // sequence.
                ++m_frames;
                return true;
            }
            ++m_step;
            m_resume = kSymbol;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
