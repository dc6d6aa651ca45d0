/*
 * Shows an insect that rises, glitters and vanishes in a flash, and then settles a gamble over the
 * user's money. The resume points run in order except that the flash leads back into the glitter
 * step: phase 0 glitters until the insect has gone, and from phase 1 on AdvancePhase counts the
 * sparkles out. The gamble is drawn only after the closing, its outcome picks the user's pose, and
 * the money is written last.
 */
#include "gamework/item/CoKogane.h"

#include "foundation/records/Param.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/Item.h"
#include "gamework/rules/GoldBugGamble.h"
#include "gamework/rules/ItemSparkDraws.h"
#include "random/CRandom.h"

namespace GameWork {

namespace CoKoganeLocal {

constexpr int kPiecePriority = 1;
// The set shown among the two loaded.
constexpr int kShownSet = 1;
constexpr int kRisingSequence = 2, kGlitteringSequence = 3, kGlitterSequence = 4;
constexpr int kRisingAttributes = 0x1502;
constexpr std::uint32_t kGlitteringAttributes = 0x1102;
constexpr int kGlitterAttributes = 0x102;
constexpr int kInsectY = -16;
// The display state of a sprite held at the end of its sequence.
constexpr int kEnded = 3;
constexpr int kPriorityPhase = 8;
constexpr int kGlitterSound = 2, kFlashSound = 4;
constexpr int kFlashFrames = 16;

} // namespace CoKoganeLocal

// In phase 0 only m_count moves, since that phase ends with the insect and not with a count. From
// phase 1 on each call adds one to both, and true is returned once kLastPhase is reached.
bool CoKogane::AdvancePhase(Game::GameBehaviour& game) {
    if (m_phase == 0) {
        ++m_count;
        return false;
    }
    if (m_phase == CoKoganeLocal::kPriorityPhase) Item::SetMainObjectPriority3(game);
    if (m_phase == kLastPhase) return true;
    ++m_phase;
    ++m_count;
    return false;
}

bool CoKogane::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoKoganeLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    // Worked out anew at every resume, so the steps after the load's yield see the loaded set's
    // index.
    const int set = Set(kShownSet);
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Open(*game, kPiecePriority, "Read F_EF_23", {"EFFECT23_00.spranm", "EFFECT23_01.spranm"});
            m_resume = kLoaded;
            return true;
        case kLoaded:
            m_param = Game::GetFighterParams(User()).second;
            Put(self, kInsect, set, kRisingSequence, 0, kInsectY, kRisingAttributes);
            m_frames = 0;
            m_resume = kRise;
            return true;
        case kRise: {
            // It rises one unit every second frame until its sequence has ended (held at its end).
            const auto insect = Object(*self, kInsect);
            if (insect && insect->GetVisible() != kEnded) {
                // Only even frames move it, so 10 frames lift it by 5 units.
                if (++m_frames % 2 == 0) Move(*self, kInsect, 0, -1);
                return true;
            }
            const QXFramework::Position* at = At(*self, kInsect);
            // The glittering sprite takes over the same id, so the height is read before it is
            // created; with no position to read, -24 is used.
            const int y = at ? at->GetY() : kInsectY - 8;
            if (set >= 0)
                if (const auto glittering =
                        self->CreateSpriteObject(kInsect, set, kGlitteringSequence, kGlitteringAttributes))
                    glittering->SetPosition(0, y);
            m_phase = 0;
            m_count = 0;
            QXFramework::PlaySE(kGlitterSound);
            m_resume = kGlitter;
            return true;
        }
        case kGlitter:
            // Sparkles thin out as the phase grows: one every 4 frames in phases 0 to 3, every 6
            // in phase 8, every 7 in phase 12.
            if (m_count % (m_phase / 4 + 4) == 0) {
                const int free = FirstFree(*self, kFirstGlitter, kGlitters);
                // When no slot is free the sparkle goes to the one id just past the range, and its
                // point is drawn all the same, so a full range does not change the number of
                // draws.
                const int i = free < 0 ? kGlitters : free;
                const ItemSparkDraws::Point at = ItemSparkDraws::DrawGoldBugGlitter();
                Put(self, kFirstGlitter + i, set, kGlitterSequence, at.x, at.y, kGlitterAttributes);
            }
            if (m_phase == 0 && Gone(*self, kInsect)) {
                QXFramework::PlaySE(kFlashSound);
                m_resume = kFlashed;
                if (game->Flash(255, 255, 255, 0, 0, kFlashFrames)) return true;
                continue;
            }
            if (AdvancePhase(*game)) {
                m_resume = kFaded;
                continue;
            }
            return true;
        case kFlashed:
            // Leaving phase 0 keeps the insect test from starting a second flash.
            m_phase = 1;
            m_resume = kGlitter;
            if (AdvancePhase(*game)) {
                m_resume = kFaded;
                continue;
            }
            return true;
        case kFaded: {
            if (Closing(*game)) return true;
            // Reached once, after Closing has returned false, so one random number is taken per
            // use. A missing record gambles with 0.
            m_outcome = GoldBugGamble(m_param ? m_param->money : 0, CRandom::Rand());
            m_resume = kPosed;
            if (Game::PlayerObject(*game, User(), m_outcome.motion, 0)) return true;
            continue;
        }
        case kPosed:
        default:
            // The outcome was kept in m_outcome over the pose's yields; the record changes only
            // now.
            if (m_param) m_param->money = m_outcome.money;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
