/*
 * Drives the roulette as a resumable state machine: a call continues at m_resume, returns true to
 * yield and false when the run is over. After the sync and the window, Move puts the cursor on the
 * next row and the tick steps wait out its frames. A stop, decided here or received, makes steps
 * non-zero; the same loop then counts stepIndex up to it, holds and calls Stopped. While steps is
 * 0 the cursor runs freely, and both the input and the search for a message depend on that.
 */
#include "event/reward/RewardRoulette.h"

#include "event/base/EventBehaviour.h"
#include "event/rules/RewardRouletteRules.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"

#include <cstdio>

namespace Event {

namespace RewardRouletteLocal {

enum Step : int { kSync = 0, kWindow, kStart, kMove, kTick, kSendIdle, kSent, kTickEnd, kHold };

constexpr int kSequence = 14;
constexpr std::uint32_t kCursorFlags = 16;
constexpr std::uint32_t kFullRange = 0x7fffffff;
// Decide takes its draw modulo this, so StopSteps gets a value from 0 to 4.
constexpr std::uint32_t kStepsRange = 5;
// The kind roulette's six rows; the giver roulette has fewer.
constexpr int kMostRows = 6;

} // namespace RewardRouletteLocal

std::shared_ptr<RewardRoulette::SendData> RewardRoulette::ReceiveSendData() {
    net::QXMatching& matching = net::QXMatchingInstance();
    while (std::shared_ptr<net::QXMatching::ReceiveData> received =
               matching.TakeReceivedData(SendData::kMessageKind)) {
        const std::size_t header = net::QXMatching::kHeaderSize;
        // A message shorter than the header counts as empty; the unsigned subtraction would
        // otherwise wrap to a huge size.
        const std::size_t size = received->bytes.size() > header ? received->bytes.size() - header : 0;
        auto data = SendData::Decode(size ? received->bytes.data() + header : nullptr, size);
        // A stop as a sender makes it: a row of a roulette (or none yet), 1-6 steps and the step index
        // after the decision. Anything else would run the cursor for ever or past its rows.
        const int maxSteps = RewardRouletteRules::StopSteps(RewardRouletteLocal::kStepsRange - 1, true);
        if (data && data->position >= -1 && data->position < RewardRouletteLocal::kMostRows && data->steps >= 1 &&
            data->steps <= maxSteps && data->stepIndex >= 1 && data->stepIndex <= data->steps)
            return std::make_shared<SendData>(*data);
        if (data) {
            std::fprintf(stderr,
                         "Event::RewardRoulette: a roulette stop at row %d with %d steps (step %d) is out of "
                         "range; dropped\n",
                         data->position, data->steps, data->stepIndex);
            continue;
        }
        std::fprintf(stderr,
                     "Event::RewardRoulette: a kind-%d message of %zu bytes is no roulette stop (%zu bytes); "
                     "dropped\n",
                     int(SendData::kMessageKind), size, SendData::kSize);
    }
    return nullptr;
}

void RewardRoulette::Decide() {
    QXFramework::PlaySE(RewardRouletteRules::kStopSound);
    const std::uint32_t draw = CRandom::GetInstance()->Next(RewardRouletteLocal::kFullRange);
    steps = RewardRouletteRules::StopSteps(draw % RewardRouletteLocal::kStepsRange, m_sends);
    stepIndex = 0;
    if (!m_sends) return;
    CRandom::State state{};
    // The state is read after the draw for the steps, so a receiver that sets it goes on from the
    // same point of the random sequence.
    CRandom::GetInstance()->GetState(state);
    // The index is sent one ahead because a receiver applies it inside Move. By its own next move
    // the sender has counted stepIndex from 0 to 1 at the end of the tick, so both make that move
    // from the same row with the same index.
    sendBuffer = SendData{position, steps, stepIndex + 1, state.state, state.counter};
}

void RewardRoulette::Move(QXFramework::Behaviour& self) {
    // Messages are looked for only during the free run; once a stop is taken over, later ones are
    // left in the queue.
    if (m_receives && steps == 0) {
        if (std::shared_ptr<SendData> data = ReceiveSendData()) {
            QXFramework::PlaySE(RewardRouletteRules::kStopSound);
            position = data->position;
            steps = data->steps;
            stepIndex = data->stepIndex;
            CRandom::GetInstance()->SetState(CRandom::State{data->randomState, data->randomCounter});
        }
    }
    // The advance comes after the takeover, so the cursor goes to the row that follows the
    // sender's, wherever it was on this machine.
    position = RewardRouletteRules::NextPosition(position, Rows());
    if (auto cursor = std::dynamic_pointer_cast<QXFramework::S2DObject>(self.GetObject(m_cursorId)))
        cursor->SetY(RewardRouletteRules::CursorY(position));
    QXFramework::PlaySE(RewardRouletteRules::kMoveSound);
    // The duration depends on steps and stepIndex, so it is worked out after a message may have
    // changed both.
    ticksPerStep = RewardRouletteRules::MoveFrames(steps, stepIndex);
    tick = 0;
}

bool RewardRoulette::operator()(QXFramework::Behaviour::Ptr self) {
    net::QXMatching& matching = net::QXMatchingInstance();
    for (;;) {
        switch (m_resume) {
        case RewardRouletteLocal::kSync:
            // The next step is stored before the wait yields, so waking up goes on to the window
            // and does not sync again.
            m_resume = RewardRouletteLocal::kWindow;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        case RewardRouletteLocal::kWindow:
            // m_resume stays at kWindow while lines are being typed, which brings each later call
            // back here until the window is done.
            if (WriteWindow(*self)) return true;
            self->CreateSpriteObjectAt(m_cursorId, SpriteAnimeBase, RewardRouletteLocal::kSequence, m_cursorX,
                                       0, RewardRouletteLocal::kCursorFlags);
            m_resume = RewardRouletteLocal::kStart;
            continue;
        case RewardRouletteLocal::kStart: {
            const int acting = Game::ActingPlayerOf(GameWork::World().currentPlayer);
            const bool player = acting >= 0 && acting < GameWork::GetPlayerCount();
            m_automatic = Game::AutoInputFlag != 0 || (player && GameWork::GetPlayerParam(acting).com != 0);
            // -1 means no countdown: the tick step neither lowers it nor takes it for the 0 that
            // stops the roulette.
            autoStop = -1;
            if (m_automatic) autoStop = RewardRouletteRules::AutoStopFrames(AutoStopDraw());
            // Online, a human's stop is decided on the machine of that player alone.
            if (matching.IsInGroup() && !m_automatic && player) {
                m_sends = matching.IsSelf(GameWork::GetPlayerParam(acting).netPlayerId);
                m_receives = !m_sends;
            }
            position = -1;
            steps = 0;
            stepIndex = 0;
            m_resume = RewardRouletteLocal::kMove;
            continue;
        }
        case RewardRouletteLocal::kMove:
            Move(*self);
            m_resume = RewardRouletteLocal::kTick;
            return true;
        case RewardRouletteLocal::kTick:
            m_resume = RewardRouletteLocal::kTickEnd;
            // With a stop already under way, further presses and the countdown no longer count.
            if (steps != 0) continue;
            if (m_receives) {
                // Without the acting machine the free run would never end.
                if (matching.CheckConnectionLost()) return End(true);
                continue;
            }
            // The countdown runs in ticks, not rows: a value of 30 decides on the 30th tick of the
            // free run.
            if (autoStop > 0) --autoStop;
            // Online, an automatic roulette ignores the button, since a press would stop it on one
            // machine only. Offline, a press can still end it before the countdown does.
            if (autoStop == 0 || (!(m_automatic && matching.IsInGroup()) &&
                                  (GamepadInstance().GetTrigger() & RewardRouletteRules::kDecide) != 0)) {
                Decide();
                if (m_sends) m_resume = RewardRouletteLocal::kSendIdle;
            }
            continue;
        case RewardRouletteLocal::kSendIdle: {
            // An earlier message has to be out before this one is sent. A lost connection leaves
            // the wait, so that the check in kSent is reached.
            if (!matching.IsSendIdle() && !matching.IsConnectionLost()) return true;
            // Stored before sending: if SendData yields, the next call resumes after it and the
            // stop is not sent twice.
            m_resume = RewardRouletteLocal::kSent;
            const auto bytes = sendBuffer.Encode();
            if (matching.SendData(net::AsOnline(self), SendData::kMessageKind, bytes.data(),
                                  std::uint32_t(bytes.size())))
                return true;
            continue;
        }
        case RewardRouletteLocal::kSent:
            // A lost connection ends the roulette at once: the game is going to the title.
            if (matching.CheckConnectionLost()) return End(true);
            m_resume = RewardRouletteLocal::kTickEnd;
            continue;
        case RewardRouletteLocal::kTickEnd:
            // With ticksPerStep at 4 the cursor stays for four calls: three yield here and the
            // fourth runs on into the next move.
            if (++tick < ticksPerStep) {
                m_resume = RewardRouletteLocal::kTick;
                return true;
            }
            m_resume = RewardRouletteLocal::kMove;
            if (steps == 0) continue;
            // With steps at 3, stepIndex goes to 1 and 2 with a move each, and reaching 3 starts
            // the hold: two more rows after the decision.
            if (++stepIndex < steps) continue;
            hold = RewardRouletteRules::kHoldFrames;
            m_resume = RewardRouletteLocal::kHold;
            continue;
        case RewardRouletteLocal::kHold:
            if (hold-- > 0) return true;
            Stopped();
            return End(false);
        default:
            return false;
        }
    }
}

} // namespace Event
