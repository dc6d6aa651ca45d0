/*
 * Checks whether a rock may be placed, then writes its record, drops its sprite and reports
 * through Item's itemUsed. A refusal ends before the effect set is loaded and therefore has
 * nothing to erase. On the other path the record is written at the start of the fall, so the rock
 * exists in the world before its picture lands. m_slot ties the record, the rock sprite and the
 * dust object together.
 */
#include "gamework/item/CoToorena.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/rules/Fighters.h"
#include "game/sprites/CoInitSprite.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"

namespace GameWork {

namespace CoToorenaLocal {

enum Step {
    kStart = CoItemScene::kStart,
    kRefused,
    kLoaded,
    kFall,
    kFallStep,
    kSettled,
    kTold,
    kEnd,
};

// The board's own sprite list of the rocks.
constexpr int kRockList = 3;
constexpr int kFirstDust = 350;
constexpr TextID kPlaced = 2513;
constexpr TextID kNoMoreRocks = 2514;
constexpr TextID kOneASquare = 2515;
constexpr int kShake = 16;

} // namespace CoToorenaLocal

// Looks through all four records for a rock on the square before it looks for a free one; in a
// single pass, a free record 0 would hide a rock in record 2. A record counts as free when cx and
// cy are both 0. A fighter without a Param gets -2.
int CoToorena::ChooseSlot(int fighter) {
    const Param* p = Game::GetFighterParams(fighter).second;
    if (!p) return -2;
    const WorldRecord& world = World();
    for (int i = 0; i < kBlockRocks; ++i) {
        const ROCK& rock = world.rocks[i];
        if (rock.cx == p->cx && rock.cy == p->cy && int(rock.map) == p->map) return -1;
    }
    for (int i = 0; i < kBlockRocks; ++i)
        if (world.rocks[i].cx == 0 && world.rocks[i].cy == 0) return i;
    return -2;
}

bool CoToorena::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    Item& item = Item::GetInstance();
    // itemUsed is set on each way out of the switch and here too, so the caller does not read a
    // value left by an earlier item.
    if (!game) {
        item.itemUsed = 0;
        return Finish();
    }
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoToorenaLocal::kStart:
            m_slot = ChooseSlot(m_user);
            if (m_slot < 0) {
                m_resume = CoToorenaLocal::kRefused;
                if (game->MessageWait(
                        m_slot == -1 ? CoToorenaLocal::kOneASquare : CoToorenaLocal::kNoMoreRocks, 0))
                    return true;
                continue;
            }
            QXFramework::PlaySE(7);
            m_resume = CoToorenaLocal::kLoaded;
            if (Load(*game, "Read F_EF_04", {"EFFECT04_00.spranm"}, false)) return true;
            continue;
        case CoToorenaLocal::kRefused:
            item.itemUsed = 0;
            return Finish();
        case CoToorenaLocal::kLoaded: {
            const Game::BoardCells cells = Game::LoadedBoardCells(game->GetMain());
            // PlaceRock has to come first, because the sprite's place is read from the record it
            // fills. The cells are captured by value, so the callback does not depend on the local
            // variable.
            Goods::GetInstance().PlaceRock([cells](int x, int y) { return unsigned(cells.At(x, y)); }, m_user,
                                           m_slot);
            const ROCK& rock = World().rocks[m_slot];
            // The sprite starts 160 above its resting height: square (10, 12) gives x = 240 - 148
            // = 92 and y = 288 - 268 = 20.
            Item::PutSprite(Game::CoInitSprite::kFirstRock + m_slot, CoToorenaLocal::kRockList, 0,
                            int(rock.cx) * 24 - 148, int(rock.cy) * 24 - 268, 51, self);
            m_step = 0;
            m_resume = CoToorenaLocal::kFall;
            continue;
        }
        case CoToorenaLocal::kFall:
            // kFall and kFallStep take turns, one frame and 8 units a round; 20 rounds cover the
            // 160 units. The next pass is the landing.
            if (m_step++ < kFallFrames) return Wait(1, CoToorenaLocal::kFallStep);
            item.effectMode = 5;
            item.shakePower = CoToorenaLocal::kShake;
            item.shakeCount = 0;
            QXFramework::PlaySE(8);
            // The dust takes its place from the rock sprite, so it is left out when that sprite or
            // the effect set is absent.
            if (const auto* rock = Sprite(*game, Game::CoInitSprite::kFirstRock + m_slot);
                rock && Set(0) >= 0)
                game->CreateSpriteObjectAt(CoToorenaLocal::kFirstDust + m_slot, Set(0), 0, rock->GetX(),
                                           rock->GetY(), 290);
            m_resume = CoToorenaLocal::kSettled;
            if (game->AnimeWait(CoToorenaLocal::kFirstDust + m_slot, false)) return true;
            continue;
        case CoToorenaLocal::kFallStep:
            game->MoveObject(Game::CoInitSprite::kFirstRock + m_slot, 0, kFallStep, 0, 0, 0);
            m_resume = CoToorenaLocal::kFall;
            continue;
        case CoToorenaLocal::kSettled: {
            const Param* p = Game::GetFighterParams(m_user).second;
            // The step after the message, kTold, has no case of its own and runs the default
            // branch.
            m_resume = CoToorenaLocal::kTold;
            if (game->MessageWait(CoToorenaLocal::kPlaced, 0,
                                  {QXFramework::String_Arg(p ? p->name : std::string())}))
                return true;
            continue;
        }
        default:
            // The successful end: the effect set is released and the item is marked as used. The
            // rock sprite is not touched here and stays.
            EraseSets();
            item.itemUsed = 1;
            return Finish();
        }
    }
}

} // namespace GameWork
