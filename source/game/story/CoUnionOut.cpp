/*
 * Runs a random flash sequence, shows a message and then dissolves the pairs recorded in union_p.
 * The step machine returns true to wait and false when finished, keeping the number of draws made
 * in m_step across the pauses. BreakAlliances does the lasting work through Deal and Separate and
 * can be called without the scene. The order of the draws matters, since flashes and treasure
 * deals use the same generator.
 */
#include "game/story/CoUnionOut.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "game/story/CoWithCpuKeys.h"

#include <cstdint>

namespace Game {

namespace CoUnionOutLocal {

enum Step : int { kStart = 0, kDraw, kAfterFlash, kMessage, kDeal };

constexpr int kTreasureKinds = 100;
constexpr unsigned kNewFlag = 0x80u;
constexpr int kFlashEvery = 40;
constexpr int kFlashSound = 50;
constexpr int kFlashPause = 3;
constexpr int kTornApart = 4272;

bool IsPlayer(int n) {
    return n >= 0 && n < GameWork::GetPlayerCount();
}

// Deals the pair's shared array out, one treasure at a time and alternately from `first`, each
// drawn by its count among those left; the array is empty afterwards.
void Deal(int first, int second, unsigned (&shared)[kTreasureKinds]) {
    std::uint32_t left = 0;
    // The flag bit has to go before the entries are added up, or it would count as 128 treasures.
    for (unsigned& entry : shared) {
        entry &= ~kNewFlag;
        left += entry;
    }
    int receiver = first;
    while (left > 0) {
        // Each kind is tested in turn with a fresh draw over what is still ahead, so its overall
        // chance is its count out of all those left. With 2 of kind 0 and 1 of kind 5, kind 0 is
        // taken in 2 of 3 cases; otherwise the range falls to 1, kinds 1-4 each use up a draw
        // without matching, and kind 5 is certain.
        std::uint32_t range = left;
        int picked = -1;
        for (int k = 0; k < kTreasureKinds; ++k) {
            const std::uint32_t draw = CRandom::Rand() % range;
            if (draw < shared[k]) {
                picked = k;
                break;
            }
            range -= shared[k];
        }
        // The walk always ends on an entry: the range left equals the treasures still ahead of it.
        if (picked < 0) break;
        unsigned& owned = GameWork::GetPlayerParam(receiver).trs[std::size_t(picked)];
        // The count is raised with the flag bit in place or not: 3 and 0x83 both become 0x84.
        owned = (owned + 1) | kNewFlag;
        shared[picked] -= 1;
        left -= 1;
        // An odd total favours the first partner: 5 treasures are split 3 and 2.
        receiver = receiver == first ? second : first;
    }
    for (unsigned& entry : shared)
        entry = 0;
}

void Separate(GameWork::PlayerParam& player) {
    player.union_p = -1;
    player.union_d = 0;
    player.flg &= ~CoUnionOut::kAllianceFlags;
}

} // namespace CoUnionOutLocal

bool CoUnionOut::AnyAlliance() {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        if (GameWork::GetPlayerParam(i).union_p != -1) return true;
    return false;
}

void CoUnionOut::BreakAlliances() {
    GameWork::WorldRecord& world = GameWork::World();
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        const int partner = player.union_p;
        if (partner == -1) continue;
        // A partner or an array that is no player's or no alliance's has nothing to deal.
        if (CoUnionOutLocal::IsPlayer(partner) && partner != i && player.union_t < 2)
            CoUnionOutLocal::Deal(i, partner, world.unionTreasures[player.union_t]);
        // Clearing the partner's union_p as well makes the loop skip that player later, so a pair
        // is dealt once.
        if (CoUnionOutLocal::IsPlayer(partner)) CoUnionOutLocal::Separate(GameWork::GetPlayerParam(partner));
        CoUnionOutLocal::Separate(player);
    }
}

bool CoUnionOut::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kStart:
            // Leaving here takes no draw, so the generator stays untouched when nobody is allied.
            if (!AnyAlliance()) {
                m_resume = kFinished;
                return false;
            }
            m_step = 0;
            m_resume = CoUnionOutLocal::kDraw;
            continue;
        case CoUnionOutLocal::kDraw:
            // Every draw advances the generator; only the multiples of 40 flash and pause.
            while (m_step < kDraws) {
                ++m_step;
                if (CRandom::Rand() % CoUnionOutLocal::kFlashEvery != 0) continue;
                QXFramework::PlaySE(CoUnionOutLocal::kFlashSound);
                m_frame = 0;
                m_resume = CoUnionOutLocal::kAfterFlash;
                if (self->Flash(128, 128, 128, 0, 0, 3)) return true;
                break;
            }
            // A flash has already set kAfterFlash and must not be overwritten; only a loop that
            // ran out of draws goes on to the message. After a flash on the 200th draw, kDraw is
            // entered once more and falls through to here.
            if (m_resume == CoUnionOutLocal::kDraw) m_resume = CoUnionOutLocal::kMessage;
            continue;
        case CoUnionOutLocal::kAfterFlash:
            if (m_frame < CoUnionOutLocal::kFlashPause) {
                ++m_frame;
                return true;
            }
            m_resume = CoUnionOutLocal::kDraw;
            continue;
        case CoUnionOutLocal::kMessage:
            m_resume = CoUnionOutLocal::kDeal;
            if (CoWithCpuKeys::Start(*self, Makers::messageWaitById(CoUnionOutLocal::kTornApart, 0))) return true;
            continue;
        case CoUnionOutLocal::kDeal:
            BreakAlliances();
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
