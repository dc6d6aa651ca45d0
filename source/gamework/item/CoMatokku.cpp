/*
 * Runs the mattock's flight and a loop over the rock records as one coroutine, with m_resume as
 * the step, m_step as the frame counter and m_rock as the rock cursor. The opening flight ends in
 * black; then each breakable rock goes through kNextRock to kRockFadedOut, from one black screen
 * to the next, so the map changes are not seen. The sets are erased after the flight and after
 * each rock, and loaded again for the next one. Item's effectMode is switched on for the trail and
 * for the break, and set back to 0 before the sets are erased.
 */
#include "gamework/item/CoMatokku.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/sprites/CoInitSprite.h"
#include "gamework/item/Item.h"

namespace GameWork {

namespace CoMatokkuLocal {

// kNextRock to kRockFadedOut repeat for each breakable rock. kEnd is left to the default, which
// finishes.
enum Step {
    kStart = CoItemScene::kStart,
    kLoaded,
    kSpin,
    kWobble,
    kWobbleStep,
    kRise,
    kFadedOut,
    kBlack,
    kNextRock,
    kRockShown,
    kRockFadedIn,
    kFall,
    kFlashed,
    kBroken,
    kRockFadedOut,
    kHome,
    kHomeShown,
    kEnd,
};

constexpr int kMattock = 350;
constexpr int kFirstTrail = 351;
constexpr int kPiecePriority = 2;
constexpr int kAngleStep = 0x2d000; // 45 degrees
// Scales and angles here count 4096 to the unit: 0x3000 / 4096 = 3 and 0x2d000 / 4096 = 45.
constexpr int kGrowth = 0x3000;     // 3.0
// 64 times -192 is -12288, or -0x3000, so the spin takes back exactly what kGrowth added. A change
// of kSpinFrames needs a new value here.
constexpr int kShrink = -192;       // 3.0 over the 64 turns
constexpr int kWobbles = 6;
constexpr int kWobbleFrames = 3;
constexpr int kBeforeRise = 10;
constexpr int kTrailFrames = 16;
constexpr int kFadeFrames = 32;
constexpr int kFallStep = 3;
constexpr int kAfterBreak = 40;
constexpr int kShake = 16;
constexpr int kBreakingSequence = 2;

} // namespace CoMatokkuLocal

// A record with cx 0 counts as empty. Any bit of the mask spares the rock: a turn of 0x0005 is
// breakable, 0x0100 is not. p is not checked, so the caller keeps it within 0 to kBlockRocks - 1.
bool CoMatokku::Breakable(int p) {
    const ROCK& rock = World().rocks[p];
    return rock.cx != 0 && (rock.turn & kUnbreakable) == 0;
}

// InitSprite comes last so that it works on the new map and position. Its result is passed on:
// true when the caller has to yield.
bool CoMatokku::ShowMap(Game::GameBehaviour& game, int map, int column, int row) {
    game.ReadMap(map);
    game.SetMapPosition(column, row);
    return Game::InitSprite(game);
}

bool CoMatokku::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    Item& item = Item::GetInstance();
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoMatokkuLocal::kStart:
            if (Open(*game, CoMatokkuLocal::kPiecePriority, CoMatokkuLocal::kLoaded, "Read F_EF_01",
                     {"EFFECT01_00.spranm"}))
                return true;
            continue;
        case CoMatokkuLocal::kLoaded:
            Put(self, CoMatokkuLocal::kMattock, 0, 3, 0, -16, 17);
            // Added in the same pass as Put, so the first frame already shows the enlarged
            // mattock.
            game->MoveObject(CoMatokkuLocal::kMattock, 0, 0, CoMatokkuLocal::kGrowth, CoMatokkuLocal::kGrowth,
                             0);
            m_step = 0;
            m_resume = CoMatokkuLocal::kSpin;
            continue;
        case CoMatokkuLocal::kSpin:
            // Eight turns down to its own size, a swish every turn.
            if (m_step == kSpinFrames) {
                m_step = 0;
                m_resume = CoMatokkuLocal::kWobble;
                continue;
            }
            // At 45 degrees a frame, 8 frames make a full turn, so the sound comes at steps 0, 8
            // and so on up to 56.
            if (m_step % 8 == 0) QXFramework::PlaySE(5);
            game->MoveObject(CoMatokkuLocal::kMattock, 0, 0, CoMatokkuLocal::kShrink, CoMatokkuLocal::kShrink,
                             CoMatokkuLocal::kAngleStep);
            ++m_step;
            return true;
        case CoMatokkuLocal::kWobble:
            // kWobble and kWobbleStep alternate: wait 3 frames, move by 1, six times over, so the
            // mattock ends 6 units lower.
            if (m_step++ < CoMatokkuLocal::kWobbles)
                return Wait(CoMatokkuLocal::kWobbleFrames, CoMatokkuLocal::kWobbleStep);
            m_step = 0;
            // Held in quarter units per frame, so that the speed can grow by half a unit a frame
            // in whole numbers.
            m_speed = 4;
            return Wait(CoMatokkuLocal::kBeforeRise, CoMatokkuLocal::kRise);
        case CoMatokkuLocal::kWobbleStep:
            MoveY(*game, CoMatokkuLocal::kMattock, 1);
            m_resume = CoMatokkuLocal::kWobble;
            continue;
        case CoMatokkuLocal::kRise: {
            // The trail mode and the sound start with the first rising frame only; the mode stays
            // on until kBlack.
            if (m_step == 0) {
                item.effectMode = 4;
                QXFramework::PlaySE(0);
            }
            if (m_step == kRiseFrames) {
                m_resume = CoMatokkuLocal::kFadedOut;
                if (game->FadeOut(CoMatokkuLocal::kFadeFrames)) return true;
                continue;
            }
            // With m_speed at 4, 6, 8, 10 the division gives 1, 1, 2, 2 units; the last of the 70
            // frames has 142 and moves 35.
            MoveY(*game, CoMatokkuLocal::kMattock, -(m_speed / 4));
            m_speed += 2;
            const auto* mattock = Sprite(*game, CoMatokkuLocal::kMattock);
            // Each frame leaves one sprite at the new height under its own id, from 351 at step 0
            // to 420 at step 69. trailTimer is indexed by the same step, so it needs at least
            // kRiseFrames entries.
            Put(self, CoMatokkuLocal::kFirstTrail + m_step, 0, 4, 0, mattock ? mattock->GetY() : 0, 257);
            item.trailTimer[std::size_t(m_step)] = CoMatokkuLocal::kTrailFrames;
            ++m_step;
            return true;
        }
        case CoMatokkuLocal::kFadedOut:
            // The darkening goes while the screen is black.
            m_resume = CoMatokkuLocal::kBlack;
            if (game->Flash(0, 0, 0, 0, 1, 0)) return true;
            continue;
        case CoMatokkuLocal::kBlack:
            item.effectMode = 0;
            EraseSets();
            m_rock = 0;
            m_resume = CoMatokkuLocal::kNextRock;
            continue;
        case CoMatokkuLocal::kNextRock: {
            while (m_rock < kBlockRocks && !Breakable(m_rock))
                ++m_rock;
            // Also reached at once when no rock is breakable: the scene then goes from the black
            // screen to the home map.
            if (m_rock == kBlockRocks) {
                m_resume = CoMatokkuLocal::kHome;
                continue;
            }
            const ROCK& rock = World().rocks[m_rock];
            game->ReadMap(int(rock.map));
            // The sets load while the rock's map sets up its sprites.
            const bool loading = Load(*game, "Read F_EF_01", {"EFFECT01_00.spranm"}, false);
            game->SetMapPosition(int(rock.cx), int(rock.cy));
            m_resume = CoMatokkuLocal::kRockShown;
            // InitSprite stands first so that the || cannot skip it: the sprites are set up even
            // when the load alone is reason to wait.
            if (Game::InitSprite(*game) || loading) return true;
            continue;
        }
        case CoMatokkuLocal::kRockShown:
            // Rock objects are numbered from kFirstRock in record order, so m_rock finds the
            // sprite as well as the record.
            if (QXFramework::Main* main = game->GetMain())
                if (const auto rock = game->GetBGObject(Game::CoInitSprite::kFirstRock + m_rock))
                    main->SetObjectPriority(rock, 2);
            game->FadeIn(CoMatokkuLocal::kFadeFrames);
            m_resume = CoMatokkuLocal::kRockFadedIn;
            return true;
        case CoMatokkuLocal::kRockFadedIn:
            Put(self, CoMatokkuLocal::kMattock, 0, 3, 0, -130, 17);
            m_step = 0;
            m_resume = CoMatokkuLocal::kFall;
            continue;
        case CoMatokkuLocal::kFall:
            // 35 frames of 3 units bring the mattock from -130 to -25 before the white flash.
            if (m_step == kFallFrames) {
                m_resume = CoMatokkuLocal::kFlashed;
                if (game->Flash(255, 255, 255, 0, 8, 8)) return true;
                continue;
            }
            game->MoveObject(CoMatokkuLocal::kMattock, 0, CoMatokkuLocal::kFallStep, 0, 0,
                             CoMatokkuLocal::kAngleStep);
            ++m_step;
            return true;
        case CoMatokkuLocal::kFlashed: {
            item.effectMode = 5;
            item.shakePower = CoMatokkuLocal::kShake;
            item.shakeCount = 0;
            Hide(*game, CoMatokkuLocal::kMattock);
            QXFramework::PlaySE(6);
            const int id = Game::CoInitSprite::kFirstRock + m_rock;
            // The breaking animation takes over the rock's id and position. Without the set or the
            // rock's sprite it is left out, and the record is cleared all the same.
            if (const auto* rock = Sprite(*game, id); rock && Set(0) >= 0)
                game->CreateSpriteObjectAt(id, Set(0), CoMatokkuLocal::kBreakingSequence, rock->GetX(),
                                           rock->GetY(), 290);
            // With the record empty, Breakable turns this rock down from now on.
            World().rocks[m_rock] = ROCK();
            return Wait(CoMatokkuLocal::kAfterBreak, CoMatokkuLocal::kBroken);
        }
        case CoMatokkuLocal::kBroken:
            m_resume = CoMatokkuLocal::kRockFadedOut;
            if (game->FadeOut(CoMatokkuLocal::kFadeFrames)) return true;
            continue;
        case CoMatokkuLocal::kRockFadedOut:
            item.effectMode = 0;
            EraseSets();
            // The cursor moves on only once the screen is black again, and it does not go back, so
            // a rock is handled at most once.
            ++m_rock;
            m_resume = CoMatokkuLocal::kNextRock;
            continue;
        case CoMatokkuLocal::kHome: {
            // Without parameters the map is not changed back, but the fade-in still follows, so
            // the screen does not stay black.
            const Param* p = Game::GetFighterParams(m_user).second;
            m_resume = CoMatokkuLocal::kHomeShown;
            if (p && ShowMap(*game, p->map, int(p->cx), int(p->cy))) return true;
            continue;
        }
        case CoMatokkuLocal::kHomeShown:
            game->FadeIn(CoMatokkuLocal::kFadeFrames);
            m_resume = CoMatokkuLocal::kEnd;
            return true;
        default:
            // Reset here as well, so that no way into the default leaves an effect mode on.
            item.effectMode = 0;
            return Finish();
        }
    }
}

} // namespace GameWork
