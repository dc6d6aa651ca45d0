#include "game/mode/GameMain.h"

#include "battle/load/LoaderList.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "framework/text/MessageInput.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/script/KeyWait.h"
#include "game/turn/MainLoop.h"
#include "graphics/scene/NetIcon.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "kernel/graphics/Graphics.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "screen/QXDraw.h"

#include <cstdio>

namespace Game {

Kernel::TextureHandle* BoardScreenTarget = nullptr;

Maker<QXFramework::Behaviour::Ptr()> GameMain::firstBehaviour{
    []() -> QXFramework::Behaviour::Ptr { return MainLoop::Create(); }};

namespace ModeGameMainLocal {

GameMain* s_current = nullptr;
constexpr std::uint64_t kScreenTargetFlags = 0x0810000000004000ull;

// A coroutine that never ends: what a frozen behaviour runs from then on.
class CoStandStill : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override { return true; }
};

bool ComputerRun(const GameWork::PlayerParam& player) {
    return player.com != 0 || player.p.status[28] == 1;
}

// The player who operates player i: the online operating player when one is set, else the player
// that status entry 29 names, else i itself.
int RedirectedPlayer(int i) {
    const std::int32_t operating = net::SyncGamepadInstance().operatingPlayer();
    if (operating >= 0) return operating;
    const int controller = GameWork::GetPlayerParam(i).p.status[29];
    return controller == -1 ? i : controller;
}

bool ValidPlayer(int p) {
    return p >= 0 && p < GameWork::GetPlayerCount();
}

void SetFlag(std::uint32_t bit, bool on) {
    if (on)
        GameFlags |= bit;
    else
        GameFlags &= ~bit;
}

// A message's automatic press belongs to the key wait that asked for it: a board left while a text
// waited for its key (the exit question, a lost connection) leaves no request behind, or the next
// key wait would take it as its own and queue no press for a computer player.
void ForgetMessageAutoKeys() {
    String::ClearAutoKeys();
    String::AutoKeyRequest = false;
}

// A computer's list row or amount is answered by the wait that was given it: a board left before
// that wait ended leaves none pending, or the next game's list and amount waits would go on
// stepping towards it and look at a person's presses only now and then.
void ForgetComputerAnswers() {
    AutoChoice = -1;
    AutoChoicePending = 0;
    AutoMoney = -1;
    AutoMoneyPending = 0;
}

} // namespace ModeGameMainLocal

std::unique_ptr<Utility::Task<>> GameMain::Create(std::int32_t gameMode) {
    return std::make_unique<GameMain>(gameMode);
}

GameMain* GameMain::Current() {
    return ModeGameMainLocal::s_current;
}

GameMain::GameMain(std::int32_t gameMode) {
    CurrentGameMode = gameMode;
    InputState = 0;
    // No press queued in an earlier game is given in this one.
    ClearComKeyQueue();
    ModeGameMainLocal::ForgetMessageAutoKeys();
    ModeGameMainLocal::ForgetComputerAnswers();
    BoardScreenTarget = Kernel::Graphics::CreateScreenRenderTarget(ModeGameMainLocal::kScreenTargetFlags);
    BoardModeInactive = 0;
    ResetGameFlags();
    // No player of an earlier game operates the shared screens of this one.
    net::SyncGamepadInstance().SetOperatingPlayer(-1);
    m_first = firstBehaviour();
    if (m_first) {
        m_first->Start();
        m_main.AddBehaviour(m_first);
        net::QXMatchingInstance().SetCurrentMain(net::AsOnline(m_first));
    }
    BoardModeActive = 1;
    QX2D::NetIcon::ClearTurnMarks();
    ModeGameMainLocal::s_current = this;
}

GameMain::~GameMain() {
    if (ModeGameMainLocal::s_current == this) ModeGameMainLocal::s_current = nullptr;
    net::QXMatchingInstance().SetCurrentMain(nullptr);
    // A copy: a coroutine that goes here may detach a behaviour from the list.
    const QXFramework::Main::BehaviourList behaviours = m_main.GetBehaviours();
    for (const QXFramework::Behaviour::Ptr& behaviour : behaviours) {
        behaviour->SetDrawHooks(nullptr, nullptr, nullptr);
        behaviour->GetCoroutines().Clear();
    }
    QXFramework::Main::ClearWindows();
    ModeGameMainLocal::ForgetMessageAutoKeys();
    ModeGameMainLocal::ForgetComputerAnswers();
    // No board player acts any more: the leave's own reset may have been undone by the frames the
    // board still ran before the switch, and the next mode would read only the computers' pad.
    InputState = 0;
    AutoInputFlag = 0;
    // The player the week's end handed the shared screens to keeps them no longer: a game that ends
    // in the week's ranking would leave the next game's setup routing its human's screens to that
    // player, a computer, whose pad no one presses.
    net::SyncGamepadInstance().SetOperatingPlayer(-1);
    // A battle's preload that no battle took (its transition dropped, the board left) goes with the
    // board: its threads are joined and its installs dropped, so that no entry outlives the threads
    // it names.
    Battle::LoaderList::Instance().JoinAll();
    if (BoardScreenTarget) Kernel::Graphics::ReleaseRenderTargetLater(BoardScreenTarget);
    BoardScreenTarget = nullptr;
    BoardModeInactive = 1;
    BoardModeActive = 0;
    // The board's map goes with the board: no map is shown until the next board reads one, and no
    // square is under a piece until the next board's dispatch reads one (an event of the next game
    // would otherwise free the village this board's last stop stood on).
    LoadedMapId = -1;
    CurrentSquareKind = 0;
    // A portrait that a message left as the board went goes with it: its texture is the device's, and
    // the next message would take it for the one it shows.
    MessageFaceSlot.reset();
    QX2D::NetIcon::ClearTurnMarks();
}

void GameMain::FreezeOtherBehaviours() {
    for (const QXFramework::Behaviour::Ptr& behaviour : m_main.GetBehaviours())
        if (behaviour != m_first) behaviour->GetCoroutines().Start(std::make_shared<ModeGameMainLocal::CoStandStill>());
}

void GameMain::Update() {
    CheckMembers();
    const int passes = GetPassCount();
    if (passes == 1) {
        MorePassesFollow = 0;
        m_main.Exec();
        m_main.Draw();
        return;
    }
    // Only the last pass's picture is shown: the passes before it draw nothing, so that no window or
    // text stands in the frame where an earlier pass left it. Each pass takes the frame's input in
    // its first pass only.
    QXDraw& draw = QXDraw::GetInstance();
    const std::uint32_t current = draw.m_parity & 1u;
    draw.m_parity = (current << 1) | (current ^ 1u);
    Gamepad& pad = GamepadInstance();
    for (int i = 0; i < passes; ++i) {
        MorePassesFollow = i < passes - 1 ? 1 : 0;
        QX3D::DrawSuspend = MorePassesFollow != 0;
        m_main.Exec();
        m_main.Draw();
        QX3D::DrawSuspend = false;
        for (int slot = 0; slot < 5; ++slot)
            pad.Slot(slot) = Gamepad::Words{};
        if (i < passes - 1) Kernel::Graphics::ResetStates();
    }
    draw.m_parity = (draw.m_parity & 1u) | ((draw.m_parity & 1u) << 1);
}

int GameMain::GetPassCount() {
    const bool previous = (GameFlags & Flag::kLocalSkip) != 0;
    GameFlags &= ~Flag::kLocalSkip;
    net::QXMatching& matching = net::QXMatchingInstance();
    // A machine whose own link broke has lost its group with it: the loss still ends the online game.
    // The return is started once; the loss stays marked until the title, and asking again in the
    // frames the mode needs to go would start the return over and over.
    GameMain* mode = Current();
    if (matching.IsInGroup() || (OnlineGame != 0 && matching.IsConnectionLost())) {
        if ((mode && mode->m_returning) || matching.CheckConnectionLost()) {
            if (mode) mode->m_returning = true;
            GameFlags &= ~Flag::kRemoteSkip;
            return 1;
        }
        if (auto [sender, pressed] = matching.ReceiveBoolData(kSkipStateKind); pressed)
            ModeGameMainLocal::SetFlag(Flag::kRemoteSkip, *pressed);
    }
    if (GameFlags & Flag::kNoFastForward) {
        SendSkipState(previous, false);
        return 1;
    }

    Gamepad& pad = GamepadInstance();
    const int inputMode = pad.GetInputMode();
    pad.PushTarget();
    pad.SetInputMode(1);

    const int players = GameWork::GetPlayerCount();
    const bool shared = InputState == 3;
    const bool waiting = (GameFlags & Flag::kWaitingForInput) != 0;
    bool allComputer = players > 0;
    for (int i = 0; i < players; ++i)
        allComputer = allComputer && ModeGameMainLocal::ComputerRun(GameWork::GetPlayerParam(i));
    bool actingComputer = false;
    for (int i = 0; i < players && i < 4; ++i) {
        if (!(GameFlags & (1u << i))) continue;
        const int p = ModeGameMainLocal::RedirectedPlayer(i);
        if (ModeGameMainLocal::ValidPlayer(p) && ModeGameMainLocal::ComputerRun(GameWork::GetPlayerParam(p))) {
            actingComputer = !shared;
            break;
        }
    }
    const bool openInput = OnlineGame == 0 ? shared : shared && !waiting;

    bool suppress = false;
    if (allComputer || actingComputer || openInput) {
        for (int i = 0; i < players; ++i) {
            if (!IsSkipButtonHeld(GameWork::GetPlayerParam(i).pad_slot, allComputer || actingComputer))
                continue;
            GameFlags |= Flag::kLocalSkip;
            if (shared && !allComputer && !actingComputer) suppress = true;
            break;
        }
    } else if (!shared) {
        for (int i = 0; i < players && i < 4; ++i) {
            if (!(GameFlags & (1u << i))) continue;
            const int p = ModeGameMainLocal::RedirectedPlayer(i);
            if (!ModeGameMainLocal::ValidPlayer(p)) continue;
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            bool held = false;
            if (ModeGameMainLocal::ComputerRun(player))
                held = IsSkipButtonHeld(player.pad_slot, true);
            else if (!waiting || OnlineGame == 0)
                held = IsSkipButtonHeld(player.pad_slot, false);
            if (held) {
                GameFlags |= Flag::kLocalSkip;
                break;
            }
        }
    }

    pad.PopTarget();
    pad.SetInputMode(inputMode);
    SendSkipState(previous, suppress);
    if (GameFlags & Flag::kSkipBits) return GameWork::EstInstance().m_doublespd == 1 ? 5 : 3;
    return 1;
}

bool GameMain::IsSkipButtonHeld(int pad, bool forComputer) {
    if (pad < 0 || pad > 4) return false;
    const std::uint32_t mask = (GameFlags & Flag::kSkipButtonMode) && !forComputer ? 0x200u : 0x280u;
    return (GamepadInstance().SavedSlot(pad).hold & mask) != 0;
}

void GameMain::SendSkipState(bool previous, bool suppress) {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (suppress || !matching.IsInGroup()) return;
    const bool pressed = (GameFlags & Flag::kLocalSkip) != 0;
    if (pressed == previous) return;
    const std::uint8_t payload = pressed ? 1 : 0;
    matching.PostData(kSkipStateKind, &payload, 1, [&matching](net::RoomResult result) {
        const auto code = static_cast<std::int32_t>(result);
        if (code != 0 && code != -9) matching.MarkConnectionLost();
    });
}

void GameMain::CheckMembers() {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (matching.IsInGroup()) matching.CheckMemberDepartures();
}

} // namespace Game
