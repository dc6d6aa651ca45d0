#include "gamework/magic/CoTatarie.h"

#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"

namespace GameWork {

namespace CoTatarieLocal {

constexpr int kGhost = 350;
constexpr int kSinkFrames = 16;
constexpr std::uint32_t kOverPieces = 0x1000;

} // namespace CoTatarieLocal

CoTatarie::CoTatarie(int caster, int target)
    : CoStatusSpell(caster, target, "Read F_EF_23", {"EFFECT23_00.spranm", "EFFECT23_01.spranm"}) {}

bool CoTatarie::Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr&) {
    using namespace CoTatarieLocal;
    switch (m_step) {
    case 0:
        QXFramework::PlaySE(48);
        m_step = 1;
        return Wait(10);
    case 1:
        QXFramework::PlaySE(41);
        Put(game, kGhost, 4, 0, -40, 0x1502);
        m_step = 2;
        return Wait(35);
    case 2:
        QXFramework::PlaySE(9);
        m_step = 3;
        if (WaitFor(game, kGhost)) return true;
        [[fallthrough]];
    case 3:
        m_step = 4;
        return Wait(10);
    case 4:
        m_step = 5;
        if (Pose(game, kHitPose, 5)) return true;
        [[fallthrough]];
    case 5:
        // The ghost sinks into the piece: the piece is drawn over it from here on. Only a player's
        // piece is a Main object under its fighter number (a monster's is the behaviour's own), so
        // a monster target leaves Main's objects alone.
        if (QXFramework::Main* main = Game::IsPlayerFighter(m_target) ? game.GetMain() : nullptr)
            if (const auto piece = main->GetObject(m_target)) main->SetObjectPriority(piece, 1);
        if (auto* ghost = dynamic_cast<QXFramework::S2DObject*>(Object(game, kGhost).get()))
            ghost->SetAttr(ghost->GetAttr() & ~kOverPieces);
        m_count = 0;
        m_step = 6;
        [[fallthrough]];
    case 6:
        if (m_count < kSinkFrames) {
            if (auto* ghost = dynamic_cast<QXFramework::S2DObject*>(Object(game, kGhost).get())) {
                ghost->AddScale(-0.0625f, 0.03125f);
                ghost->MoveY(2);
            }
            ++m_count;
            return Wait(1);
        }
        Hide(game, kGhost);
        [[fallthrough]];
    default:
        return false;
    }
}

} // namespace GameWork
