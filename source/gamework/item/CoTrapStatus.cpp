/*
 * Draws one of eight ailments, flashes the screen in its colour, plays the hit pose and then sets
 * the status. The draw is made once and kept in m_ailment, because the flash, the pose and the
 * status can fall in different calls and must agree. This scene loads no effect set, so it ends
 * with Finish alone.
 */
#include "gamework/item/CoTrapStatus.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "random/CRandom.h"

#include <array>

namespace GameWork {

namespace CoTrapStatusLocal {

// kEnd has no case and is caught by the default branch, which finishes the scene.
enum Step { kStart = CoItemScene::kStart, kFlashed, kPosed, kStatus, kEnd };

// k -> flash colour and status slot: poison, fear (two), curse, possession, all stats down,
// sealed items and magic (two).
constexpr std::array<CoTrapStatus::Ailment, 8> kAilments = {{
    {-100, 255, -100, 8},
    {255, 255, -100, 2},
    {255, 255, -100, 2},
    {100, -100, 255, 5},
    {200, 200, 255, 6},
    {255, 50, -150, 22},
    {255, -100, -100, 7},
    {255, -100, -100, 7},
}};
constexpr int kSound = 16;
constexpr int kFlashFrames = 8;
constexpr int kAfterFlash = 4;
constexpr int kHitPose = 22;

} // namespace CoTrapStatusLocal

// The remainder keeps the index inside the table for any unsigned k: 10 gives entry 2. The
// reference points into a constant table and stays valid.
const CoTrapStatus::Ailment& CoTrapStatus::AilmentOf(unsigned k) {
    return CoTrapStatusLocal::kAilments[k % CoTrapStatusLocal::kAilments.size()];
}

bool CoTrapStatus::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoTrapStatusLocal::kStart: {
            QXFramework::PlaySE(CoTrapStatusLocal::kSound);
            // Eight equal draws over a table with doubled rows: slots 2 and 7 come up 2 times in
            // 8, the others 1 in 8.
            m_ailment = int(CRandom::Rand() % 8);
            const Ailment& a = AilmentOf(unsigned(m_ailment));
            m_resume = CoTrapStatusLocal::kFlashed;
            // The colour parts go from -100 or -150 up to 255 and are passed on as signed values,
            // so they must not be narrowed to bytes.
            if (game->Flash(a.red, a.green, a.blue, 0, CoTrapStatusLocal::kFlashFrames,
                            CoTrapStatusLocal::kFlashFrames))
                return true;
            continue;
        }
        case CoTrapStatusLocal::kFlashed:
            return Wait(CoTrapStatusLocal::kAfterFlash, CoTrapStatusLocal::kPosed);
        case CoTrapStatusLocal::kPosed:
            // The priority is set before the pose starts, and the status waits until the pose has
            // played once.
            Item::SetMainObjectPriority3(*game);
            m_resume = CoTrapStatusLocal::kStatus;
            if (Game::PlayerObject(*game, m_user, CoTrapStatusLocal::kHitPose,
                                   Game::CoPlayerObject::kPlayOnceWait))
                return true;
            continue;
        case CoTrapStatusLocal::kStatus:
            m_resume = CoTrapStatusLocal::kEnd;
            // The slot is looked up again from m_ailment, as the local reference from kStart is
            // gone by now.
            if (game->PlSetStatus(m_user, AilmentOf(unsigned(m_ailment)).slot, 0)) return true;
            continue;
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
