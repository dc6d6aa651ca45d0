/*
 * Plays the assault spell as a state machine: each call picks up at m_resume, returns true to wait
 * for a later call and returns false once the spell is over. A state with nothing to wait for
 * continues straight into the next one within the same call. m_step is the frame counter shared by
 * the burst and the shrinking sprite, so it goes back to 0 before each of them.
 */
#include "gamework/magic/CoDeron.h"

#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"

namespace GameWork {

namespace CoDeronLocal {

constexpr int kAssault = 25;
constexpr int kBattleMarks = 111;
constexpr int kBoardMarkSet = 3;

} // namespace CoDeronLocal

CoDeron::CoDeron(int caster, int target) : CoPieceSpell(caster, target, CoDeronLocal::kAssault) {}

bool CoDeron::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoDeronLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Without a game behaviour or a record for the target there is nothing to show, so the spell
    // ends before it touches a sprite.
    if (!game || !Game::GetFighterParams(m_target).second) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m.InstallDrawHooks(*game);
            m_resume = kLoading;
            continue;
        case kLoading:
            if (Opening(*game, "Read F_EF_42", {"EFFECT42_00.spranm"})) return true;
            for (int id = 350; id <= 369; ++id)
                Hide(*game, id);
            m_step = 0;
            m_resume = kBurst;
            continue;
        case kBurst:
            // The frame number rises on each call, and a false result means the burst still has
            // frames to show.
            if (!SummonBurstFrame(*game, m_step++, 2, 3, 10, 11, -1)) return true;
            QXFramework::PlaySE(33);
            Put(*game, 350, S, 5, 0, 0, 0x110);
            SetScale(*game, 350, 4.0f, 4.0f);
            m_step = 0;
            m_resume = kShrink;
            continue;
        case kShrink:
            // Over 32 frames the sprite loses 384 a frame on both axes, 12288 in all. Each third
            // frame leaves a copy at the size reached by then: frame 6 makes sprite 357.
            if (m_step < 32) {
                game->MoveObject(350, 0, 0, -384, -384, 0);
                if (m_step % 3 == 0) {
                    Put(*game, 351 + m_step, S, 6, 0, 0, 0x101);
                    SetScale(*game, 351 + m_step, ScaleX(*game, 350), ScaleY(*game, 350));
                }
                ++m_step;
                return true;
            }
            Wait(16);
            m_resume = kPause;
            continue;
        case kPause:
            if (Waiting()) return true;
            QXFramework::PlaySE(50);
            // Set before Flash, so the same state follows whether or not the flash has to be
            // waited for.
            m_resume = kFlashed;
            if (game->Flash(255, 255, 255, 0, 1, 8)) return true;
            continue;
        case kFlashed:
            for (int id = 350; id <= 379; ++id)
                Hide(*game, id);
            if (const auto piece = Piece(*game, m_target)) piece->SetVisible(0);
            Create(*game, m_target + kBattleMarks, kBoardMarkSet, 2, 0, 0, 18);
            Wait(4);
            m_resume = kMarked;
            continue;
        case kMarked:
            if (Waiting()) return true;
            Item::SetMainObjectPriority3(*game);
            Wait(4);
            m_resume = kSettle;
            continue;
        case kSettle:
            if (Waiting()) return true;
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
