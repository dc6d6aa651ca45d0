/*
 * Takes one village over in a resumable sequence whose opening depends on m_mode. Mode 0 installs
 * the draw hooks, loads the effect set and runs pose, darkening, scroll, burst and red flash; mode
 * 2 goes from a white flash to a shrink; other modes jump ahead. The paths meet in kTakeOver,
 * which places the village sprite and calls TakeOverVillage. Only the mode 0 path loads a set, so
 * Drop stands on that path alone.
 */
#include "gamework/magic/CoMuraderon.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/VillageTakeOver.h"

namespace GameWork {

namespace CoMuraderonLocal {

constexpr int kLocalAssault = 26;
constexpr int kFirstVillageKind = 120;
constexpr int kVillageSprites = 50;
constexpr int kVillageSet = 5;
constexpr float kShrinkStep = 0.09375f;

} // namespace CoMuraderonLocal

CoMuraderon::CoMuraderon(int caster, int cx, int cy, int mode, int village)
    : CoPieceSpell(caster, -1, CoMuraderonLocal::kLocalAssault), m_cx(cx), m_cy(cy), m_mode(mode),
      m_village(village) {}

bool CoMuraderon::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoMuraderonLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    const int sprite = m_village + kVillageSprites;
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // Square kinds from 120 up stand for villages: kind 123 is village 3, shown by sprite
            // 53. A kind below 120 leaves the index negative, which the next test catches.
            if (m_village < 0) m_village = Game::LoadedBoardCells(game->GetMain()).At(m_cx, m_cy) - kFirstVillageKind;
            // A square that holds no village has nothing to take.
            if (m_village < 0 || m_village >= WorldRecord::kVillageCount) {
                m_resume = kFinished;
                return false;
            }
            // The id is worked out from m_village here because sprite was set on entry, before the
            // index could be read from the board.
            Put(*game, m_village + kVillageSprites, kVillageSet, 0, 0, 0, 0x112);
            if (m_mode == 0) {
                m.InstallDrawHooks(*game);
                // Width 0 keeps the village out of sight until the burst widens it; the height is
                // kept.
                SetScale(*game, m_village + kVillageSprites, 0.0f, ScaleY(*game, m_village + kVillageSprites));
                LoadSet("Read F_EF_42", {"EFFECT42_00.spranm"});
                m_resume = kPosed;
                if (Game::PlayerObject(*game, m_caster, kSpellPose, 1)) return true;
                continue;
            }
            if (m_mode == 2) {
                SetScale(*game, m_village + kVillageSprites, 4.0f, 4.0f);
                QXFramework::PlaySE(50);
                m_resume = kWhiteFlash;
                if (game->Flash(255, 255, 255, 0, 0, 32)) return true;
                continue;
            }
            m_resume = kTakeOver;
            continue;
        case kPosed:
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            ScrollToSquare(*game, m_cx, m_cy);
            m_resume = kLoading;
            return true;
        case kLoading:
            if (SetLoading(*game)) return true;
            for (int id = 350; id <= 369; ++id)
                Hide(*game, id);
            m_step = 0;
            m_resume = kBurst;
            continue;
        case kBurst: {
            // m_step counts the burst's frames from 0. The sound comes at t = 99, and
            // SummonBurstFrame first returns true at t = 184, so the burst takes 185 calls.
            const int t = m_step++;
            if (t + 1 == 100) QXFramework::PlaySE(37);
            if (!SummonBurstFrame(*game, t, 0, 1, 8, 9, sprite)) return true;
            QXFramework::PlaySE(50);
            m_resume = kRedFlash;
            if (game->Flash(255, 0, 0, 0, 0, 8)) return true;
            continue;
        }
        case kRedFlash:
            Wait(4);
            m_resume = kPause;
            continue;
        case kPause:
            if (Waiting()) return true;
            Item::SetMainObjectPriority3(*game);
            Wait(4);
            m_resume = kSettle;
            continue;
        case kSettle:
            if (Waiting()) return true;
            Drop(*game);
            m_resume = kTakeOver;
            continue;
        case kWhiteFlash:
            m_step = 0;
            m_resume = kShrink;
            continue;
        case kShrink:
            if (m_step < 32) {
                if (m_step == 16) Item::SetMainObjectPriority3(*game);
                // 32 steps of 0.09375 take off 3.0, so the village goes from 4.0 to 1.0, passing
                // 2.5 at step 16. The step is 3/32, which a float holds exactly, so no rounding
                // error builds up.
                SetScale(*game, sprite, ScaleX(*game, sprite) - kShrinkStep, ScaleY(*game, sprite) - kShrinkStep);
                ++m_step;
                return true;
            }
            m_resume = kTakeOver;
            continue;
        case kTakeOver: {
            const VILLAGE& v = World().villages[m_village];
            // This is the same square-to-view sum as in ScrollToSquare.
            Put(*game, sprite, kVillageSet, 0, int(v.cx) * 24 - 148, int(v.cy) * 24 - 108, 0x132);
            TakeOverVillage(m_village);
            m_resume = kFinished;
            return false;
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
