/*
 * Drops one rock sprite onto the square held in its rock record, then starts the shake and plays a
 * dust animation where the sprite came to rest. The record must be filled in before the first
 * call, since the start position is computed from it. The rock sprite stays on the board at the
 * end; the dust sprite and its set are removed.
 */
#include "gamework/magic/CoBossAnimaRock.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"

namespace GameWork {

namespace CoBossAnimaRockLocal {

constexpr int kFirstRockSprite = 6;
constexpr int kRockSet = 3;
constexpr int kRockPriority = 0x33;
constexpr int kDustSprite = 350;
constexpr unsigned kDustPriority = 0x122;
constexpr int kDropFrames = 20;
constexpr int kDropStep = 8;
// The 160 pixels of the fall (20 frames of 8) plus the resting offset of 108: a rock on row 10
// starts at y -28 and stops at 132.
constexpr int kRaisedBy = 268;

} // namespace CoBossAnimaRockLocal

bool CoBossAnimaRock::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBossAnimaRockLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game || m_slot < 0 || m_slot >= WorldRecord::kRockCount) {
        m_resume = kFinished;
        return false;
    }
    Magic& magic = Magic::GetInstance();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            // Taken before the load, so the count is the index the newly appended set will get.
            m_set = int(game->SpriteAnimeCount());
            QXFramework::PlaySE(7);
            game->LoadSpriteAnimes({Item::EffectPath("EFFECT04_00.spranm")});
            const ROCK& rock = World().rocks[m_slot];
            Item::PutSprite(kFirstRockSprite + m_slot, kRockSet, 0, int(rock.cx) * 24 - 148, int(rock.cy) * 24 - kRaisedBy,
                            kRockPriority, self);
            m_frames = 0;
            m_resume = kDrop;
            continue;
        }
        case kDrop:
            if (m_frames < kDropFrames) {
                game->MoveObject(kFirstRockSprite + m_slot, 0, kDropStep, 0, 0, 0);
                ++m_frames;
                return true;
            }
            // The shake is requested through the shared Magic object and runs on its own while the
            // dust plays.
            magic.fxMode = 5;
            magic.fxParam = 16;
            magic.fxPhase = 0;
            QXFramework::PlaySE(8);
            {
                int x = 0, y = 0;
                if (auto* rock = dynamic_cast<QXFramework::Position*>(game->GetObject(kFirstRockSprite + m_slot).get())) {
                    x = rock->GetX();
                    y = rock->GetY();
                }
                game->CreateSpriteObjectAt(kDustSprite + m_slot, m_set, 0, x, y, kDustPriority);
            }
            m_resume = kDust;
            if (game->AnimeWait(kDustSprite + m_slot, false)) return true;
            continue;
        case kDust:
            // The sprite goes first, as it still uses the set erased on the next line. The range
            // check skips the erase when the list has no entry at that index.
            game->RemoveObject(kDustSprite + m_slot);
            if (m_set >= 0 && std::size_t(m_set) < game->SpriteAnimeCount()) game->EraseSpriteAnime(std::size_t(m_set));
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
