/*
 * Asks the attacker for an opponent and leaves the answer in SelectedCandidate. A question window
 * opens, the one-shot exchange starts, and then the loop turns pad presses into cursor moves until
 * a decide or until a computer's pick is reached; after that the exchange stops and the window
 * closes. CpuSelectEnemy does not move the cursor itself but queues presses, so a computer's pick
 * runs through the same pad code as a human's. m_resume is set before each call that may yield, so
 * the next entry goes on with the following step.
 */
#include "battle/choice/opponent/CoSelectEnmy.h"

#include "battle/choice/opponent/ParticipantIcons.h"
#include "battle/rules/choice/OpponentChoice.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Fighters.h"

#include <algorithm>
#include <array>

namespace Battle {

std::int32_t SelectedCandidate = 0;

namespace CoSelectEnmyLocal {

enum Resume : int { kStart = 0, kTyped, kOpened, kStarted, kLoop, kStopped, kEnd, kDone };

constexpr int kQuestionWindow = 1;
constexpr int kQuestionText = 620;
constexpr int kWindowMode = 5;
constexpr int kSeCursor = 56;
constexpr std::uint32_t kButtonUp = 1, kButtonDown = 2;
constexpr int kPressFrames = 60;

int Count() { return std::clamp(State().participantCount, 0, kMaxParticipants); }

// The player whose machine sends the presses: the acting board player, or the player that controls it.
int PickingPlayer() {
    const int player = GameWork::World().currentPlayer;
    if (!Game::IsPlayerFighter(player)) return player;
    const int controller = GameWork::GetPlayerParam(player).p.status[29];
    // A value of -1 means that nobody else controls the acting player, who then sends the presses.
    return controller != -1 ? controller : player;
}

} // namespace CoSelectEnmyLocal

int CpuSelectEnemy(bool* queued) {
    const BattleState& state = State();
    // Set before the early return, so having no candidate does not count as a refused press.
    if (queued) *queued = true;
    const int candidates = CoSelectEnmyLocal::Count() - 1;
    if (candidates < 1) return -1;
    std::array<const GameWork::Param*, kMaxParticipants> params{};
    for (int c = 0; c < candidates; ++c)
        params[std::size_t(c)] = &Game::FighterParam(state.participants[std::size_t(c + 1)]);
    const int target = CpuOpponentIndex(state.slots[0].controller, Game::FighterParam(state.participants[0]),
                                        params.data(), candidates);
    int pushed = 0;
    // The cursor starts at 0, so the target equals the number of down presses: pick 2 needs two.
    // For 0 and -1 the loop does not run and nothing is queued.
    while (pushed < target && Game::CpuKeyPush(int(CoSelectEnmyLocal::kButtonDown), CoSelectEnmyLocal::kPressFrames / FrameDivisor()))
        ++pushed;
    if (pushed < target) {
        // All or nothing: a part of the presses would leave the cursor short of the pick.
        while (pushed > 0 && Game::CpuKeyTakeBack(int(CoSelectEnmyLocal::kButtonDown)))
            --pushed;
        if (queued) *queued = false;
    }
    return target;
}

bool CoSelectEnmy::operator()(QXFramework::Behaviour::Ptr self) {
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    for (;;) {
        switch (m_resume) {
        case kStart:
            self->WindowCreate(CoSelectEnmyLocal::kQuestionWindow, 184, 72, 336, 96, 0);
            m_resume = CoSelectEnmyLocal::kTyped;
            if (self->WindowTextOutStringId(CoSelectEnmyLocal::kQuestionWindow, CoSelectEnmyLocal::kQuestionText, QXFramework::Behaviour::GetMessageSpeed(),
                                            0, 0.0f, 0.0f))
                return true;
            continue;
        case CoSelectEnmyLocal::kTyped:
            m_resume = CoSelectEnmyLocal::kOpened;
            if (self->WindowEnable(CoSelectEnmyLocal::kQuestionWindow, CoSelectEnmyLocal::kWindowMode)) return true;
            continue;
        case CoSelectEnmyLocal::kOpened:
            m_resume = CoSelectEnmyLocal::kStarted;
            if (host.OneshotStart(self)) return true;
            continue;
        case CoSelectEnmyLocal::kStarted: {
            bool queued = true;
            // A target of -1 never matches the cursor. A target of 0 needs no press and matches at
            // once, so the choice ends on the first pass of the loop unless a press comes first.
            m_target = CpuSelectEnemy(&queued);
            // A pick whose presses the automatic input refused (an attacker the board does not run
            // by computer) is taken as it stands: the rule gives the same pick on every machine.
            if (m_target > 0 && !queued) m_cursor = m_target;
            m_resume = CoSelectEnmyLocal::kLoop;
            continue;
        }
        case CoSelectEnmyLocal::kLoop: {
            ++m_frames;
            // Must come before the pad is read, since a press received from another machine shows
            // up as pad input of this frame.
            host.OneshotReceive();
            const Gamepad& pad = GamepadInstance();
            // Decide goes before the arrows: when both are pressed in one frame, the cursor stays
            // where it is and that candidate is taken.
            if (pad.IsDecide()) {
                host.OneshotSend(CoSelectEnmyLocal::PickingPlayer(), kOneshotDecide);
                m_resume = CoSelectEnmyLocal::kStopped;
                continue;
            }
            const std::uint32_t trigger = pad.GetTrigger();
            m_up = (trigger & CoSelectEnmyLocal::kButtonUp) != 0;
            m_down = (trigger & CoSelectEnmyLocal::kButtonDown) != 0;
            if (m_up || m_down) {
                QXFramework::PlaySE(CoSelectEnmyLocal::kSeCursor);
                if (m_up) {
                    // Sent even when the cursor is already at the top; the receiving machines
                    // apply the same limits, so the cursors stay equal.
                    host.OneshotSend(CoSelectEnmyLocal::PickingPlayer(), kOneshotUp);
                    if (m_cursor > 0) --m_cursor;
                } else {
                    host.OneshotSend(CoSelectEnmyLocal::PickingPlayer(), kOneshotDown);
                    // The last candidate is count - 2, as the attacker takes one place: with 4
                    // participants the cursor stops at 2 and does not wrap round.
                    if (m_cursor < CoSelectEnmyLocal::Count() - 2) ++m_cursor;
                }
                for (int c = 0; c < CoSelectEnmyLocal::Count() - 1; ++c)
                    ShadeCandidate(*self, c, false);
                ShadeCandidate(*self, m_cursor, true);
            }
            // Tested after the move, so a pick of 2 ends in the very frame of the second down
            // press. No decide value is sent here; the machine compares its cursor with its own
            // m_target.
            if (State().slots[0].controller != kControlHuman && m_cursor == m_target) {
                m_resume = CoSelectEnmyLocal::kStopped;
                continue;
            }
            return true;
        }
        // Both ways out of the loop pass through here, so the exchange started in kOpened is
        // stopped whichever way the choice ended.
        case CoSelectEnmyLocal::kStopped:
            m_resume = CoSelectEnmyLocal::kEnd;
            if (host.OneshotStop(self)) return true;
            continue;
        case CoSelectEnmyLocal::kEnd:
            // Stored before the window closes, because CoBselSelectEnemy reads it as soon as it
            // goes on. kDone has no case of its own and ends in default.
            SelectedCandidate = m_cursor;
            m_resume = CoSelectEnmyLocal::kDone;
            if (self->WindowDisable(CoSelectEnmyLocal::kQuestionWindow, CoSelectEnmyLocal::kWindowMode)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
