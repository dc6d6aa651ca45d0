/*
 * Shows an arrow shot at the square (m_x, m_y) and changes who holds the town there while the
 * flash is on. Control runs straight through the Resume steps; the rise, descent, grow and shrink
 * steps count their frames in m_step, which must be reset before each of them. The kArrow object
 * is used twice, first as the arrow and then as the light it turns into. World data changes in
 * kFlashed, but RaruzezSquare is written only when Closing has finished.
 */
#include "gamework/item/CoSiraha.h"

#include "foundation/records/RaruzezSquare.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/item/Item.h"
#include "gamework/rules/WhiteArrowTown.h"

namespace GameWork {

namespace CoSirahaLocal {

constexpr int kPiecePriority = 2;
constexpr int kAimFrames = 18;
constexpr int kShotAttributes = 5377, kShotSequence = 6;
constexpr int kFireAttributes = 4353, kFireSequence = 7;
constexpr int kArrowAttributes = 273, kArrowSequence = 5;
constexpr int kTrailAttributes = 257, kTrailSequence = 8;
constexpr int kLightAttributes = 275, kLightSequence = 9;
constexpr int kRaruzezAttributes = 274, kRaruzezSequence = 3;
// Entry of the owner's sprite list that holds the board's boss sprites, Raruzez among them.
constexpr int kBossList = 5;
constexpr int kRiseSpeed = 8, kRiseGain = 2;
constexpr int kAbove = -140, kDropStep = 6;
constexpr float kTurned = 180.0f;
constexpr int kShownFrames = 30;
constexpr float kLightGrowth = 0.0625f, kRaruzezGrowth = 0.03125f;
constexpr int kSquare = 24, kViewX = 148, kViewY = 108, kScrollSpeed = 12;
constexpr int kFlashFrames = 8;
// PutSprite puts a sprite 8 units above the place it is given.
constexpr int kPutLift = 8;

} // namespace CoSirahaLocal

// Both the stored height and the sprite take the same dy, and a negative dy is upwards.
void CoSiraha::MoveArrow(const QXFramework::Behaviour& self, int dy) {
    m_arrowY += dy;
    Move(self, kArrow, 0, dy);
}

bool CoSiraha::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoSirahaLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    // Looked up afresh on each call: kBegin returns after asking for the load, so kLoaded works
    // with a value read in a later call.
    const int set = Set(0);
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Open(*game, kPiecePriority, "Read F_EF_24", {"EFFECT24_00.spranm"});
            m_resume = kLoaded;
            return true;
        case kLoaded:
            Put(self, kShot, set, kShotSequence, 0, 0, kShotAttributes);
            // Wait takes just the count here; the next step has to be set by hand and must poll
            // Waiting on each call.
            Wait(kAimFrames);
            m_resume = kAiming;
            continue;
        case kAiming:
            if (Waiting()) return true;
            QXFramework::PlaySE(26);
            m_resume = kFired;
            if (game->AnimeWait(kShot, false)) return true;
            continue;
        case kFired:
            QXFramework::PlaySE(27);
            Put(self, kShot, set, kFireSequence, 0, 0, kFireAttributes);
            Put(self, kArrow, set, kArrowSequence, 0, 0, kArrowAttributes);
            // The arrow was put at 0 and so stands at -8; starting from -kPutLift keeps m_arrowY
            // in line with the sprite.
            m_arrowY = -kPutLift;
            m_speed = kRiseSpeed;
            m_step = 0;
            m_resume = kRise;
            return true;
        case kRise:
            // The speed is in half units: moves of 4, 5, 6 and so on up to 43 add up to 940 over
            // the 40 frames, which leaves m_arrowY at -948.
            MoveArrow(*self, -(m_speed / 2));
            m_speed += kRiseGain;
            // Each frame lays its own trail object, 351 to 390 during the rise.
            Put(self, kFirstTrail + m_step, set, kTrailSequence, 0, m_arrowY, kTrailAttributes);
            if (++m_step < kRiseFrames) return true;
            m_resume = kScrolled;
            // Turns the square into a view position: square (10, 12) gives 240 - 148 = 92 and 288
            // - 108 = 180.
            game->ScrollBG(int(m_x) * kSquare - kViewX, int(m_y) * kSquare - kViewY, kScrollSpeed);
            return true;
        case kScrolled:
            Put(self, kArrow, set, kArrowSequence, 0, kAbove, kArrowAttributes);
            if (auto* arrow = Sprite2D(*self, kArrow)) arrow->SetRotation(kTurned);
            // The arrow now hangs at -148, and 19 drops of 6 bring it to -34. Without this reset
            // the trail would go on from the end of the rise.
            m_arrowY = kAbove - kPutLift;
            m_step = 0;
            m_resume = kDescent;
            return true;
        case kDescent:
            MoveArrow(*self, kDropStep);
            Put(self, kFirstTrail + m_step, set, kTrailSequence, 0, m_arrowY, kTrailAttributes);
            if (++m_step < kDescentFrames) return true;
            QXFramework::PlaySE(28);
            m_resume = kFlashed;
            if (game->Flash(255, 255, 255, 0, kFlashFrames, kFlashFrames)) return true;
            continue;
        case kFlashed: {
            Item::SetMainObjectPriority3(*game);
            WorldRecord& world = World();
            // Each village returned loses its mark, object 50 + village (57 for village 7), and
            // its enemy record goes back to the defaults.
            for (const int village : HandTownToRaruzez(world.villages, m_x, m_y)) {
                Hide(*self, kFirstVillageMark + village);
                GetEnemy(village) = EnemyParam{};
            }
            Put(self, kArrow, set, kLightSequence, 0, 0, kLightAttributes);
            // The sprite is put first and scaled to nothing afterwards, so that kGrow starts from
            // zero.
            SetScale(*self, kArrow, 0.0f, 0.0f);
            Put(self, kRaruzez, kBossList, kRaruzezSequence, 0, 0, kRaruzezAttributes);
            SetScale(*self, kRaruzez, 0.0f, 0.0f);
            m_step = 0;
            m_resume = kGrow;
            return true;
        }
        case kGrow:
            // Over 32 frames the light reaches 32 * 0.0625 = 2 and Raruzez 32 * 0.03125 = 1.
            AddScale(*self, kArrow, kLightGrowth, kLightGrowth);
            AddScale(*self, kRaruzez, kRaruzezGrowth, kRaruzezGrowth);
            if (++m_step < kGrowFrames) return true;
            Wait(kShownFrames);
            m_resume = kShown;
            continue;
        case kShown:
            if (Waiting()) return true;
            m_step = 0;
            m_resume = kShrink;
            return true;
        case kShrink:
            // Takes away the same 32 steps that kGrow added. They are exact in binary floating
            // point, so the light ends at 0 before it is hidden.
            AddScale(*self, kArrow, -kLightGrowth, -kLightGrowth);
            if (++m_step < kGrowFrames) return true;
            Hide(*self, kArrow);
            m_resume = kClosing;
            continue;
        case kClosing:
        default:
            if (Closing(*game)) return true;
            // Closing is asked on each call until it returns false, and the square is stored after
            // that, once.
            RaruzezSquare = {m_x, m_y};
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
