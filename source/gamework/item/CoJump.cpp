/*
 * Animates the hop by changing picture 0 of the shared Item, which stands in for the hidden piece
 * from the darkening until the recovery ends. Each call of operator() runs on from m_resume: steps
 * that change the picture yield once per change, while steps that end in continue hand over within
 * the same frame. m_step counts squash and stretch steps upward and after-image slots downward, so
 * each step resets it for the next one. The destination goes into the records midway, after the
 * rise and just before the scroll.
 */
#include "gamework/item/CoJump.h"

#include "foundation/records/Param.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/Item.h"

namespace GameWork {

namespace CoJumpLocal {

constexpr int kPiecePriority = 2;
constexpr int kPieceImages = 8;
constexpr int kTrailTimers = 40;
// Each deformation has to be undone exactly by its partner, since the scales are only added to: 12
// steps of 128 and 3 steps of 512 both make 1536, and so do the landing's 6 of 256 and the
// recovery's 12 of 128. Change a pair together or the picture keeps a wrong shape.
constexpr int kSquashSteps = 12, kSquashBy = 128;
constexpr int kPauseFrames = 10;
constexpr int kStretchSteps = 3, kStretchBy = 512;
constexpr int kRiseSpeed = 6, kRiseGain = 2;
constexpr int kAloftFrames = 20;
constexpr int kFallStep = 6;
constexpr int kLandingSteps = 6, kLandingBy = 256;
constexpr int kLandPauseFrames = 8;
constexpr int kRecoverSteps = 12, kRecoverBy = 128;
constexpr int kAfterImageTint = 100;
// The board view's square and its offsets for a piece and for the scroll.
constexpr int kSquare = 24, kViewX = 148, kViewY = 108, kFallRows = 10;
constexpr int kScrollSpeed = 12;
constexpr int kJumpSound = 31, kSpringSound = 32;

} // namespace CoJumpLocal

// The item is held by reference and must outlive the scene; x and y are board squares, turned into
// view units only when used.
CoJump::CoJump(Item& item, std::int16_t x, std::int16_t y) : m_item(item), m_x(x), m_y(y) {}

// k runs from 1 to 39 here; 0 is the moving picture itself, which the reset would wipe. Only the
// place is copied from picture 0, so the scales are those the reset gives.
void CoJump::LeaveAfterImage(int k) {
    m_item.ResetPieceImage(k);
    Item::PieceImage& image = m_item.pieceImage[std::size_t(k)];
    image.x = m_item.pieceImage[0].x;
    image.y = m_item.pieceImage[0].y;
    image.red = CoJumpLocal::kAfterImageTint;
    image.green = CoJumpLocal::kAfterImageTint;
    m_item.trailTimer[std::size_t(k)] = kAfterImageFrames;
}

bool CoJump::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoJumpLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Item::PieceImage& picture = m_item.pieceImage[0];
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            SetPiecePriority(*game, kPiecePriority);
            const auto [player, param] = Game::GetFighterParams(User());
            m_player = player;
            m_param = param;
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        }
        case kDarkened: {
            AfterDarken(*game);
            m_item.effectMode = kPieceImages;
            // The real piece is hidden but still gives its position below; without a position,
            // picture 0 stays where the reset put it.
            const auto piece = Piece(*game);
            if (piece) piece->SetVisible(0);
            for (int k = 0; k < kTrailTimers; ++k)
                m_item.trailTimer[std::size_t(k)] = 0;
            m_item.ResetPieceImage(0);
            if (const auto* at = dynamic_cast<const QXFramework::Position*>(piece.get())) {
                picture.x = at->GetX();
                picture.y = at->GetY();
            }
            QXFramework::PlaySE(kJumpSound);
            m_step = 0;
            m_resume = kSquash;
            return true;
        }
        case kSquash:
            picture.scaleX += kSquashBy;
            picture.scaleY -= kSquashBy;
            if (++m_step < kSquashSteps) return true;
            Wait(kPauseFrames);
            m_resume = kPause;
            continue;
        case kPause:
            if (Waiting()) return true;
            QXFramework::PlaySE(kSpringSound);
            m_step = 0;
            m_resume = kStretch;
            return true;
        case kStretch:
            picture.scaleX -= kStretchBy;
            picture.scaleY += kStretchBy;
            if (++m_step < kStretchSteps) return true;
            m_speed = kRiseSpeed;
            m_step = kAfterImages;
            m_resume = kRise;
            return true;
        case kRise:
            // Halving the speed gives moves of 3, 4, 5 and so on up to 41 over the 39 steps, 858
            // units in all. The move comes before the after-image, so slot 39 marks the first
            // raised place and slot 1 the last.
            picture.y -= m_speed / 2;
            m_speed += kRiseGain;
            LeaveAfterImage(m_step);
            if (--m_step >= 1) return true;
            Wait(kAloftFrames);
            m_resume = kAloft;
            continue;
        case kAloft:
            if (Waiting()) return true;
            // Without a record the hop still scrolls and lands, but no destination is stored. For
            // square (10, 8) the scroll goes to 240 - 148 = 92 and 192 - 108 = 84.
            if (m_param) {
                m_param->cx = decltype(m_param->cx)(m_x);
                m_param->cy = decltype(m_param->cy)(m_y);
            }
            m_resume = kScrolled;
            game->ScrollBG(int(m_x) * kSquare - kViewX, int(m_y) * kSquare - kViewY, kScrollSpeed);
            return true;
        case kScrolled:
            Wait(kAloftFrames);
            m_resume = kAbove;
            continue;
        case kAbove:
            if (Waiting()) return true;
            picture.x = int(m_x) * kSquare - kViewX;
            // For m_y 8 the drop starts at (8 - 10) * 24 = -48, and 21 steps of 6 bring it to 78.
            // A change to the step, the rows or kFallImages moves the end point.
            picture.y = (int(m_y) - kFallRows) * kSquare;
            m_step = kFallImages;
            m_resume = kFall;
            return true;
        case kFall:
            picture.y += kFallStep;
            LeaveAfterImage(m_step);
            if (--m_step >= 1) return true;
            QXFramework::PlaySE(kJumpSound);
            m_step = 0;
            m_resume = kLanding;
            return true;
        case kLanding:
            picture.scaleX += kLandingBy;
            picture.scaleY -= kLandingBy;
            if (++m_step < kLandingSteps) return true;
            Wait(kLandPauseFrames);
            m_resume = kLandPause;
            continue;
        case kLandPause:
            if (Waiting()) return true;
            m_step = 0;
            m_resume = kRecover;
            return true;
        case kRecover:
            picture.scaleX -= kRecoverBy;
            picture.scaleY += kRecoverBy;
            if (++m_step < kRecoverSteps) return true;
            // Piece images are switched off before the piece is rebuilt in its ordinary pose, so
            // that picture 0 no longer stands in for it.
            m_item.effectMode = 0;
            m_resume = kRebuilt;
            if (Game::PlayerObject(*game, User(), Game::CoPlayerObject::kOrdinaryPose,
                                   Game::CoPlayerObject::kPriority2))
                return true;
            continue;
        case kRebuilt:
        default:
            if (Closing(*game)) return true;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
