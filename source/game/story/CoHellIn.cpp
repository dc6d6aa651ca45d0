/*
 * Plays a scene as a resumable step machine: a call goes on from m_resume, returns true to wait
 * for the next call and false once the scene is over. A step stores its successor before a call
 * that may suspend, so resuming does not repeat that call. ChooseDoor fills the TURN record from
 * the loaded map, the later steps open the door there and start unionOut, and the last one
 * rewrites the boss record. The timed steps share m_frame, so each has to find it at 0.
 */
#include "game/story/CoHellIn.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaScenes.h"
#include "game/story/AreaSceneSteps.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Game {

namespace CoHellInLocal {

using namespace AreaSceneSteps;

enum Step : int { kStart = 0, kSquare, kSprites, kPause, kOpen, kWait, kUnion, kFadeOut };

constexpr int kFirstSquareKind = 10;
constexpr int kLastSquareKind = 39;
constexpr int kBgm = 15;
constexpr int kDoorSound = 9;

} // namespace CoHellInLocal

const std::array<std::array<int, 4>, 9> CoHellIn::HellAreaTable = {{
    {46, 53, 77, 74},
    {28, 36, 45, 73},
    {31, 75, 88, 92},
    {64, 38, 100, 52},
    {44, 11, 93, 29},
    {7, 15, 26, 86},
    {100, 13, 119, 43},
    {101, 58, 120, 118},
    {10, 98, 72, 117},
}};

void CoHellIn::ChooseDoor(const QXFramework::Main* main) {
    GameWork::TURN& turn = GameWork::World().turn;
    turn.hell_ct = int(CRandom::Rand() % HellAreaTable.size());
    const std::array<int, 4>& area = HellAreaTable[std::size_t(turn.hell_ct)];
    const BoardCells cells = LoadedBoardCells(main);
    std::vector<std::pair<int, int>> squares;
    // Both bounds are included: the first area, {46, 53, 77, 74}, covers 32 columns by 22 rows, so
    // 704 squares are tested. Candidates are collected column by column, and since the draw
    // becomes an index into this list, swapping the loops would give another door for the same
    // draw.
    for (int x = area[0]; x <= area[2]; ++x)
        for (int y = area[1]; y <= area[3]; ++y) {
            const int kind = cells.At(x, y);
            if (kind >= CoHellInLocal::kFirstSquareKind && kind <= CoHellInLocal::kLastSquareKind) squares.emplace_back(x, y);
        }
    // Drawn ahead of the empty test, so the generator advances by two whatever the area holds. On
    // the empty path hell_ct has already changed while the door's square has not.
    const std::uint32_t draw = CRandom::Rand();
    if (squares.empty()) return;
    // With 5 candidates a draw of 13 gives 13 % 5 = 3, the fourth one collected.
    const std::pair<int, int>& door = squares[draw % squares.size()];
    turn.hell_cx = door.first;
    turn.hell_cy = door.second;
}

bool CoHellIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoHellInLocal::kSquare;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        case CoHellInLocal::kSquare: {
            // The map has to be read before ChooseDoor, which looks at its cells, and the view can
            // move to the door only after the draw has set its square.
            game->ReadMap(0);
            game->SetMapPosition(0, 0);
            ChooseDoor(game->GetMain());
            const GameWork::TURN& turn = GameWork::World().turn;
            game->SetMapPosition(int(turn.hell_cx), int(turn.hell_cy));
            GameBehaviour::UpdateBattleMarks(-1);
            m_resume = CoHellInLocal::kSprites;
            if (InitSprite(*game)) return true;
            continue;
        }
        case CoHellInLocal::kSprites:
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kCompanionA);
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kCompanionB);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_frame = 0;
            m_resume = CoHellInLocal::kPause;
            return true;
        case CoHellInLocal::kPause:
            // The counter is 0 only on the first pass through this step, so the music starts once.
            if (m_frame == 0) QXFramework::PlayBGM(CoHellInLocal::kBgm, 0);
            if (m_frame < 60) {
                ++m_frame;
                return true;
            }
            game->CreateSpriteObjectAt(AreaSceneSteps::kCompanionA, AreaSceneSteps::kBossList, 6, 0, -8, 273);
            game->CreateSpriteObjectAt(AreaSceneSteps::kCompanionB, AreaSceneSteps::kBossList, 15, 0, -8, 273);
            // The first zoom factor starts at 0 and the next step adds 0.015625 (1/64) to it 64
            // times, ending at exactly 1. Frame count and increment have to change together.
            AreaSceneSteps::SetZoom(*game, AreaSceneSteps::kCompanionA, 0.0f, 1.0f);
            AreaSceneSteps::SetZoom(*game, AreaSceneSteps::kCompanionB, 0.0f, 1.0f);
            QXFramework::PlaySE(CoHellInLocal::kDoorSound);
            m_frame = 0;
            m_resume = CoHellInLocal::kOpen;
            continue;
        case CoHellInLocal::kOpen:
            if (m_frame < 64) {
                ++m_frame;
                AreaSceneSteps::AddZoom(*game, AreaSceneSteps::kCompanionA, 0.015625f, 0.0f);
                AreaSceneSteps::AddZoom(*game, AreaSceneSteps::kCompanionB, 0.015625f, 0.0f);
                return true;
            }
            m_frame = 0;
            m_resume = CoHellInLocal::kWait;
            continue;
        case CoHellInLocal::kWait:
            if (m_frame < 60) {
                ++m_frame;
                return true;
            }
            m_resume = CoHellInLocal::kUnion;
            if (game->StartCo(Makers::unionOut())) return true;
            continue;
        case CoHellInLocal::kUnion:
            QXFramework::StopBGM(AreaSceneSteps::kBgmFadeFrames);
            m_resume = CoHellInLocal::kFadeOut;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            continue;
        case CoHellInLocal::kFadeOut: {
            GameWork::Param& boss = GameWork::World().enemies[kBossRecord].m_param.p;
            boss.name = GetText(2613);
            boss.type = 174;
            GameWork::World().enemies[kBossRecord].m_param.rank = 4;
            boss.cx = 10;
            boss.cy = 5;
            boss.map = 33;
            m_resume = kFinished;
            return false;
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
