/*
 * Runs the choice of a command for both sides as a state machine that is called once a frame.
 * Scripted commands end it at once; otherwise it works out which sides have a human and which pad
 * serves them, reads the pads until the choice is decided and waits for the plates to turn away.
 * Sides still without a command then get one from the computer, the windows close and CleanUp
 * takes everything down. TakeCommand starts a plate turning and HideCheck finishes it, while
 * PulsePlates lights the plates through static state. The destructor covers a choice that is ended
 * early.
 */
#include "battle/choice/command/CoBcmdSelCommand.h"

#include "battle/choice/plates/CommandPlatePart.h"
#include "battle/choice/plates/CommandPlates.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleMakers.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/choice/CommandMasks.h"
#include "battle/rules/choice/CpuCommand.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/state/SlotPad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/CStringBase.h"
#include "game/mode/GameFlags.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/scene/NetIcon.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/draw/CPolygonBox.h"
#include "net/QXMatching.h"

#include <algorithm>
#include <vector>

namespace Battle {

// Static because PulsePlates is registered as a plain function and has no object to ask. Two
// choices running at once would overwrite each other's pulses and cursors.
std::array<CoBcmdSelCommand::Pulse, 2> CoBcmdSelCommand::pulses{};
std::array<std::shared_ptr<QXFramework::Object>, 2> CoBcmdSelCommand::cursors{};

namespace CoBcmdSelCommandLocal {

constexpr TextID kTutorialText = 484;
constexpr int kSeTaken = 57;
constexpr int kPauseFrames = 30;
constexpr float kSpinStep = -10.0f;
constexpr float kSpunAway = -180.0f;
constexpr int kPulseTop = 255;
constexpr int kPulseBottom = 127;
constexpr int kPulseStep = 8;
constexpr int kPulseFalling = 0x80;
// The falling bit 0x80 together with bit 3, which selects the highest byte of the colour in
// WritePulse.
constexpr int kPulseAlphaFalling = 0x88;
constexpr float kCursorHeight = 42.0f;
// The buttons of the commands 0-3 and the one-shot values they are sent as (0 for nothing).
constexpr std::array<std::uint32_t, 4> kCommandButtons{0x40, 0x80, 0x10, 0x20};
// Windows 1-5 close without waiting, with their close styles.
constexpr std::array<std::pair<int, int>, 5> kClosingWindows{
    {{1, 0x8001}, {2, 0x8002}, {3, 0x8000}, {4, 0x8003}, {5, 0x8004}}};

bool IsOnlineGroup() {
    return net::QXMatchingInstance().IsInGroup();
}

// The table must agree with the button masks in ReadCommand, or another machine would receive a
// different command. A value outside the four commands, such as BT_C_NOTHING, is sent as 0.
std::uint32_t OneshotValue(BT_C command) {
    return command >= BT_C_MAGIC && command <= BT_C_SKILL ? kCommandButtons[std::size_t(command)] : 0u;
}

// The player whose machine and pad decide for the slot: the character its fighter stands for
// (status entry 29), else the fighter.
int ControllingPlayer(int side) {
    const BattleSlot& slot = *GetSlot(side);
    if (slot.param && slot.param->status[29] >= 0) return slot.param->status[29];
    return slot.fighter;
}

// The pad a human chooses a side with: -1 for a player of no pad, a computer or a drunk player.
int ChoicePad(int side) {
    const int player = ControllingPlayer(side);
    // The player number is checked against the limits before it is used to fetch a record. Two
    // sides that both get -1 compare as equal, so kSetUp treats them as sharing one pad.
    if (player < 0 || player >= 4 || player >= GameWork::GetPlayerCount()) return -1;
    const GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
    if (p.com != 0 || p.p.status[28] != 0) return -1;
    return p.pad_slot;
}

void SetTurnMark(int side, bool on) {
    QX2D::NetIcon::SetTurnMark(GameWork::ResolveCharacterIndex(GetSlot(side)->fighter, true), on);
}

// Only sets the plate turning; it stays visible until HideCheck finds it has turned far enough.
void SpinAway(int side) {
    if (auto root = RootPlate(side)) root->angularVelocity[1] = SpeedDivide(kSpinStep);
}

// Bits 0 to 3 of the flags choose which bytes of the colour get the value. With bit 3 set and a
// value of 127, 0xFF203040 becomes 0x7F203040 and the other bytes are kept.
void WritePulse(CoBcmdSelCommand::Pulse& pulse) {
    const std::uint32_t value = static_cast<std::uint32_t>(std::max(pulse.value, 0)) & 0xFFu;
    for (std::uint32_t* colour : pulse.colours) {
        if (!colour) continue;
        for (int byte = 0; byte < 4; ++byte) {
            if ((pulse.flags & (1 << byte)) == 0) continue;
            const int shift = byte * 8;
            *colour = (*colour & ~(0xFFu << shift)) | (value << shift);
        }
    }
}

} // namespace CoBcmdSelCommandLocal

// The draw hook captures this object, so it has to be off the Main's list before the object goes.
// The glyph swap is off for the object's whole life and is put back by the destructor.
CoBcmdSelCommand::CoBcmdSelCommand() : drawHook([this](QXFramework::Main&) { DrawCommandPlates(); }, 0) {
    savedGlyphSwap = QX2D::UIPad::GetGlyphSwap();
    QX2D::UIPad::SetGlyphSwap(false);
    Game::GameFlags |= Game::Flag::kSkipButtonMode;
}

CoBcmdSelCommand::~CoBcmdSelCommand() {
    // CleanUp empties m_hookMain, so a pointer still set means the choice never reached its end.
    if (m_hookMain) {
        // Ended in the middle of the choice: the cursors go with it.
        m_hookMain->GetPostDrawHooks().Remove(drawHook);
        for (auto& cursor : cursors) {
            if (cursor) m_hookMain->RemoveObject3D(cursor);
            cursor.reset();
        }
        // With the flags at 0, a PulsePlates that is still called passes over both sides and
        // writes no colours.
        pulses = {};
    }
    // The flag is popped only if this object pushed it and has not popped it yet, which keeps the
    // pushes and pops balanced.
    if (m_noSkipPushed) Game::PopNoSkipFlag();
    QX2D::UIPad::SetGlyphSwap(savedGlyphSwap);
    Game::GameFlags &= ~Game::Flag::kSkipButtonMode;
}

// If several buttons are pressed together, the first enabled one counts, in the order magic,
// skill, finisher, attack. A disabled command is passed over: 0x60 with magic disabled takes
// skill. BT_C_NOT_CHOSEN means that the side has to be asked again next frame.
BT_C CoBcmdSelCommand::ReadCommand(int side) {
    const std::uint32_t b = GetSlotTrigger(side);
    const int m = GetSide(side).disabledCommands;
    const auto enabled = [m](int k) { return (m & (1 << k)) == 0; };
    BT_C taken = BT_C_NOT_CHOSEN;
    if ((b & 0x40u) && enabled(BT_C_MAGIC))
        taken = BT_C_MAGIC;
    else if ((b & 0x20u) && enabled(BT_C_SKILL))
        taken = BT_C_SKILL;
    else if ((b & 0x80u) && enabled(BT_C_FINISHER))
        taken = BT_C_FINISHER;
    else if ((b & 0x10u) && enabled(BT_C_ATTACK))
        taken = BT_C_ATTACK;
    // A side with no command left to press would wait forever, so it gets BT_C_NOTHING at once,
    // which the callers accept as a choice.
    if (taken == BT_C_NOT_CHOSEN)
        return (m & kAllCommandsDisabled) == kAllCommandsDisabled ? BT_C_NOTHING : taken;
    const GameWork::Param* p = GetSlot(side)->param;
    // Confusion replaces the pressed command by a random enabled one. The list cannot be empty
    // here, because the pressed command was itself enabled.
    if (p && p->bt_stat.confusion != 0) {
        std::vector<int> list;
        for (int k = BT_C_MAGIC; k <= BT_C_SKILL; ++k)
            if (enabled(k)) list.push_back(k);
        taken = BT_C(PickRandom(list.data(), int(list.size())));
    }
    return taken;
}

// The pulse keeps pointers straight into the side's plate colours, so PulsePlates changes the
// plates without looking them up. It begins at full value and falling. An earlier cursor of this
// side is taken out of the scene before the new one replaces it.
void CoBcmdSelCommand::StartSideChoice(BattleBehaviour& behaviour, int side) {
    Pulse& pulse = pulses[std::size_t(side)];
    BattleSide& s = GetSide(side);
    for (std::size_t i = 0; i < pulse.colours.size(); ++i)
        pulse.colours[i] = &s.plateColours[i];
    pulse.value = CoBcmdSelCommandLocal::kPulseTop;
    pulse.flags = CoBcmdSelCommandLocal::kPulseAlphaFalling;
    QXFramework::Main* main = behaviour.GetMain();
    auto& cursor = cursors[std::size_t(side)];
    if (cursor && main) main->RemoveObject3D(cursor);
    auto made = QXFramework::PolyObject::Create();
    made->position = {0.0f, side == 0 ? CoBcmdSelCommandLocal::kCursorHeight : -CoBcmdSelCommandLocal::kCursorHeight, 0.0f, 1.0f};
    if (main) main->AddObject3D(made, 0, 0);
    cursor = made;
}

// Swings each active value between 127 and 255. At a step of 8 it falls to 127, would next be 119
// and is set to 135 instead, now rising; at the top, 263 becomes 247 in the same way. The value
// therefore never leaves the range, and the end points are not repeated.
void CoBcmdSelCommand::PulsePlates(std::shared_ptr<QXFramework::Behaviour>) {
    const int step = SpeedDivideInt(CoBcmdSelCommandLocal::kPulseStep);
    for (Pulse& pulse : pulses) {
        // Flags of 0 mean that the side is not choosing, either not yet or no longer.
        if (pulse.flags == 0) continue;
        if (pulse.flags & CoBcmdSelCommandLocal::kPulseFalling) {
            pulse.value -= step;
            if (pulse.value < CoBcmdSelCommandLocal::kPulseBottom) {
                pulse.value = step + CoBcmdSelCommandLocal::kPulseBottom;
                pulse.flags &= ~CoBcmdSelCommandLocal::kPulseFalling;
            }
        } else {
            pulse.value += step;
            if (pulse.value > CoBcmdSelCommandLocal::kPulseTop) {
                pulse.value = CoBcmdSelCommandLocal::kPulseTop - step;
                pulse.flags |= CoBcmdSelCommandLocal::kPulseFalling;
            }
        }
        CoBcmdSelCommandLocal::WritePulse(pulse);
    }
}

// Ends the choice of one side: the command is stored, its pulse stops, its cursor is hidden and
// its plate starts to turn. The cursor object stays in the scene until CleanUp. The sent value
// goes out under the player who controls the side, who need not be the fighter itself.
void CoBcmdSelCommand::TakeCommand(int side, BT_C command) {
    GetSide(side).command = command;
    QXFramework::PlaySE(CoBcmdSelCommandLocal::kSeTaken);
    pulses[std::size_t(side)].flags = 0;
    if (auto& cursor = cursors[std::size_t(side)]) cursor->SetVisible(0);
    CoBcmdSelCommandLocal::SpinAway(side);
    CoBcmdSelCommandLocal::SetTurnMark(side, false);
    QXFramework::GetScriptHost().OneshotSend(CoBcmdSelCommandLocal::ControllingPlayer(side), CoBcmdSelCommandLocal::OneshotValue(command));
}

// A plate with no angular velocity has not been sent away and is left alone, so a side that is
// still choosing keeps its plates. At -10 a frame from 0, the plate stands at exactly -180 after
// 18 frames and is hidden after the nineteenth.
void CoBcmdSelCommand::HideCheck() {
    for (int side = 0; side < 2; ++side) {
        BattleSide& s = GetSide(side);
        auto root = RootPlate(side);
        if (s.platesVisible == 0 || !root || root->angularVelocity[1] == 0.0f) continue;
        // A card that no Main turns (it is not drawn) is put away at once.
        if (root->rotation[1] < CoBcmdSelCommandLocal::kSpunAway || root->GetMain() == nullptr) HideSidePlates(side);
    }
}

bool CoBcmdSelCommand::CloseWindows(QXFramework::Behaviour& self) {
    while (m_window < int(CoBcmdSelCommandLocal::kClosingWindows.size())) {
        // m_window moves on before the call that may wait, so the next call continues with the
        // following window and closes none twice.
        const auto [slot, close] = CoBcmdSelCommandLocal::kClosingWindows[std::size_t(m_window++)];
        if (self.WindowDisable(slot, close)) return true;
    }
    return false;
}

// Also runs on the scripted path, where kSetUp has not added its callback or hook, so it must cope
// with things that were never registered. A null battle skips the steps that need one.
void CoBcmdSelCommand::CleanUp(BattleBehaviour* battle) {
    if (m_hookMain) {
        m_hookMain->GetPostDrawHooks().Remove(drawHook);
        // Tells the destructor that the hook and the cursors have been dealt with.
        m_hookMain = nullptr;
    }
    if (battle) {
        // The callbacks go before ReleaseCommandPlates at the end, so neither can run on plates
        // that have been released.
        battle->RemoveFrameCallback(&UpdateCommandPlates);
        battle->RemoveFrameCallback(&PulsePlates);
        RemoveStatusMarks(*battle);
    }
    for (QXFramework::WinType slot = 1; slot <= 5; ++slot)
        QXFramework::Main::ClearWindow(slot);
    pulses = {};
    QXFramework::Main* main = battle ? battle->GetMain() : nullptr;
    for (auto& cursor : cursors) {
        if (cursor && main) main->RemoveObject3D(cursor);
        cursor.reset();
    }
    for (int side = 0; side < 2; ++side)
        GetSide(side).platesVisible = 0;
    if (battle) ReleaseCommandPlates(*battle);
}

// Returning true waits for the next frame, while continue enters the next step within the same
// call. m_resume is set before a call that may wait, so the coroutine resumes behind it.
bool CoBcmdSelCommand::operator()(QXFramework::Behaviour::Ptr self) {
    auto battle = std::dynamic_pointer_cast<BattleBehaviour>(self);
    m_battle = battle.get();
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    BattleState& state = State();
    for (;;) {
        switch (m_resume) {
        case kStart: {
            // Side 0 acts unless its defending flag is set. The first scripted command belongs to
            // the acting side and the second to the other, so with side 0 defending they go to
            // sides 1 and 0.
            const int acting = GetSide(0).defending ? 1 : 0;
            if (const auto scripted = Makers::commands(acting)) {
                GetSide(acting).command = BT_C((*scripted)[0]);
                GetSide(acting ^ 1).command = BT_C((*scripted)[1]);
                CleanUp(m_battle);
                m_resume = kFinished;
                return false;
            }
            m_resume = kHelp;
            if (m_battle && m_battle->BtHelpMessage(CoBcmdSelCommandLocal::kTutorialText)) return true;
            continue;
        }
        case kHelp:
            if (state.helpMessage != 0) {
                state.helpMessage = 0;
                GameWork::EstInstance().SetBattleHelp(true);
            }
            m_resume = kSetUp;
            continue;
        case kSetUp: {
            // BT_C_NOT_CHOSEN is also the mark by which kOneshotStopped later finds the sides the
            // computer must decide for.
            state.sides[0].command = BT_C_NOT_CHOSEN;
            state.sides[1].command = BT_C_NOT_CHOSEN;
            decided = false;
            pulses = {};
            if (m_battle) m_battle->AddFrameCallback(&PulsePlates);
            mode = kNoHuman;
            if (GetSlot(0)->controller == kControlHuman) {
                mode = kSide0;
                if (m_battle) StartSideChoice(*m_battle, 0);
                CoBcmdSelCommandLocal::SetTurnMark(0, true);
            }
            if (GetSlot(1)->controller == kControlHuman) {
                mode |= kSide1;
                // The comparison relies on kOnePad being kSide0 and kSide1 combined. Two humans
                // with different pads choose at the same time; with one pad they take turns.
                if (mode == kOnePad && CoBcmdSelCommandLocal::ChoicePad(0) != CoBcmdSelCommandLocal::ChoicePad(1)) mode = kTwoPads;
                // With a shared pad, side 1 gets its pulse and cursor only after side 0 has
                // chosen.
                if (mode != kOnePad) {
                    if (m_battle) StartSideChoice(*m_battle, 1);
                    CoBcmdSelCommandLocal::SetTurnMark(1, true);
                }
            }
            // The wait before two computers are taken as decided: message speed 0 with divisor 1
            // gives 50 frames, speed 2 with divisor 2 gives 15. The loop tests for exactly 0, so
            // the start value must not be negative.
            thinkTimer =
                (2 - int(GameWork::EstInstance().GetMsgSpeed())) * 10 + 30 / std::max(FrameDivisor(), 1);
            BuildDetailTexts();
            m_hookMain = self->GetMain();
            if (m_hookMain) m_hookMain->GetPostDrawHooks().Add(drawHook);
            // Only an online choice with at least one human pushes the flag; kOneshotStopped pops
            // it again.
            if (mode > 0 && CoBcmdSelCommandLocal::IsOnlineGroup()) {
                Game::PushNoSkipFlag();
                m_noSkipPushed = true;
            }
            m_resume = kOneshotStarted;
            if (host.OneshotStart(self)) return true;
            continue;
        }
        case kOneshotStarted:
            m_resume = kLoop;
            continue;
        case kLoop:
            // Tested at the start of the following frame, so the frame that decided still ran
            // HideCheck.
            if (decided) {
                m_resume = kHide;
                continue;
            }
            host.OneshotReceive();
            switch (mode) {
            case kNoHuman:
                // No command is stored here; both sides stay unchosen and get theirs from
                // BtCpuCommand once the plates are gone.
                if (thinkTimer-- == 0) {
                    QXFramework::PlaySE(CoBcmdSelCommandLocal::kSeTaken);
                    decided = true;
                    CoBcmdSelCommandLocal::SpinAway(0);
                    CoBcmdSelCommandLocal::SpinAway(1);
                }
                break;
            case kSide0:
            case kSide1: {
                // These modes mean that one side is left to choose. The other is either a computer
                // or has chosen already, and in the second case sending its plate away again does
                // no harm.
                const int side = mode == kSide0 ? 0 : 1;
                const BT_C command = ReadCommand(side);
                if (command != BT_C_NOT_CHOSEN) {
                    decided = true;
                    TakeCommand(side, command);
                    CoBcmdSelCommandLocal::SpinAway(side ^ 1);
                }
                break;
            }
            case kOnePad:
                if (state.sides[0].command == BT_C_NOT_CHOSEN) {
                    const BT_C command = ReadCommand(0);
                    if (command != BT_C_NOT_CHOSEN) {
                        TakeCommand(0, command);
                        if (m_battle) StartSideChoice(*m_battle, 1);
                        CoBcmdSelCommandLocal::SetTurnMark(1, true);
                        mode = kPause;
                        frameCounter = CoBcmdSelCommandLocal::kPauseFrames;
                        // No pad is read during the pause, which separates the two choices made on
                        // the same pad.
                        m_resume = kPauseWait;
                        return true;
                    }
                }
                break;
            case kTwoPads:
                if (state.sides[0].command == BT_C_NOT_CHOSEN) {
                    const BT_C command = ReadCommand(0);
                    if (command != BT_C_NOT_CHOSEN) {
                        // Set before side 1 is read below. If both choose in the same frame, side
                        // 1 then finds kSide1 instead of kTwoPads and the choice is decided; if
                        // only side 1 chooses, the mode becomes kSide0 and side 0 is waited for.
                        mode = kSide1;
                        TakeCommand(0, command);
                    }
                }
                if (state.sides[1].command == BT_C_NOT_CHOSEN) {
                    const BT_C command = ReadCommand(1);
                    if (command != BT_C_NOT_CHOSEN) {
                        if (mode == kTwoPads)
                            mode = kSide0;
                        else
                            decided = true;
                        TakeCommand(1, command);
                    }
                }
                break;
            default:
                break;
            }
            HideCheck();
            return true;
        case kPauseWait:
            // From 30 the counter returns 29 times; the thirtieth call hands over to side 1, whose
            // pad is read from the next frame on.
            if (--frameCounter > 0) return true;
            mode = kSide1;
            HideCheck();
            m_resume = kLoop;
            return true;
        case kHide:
            // Each way of deciding has set both plates turning by now, otherwise this wait would
            // not end.
            if (state.sides[0].platesVisible || state.sides[1].platesVisible) {
                HideCheck();
                return true;
            }
            m_resume = kOneshotStopped;
            if (host.OneshotStop(self)) return true;
            continue;
        case kOneshotStopped:
            if (m_noSkipPushed) {
                Game::PopNoSkipFlag();
                m_noSkipPushed = false;
            }
            // BT_C_NOTHING counts as chosen, so the computer does not replace it.
            for (int side = 0; side < 2; ++side)
                if (state.sides[std::size_t(side)].command == BT_C_NOT_CHOSEN)
                    state.sides[std::size_t(side)].command = BtCpuCommand(side);
            m_window = 0;
            m_resume = kWindows;
            continue;
        case kWindows:
            // The step stays at kWindows while a window makes it wait, and m_window remembers how
            // far the closing has come.
            if (CloseWindows(*self)) return true;
            m_resume = kDone;
            continue;
        case kDone:
            CleanUp(m_battle);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
