/*
 * Plays a timed scene over a fighter's piece as a state machine: BaseStep gets the first say in
 * each pass, then m_resume picks the step. Returning true gives up the frame, while continue goes
 * on to the next step in the same call. The sweep and the lightening both change the piece through
 * Shade, and m_lastSlot ties the sparkle search to the pace of the darkening.
 */
#include "gamework/item/CoOharai.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cstdlib>

namespace GameWork {

namespace CoOharaiLocal {

enum Step {
    kStart = CoItemScene::kStart,
    kLoaded,
    kSweep,
    kSwept,
    kLighten,
};

constexpr int kMop = 350;
constexpr int kPiecePriority = 2;
constexpr int kAfterSweep = 20;
constexpr int kLightenFrames = 12;
constexpr int kLightenStep = 10;

} // namespace CoOharaiLocal

// The two low bytes are shifted and clamped apart, so neither carries into its neighbour: 5 with
// delta -10 gives 0, and 250 with 10 gives 255. The upper two bytes stay as they are.
void CoOharai::Shade(const QXFramework::Behaviour& owner, int delta) const {
    const auto piece = PieceImage(owner, m_user);
    if (!piece) return;
    const std::uint32_t colour = piece->GetColor();
    const auto channel = [&](int shift) {
        return std::uint32_t(std::clamp(int((colour >> shift) & 0xFF) + delta, 0, 255)) << shift;
    };
    piece->SetColor((colour & 0xFFFF0000u) | channel(8) | channel(0));
}

void CoOharai::Closed() {
    Item::GetInstance().effectMode = 0;
}

bool CoOharai::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    Item& item = Item::GetInstance();
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoOharaiLocal::kStart:
            if (Open(*game, CoOharaiLocal::kPiecePriority, CoOharaiLocal::kLoaded, "Read F_EF_02",
                     {"EFFECT02_00.spranm"}))
                return true;
            continue;
        case CoOharaiLocal::kLoaded:
            item.effectMode = 3;
            QXFramework::PlaySE(2);
            Put(self, CoOharaiLocal::kMop, 0, 9, 0, 0, 274);
            m_step = 0;
            m_resume = CoOharaiLocal::kSweep;
            continue;
        case CoOharaiLocal::kSweep:
            if (m_step == kSweepFrames) return Wait(CoOharaiLocal::kAfterSweep, CoOharaiLocal::kSwept);
            // This draw is made on each sweep frame, but the place is drawn only once a slot is
            // found.
            if (CRandom::Rand() % 10 == 0) {
                for (m_lastSlot = 0; m_lastSlot < kSparkles; ++m_lastSlot)
                    if (MissingOrHidden(*game, kFirstSparkle + m_lastSlot)) break;
                if (m_lastSlot < kSparkles) {
                    // x runs from -20 to 19, and y goes higher towards the sides: x = 0 gives -12,
                    // x = -20 gives -22.
                    const int x = int(CRandom::Rand() % 40) - 20;
                    const int y = -(std::abs(x) / 2) - 12;
                    Put(self, kFirstSparkle + m_lastSlot, 0, 11, x, y, 257);
                }
            }
            // m_lastSlot keeps its value between searches, so its parity holds the pace: slot 3
            // darkens by 2 a frame, slot 4 or a full search (8) by 1.
            Shade(*game, m_lastSlot % 2 != 0 ? -2 : -1);
            ++m_step;
            return true;
        case CoOharaiLocal::kSwept:
            Hide(*game, CoOharaiLocal::kMop);
            QXFramework::PlaySE(4);
            m_step = 0;
            m_resume = CoOharaiLocal::kLighten;
            continue;
        case CoOharaiLocal::kLighten:
            // Twelve frames of 10 add up to 120 on both channels, capped at 255.
            if (m_step++ < CoOharaiLocal::kLightenFrames) {
                Shade(*game, CoOharaiLocal::kLightenStep);
                return true;
            }
            return Close(*game);
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
