/*
 * Plays a randomly drawn damage spell on each collected target in turn, as a coroutine that
 * suspends by returning true and picks up again at m_resume. After the opening and the cast pose,
 * kNext, kThere and kCast form the loop: travel to the target, cast, fade out and advance. Some of
 * the spells find their victim through the global Game::TargetList, so that list is rewritten
 * before every cast. When the targets run out, kNext itself restores the board and starts the trip
 * home.
 */
#include "gamework/devil/CoDevilEvent02.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "gamework/devil/Devil.h"
#include "gamework/devil/DevilSpellOpening.h"
#include "gamework/magic/CoGoToSquare.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/DevilEventDraws.h"

namespace GameWork {

namespace CoDevilEvent02Local {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kPosed,
    kNext,
    kThere,
    kCast,
    kBack,
};

constexpr int kCastPose = 9;

// Yields the main loop as owner for the board clean-up, or the fallback when no loop can be found.
Behaviour::Ptr HookOwner(Behaviour& self, const Behaviour::Ptr& fallback) {
    QXFramework::Main* main = self.GetMain();
    std::shared_ptr<Game::MainLoop> loop = main ? Game::FindMainLoop(*main) : nullptr;
    return loop ? Behaviour::Ptr(loop) : fallback;
}

void CastSpell(Magic& magic, int caster, int target, int spell, const Behaviour::Ptr& self) {
    using namespace DevilEventDraws;
    // Only Magumagu is given the target; Gorogoro and Coticoti depend on the target list prepared
    // in kNext. Any value other than kVolt and kMagma ends up as the ice spell.
    switch (spell) {
    case kVolt: magic.Gorogoro(caster, kVoltMagic, self); break;
    case kMagma: magic.Magumagu(caster, target, kMagmaMagic, self); break;
    default: magic.Coticoti(caster, kIceMagic, self); break;
    }
}

} // namespace CoDevilEvent02Local

bool CoDevilEvent02::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = CoDevilEvent02Local;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game || player < 0 || player >= 4) {
        m_resume = kFinished;
        return false;
    }
    Magic& magic = Magic::GetInstance();
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            if (opening.Step(*game)) return true;
            if (!opening.Targeted()) {
                m_resume = kFinished;
                return false;
            }
            m_resume = L::kPosed;
            if (Game::PlayerObject(*game, player, L::kCastPose, Game::CoPlayerObject::kPlayOnceWait)) return true;
            continue;

        case L::kPosed:
            index = 0;
            m_resume = L::kNext;
            // This fade covers the trip to the first target, and the one in kCast covers each
            // later trip, including the one home. Two targets therefore make three fades.
            if (game->FadeOut(kFadeFrames)) return true;
            continue;

        case L::kNext:
            if (index >= opening.Targets().count) {
                const QXFramework::Behaviour::Ptr owner = L::HookOwner(*game, self);
                magic.EndShake(*owner);
                Devil::RestoreBoardHooks(*game, owner);
                m_resume = L::kBack;
                return game->StartCo(Game::GameBehaviour::MakeCo<CoGoToSquare>(player, false));
            }
            target = opening.Targets().fighters[std::size_t(index)];
            // Clearing the whole record first drops entries left from the opening or the previous
            // target. The walk itself counts through opening.Targets(), so narrowing the global
            // list to one fighter does not shorten it.
            Game::TargetList = Game::TargetRecord{};
            Game::TargetList.fighters[0] = target;
            Game::TargetList.count = 1;
            spell = DevilEventDraws::DrawRoughUpSpell();
            m_resume = L::kThere;
            return game->StartCo(Game::GameBehaviour::MakeCo<CoGoToSquare>(target, false));

        case L::kThere:
            m_resume = L::kCast;
            L::CastSpell(magic, player, target, spell, self);
            return true;

        case L::kCast:
            // Advancing before the fade means that kNext sees the new index on waking and either
            // picks the next target or finishes.
            ++index;
            m_resume = L::kNext;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;

        case L::kBack:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
