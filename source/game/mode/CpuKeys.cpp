#include "game/mode/CpuKeys.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/BoardGameLink.h"
#include "game/mode/GameFlags.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

#include <array>
#include <cstdio>

namespace Game {

std::int32_t SavedCpuFlag = 0;

namespace CpuKeysLocal {

constexpr int kDecide = 0x10;
constexpr int kCancel = 0x20;

std::array<AutoKey, kAutoKeyQueueSize> s_queue{};
std::size_t s_count = 0;

// The shared-input phase: whether one runs, and whose `com` it put aside.
bool s_sharedPhase = false;
int s_sharedPlayer = -1;

bool IsPlayer(int player) {
    return player >= 0 && player < 4 && player < GameWork::GetPlayerCount();
}

bool IsEnemyFighter(int fighter) {
    return fighter >= 4 && fighter - 4 < GameWork::WorldRecord::kEnemyCount;
}

void PopHead() {
    for (std::size_t i = 1; i < s_count; ++i)
        s_queue[i - 1] = s_queue[i];
    s_queue[--s_count] = AutoKey{};
}

} // namespace CpuKeysLocal

int ActingPlayerOf(int player) {
    const std::int32_t operating = net::SyncGamepadInstance().operatingPlayer();
    if (operating >= 0) return operating;
    int controller = -1;
    if (CpuKeysLocal::IsPlayer(player))
        controller = GameWork::GetPlayerParam(player).p.status[29];
    else if (CpuKeysLocal::IsEnemyFighter(player))
        controller = GameWork::GetEnemy(player - 4).p.status[29];
    return controller == -1 ? player : controller;
}

bool IsComputerControlled(int player) {
    if (CpuKeysLocal::IsPlayer(player)) {
        const GameWork::PlayerParam& param = GameWork::GetPlayerParam(player);
        return param.com != 0 || param.p.status[28] == 1;
    }
    return CpuKeysLocal::IsEnemyFighter(player);
}

bool CpuKeyPush(int button, int frames) {
    if (AutoInputFlag == 0 && !IsComputerControlled(ActingPlayerOf(GameWork::World().currentPlayer)))
        return false;
    // A press of no button would hold up every press queued behind it.
    if (button == 0) return false;
    if (CpuKeysLocal::s_count == CpuKeysLocal::s_queue.size()) {
        std::fprintf(stderr,
                     "Game::CpuKeyPush: the automatic key queue is full (%zu presses); the press of button "
                     "0x%x after %d frames is dropped\n",
                     CpuKeysLocal::s_queue.size(), static_cast<unsigned>(button), frames);
        return false;
    }
    // The slower the messages, the longer a computer player takes: 10 updates per speed step.
    const int speed = static_cast<int>(GameWork::EstInstance().GetMsgSpeed());
    const int wait = frames < 0 ? 0 : frames + 10 * (2 - speed);
    CpuKeysLocal::s_queue[CpuKeysLocal::s_count++] = AutoKey{button, wait < 0 ? 0 : wait};
    return true;
}

bool CpuKeyTakeBack(int button) {
    if (CpuKeysLocal::s_count == 0 || CpuKeysLocal::s_queue[CpuKeysLocal::s_count - 1].button != button) return false;
    CpuKeysLocal::s_queue[--CpuKeysLocal::s_count] = AutoKey{};
    return true;
}

void CpuKeyUpdate() {
    if (!IsComputerControlled(GameWork::World().currentPlayer) && AutoInputFlag == 0) return;
    Gamepad::Words& words = GamepadInstance().Slot(5);
    words = Gamepad::Words{};
    // The online barrier holds every machine at the same point; no press may advance meanwhile.
    if (BarrierActive || CpuKeysLocal::s_count == 0) return;
    AutoKey& head = CpuKeysLocal::s_queue[0];
    if (--head.frames > 0) return;
    const auto button = static_cast<std::uint32_t>(head.button);
    words.hold = words.trigger = words.repeat = button;
    CpuKeysLocal::PopHead();
}

std::vector<AutoKey> AutoKeyQueue() {
    return {CpuKeysLocal::s_queue.begin(), CpuKeysLocal::s_queue.begin() + static_cast<std::ptrdiff_t>(CpuKeysLocal::s_count)};
}

void ClearComKeyQueue() {
    CpuKeysLocal::s_queue.fill(AutoKey{});
    CpuKeysLocal::s_count = 0;
    AutoInputFlag = 0;
}

int UpdateCpuInputFlag(int player) {
    const int acting = ActingPlayerOf(player);
    AutoInputFlag = IsComputerControlled(acting) ? 1 : 0;
    return acting;
}

namespace CpuKeysLocal {

// False only in an online group where no human player plays at this machine.
bool LocalHumanOnline() {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (!matching.IsInGroup()) return true;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        if (player.com == 0 && matching.IsSelf(player.netPlayerId)) return true;
    }
    return false;
}

} // namespace CpuKeysLocal

void BeginSharedInput() {
    InputState = 3;
    if (CpuKeysLocal::s_sharedPhase) {
        // The `com` put aside by the running phase stays put aside; taking the cleared one now
        // would turn a computer player into a human for good.
        std::fprintf(stderr,
                     "Game::BeginSharedInput: shared input already runs; the saved computer flag stays\n");
        return;
    }
    const std::int32_t operating = net::SyncGamepadInstance().operatingPlayer();
    const int acting = operating >= 0 ? operating : GameWork::World().currentPlayer;
    bool allComputer = GameWork::GetPlayerCount() > 0;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        allComputer = allComputer && GameWork::GetPlayerParam(i).com != 0;
    // Online no press crosses the network in shared input: a machine with no human of its own
    // lets its computer drive the screen, as when every player is a computer.
    allComputer = allComputer || !CpuKeysLocal::LocalHumanOnline();
    CpuKeysLocal::s_sharedPhase = true;
    CpuKeysLocal::s_sharedPlayer = CpuKeysLocal::IsPlayer(acting) ? acting : -1;
    SavedCpuFlag = CpuKeysLocal::s_sharedPlayer >= 0 ? static_cast<std::int32_t>(GameWork::GetPlayerParam(acting).com) : 0;
    if (allComputer) {
        AutoInputFlag = 1;
        return;
    }
    if (CpuKeysLocal::s_sharedPlayer >= 0) GameWork::GetPlayerParam(CpuKeysLocal::s_sharedPlayer).com = 0;
    AutoInputFlag = 0;
}

int EndSharedInput() {
    InputState = 0;
    if (CpuKeysLocal::s_sharedPhase) {
        if (CpuKeysLocal::IsPlayer(CpuKeysLocal::s_sharedPlayer))
            GameWork::GetPlayerParam(CpuKeysLocal::s_sharedPlayer).com = static_cast<unsigned int>(SavedCpuFlag);
    } else {
        std::fprintf(stderr, "Game::EndSharedInput: no shared input runs; no computer flag is given back\n");
    }
    CpuKeysLocal::s_sharedPhase = false;
    CpuKeysLocal::s_sharedPlayer = -1;
    SavedCpuFlag = 0;
    return UpdateCpuInputFlag(GameWork::World().currentPlayer);
}

void DropSharedInput() {
    if (!CpuKeysLocal::s_sharedPhase) return;
    InputState = 0;
    CpuKeysLocal::s_sharedPhase = false;
    CpuKeysLocal::s_sharedPlayer = -1;
    SavedCpuFlag = 0;
}

int SharedInputPlayer() {
    return CpuKeysLocal::s_sharedPhase ? CpuKeysLocal::s_sharedPlayer : -1;
}

bool MessageKeyCheck(bool dropAutoDecide) {
    // Online, the machine whose player operates the message decides for all: its key presses come
    // through the decision sync (index 0 at a key-wait point, 1 while the text types).
    net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
    net::SyncGamepad::SyncButton* decision = sync && !sync->localWindow ? sync->GetSyncButton() : nullptr;
    const int index = dropAutoDecide ? 0 : 1;
    const bool arrived = decision && decision->PollKey(index);

    Gamepad& pad = GamepadInstance();
    bool pressed = (pad.GetTrigger() & (CpuKeysLocal::kDecide | CpuKeysLocal::kCancel)) != 0;
    const int mode = pad.GetInputMode();
    pad.SetInputMode(1);
    pressed = pressed || (pad.GetTrigger() & (CpuKeysLocal::kDecide | CpuKeysLocal::kCancel)) != 0;
    pad.SetInputMode(mode);

    const bool automatic = (pad.Slot(5).trigger & (CpuKeysLocal::kDecide | CpuKeysLocal::kCancel)) != 0;
    if (pressed && !arrived && !automatic && decision) decision->SendKey(index);
    if (!pressed && !arrived) return false;
    // The player was quicker than the typing's own automatic decide: it must not pass the next wait.
    // (An automatic press has already left the queue; the head then belongs to a later wait.)
    if (dropAutoDecide && !automatic && CpuKeysLocal::s_count > 0 && CpuKeysLocal::s_queue[0].button == CpuKeysLocal::kDecide) CpuKeysLocal::PopHead();
    return true;
}

} // namespace Game
