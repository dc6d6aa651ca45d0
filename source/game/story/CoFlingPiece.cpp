/*
 * Flings one player's piece in three steps: create the piece, dress it and draw its velocity, then
 * move it once a frame until the count is full. The looks changed for the flight are put back at
 * its end, so kShown and the last part of kFlight belong together. The generator is chosen by the
 * caller through m_draws.
 */
#include "game/story/CoFlingPiece.h"

#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "game/story/ExitSteps.h"
#include "graphics/board/FieldPlayer.h"
#include "random/CRandom.h"

#include <cstdlib>

namespace Game {

namespace CoFlingPieceLocal {

enum Step : int { kStart = 0, kShown, kFlight };

constexpr int kOrdinaryPose = 1;
constexpr int kDoorX = 0;
constexpr int kDoorY = -30;

// Gives -5 to 4. The game's remainder is unsigned, so it becomes an int before 5 is taken off; a
// remainder of 3 gives -2 and does not wrap around.
int Velocity(CoFlingPiece::Draws draws) {
    if (draws == CoFlingPiece::Draws::kGame) return int(CRandom::Rand() % 10u) - 5;
    return std::rand() % 10 - 5;
}

} // namespace CoFlingPieceLocal

bool CoFlingPiece::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case CoFlingPieceLocal::kStart:
            m_resume = CoFlingPieceLocal::kShown;
            if (PlayerObject(*game, m_player, CoFlingPieceLocal::kOrdinaryPose, 0)) return true;
            continue;
        case CoFlingPieceLocal::kShown: {
            const auto piece = ExitSteps::PieceOf(*game, m_player);
            // Only the dressing depends on the piece. The velocity below is drawn even without
            // one, so the number of draws stays the same.
            if (piece) {
                if (QXFramework::Main* main = game->GetMain()) main->SetObjectPriority(piece, 0);
                piece->SetVisible(1);
                if (auto* player = dynamic_cast<QX2D::FieldPlayer*>(piece.get())) {
                    player->SetAnimePause(false);
                    player->SetDrawParam(false);
                    player->SetKind2Scale(false);
                }
                if (m_atDoor)
                    if (auto* place = dynamic_cast<QXFramework::Position*>(piece.get()))
                        place->SetPosition(CoFlingPieceLocal::kDoorX, CoFlingPieceLocal::kDoorY);
                // Starts from nothing: 32 frames of 640/4096 bring the size to 5, while 45 degrees
                // a frame makes four full turns.
                if (auto* sprite = dynamic_cast<QXFramework::Object2DBase*>(piece.get())) sprite->SetScale(0.0f, 0.0f);
            }
            // Two statements: x is drawn before y.
            m_dx = CoFlingPieceLocal::Velocity(m_draws);
            m_dy = CoFlingPieceLocal::Velocity(m_draws);
            QXFramework::PlaySE(m_sound);
            m_frame = 0;
            m_resume = CoFlingPieceLocal::kFlight;
            return true;
        }
        case CoFlingPieceLocal::kFlight:
            game->MoveObject(m_player, m_dx, m_dy, kGrowth, kGrowth, kTurn);
            // The count is raised after the move, so the 32nd move and the clean-up fall in the
            // same call.
            if (++m_frame < kFrames) return true;
            // The piece is looked up afresh, as it may have gone since the flight began.
            if (const auto piece = ExitSteps::PieceOf(*game, m_player)) {
                piece->SetVisible(0);
                if (auto* player = dynamic_cast<QX2D::FieldPlayer*>(piece.get())) {
                    player->SetAnimePause(true);
                    player->SetKind2Scale(true);
                }
            }
            game->SetPlayerPieceState(m_player);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
