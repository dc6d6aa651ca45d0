/*
 * Runs a status spell as a resumable state machine: each call first uses up a pending wait, then
 * goes through opening, Present, brightening, final pose and cleanup until a step has to yield.
 * Present keeps its own place in m_step and shares m_wait through Wait. A state that starts a
 * one-time wait stores the next state first, so the resume goes on instead of starting it again.
 */
#include "gamework/magic/CoStatusSpell.h"

#include "foundation/records/PlayerParam.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"

#include <algorithm>

namespace GameWork {

namespace CoStatusSpellLocal {

constexpr int kBracePose = 19;
constexpr int kFadeFrames = 3;
constexpr unsigned kNonapBeast = 28;

} // namespace CoStatusSpellLocal

CoStatusSpell::CoStatusSpell(int caster, int target, std::string threadName, std::vector<std::string> names)
    : CoDamageSpell(caster, -1), m_threadName(std::move(threadName)), m_names(std::move(names)) {
    m_target = target;
}

// The yield made by returning true is the first frame, so Wait(10) leaves 9 for operator() to
// count and Present runs again on the tenth call. Wait(0) returns false, which ends the
// presentation if Present passes it on.
bool CoStatusSpell::Wait(int frames) {
    m_wait = frames - 1;
    return frames > 0;
}

bool CoStatusSpell::WaitFor(Game::GameBehaviour& game, int id) {
    return game.AnimeWait(id, false);
}

bool CoStatusSpell::Pose(Game::GameBehaviour& game, int animation, int mode) const {
    return Game::PlayerObject(game, m_target, animation, mode);
}

void CoStatusSpell::Put(Game::GameBehaviour& game, int id, int sequence, int x, int y, unsigned flags) {
    CoDamageSpell::Put(game, id, S, sequence, x, y, flags);
}

bool CoStatusSpell::NonapCheck(const QXFramework::Behaviour::Ptr& self) {
    m_blocked = false;
    if (!Game::IsPlayerFighter(m_target)) return false;
    PlayerParam* player = Game::GetFighterParams(m_target).first;
    if (!player) return false;
    // Bounded by the array size, so an n_item above it cannot make the loop read past the last
    // slot.
    const unsigned count = std::min<unsigned>(player->n_item, unsigned(player->item.size()));
    for (unsigned k = 0; k < count; ++k) {
        if (player->item[k] != CoStatusSpellLocal::kNonapBeast) continue;
        // The slot is emptied before SortItems runs on the list, and the return below leaves a
        // second beast in place.
        player->item[k] = 0;
        Goods::GetInstance().SortItems(m_target);
        m_blocked = true;
        Effects().nenaizou(m_target, self);
        return true;
    }
    return false;
}

bool CoStatusSpell::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoStatusSpellLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    if (m_wait > 0) {
        --m_wait;
        return true;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Effects().InstallDrawHooks(*game);
            m_resume = kBraced;
            continue;
        case kBraced:
            if (Opening(*game, m_threadName, m_names, 1, BraceMode())) return true;
            m_step = 0;
            m_resume = kPresent;
            continue;
        case kPresent:
            if (Present(*game, self)) return true;
            m_resume = kBrightened;
            if (game->FieldBrighten(kFadeFrames)) return true;
            continue;
        case kBrightened:
            m_resume = kStood;
            if (FinalPose() != kNoPose && Pose(*game, FinalPose(), 0)) return true;
            continue;
        case kStood:
            Drop(*game);
            Ended();
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
