/*
 * Grows a rock over the piece, scatters sparkles and swaps the piece's look as the screen flashes.
 * Growth and sparkles each use a pair of steps, one that tests the count and waits a frame and one
 * that does the work, with m_step as the shared counter. The rock sprite stands in for the piece
 * until SetPlayerPieceState has been called, and is then hidden. The steps after the flash are
 * plain waits around the priority change.
 */
#include "gamework/item/CoTosebon.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"
#include "random/CRandom.h"

namespace GameWork {

namespace CoTosebonLocal {

enum Step {
    kStart = CoItemScene::kStart,
    kLoaded,
    kGrow,
    kGrowStep,
    kSparkle,
    kSparkleStep,
    kFlashed,
    kFlashWait,
    kBrighten,
};

constexpr int kRock = 350;
constexpr int kPiecePriority = 2;
constexpr int kRockPalette = 4;
constexpr int kGrowSteps = 32;
constexpr int kSparkleSequence = 15;
constexpr int kFlashReturn = 20;
constexpr int kAfterFlash = 10;
constexpr int kAfterPriority = 40;

} // namespace CoTosebonLocal

bool CoTosebon::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoTosebonLocal::kStart:
            if (Open(*game, CoTosebonLocal::kPiecePriority, CoTosebonLocal::kLoaded, "Read F_EF_22",
                     {"EFFECT22_00.spranm"}))
                return true;
            continue;
        case CoTosebonLocal::kLoaded:
            Put(self, CoTosebonLocal::kRock, 0, 0, 0, 0, 273);
            // The scale has to start at 0 because kGrowStep only adds to it. The sprite may be
            // absent, and the steps then still run for their full time.
            if (auto* rock = Sprite(*game, CoTosebonLocal::kRock)) {
                rock->SetPaletteBank(CoTosebonLocal::kRockPalette);
                rock->SetScale(0.0f, 0.0f);
            }
            m_step = 0;
            m_resume = CoTosebonLocal::kGrow;
            continue;
        case CoTosebonLocal::kGrow:
            // The count goes up in the test itself, so 32 growth steps follow, and 32 * 1/32
            // brings the rock to full size.
            if (m_step++ < CoTosebonLocal::kGrowSteps) return Wait(1, CoTosebonLocal::kGrowStep);
            // This first sparkle sits at the centre without a draw and takes object 351, so the
            // search below begins with one slot in use.
            Put(self, kFirstSparkle, 0, CoTosebonLocal::kSparkleSequence, 0, 0, 257);
            m_step = 0;
            m_resume = CoTosebonLocal::kSparkle;
            continue;
        case CoTosebonLocal::kGrowStep:
            AddScale(*game, CoTosebonLocal::kRock, 1.0f / CoTosebonLocal::kGrowSteps,
                     1.0f / CoTosebonLocal::kGrowSteps);
            m_resume = CoTosebonLocal::kGrow;
            continue;
        case CoTosebonLocal::kSparkle:
            // Unlike kGrow, the count is not raised here: kSparkleStep needs the unchanged value
            // for its every-fourth test and raises it itself.
            if (m_step < kSparkleFrames) return Wait(1, CoTosebonLocal::kSparkleStep);
            QXFramework::PlaySE(6);
            // The piece gets its new state before the rock is hidden and the flash begins, all in
            // the same call, so no frame passes with the old look uncovered.
            game->SetPlayerPieceState(m_user);
            Hide(*game, CoTosebonLocal::kRock);
            m_resume = CoTosebonLocal::kFlashed;
            if (game->Flash(255, 255, 255, 0, 0, CoTosebonLocal::kFlashReturn)) return true;
            continue;
        case CoTosebonLocal::kSparkleStep:
            // m_step runs from 0 to 61, so the hits are 0, 4, 8 up to 60: 16 sparkles with two
            // draws each.
            if (m_step % 4 == 0) {
                // The fallback is object 361, one past the searched range 351-360. It is put again
                // even when it is still showing, so a full range never drops a sparkle or its
                // draws.
                int id = kFirstSparkle + kSparkles;
                for (int i = 0; i < kSparkles; ++i)
                    if (MissingOrHidden(*game, kFirstSparkle + i)) {
                        id = kFirstSparkle + i;
                        break;
                    }
                // Two statements fix the order of the draws; inside one argument list C++ would
                // leave it open. y runs from -28 to 35 and x from -32 to 31.
                const int y = int(CRandom::Rand() % 64) - 28;
                const int x = int(CRandom::Rand() % 64) - 32;
                Put(self, id, 0, CoTosebonLocal::kSparkleSequence, x, y, 257);
            }
            ++m_step;
            m_resume = CoTosebonLocal::kSparkle;
            continue;
        case CoTosebonLocal::kFlashed:
            return Wait(CoTosebonLocal::kAfterFlash, CoTosebonLocal::kFlashWait);
        case CoTosebonLocal::kFlashWait:
            Item::SetMainObjectPriority3(*game);
            // The piece's priority changes 10 frames after the flash, and another 40 pass before
            // the scene closes.
            return Wait(CoTosebonLocal::kAfterPriority, CoTosebonLocal::kBrighten);
        case CoTosebonLocal::kBrighten:
            return Close(*game);
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
