/*
 * Drives the square exchange as a state machine over drawing state shared with Magic: fxMode,
 * fxPhase and fxParam for the sparks, and the line list for the column. After the opening the
 * column is built, raised and widened, the squares are exchanged once the flash is over, and the
 * column narrows and fades before the closing. m_step serves first as the column width and then as
 * the fade counter, so it is set anew between those states.
 */
#include "gamework/magic/CoSyoba.h"

#include "foundation/records/PlayerParam.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"

#include <algorithm>
#include <utility>

namespace GameWork {

namespace CoSyobaLocal {

constexpr int kTransfer = 13;
// Widening runs m_step from 0 to 152 in steps of 2, which takes 77 frames. Narrowing starts at 152
// and goes down by 8 to 0, which takes 20.
constexpr int kWidest = 154;

} // namespace CoSyobaLocal

CoSyoba::CoSyoba(int caster, int target) : CoPieceSpell(caster, target, CoSyobaLocal::kTransfer) {}

// Nothing changes unless both fighters have a record. ct moves only between two players, so a
// player exchanged with a non-player keeps its own ct as well.
void CoSyoba::SwapSquares(int a, int b) {
    const auto [pa, fa] = Game::GetFighterParams(a);
    const auto [pb, fb] = Game::GetFighterParams(b);
    if (!fa || !fb) return;
    std::swap(fa->cx, fb->cx);
    std::swap(fa->cy, fb->cy);
    if (pa && pb) std::swap(pa->ct, pb->ct);
}

bool CoSyoba::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoSyobaLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game || !Game::GetFighterParams(m_target).second) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m.InstallDrawHooks(*game);
            ClearLines();
            m_resume = kLoading;
            continue;
        case kLoading:
            if (Opening(*game, "Read F_EF_09", {"EFFECT09_00.spranm", "EFFECT09_01.spranm"}, 1, 8)) return true;
            // The sparks of fxMode 3 come from the first file of the set.
            m.fxParam = S;
            m.fxPhase = 0;
            for (int id = 350; id <= 359; ++id)
                Hide(*game, id);
            m.fxMode = 3;
            QXFramework::PlaySE(2);
            Wait(120);
            m_resume = kSparks;
            continue;
        case kSparks:
            if (Waiting()) return true;
            BuildColumn(5, 8);
            m_resume = kRise;
            continue;
        case kRise:
            if (RiseColumn()) return true;
            QXFramework::PlaySE(82);
            m_step = 0;
            m_resume = kWiden;
            continue;
        case kWiden:
            if (m_step < kWidest) {
                WidenColumn(m_step);
                m_step += 2;
                return true;
            }
            // The next state is stored before the flash starts, so the resume after it goes on to
            // the exchange instead of flashing again.
            m_resume = kFlashed;
            if (game->Flash(255, 255, 255, 0, 4, 8)) return true;
            continue;
        case kFlashed:
            for (int id = 350; id <= 359; ++id)
                Hide(*game, id);
            m.fxPhase = 1;
            QXFramework::PlaySE(47);
            // Done before the two PlayerObject calls, so both run with the new squares already in
            // the records. It must happen once only, as a second call would put both fighters
            // back.
            SwapSquares(m_caster, m_target);
            m_resume = kCasterStood;
            if (Game::PlayerObject(*game, m_caster, kNormalPose, 0)) return true;
            continue;
        case kCasterStood:
            m_resume = kTargetStood;
            if (Game::PlayerObject(*game, m_target, kNormalPose, 0)) return true;
            continue;
        case kTargetStood:
            Wait(4);
            m_resume = kSettle;
            continue;
        case kSettle:
            if (Waiting()) return true;
            Item::SetMainObjectPriority3(*game);
            m_step = kWidest - 2;
            m_resume = kNarrow;
            continue;
        case kNarrow:
            if (m_step >= 0) {
                // The lines of the wider column are dropped before each narrower one is built,
                // which the widening state does not do.
                ClearLines();
                WidenColumn(m_step);
                m_step -= 8;
                return true;
            }
            m_step = 0;
            m_resume = kFade;
            continue;
        case kFade:
            if (m_step < 6) {
                m.lineCount = kColumnLines;
                for (Magic::Line& line : m.lines) {
                    // Six frames take up to 120 from red and green and 192 from blue at both ends
                    // of a line, so a blue of 200 ends at 8. The clamp keeps darker channels from
                    // going below 0.
                    line.red0 = std::max(line.red0 - 20, 0);
                    line.green0 = std::max(line.green0 - 20, 0);
                    line.blue0 = std::max(line.blue0 - 32, 0);
                    line.red1 = std::max(line.red1 - 20, 0);
                    line.green1 = std::max(line.green1 - 20, 0);
                    line.blue1 = std::max(line.blue1 - 32, 0);
                }
                ++m_step;
                return true;
            }
            m.fxMode = 0;
            m_resume = kEnd;
            continue;
        case kEnd:
            if (Closing(*game, m_caster)) return true;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
