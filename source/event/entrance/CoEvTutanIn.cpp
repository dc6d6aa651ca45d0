/*
 * Runs the final boss's entrance as a resumable scene: it fills his record, sets up the board
 * around the acting player, then paces two side flames, a flash, two lines and the boss's sprite
 * by frame counts and animation waits. The call operator continues at m_resume, which already
 * names the following step when a starter makes it wait, while m_frame counts the timed steps. The
 * acting fighter is fixed at construction, and the pointers derived from it may be null. The turn
 * record's event changes only in the last step, when the scene has been played through.
 */
#include "event/entrance/CoEvTutanIn.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/pieces/FighterPoses.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "graphics/board/FieldMap.h"

namespace Event {

namespace CoEvTutanInLocal {

enum Step : int {
    kStart = 0,
    kSprites,
    kPose,
    kFadeIn,
    kPause,
    kRise,
    kRiseEnd,
    kDarken,
    kAngry,
    kLine,
    kLastLine,
    kFlame,
    kFlameEnd,
    kStand,
    kStandWait,
    kDrift,
};

constexpr int kLeftFlame = 117;
constexpr int kRightFlame = 118;
constexpr int kBoss = 125;
constexpr int kMarkObject = 104;
constexpr int kFadeFrames = 32;

// Null if the object is absent or is not a Position, so the caller tests it. The pointer owns
// nothing and should not be kept across frames.
QXFramework::Position* Place(QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Position*>(self.GetObject(id).get());
}

} // namespace CoEvTutanInLocal

// Both pointers stay null unless currentPlayer is one of the players in the game; with three
// players, index 3 is already outside. m_acting keeps the number in either case, because the poses
// are requested by it.
CoEvTutanIn::CoEvTutanIn()
    : m_param(nullptr), m_player(nullptr), m_acting(GameWork::World().currentPlayer) {
    if (m_acting >= 0 && m_acting < GameWork::GetPlayerCount()) {
        m_player = &GameWork::GetPlayerParam(m_acting);
        m_param = &m_player->p;
    }
}

void CoEvTutanIn::SetUpBoss() {
    GameWork::WorldRecord& world = GameWork::World();
    // Comes first so that the fixed values below are written over its results and not the other
    // way round.
    Game::BuildDeusStats();
    GameWork::EnemyParam& boss = world.enemies[Game::kBossRecord].m_param;
    boss.rank = 3;
    boss.p.m_atk_n = 10;
    world.turn.boss = 0;
    // A second call would count again, so this function should run once per appearance; the scene
    // calls it in its first step, which is left before the first wait.
    world.turn.bs_cnt += 1;
    // The level is not set here and must already be in the record; level 30 gives 300000.
    boss.p.money = static_cast<int>(boss.p.lv) * 10000;
    boss.p.status[29] = -1;
    // Rank, m_atk_n, money and status are in place before this call, while name and type follow
    // it. Check what it reads before moving an assignment across it.
    Game::CalcFighterParam(Game::kBossFighter);
    boss.p.name = GetText(2609);
    boss.p.type = 169;
}

bool CoEvTutanIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return false;
    for (;;) {
        switch (m_resume) {
        case kStart: {
            SetUpBoss();
            std::shared_ptr<Game::MainLoop> loop;
            if (QXFramework::Main* main = game->GetMain()) loop = Game::FindMainLoop(*main);
            game->SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(),
                               loop ? QXFramework::Behaviour::Ptr(loop) : self);
            if (m_player) m_player->battle = 0;
            // Written after SetUpBoss, so rebuilding the record cannot undo the position, and
            // before InitSprite, so it is in place when the sprites are set up.
            GameWork::Param& boss = GameWork::World().enemies[Game::kBossRecord].m_param.p;
            boss.cx = 16;
            boss.cy = 7;
            boss.map = 11;
            if (m_param) game->SetMapPosition(static_cast<int>(m_param->cx), static_cast<int>(m_param->cy));
            game->UpdateCurrentSquareKind();
            m_resume = CoEvTutanInLocal::kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        }
        case CoEvTutanInLocal::kSprites:
            if (auto mark = game->GetObject(CoEvTutanInLocal::kMarkObject)) mark->SetVisible(0);
            m_resume = CoEvTutanInLocal::kFadeIn;
            if (Game::FighterPoses::Get().PlayerObject(*game, m_acting, 1, 0)) return true;
            continue;
        case CoEvTutanInLocal::kFadeIn:
            game->FadeIn(CoEvTutanInLocal::kFadeFrames);
            m_frame = 0;
            m_resume = CoEvTutanInLocal::kPause;
            return true;
        case CoEvTutanInLocal::kPause:
            // Gives up 60 frames, with m_frame from 0 to 59, and goes on in the call after them.
            if (m_frame < 60) {
                ++m_frame;
                return true;
            }
            game->CreateSpriteObjectAt(CoEvTutanInLocal::kLeftFlame, 8, 1, 127, -2, 0x42E);
            game->CreateSpriteObjectAt(CoEvTutanInLocal::kRightFlame, 8, 1, 343, -2, 0x42E);
            m_resume = CoEvTutanInLocal::kRiseEnd;
            // Waiting for one flame is enough, since both start in the same pass with the same
            // arguments apart from id and x.
            return game->AnimeWait(CoEvTutanInLocal::kRightFlame, false);
        case CoEvTutanInLocal::kRiseEnd:
            game->CreateSpriteObjectAt(CoEvTutanInLocal::kLeftFlame, 8, 2, 127, -2, 0x3E);
            game->CreateSpriteObjectAt(CoEvTutanInLocal::kRightFlame, 8, 2, 343, -2, 0x3E);
            if (QXFramework::Main* main = game->GetMain())
                if (auto map = std::dynamic_pointer_cast<QX2D::FieldMap>(main->GetFieldMap())) map->DisableCloud();
            m_resume = CoEvTutanInLocal::kAngry;
            if (game->Flash(-100, -100, -100, 13, 1, 0)) return true;
            continue;
        case CoEvTutanInLocal::kAngry:
            m_resume = CoEvTutanInLocal::kLine;
            if (Game::FighterPoses::Get().PlayerObject(*game, m_acting, 16, 1)) return true;
            continue;
        case CoEvTutanInLocal::kLine:
            QXFramework::PlayVoiceByKey(377, 833, 27);
            m_resume = CoEvTutanInLocal::kLastLine;
            return game->MessageWait(4539, 0x21);
        case CoEvTutanInLocal::kLastLine:
            m_resume = CoEvTutanInLocal::kFlame;
            return game->MessageWait(4540, 4);
        case CoEvTutanInLocal::kFlame:
            game->CreateSpriteObjectAt(CoEvTutanInLocal::kBoss, 9, 3, 0, -48, 0x150B);
            m_resume = CoEvTutanInLocal::kFlameEnd;
            return game->AnimeWait(CoEvTutanInLocal::kBoss, false);
        case CoEvTutanInLocal::kFlameEnd:
            game->CreateSpriteObjectAt(CoEvTutanInLocal::kBoss, 9, 0, 0, -48, 0x1B);
            m_resume = CoEvTutanInLocal::kStand;
            if (Game::FighterPoses::Get().PlayerObject(*game, m_acting, 0, 0)) return true;
            continue;
        case CoEvTutanInLocal::kStand:
            // m_frame still holds 60 from kPause; without the reset the wait of 120 frames would
            // last only 60.
            m_frame = 0;
            m_resume = CoEvTutanInLocal::kStandWait;
            continue;
        case CoEvTutanInLocal::kStandWait:
            if (m_frame < 120) {
                ++m_frame;
                return true;
            }
            // Left at 120, the counter would already be past 48 and the drift would be skipped.
            m_frame = 0;
            m_resume = CoEvTutanInLocal::kDrift;
            continue;
        case CoEvTutanInLocal::kDrift:
            // 48 steps of 1 bring the boss from the y of -48 he was created at to 0, so this count
            // and that height belong together. A missing sprite does not stop the count.
            if (m_frame < 48) {
                ++m_frame;
                if (auto* place = CoEvTutanInLocal::Place(*game, CoEvTutanInLocal::kBoss)) place->MoveY(1);
                return true;
            }
            // Set last, so code that reads turn.event does not see the new stage while the scene
            // is still running.
            GameWork::World().turn.event = 3;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
