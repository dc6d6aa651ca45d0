/*
 * Answers the game link from the global player vector, the pad layer's singleton and the board
 * input service, and keeps departure marks and pad styles in the object itself. Player record
 * access goes through Find, and the button and style accessors test the slot with SlotOk first. An
 * index out of range there reads as a neutral value, and a write to it is dropped. LeaveGame
 * closes the path by requesting another mode.
 */
#include "net/GameRecordLink.h"

#include "foundation/core/Service.h"
#include "foundation/input/IBoardInput.h"

#include "foundation/input/Gamepad.h"
#include "screen/ModeManager.h"
#include "foundation/records/WorldRecord.h"

namespace net {

namespace GameRecordLinkLocal {

// Negative and too large indices both give null, so callers test the pointer and not the range. It
// points into the vector's storage and must not be kept over a change of the player list.
GameWork::PlayerParam* Find(int player) {
    auto& players = GameWork::PlayerVector();
    if (player < 0 || static_cast<std::size_t>(player) >= players.size()) return nullptr;
    return &players[static_cast<std::size_t>(player)].m_param;
}

} // namespace GameRecordLinkLocal

int GameRecordLink::PlayerCount() const {
    return static_cast<int>(GameWork::PlayerVector().size());
}

std::uint64_t GameRecordLink::NetPlayerId(int player) const {
    auto* param = GameRecordLinkLocal::Find(player);
    return param ? param->netPlayerId : 0;
}

int GameRecordLink::PadSlot(int player) const {
    auto* param = GameRecordLinkLocal::Find(player);
    return param ? param->pad_slot : -1;
}

int GameRecordLink::Com(int player) const {
    auto* param = GameRecordLinkLocal::Find(player);
    return param ? static_cast<int>(param->com) : 0;
}

void GameRecordLink::SetCom(int player, int com) {
    if (auto* param = GameRecordLinkLocal::Find(player)) param->com = static_cast<unsigned int>(com);
}

int GameRecordLink::AutoControlled(int player) const {
    auto* param = GameRecordLinkLocal::Find(player);
    return param ? param->p.status[28] : 0;
}

// The marks sit in an array of four beside the player record: a mark for player 4 is dropped and
// reads back as 0.
void GameRecordLink::SetDepartureMark(int player, int mark) {
    if (player >= 0 && player < kMaxPlayers) m_departure[player] = mark;
}

int GameRecordLink::DepartureMark(int player) const {
    return player >= 0 && player < kMaxPlayers ? m_departure[player] : 0;
}

namespace GameRecordLinkLocal {

bool SlotOk(int slot) {
    return slot >= 0 && slot < kPadSlots;
}

} // namespace GameRecordLinkLocal

PadButtons GameRecordLink::GetButtons(int slot) const {
    if (!GameRecordLinkLocal::SlotOk(slot)) return {};
    const auto& words = GamepadInstance().Slot(slot);
    return {words.hold, words.trigger, words.release, words.repeat};
}

void GameRecordLink::SetButtons(int slot, const PadButtons& buttons) {
    if (!GameRecordLinkLocal::SlotOk(slot)) return;
    auto& words = GamepadInstance().Slot(slot);
    words.hold = buttons.hold;
    words.trigger = buttons.trigger;
    words.release = buttons.release;
    words.repeat = buttons.repeat;
}

std::int32_t GameRecordLink::GetButtonLayoutType(int slot) const {
    return GamepadInstance().GetButtonLayoutType(slot);
}

// A style of -1 means nothing was replayed, and the question goes on to the pad layer. With 2
// stored for slot 7 the answer is 2; slot 3 asks the pad layer whatever its style.
std::int32_t GameRecordLink::GetControllerType(int slot) const {
    // The pad layer keeps no kind for the slots of other machines' players; the replayed one is here.
    if (slot >= 6 && slot < kPadSlots && m_styles[slot] >= 0) return m_styles[slot];
    return GamepadInstance().GetControllerType(slot);
}

std::int32_t GameRecordLink::GetStyle(int slot) const {
    return GameRecordLinkLocal::SlotOk(slot) ? m_styles[slot] : -1;
}

void GameRecordLink::SetStyle(int slot, std::int32_t style) {
    if (GameRecordLinkLocal::SlotOk(slot)) m_styles[slot] = style;
}

// The empty PadButtons zeroes all four words, and the kind lands where GetStyle reads it.
void GameRecordLink::ResetPadRecord(int slot, std::int32_t kind) {
    if (!GameRecordLinkLocal::SlotOk(slot)) return;
    SetButtons(slot, {});
    m_styles[slot] = kind;
}

int GameRecordLink::InputMode() const {
    return GamepadInstance().GetInputMode();
}

void GameRecordLink::SetInputMode(int mode) {
    GamepadInstance().SetInputMode(mode);
}

int GameRecordLink::InputState() const {
    return Utility::Service<GameWork::IBoardInput>::Get().SharedInputState();
}

bool GameRecordLink::AutoInput() const {
    return Utility::Service<GameWork::IBoardInput>::Get().IsAutoInput();
}

void GameRecordLink::PushTarget() {
    GamepadInstance().PushTarget();
}

void GameRecordLink::PopTarget() {
    GamepadInstance().PopTarget();
}

void GameRecordLink::SetTarget(int pad, bool com) {
    GamepadInstance().SetTarget(pad, com);
}

int GameRecordLink::TargetPad() const {
    return GamepadInstance().GetTargetPad();
}

void GameRecordLink::LeaveGame(NextMode next) {
    // Each factory may be unset, so the choice falls back: a Reset request without a reset factory
    // tries title, then logo, and with none of them the current mode stays.
    ModeManager::Factory factory = next == NextMode::Reset ? ModeFactories::reset : ModeFactories::title;
    if (!factory) factory = ModeFactories::title;
    if (!factory) factory = ModeFactories::logo;
    if (factory) ModeManager::GetInstance().Request(factory);
}

} // namespace net
