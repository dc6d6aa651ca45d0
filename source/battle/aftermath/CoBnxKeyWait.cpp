#include "battle/aftermath/CoBnxKeyWait.h"

#include "battle/rules/state/BattleState.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/ScriptHost.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "graphics/scene/NetIcon.h"

namespace Battle {

namespace CoBnxKeyWaitLocal {

constexpr int kSides = 2;
constexpr std::uint32_t kDecide = 0x10;
constexpr std::uint32_t kActionButtons = 0xF0;
constexpr int kVirtualPressFrames = 60;
constexpr int kComputerPad = 5;
constexpr int kLinkStatus = 29;
// Pad slots whose press is sent to the other machines: the four pads and the keyboard.
constexpr int kLastSendingPad = 4;

bool IsPlayer(int player) { return player >= 0 && player < 4 && player < GameWork::GetPlayerCount(); }

// The player that the link entry of player f names, else f itself.
int LinkedPlayer(int f) {
    if (!IsPlayer(f)) return -1;
    const int link = GameWork::GetPlayerParam(f).p.status[kLinkStatus];
    return link == -1 ? f : link;
}

} // namespace CoBnxKeyWaitLocal

bool CoBnxMain::CoKeyWait::FindPads() {
    bool any = false;
    for (int s = 0; s < CoBnxKeyWaitLocal::kSides; ++s) {
        const auto i = std::size_t(s);
        m_padSlot[i] = -1;
        m_computer[i] = 1;
        m_fighter[i] = -1;
        const BattleSlot& slot = *GetSlot(s);
        if (slot.controller != kControlHuman) continue;
        int c = -1;
        if (slot.kind == 1) {
            c = CoBnxKeyWaitLocal::LinkedPlayer(slot.fighter);
            m_fighter[i] = slot.fighter;
        } else if (slot.param) {
            // A monster operated from a player's pad: the player its link entry names.
            c = slot.param->status[CoBnxKeyWaitLocal::kLinkStatus];
            m_fighter[i] = c;
        }
        // A link to no player leaves the side without a pad.
        if (!CoBnxKeyWaitLocal::IsPlayer(c)) continue;
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(c);
        m_padSlot[i] = player.pad_slot;
        m_computer[i] = int(player.com);
        if (m_padSlot[i] >= 0) {
            QX2D::NetIcon::SetTurnMark(c, true);
            any = true;
        }
    }
    return any;
}

void CoBnxMain::CoKeyWait::SendPress(const std::array<bool, 2>& pressed) const {
    for (int s = 0; s < CoBnxKeyWaitLocal::kSides; ++s) {
        const auto i = std::size_t(s);
        if (!pressed[i]) continue;
        if (m_padSlot[i] < 0 || m_padSlot[i] > CoBnxKeyWaitLocal::kLastSendingPad) continue;
        const int operating = CoBnxKeyWaitLocal::LinkedPlayer(m_fighter[i]);
        if (operating >= 0) QXFramework::GetScriptHost().OneshotSend(operating, CoBnxKeyWaitLocal::kDecide);
        return;
    }
}

CoBnxMain::CoKeyWait::~CoKeyWait() { RestoreAutoInput(); }

void CoBnxMain::CoKeyWait::RestoreAutoInput() {
    if (m_savedAuto < 0) return;
    Game::AutoInputFlag = m_savedAuto;
    m_savedAuto = -1;
    // The virtual press may still stand in the computer pad, which nothing clears while no
    // automatic input runs.
    GamepadInstance().Slot(CoBnxKeyWaitLocal::kComputerPad) = Gamepad::Words{};
}

bool CoBnxMain::CoKeyWait::Finish() {
    RestoreAutoInput();
    QX2D::NetIcon::ClearTurnMarks();
    m_resume = kFinished;
    return false;
}

bool CoBnxMain::CoKeyWait::operator()(QXFramework::Behaviour::Ptr self) {
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    switch (m_resume) {
    case kBegin:
        m_frames = 0;
        if (!FindPads()) {
            // On the turn of a human player who does not fight, the virtual press would be refused
            // and the wait would read that player's pad: the automatic input runs until the end.
            if (Game::AutoInputFlag == 0) {
                m_savedAuto = 0;
                Game::AutoInputFlag = 1;
            }
            Game::CpuKeyPush(int(CoBnxKeyWaitLocal::kDecide), CoBnxKeyWaitLocal::kVirtualPressFrames);
            m_resume = kAnyKey;
            self->KeyWait(CoBnxKeyWaitLocal::kActionButtons, -1, 0);
            return true;
        }
        m_resume = kOneshotStarted;
        if (host.OneshotStart(self)) return true;
        [[fallthrough]];
    case kOneshotStarted:
        // A side played on another machine counts only the press that machine sends in this
        // exchange: what its pad slot still holds from earlier input is dropped.
        for (int s = 0; s < CoBnxKeyWaitLocal::kSides; ++s) {
            const int slot = m_padSlot[std::size_t(s)];
            if (slot > CoBnxKeyWaitLocal::kLastSendingPad && slot < Gamepad::kSlots) GamepadInstance().Slot(slot) = Gamepad::Words{};
        }
        m_resume = kPoll;
        [[fallthrough]];
    case kPoll: {
        host.OneshotReceive();
        // Each side's own pad, read as its player's and not as the acting player's: the automatic
        // input of a computer acting player is put aside meanwhile.
        Gamepad& pad = GamepadInstance();
        const int savedAuto = Game::AutoInputFlag;
        Game::AutoInputFlag = 0;
        pad.PushTarget();
        for (int s = 0; s < CoBnxKeyWaitLocal::kSides; ++s) {
            const auto i = std::size_t(s);
            pad.SetTarget(m_padSlot[i] < 0 ? CoBnxKeyWaitLocal::kComputerPad : m_padSlot[i], m_computer[i] != 0);
            m_pressed[i] = (pad.GetTrigger() & CoBnxKeyWaitLocal::kActionButtons) != 0;
        }
        pad.PopTarget();
        Game::AutoInputFlag = savedAuto;
        if (!m_pressed[0] && !m_pressed[1]) {
            ++m_frames;
            return true;
        }
        SendPress(m_pressed);
        m_resume = kStopped;
        if (host.OneshotStop(self)) return true;
        return Finish();
    }
    case kStopped:
    case kAnyKey:
    default:
        return Finish();
    }
}

} // namespace Battle
