#include "game/checks/CoCheckRock.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/PieceSceneSteps.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

namespace Game {

namespace {

enum Step : int {
    kNextRock = 0,
    kSprites,
    kFadedIn,
    kLoading,
    kCrumbling,
    kShown,
    kFadedOut,
    kDone,
};

constexpr int kFadeFrames = 32;
constexpr int kCrumbleFrames = 32;
constexpr int kRockSpriteBase = 6;
constexpr std::uint32_t kCrumblePriority = 290;
constexpr int kCrumbleSound = 6;
constexpr int kVanishedText = 2516;
constexpr int kBlockRock = 34;
constexpr int kRuggedRock = 57;
constexpr unsigned kLifeMask = 0xFF;
constexpr unsigned kRuggedMask = 0xFF00;

} // namespace

CoCheckRock::~CoCheckRock() {
    // A scene left half-way (the board mode ending) still takes its effect out of the list.
    if (auto owner = m_owner.lock()) EraseEffect(*owner);
}

int CoCheckRock::RockItem(unsigned turn) {
    return (turn & kRuggedMask) != 0 ? kRuggedRock : kBlockRock;
}

std::string CoCheckRock::RockName(unsigned turn) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsItem, RockItem(turn));
    return name ? name : "";
}

void CoCheckRock::EraseEffect(QXFramework::Behaviour& self) {
    if (m_loader) m_loader->EraseSets(self);
    m_loader.reset();
}

bool CoCheckRock::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    GameWork::ROCK* rocks = GameWork::World().rocks;
    for (;;) {
        switch (m_resume) {
        case kNextRock: {
            if (m_rock >= kGoodsRocks) {
                Makers::readMap(*game, FighterParam(GameWork::World().currentPlayer).map);
                m_resume = kFinished;
                return false;
            }
            GameWork::ROCK& rock = rocks[m_rock];
            if ((rock.turn & kLifeMask) == 0) {
                ++m_rock;
                continue;
            }
            rock.turn -= 1;
            if ((rock.turn & kLifeMask) != 0) {
                ++m_rock;
                continue;
            }
            // The rock crumbles: its map, the effect on its way, the view on its square.
            Makers::readMap(*game, int(rock.map));
            DamageValue = int(game->SpriteAnimeCount());
            m_owner = self;
            m_loader = GameWork::CoLoadEffectSets::Create(kLoaderName, {kEffectFile}, false);
            // Its first step starts the thread; it is polled below once a frame.
            (*m_loader)(self);
            Makers::setMapPosition(*game, int(rock.cx), int(rock.cy));
            Makers::updateBattleMarks(*game, -1);
            m_resume = kSprites;
            if (InitSprite(*game)) return true;
            continue;
        }
        case kSprites: {
            QXFramework::Main* main = game->GetMain();
            std::shared_ptr<MainLoop> loop = main ? FindMainLoop(*main) : nullptr;
            game->SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), loop ? QXFramework::Behaviour::Ptr(loop) : self);
            game->FadeIn(kFadeFrames);
            m_resume = kLoading;
            return true;
        }
        case kLoading:
            if (m_loader->GetResumePoint() != kFinished && (*m_loader)(self)) return true;
            DamageValue = m_loader->First();
            QXFramework::PlaySE(kCrumbleSound);
            {
                const int id = m_rock + kRockSpriteBase;
                int x = 0, y = 0;
                if (auto* place = dynamic_cast<QXFramework::Position*>(game->GetObject(id).get())) {
                    x = place->GetX();
                    y = place->GetY();
                }
                // A missing effect makes no sprite: the rock just goes.
                if (m_loader->Missing().empty())
                    game->CreateSpriteObjectAt(id, DamageValue, kCrumbleSequence, x, y, kCrumblePriority);
                else
                    game->RemoveObject(id);
            }
            m_frame = 0;
            m_resume = kCrumbling;
            continue;
        case kCrumbling:
            if (m_frame++ < kCrumbleFrames) return true;
            m_resume = kShown;
            return game->MessageWait(kVanishedText, 0,
                                     {QXFramework::String_Arg(RockName(rocks[m_rock].turn))});
        case kShown:
            EraseEffect(*game);
            {
                GameWork::ROCK& rock = rocks[m_rock];
                rock.cx = rock.cy = rock.map = rock.turn = 0;
                rock.attr = {};
            }
            m_resume = kFadedOut;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;
        case kFadedOut:
        default:
            ++m_rock;
            m_resume = kNextRock;
            continue;
        }
    }
}

} // namespace Game
