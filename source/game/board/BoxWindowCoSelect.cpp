/*
 * Runs the box selection from the first highlight to the final choice. Each pass goes through
 * kRunning, which looks for the decision, and kStep, which counts frames and calls Jump; a
 * negative m_countdown means that nobody has decided yet. Decide sets the count, and online a
 * human's decision passes through the two sending steps before the jumps go on. Online machines
 * agree on the boxes by sharing the generator's state, so the order and number of random draws
 * after that state is taken must stay the same everywhere.
 */
#include "game/board/BoxWindowCoSelect.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "random/CRandom.h"

#include <cstdio>

namespace Game {

namespace BoxWindowCoSelectLocal {

enum Step : int { kBegin = 0, kRunning, kSendIdle, kSent, kStep, kGrowing, kHold };

constexpr int kJumpFrames = 2;
constexpr int kJumpSound = 55;
constexpr int kCpuPressFrames = 30;
constexpr int kChosenScale = 120;
constexpr int kScaleStep = 5;
constexpr int kHoldFrames = 2;
constexpr int kControllerSlot = 29;

CRandom::State RandomState() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state;
}

} // namespace BoxWindowCoSelectLocal

std::shared_ptr<BoxWindow::CoSelect::SendData> BoxWindow::CoSelect::TakeSendData() {
    // Kind 15 also carries the god's roulette stops (20 bytes): only a box stop's size is taken.
    net::QXMatching& matching = net::QXMatchingInstance();
    // Messages of the wrong size are used up by this loop, so they cannot block a box stop queued
    // behind them.
    while (std::shared_ptr<net::QXMatching::ReceiveData> received = matching.TakeReceivedData(kMessageKind)) {
        const std::size_t header = net::QXMatching::kHeaderSize;
        // A message shorter than the header counts as size 0, since the unsigned subtraction would
        // otherwise wrap to a huge number.
        const std::size_t size = received->bytes.size() > header ? received->bytes.size() - header : 0;
        if (size == SendData::kSize) return std::make_shared<SendData>(SendData::Decode(received->bytes.data() + header, size));
        std::fprintf(stderr, "Game::BoxWindow: a kind-%d message of %zu bytes is no box stop (%zu bytes); dropped\n",
                     int(kMessageKind), size, SendData::kSize);
    }
    return nullptr;
}

void BoxWindow::CoSelect::Jump() {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (m_online && m_acting >= 0 && m_acting < GameWork::GetPlayerCount() &&
        !matching.IsSelf(GameWork::GetPlayerParam(m_acting).netPlayerId)) {
        // Both values are adopted before the draw below, so this very jump already gives the
        // sender's next box.
        if (std::shared_ptr<SendData> data = TakeSendData()) {
            m_countdown = data->stopCount;
            CRandom::GetInstance()->SetState(CRandom::State{data->randomState, data->randomCounter});
        }
    }
    m_current = int(CRandom::Rand() % kBoxes);
    // The random draw above is made even when its result is replaced here, so the generator moves
    // on by the same amount.
    if (AutoInputFlag != 0 && m_countdown == 1 && m_window->cpuChoice != -1) m_current = m_window->cpuChoice;
    // The old box is put back before the new one is lit; the other way round, drawing the same box
    // twice would leave it unlit.
    if (m_previous >= 0) m_window->entries[std::size_t(m_previous)].colour = kPlainColour;
    m_window->entries[std::size_t(m_current)].colour = kLitColour;
    QXFramework::PlaySE(BoxWindowCoSelectLocal::kJumpSound);
    m_frame = 0;
}

void BoxWindow::CoSelect::Decide() {
    // Gives 0 to 4. Offline, 4 leaves three more jumps, at counts 3, 2 and 1, while 0 and 1 stop
    // on the box already lit.
    m_countdown = int(CRandom::Rand() % 5);
    if (!m_online) return;
    if (m_actingIsComputer) {
        // The next step lowers this to 1, which leaves exactly one jump, and the step after that
        // stops.
        m_countdown = 2;
        CRandom::GetInstance()->SetState(CRandom::State{m_send->randomState, m_send->randomCounter});
        return;
    }
    m_countdown += 2;
    const CRandom::State state = BoxWindowCoSelectLocal::RandomState();
    // One less than the local count, because this machine lowers its own before its next jump
    // while a receiver adopts the number inside a jump. A draw of 3 gives 5 here and sends 4, and
    // both then jump at 4 from the same state. The state is read after the draw of the count, so
    // that draw is not repeated by the receivers.
    m_send->stopCount = m_countdown - 1;
    m_send->randomState = state.state;
    m_send->randomCounter = state.counter;
    m_resume = BoxWindowCoSelectLocal::kSendIdle;
}

bool BoxWindow::CoSelect::operator()(QXFramework::Behaviour::Ptr self) {
    if (!m_window) return Finish();
    net::QXMatching& matching = net::QXMatchingInstance();
    for (;;) {
        switch (m_resume) {
        case BoxWindowCoSelectLocal::kBegin: {
            BoxChoice = -1;
            m_current = 0;
            const int current = GameWork::World().currentPlayer;
            m_acting = current;
            if (current >= 0 && current < GameWork::GetPlayerCount()) {
                // A value other than -1 in this status slot names another player who decides in
                // place of the current one.
                const int controller = GameWork::GetPlayerParam(current).p.status[BoxWindowCoSelectLocal::kControllerSlot];
                if (controller != -1) m_acting = controller;
            }
            m_actingIsComputer = m_acting >= 0 && m_acting < GameWork::GetPlayerCount() &&
                                 GameWork::GetPlayerParam(m_acting).com != 0;
            m_online = matching.IsInGroup();
            if (m_online && m_actingIsComputer) {
                // Saved before the first Jump draws anything, so that Decide can return to a point
                // that does not depend on how many jumps were made.
                const CRandom::State state = BoxWindowCoSelectLocal::RandomState();
                m_send->randomState = state.state;
                m_send->randomCounter = state.counter;
            }
            CpuKeyPush(int(kDecide), BoxWindowCoSelectLocal::kCpuPressFrames);
            Jump();
            m_resume = BoxWindowCoSelectLocal::kRunning;
            return true;
        }
        case BoxWindowCoSelectLocal::kRunning:
            // The test for a negative count lets only the first press decide; later ones cannot
            // change a running stop.
            if (m_countdown < 0 && (GamepadInstance().GetTrigger() & kDecide) != 0) {
                Decide();
                // Decide has chosen the next step itself here, and the assignment below would
                // overwrite it.
                if (m_resume == BoxWindowCoSelectLocal::kSendIdle) continue;
            }
            m_resume = BoxWindowCoSelectLocal::kStep;
            continue;
        case BoxWindowCoSelectLocal::kSendIdle:
            // Each frame: wait for an earlier send to finish, then send the stop.
            if (!matching.IsSendIdle() && !matching.IsConnectionLost()) return true;
            m_resume = BoxWindowCoSelectLocal::kSent;
            {
                const std::vector<std::uint8_t> payload = m_send->Encode();
                if (matching.SendData(net::AsOnline(self), kMessageKind, payload.data(),
                                      std::uint32_t(payload.size())))
                    return true;
            }
            continue;
        case BoxWindowCoSelectLocal::kSent:
            // A lost connection ends the selection without a choice; the game goes to the title.
            if (matching.CheckConnectionLost()) return Finish();
            m_resume = BoxWindowCoSelectLocal::kStep;
            continue;
        case BoxWindowCoSelectLocal::kStep:
            // The frame's step: every second frame the stop count falls and the highlight jumps,
            // until the count reaches 0.
            m_resume = BoxWindowCoSelectLocal::kRunning;
            if (++m_frame >= BoxWindowCoSelectLocal::kJumpFrames) {
                if (m_countdown > 0) --m_countdown;
                m_previous = m_current;
                if (m_countdown == 0) {
                    BoxEntry& chosen = m_window->entries[std::size_t(m_current)];
                    chosen.scaleTarget = BoxWindowCoSelectLocal::kChosenScale;
                    // From 100 the scale takes four frames, 105, 110, 115 and 120. The growing
                    // step compares for equality, so the distance to the target must be a multiple
                    // of kScaleStep or it would be passed by.
                    chosen.scaleStep = chosen.scale >= BoxWindowCoSelectLocal::kChosenScale ? -BoxWindowCoSelectLocal::kScaleStep : BoxWindowCoSelectLocal::kScaleStep;
                    m_resume = BoxWindowCoSelectLocal::kGrowing;
                    continue;
                }
                Jump();
            }
            return true;
        case BoxWindowCoSelectLocal::kGrowing: {
            BoxEntry& chosen = m_window->entries[std::size_t(m_current)];
            if (chosen.scaleStep != 0 && chosen.scale != chosen.scaleTarget) {
                chosen.scale += chosen.scaleStep;
                if (chosen.scale == chosen.scaleTarget) chosen.scaleStep = 0;
                return true;
            }
            chosen.scaleStep = 0;
            m_frame = 0;
            m_resume = BoxWindowCoSelectLocal::kHold;
            continue;
        }
        case BoxWindowCoSelectLocal::kHold:
            if (m_frame++ < BoxWindowCoSelectLocal::kHoldFrames) return true;
            // Written only after the two hold frames, so the choice appears together with the end
            // of the selection.
            BoxChoice = m_current;
            return Finish();
        default:
            return Finish();
        }
    }
}

} // namespace Game
