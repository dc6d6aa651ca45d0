/*
 * Tosses a coin once its pictures are loaded and then follows one of two paths that meet again at
 * kClosed. One path hands over to the trap ailment; the other opens the lid, lets the pudding
 * rise, cheers, raises a base stat and tells the player. The drawn m_kind carries the choice
 * across frames, since it picks the pudding's sequence, the field from StatOf and the message from
 * StatText. The steps do not run in the order of the enum: kRise and kRiseStep come before kShown.
 */
#include "gamework/item/CoPrin.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/Item.h"
#include "random/CRandom.h"

#include <algorithm>
#include <array>

namespace GameWork {

namespace CoPrinLocal {

enum Step {
    kStart = CoItemScene::kStart,
    kLoaded,
    kTossed,
    kPoseShown,
    kOpened,
    kShown,
    kRise,
    kRiseStep,
    kRisen,
    kClosed,
    kCheered,
    kTold,
};

constexpr int kPudding = 350;
constexpr int kLid = 351;
constexpr int kRiseSteps = 24;
constexpr int kRiseWait = 2;
constexpr int kHoldFrames = 30;
constexpr int kMaxStat = 999;
constexpr int kCheer = 15;
// The stats by kind: AT, MG, SP, DF (Param), stamina (PlayerParam).
constexpr std::array<TextID, 5> kStatTexts = {2498, 2501, 2500, 2499, 2502};

} // namespace CoPrinLocal

// Gives a pointer into the fighter's own record, so a write through it changes the fighter at
// once. Kinds other than 0-3 fall to stamina, and the result is null without a Param, so callers
// must check it.
int* CoPrin::StatOf(int fighter, int kind) {
    const auto [pp, p] = Game::GetFighterParams(fighter);
    if (!p) return nullptr;
    switch (kind) {
    case 0:
        return &p->b_atk;
    case 1:
        return &p->b_mgc;
    case 2:
        return &p->b_spd;
    case 3:
        return &p->b_def;
    default:
        return pp ? &pp->b_phy : nullptr;
    }
}

// Clamping keeps the index inside the table: kind 7 reads entry 4, text 2502. The ids do not
// ascend with the kind, as kind 1 gives 2501 and kind 3 gives 2499.
TextID CoPrin::StatText(int kind) {
    return CoPrinLocal::kStatTexts[std::size_t(std::clamp(kind, 0, 4))];
}

bool CoPrin::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoPrinLocal::kStart:
            // The next step is stored before the call that may suspend the scene; if it were
            // stored afterwards, the early return would skip it and this step would run again.
            m_resume = CoPrinLocal::kLoaded;
            if (Load(*game, "Read F_EF_31", Files("31", 3))) return true;
            continue;
        case CoPrinLocal::kLoaded:
            // Odd: the ailment; even: a stat.
            if (CRandom::Rand() % 2 != 0) {
                Item::GetInstance().TrapStatus(self);
                // Going straight to kClosed leaves out the stat change, its message and the
                // recalculation in kTold.
                m_resume = CoPrinLocal::kClosed;
                return true;
            }
            m_resume = CoPrinLocal::kTossed;
            if (Game::PlayerObject(*game, m_user, Game::CoPlayerObject::kOrdinaryPose,
                                   Game::CoPlayerObject::kPriority1))
                return true;
            continue;
        case CoPrinLocal::kTossed:
            Put(self, CoPrinLocal::kLid, 0, 10, 0, 0, 5378);
            m_resume = CoPrinLocal::kPoseShown;
            if (game->AnimeWait(CoPrinLocal::kLid, false)) return true;
            continue;
        case CoPrinLocal::kPoseShown:
            Put(self, CoPrinLocal::kLid, 0, 11, 0, 0, 4370);
            return Wait(CoPrinLocal::kHoldFrames, CoPrinLocal::kOpened);
        case CoPrinLocal::kOpened:
            m_kind = int(CRandom::Rand() % 5);
            QXFramework::PlaySE(1);
            // Pudding sequences go in twos, so kind 3 shows sequence 6.
            Put(self, CoPrinLocal::kPudding, 0, 2 * m_kind, 0, 0, 18);
            m_step = 0;
            m_resume = CoPrinLocal::kRise;
            continue;
        case CoPrinLocal::kRise:
            // kRise and kRiseStep alternate: 24 rounds, each a wait of 2 and a move of 1 up, lift
            // the pudding by 24. The round after that holds it and leaves the loop.
            if (m_step++ < CoPrinLocal::kRiseSteps)
                return Wait(CoPrinLocal::kRiseWait, CoPrinLocal::kRiseStep);
            return Wait(CoPrinLocal::kHoldFrames, CoPrinLocal::kShown);
        case CoPrinLocal::kRiseStep:
            MoveY(*game, CoPrinLocal::kPudding, -1);
            m_resume = CoPrinLocal::kRise;
            continue;
        case CoPrinLocal::kShown:
            Hide(*game, CoPrinLocal::kPudding);
            Put(self, CoPrinLocal::kLid, 0, 12, 0, 0, 4354);
            m_resume = CoPrinLocal::kRisen;
            if (game->AnimeWait(CoPrinLocal::kLid, false)) return true;
            continue;
        case CoPrinLocal::kRisen:
            m_resume = CoPrinLocal::kCheered;
            if (Game::PlayerObject(*game, m_user, CoPrinLocal::kCheer, Game::CoPlayerObject::kPriority2))
                return true;
            continue;
        case CoPrinLocal::kCheered: {
            // The message says "up by 1" also when the stat stays at its cap.
            if (int* stat = StatOf(m_user, m_kind)) *stat = std::min(*stat + 1, CoPrinLocal::kMaxStat);
            const Param* p = Game::GetFighterParams(m_user).second;
            m_resume = CoPrinLocal::kTold;
            if (game->MessageWait(StatText(m_kind), 0,
                                  {QXFramework::String_Arg(p ? p->name : std::string())}))
                return true;
            continue;
        }
        case CoPrinLocal::kTold:
            // The raise wrote a base field directly, so the fighter's parameters are worked out
            // again before the scene closes.
            Game::CalcFighterParam(m_user);
            m_resume = CoPrinLocal::kClosed;
            continue;
        case CoPrinLocal::kClosed:
            return Close(*game);
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
