/*
 * Runs each snake through its own small state machine, while one frame counter staggers their
 * starts. Present sets the snakes up and then calls Slots once a frame; Slots can stop in the
 * middle of a snake to wait for a flash or a pose, and m_slot and m_strike let the next call go on
 * from that point. Once the first snake is done, the clouds run beside the others.
 */
#include "gamework/magic/CoKoburattyo.h"

#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"

#include <algorithm>
#include <cstdlib>

namespace GameWork {

namespace CoKoburattyoLocal {

constexpr int kSnake = 350;
constexpr int kStrikeBurst = 360;
constexpr int kCloud1 = 361;
constexpr int kCloud2 = 362;
constexpr int kDropHeight = 240;
constexpr int kDrop = 8;
constexpr int kInterval = 30;
constexpr int kArrive = 48;
constexpr int kCloudFrames = 75;
// A sprite's display state once its animation has ended.
constexpr int kEnded = 3;

} // namespace CoKoburattyoLocal

CoKoburattyo::CoKoburattyo(int caster, int target)
    : CoStatusSpell(caster, target, "Read F_EF_06", {"EFFECT06_00.spranm"}) {}

bool CoKoburattyo::Slots(Game::GameBehaviour& game) {
    using namespace CoKoburattyoLocal;
    // The loop runs on the member m_slot and does not reset it. After a wait it re-enters the same
    // snake, and the earlier ones are not moved a second time in that frame; Present sets it back
    // to 0 after a full pass.
    for (; m_slot < int(m_snakes.size()); ++m_slot) {
        const int k = m_slot;
        const int id = kSnake + k;
        const StatusSpellDraws::SnakeRow& row = StatusSpellDraws::kSnakeRows[std::size_t(m_snakes[std::size_t(k)].row)];
        StatusSpellDraws::Point& at = m_at[std::size_t(k)];
        int& state = m_state[std::size_t(k)];
        switch (state) {
        case kFalling:
            // Snake k falls while m_frames runs from 30k to 30k + 30, both included. That is 31
            // steps of 8, or 248 units, which makes up the 240 of the drop height and the 8 of the
            // sprite offset, so it ends on its row's y.
            if (m_frames >= kInterval * k) {
                at.y += kDrop;
                if (auto* snake = At(game, id)) snake->SetPosition(at.x, at.y);
                if (m_frames >= kInterval * (k + 1)) {
                    state = kSliding;
                    QXFramework::PlaySE(40);
                }
            }
            break;
        case kSliding:
            if (const auto snake = Object(game, id)) snake->SetVisible(1);
            at.x += row.dx;
            at.y += row.dy;
            if (auto* snake = At(game, id)) snake->SetPosition(at.x, at.y);
            // The test is for equality, so a row's start and dx must land on exactly 48 or -48; a
            // step across it would not stop the slide.
            if (std::abs(at.x) == kArrive) state = kArrived;
            break;
        case kArrived:
            // The strike is the sequence after the slide's. The sprite is created anew under the
            // same id, so its palette is set again.
            if (Create(game, id, S, row.sequence + 1, at.x, at.y, 0x401))
                if (auto* snake = dynamic_cast<QXFramework::Object2DBase*>(Object(game, id).get()))
                    snake->SetPaletteBank(m_snakes[std::size_t(k)].palette);
            QXFramework::PlaySE(31);
            state = kStriking;
            break;
        case kStriking:
            // m_strike can be shared by all snakes because a strike, once begun, keeps m_slot on
            // its snake until it is reset to 0 below. Stage 0 waits for the animation, 1 shows the
            // burst and 2 clears up; a missing sprite counts as finished.
            if (m_strike == 0) {
                const auto snake = Object(game, id);
                if (snake && snake->GetVisible() != kEnded) break;
                m_strike = 1;
                if (game.Flash(100, -150, -150, 3, 0, 4)) return true;
            }
            if (m_strike == 1) {
                Put(game, kStrikeBurst, 4, 0, 0, 0x1101);
                m_strike = 2;
                if (Pose(game, kHitPose, 0)) return true;
            }
            Hide(game, id);
            QXFramework::PlaySE(16);
            state = kDone;
            m_strike = 0;
            break;
        default:
            break;
        }
    }
    return false;
}

void CoKoburattyo::Clouds(Game::GameBehaviour& game) {
    using namespace CoKoburattyoLocal;
    // A cloud's counter rises only while that cloud is there. Since m_cloud1 starts at 100, cloud
    // 2 comes first; 75 counted frames later cloud 1 may follow, and then they take turns, each
    // waiting until its own sprite is gone.
    if (!Gone(game, kCloud1)) ++m_cloud1;
    if (!Gone(game, kCloud2)) ++m_cloud2;
    if (m_cloud1 >= kCloudFrames && Gone(game, kCloud2)) {
        Put(game, kCloud2, 5, 0, 0, 0x1101);
        m_cloud2 = 0;
    }
    if (m_cloud2 >= kCloudFrames && Gone(game, kCloud1)) {
        Put(game, kCloud1, 5, 0, 0, 0x1101);
        m_cloud1 = 0;
    }
}

bool CoKoburattyo::Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr&) {
    using namespace CoKoburattyoLocal;
    switch (m_step) {
    case 0:
        m_snakes = StatusSpellDraws::DrawSnakes();
        for (std::size_t k = 0; k < m_snakes.size(); ++k) {
            const StatusSpellDraws::SnakeRow& row = StatusSpellDraws::kSnakeRows[std::size_t(m_snakes[k].row)];
            const int id = kSnake + int(k);
            Put(game, id, row.sequence, row.x, row.y - kDropHeight, 0x11);
            // PutSprite sets a sprite 8 units above the place it is given.
            m_at[k] = {row.x, row.y - kDropHeight - 8};
            if (auto* snake = dynamic_cast<QXFramework::Object2DBase*>(Object(game, id).get())) {
                snake->SetPaletteBank(m_snakes[k].palette);
                // The snake falls in the ended state; sliding sets it to 1.
                snake->SetVisible(kEnded);
            }
            m_state[k] = kFalling;
        }
        m_frames = 0;
        m_step = 1;
        return Wait(1);
    case 1:
        // On a wait the frame counter stays put, so a flash or pose does not use up the later
        // snakes' delay.
        if (Slots(game)) return true;
        m_slot = 0;
        if (m_state[0] == kDone) Clouds(game);
        // After the last snake the scene holds for 14 frames, and the next step then returns
        // false.
        if (std::all_of(m_state.begin(), m_state.end(), [](int s) { return s == kDone; })) {
            m_step = 2;
            return Wait(14);
        }
        ++m_frames;
        return Wait(1);
    default:
        return false;
    }
}

} // namespace GameWork
