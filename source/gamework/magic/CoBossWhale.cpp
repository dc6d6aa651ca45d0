/*
 * Moves the whale in three steps, each resumed through m_resume: check the conditions and speak,
 * hide the figure and scroll to a random square, then show the figure there. The new square is
 * written into the boss's record, which carries it from the scroll to the drawing.
 * Magic::whaleMoved starts at 0 and becomes 1 only in the last step, so every earlier way out
 * reports that the whale stayed.
 */
#include "gamework/magic/CoBossWhale.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "game/map/BoardMap.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/BossTurnRules.h"
#include "random/CRandom.h"

#include <vector>

namespace GameWork {

namespace CoBossWhaleLocal {

constexpr TextID kSnack = 308;
constexpr int kVillainFace = 9;
constexpr int kFigure = 104;
constexpr int kFigureSet = 5;
constexpr int kFigureSequence = 3;
constexpr int kFigurePriority = 0x138;

// One player on the sea map is enough; nothing but the map is looked at.
bool PlayerAtSea() {
    for (int i = 0; i < GetPlayerCount(); ++i)
        if (GetPlayerParam(i).p.map == CoBossWhale::kSeaMap) return true;
    return false;
}

} // namespace CoBossWhaleLocal

bool CoBossWhale::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBossWhaleLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    Magic& magic = Magic::GetInstance();
    Param& boss = World().enemies[Game::kBossRecord].m_param.p;
    if (!game) {
        magic.whaleMoved = 0;
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            // Cleared before any test, so a 1 from an earlier turn cannot be taken for a move in
            // this one.
            magic.whaleMoved = 0;
            const TURN& turn = World().turn;
            // Without a square to swim to the whale stays and says nothing.
            if (turn.story != kStory || turn.event == 0 || !PlayerAtSea() ||
                BossRules::WhaleSquares(Game::LoadedBoardCells(game->GetMain())).empty()) {
                m_resume = kFinished;
                return false;
            }
            m_resume = kSaid;
            return game->MessageFace(kSnack, 0, kVillainFace, 1);
        }
        case kSaid: {
            if (auto figure = game->GetObject(kFigure)) figure->SetVisible(0);
            // Collected again because the list from kBegin was not kept. The empty test below also
            // protects the modulo from dividing by zero.
            const std::vector<BossRules::Square> squares = BossRules::WhaleSquares(Game::LoadedBoardCells(game->GetMain()));
            if (squares.empty()) {
                m_resume = kFinished;
                return false;
            }
            // With 5 squares and a draw of 12, 12 % 5 = 2 picks the third.
            const BossRules::Square& to = squares[CRandom::Rand() % unsigned(squares.size())];
            boss.cx = unsigned(to.x);
            boss.cy = unsigned(to.y);
            m_resume = kScrolled;
            game->ScrollBGToSquare(to.x, to.y);
            return true;
        }
        case kScrolled:
            // A square is 24 units wide, and the offsets turn board units into the figure's place:
            // square (10, 8) gives 240 - 148 = 92 and 192 - 108 = 84. The casts to int matter,
            // since cx and cy are unsigned and square 2 gives 48 - 148 = -100.
            Item::PutSprite(kFigure, kFigureSet, kFigureSequence, int(boss.cx) * 24 - 148, int(boss.cy) * 24 - 108,
                            kFigurePriority, self);
            magic.whaleMoved = 1;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
