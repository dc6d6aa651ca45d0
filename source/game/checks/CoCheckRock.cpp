/*
 * Counts down the life of the rocks and plays a scene for each that runs out: its map is read in,
 * the view goes to its square, an effect replaces its sprite, a message names it and its record is
 * cleared. m_rock walks the slots, so several rocks may crumble in one run, each with its own
 * fades. The effect's sprite set is loaded by m_loader for one scene and erased after the message,
 * or by the destructor if the scene is cut short.
 */
#include "game/checks/CoCheckRock.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

namespace Game {

namespace CoCheckRockLocal {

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
// A rock's turn holds two values: the low byte is the life left, and the next byte is non-zero for
// a rugged rock. 0x0103 is a rugged rock with 3 left.
constexpr unsigned kLifeMask = 0xFF;
constexpr unsigned kRuggedMask = 0xFF00;

} // namespace CoCheckRockLocal

CoCheckRock::~CoCheckRock() {
    // A scene left half-way (the board mode ending) still takes its effect out of the list.
    if (auto owner = m_owner.lock()) EraseEffect(*owner);
}

int CoCheckRock::RockItem(unsigned turn) {
    return (turn & CoCheckRockLocal::kRuggedMask) != 0 ? CoCheckRockLocal::kRuggedRock : CoCheckRockLocal::kBlockRock;
}

std::string CoCheckRock::RockName(unsigned turn) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsItem, RockItem(turn));
    return name ? name : "";
}

// Resetting the loader makes a second call, such as the destructor's after a finished scene, do
// nothing.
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
        case CoCheckRockLocal::kNextRock: {
            if (m_rock >= kGoodsRocks) {
                // A scene may have left another map loaded, so the current player's map is read
                // again at the end.
                Makers::readMap(*game, FighterParam(GameWork::World().currentPlayer).map);
                m_resume = kFinished;
                return false;
            }
            GameWork::ROCK& rock = rocks[m_rock];
            // A slot with life 0 must be passed before the decrement: taking 1 from 0x0100 would
            // give 0x00FF, a block rock with 255 left.
            if ((rock.turn & CoCheckRockLocal::kLifeMask) == 0) {
                ++m_rock;
                continue;
            }
            // 0x0101 becomes 0x0100 here: the life is 0, so the rock crumbles, while its kind
            // survives for RockName.
            rock.turn -= 1;
            if ((rock.turn & CoCheckRockLocal::kLifeMask) != 0) {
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
            m_resume = CoCheckRockLocal::kSprites;
            if (InitSprite(*game)) return true;
            continue;
        }
        case CoCheckRockLocal::kSprites: {
            QXFramework::Main* main = game->GetMain();
            std::shared_ptr<MainLoop> loop = main ? FindMainLoop(*main) : nullptr;
            game->SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), loop ? QXFramework::Behaviour::Ptr(loop) : self);
            game->FadeIn(CoCheckRockLocal::kFadeFrames);
            m_resume = CoCheckRockLocal::kLoading;
            return true;
        }
        case CoCheckRockLocal::kLoading:
            // The loader may already have ended in its first step, so a finished one is not called
            // again.
            if (m_loader->GetResumePoint() != kFinished && (*m_loader)(self)) return true;
            // DamageValue serves as a shared slot here: it carries the effect's sprite entry, not
            // damage.
            DamageValue = m_loader->First();
            QXFramework::PlaySE(CoCheckRockLocal::kCrumbleSound);
            {
                // Rock n is object 6 + n, so rock 2 is object 8. Its position is read before the
                // object is replaced, so that the effect appears in the same place.
                const int id = m_rock + CoCheckRockLocal::kRockSpriteBase;
                int x = 0, y = 0;
                if (auto* place = dynamic_cast<QXFramework::Position*>(game->GetObject(id).get())) {
                    x = place->GetX();
                    y = place->GetY();
                }
                // A missing effect makes no sprite: the rock just goes.
                if (m_loader->Missing().empty())
                    game->CreateSpriteObjectAt(id, DamageValue, kCrumbleSequence, x, y, CoCheckRockLocal::kCrumblePriority);
                else
                    game->RemoveObject(id);
            }
            m_frame = 0;
            m_resume = CoCheckRockLocal::kCrumbling;
            continue;
        case CoCheckRockLocal::kCrumbling:
            // Yields for counts 0 to 31, 32 times in all, and passes on the next call.
            if (m_frame++ < CoCheckRockLocal::kCrumbleFrames) return true;
            m_resume = CoCheckRockLocal::kShown;
            return game->MessageWait(CoCheckRockLocal::kVanishedText, 0,
                                     {QXFramework::String_Arg(RockName(rocks[m_rock].turn))});
        case CoCheckRockLocal::kShown:
            EraseEffect(*game);
            {
                GameWork::ROCK& rock = rocks[m_rock];
                // The message needed the kind in turn, so the record is cleared after it. A turn
                // of 0 makes kNextRock pass the slot from now on.
                rock.cx = rock.cy = rock.map = rock.turn = 0;
                rock.attr = {};
            }
            m_resume = CoCheckRockLocal::kFadedOut;
            if (game->FadeOut(CoCheckRockLocal::kFadeFrames)) return true;
            continue;
        case CoCheckRockLocal::kFadedOut:
        default:
            ++m_rock;
            m_resume = CoCheckRockLocal::kNextRock;
            continue;
        }
    }
}

} // namespace Game
