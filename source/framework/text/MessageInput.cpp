/*
 * Answers whether the message key was pressed, plays queued key presses for automatic players, and
 * keeps the indices of the current fonts. The free functions forward to the bound IMessageInput,
 * whose default works on one shared press: CpuKeyPush queues it, each key check counts it down,
 * and when due it appears in the trigger bits of pad slot 5 for that check alone. The font indices
 * are looked up in FontList on each request.
 */
#include "framework/text/MessageInput.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/input/IBoardInput.h"
#include "screen/FontList.h"

namespace String {

bool AutoKeyRequest = false;
bool VoiceCut = true;

namespace MessageInputLocal {

int s_fontIndex = 0;
int s_subFontIndex = 0;

struct AutoKey {
    std::uint32_t mask = 0;
    int frames = 0;
    bool pending = false;
    std::uint32_t shown = 0;
} s_auto;

// An index outside the table gives an empty pointer, so callers of the current-font functions can
// receive null.
std::shared_ptr<CFont> FontEntry(int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= FontList.size()) return nullptr;
    return FontList[static_cast<std::size_t>(n)];
}

} // namespace MessageInputLocal

IMessageInput& GetMessageInput() {
    return Utility::Service<IMessageInput>::Get();
}

// The old press is taken off before a new one can appear. The count drops before it is tested:
// frames = 3 shows on the third check, 0 or 1 on the next.
void StepAutoKeys() {
    Gamepad& pad = GamepadInstance();
    if (MessageInputLocal::s_auto.shown) {
        pad.Slot(5).trigger &= ~MessageInputLocal::s_auto.shown;
        MessageInputLocal::s_auto.shown = 0;
    }
    if (MessageInputLocal::s_auto.pending && --MessageInputLocal::s_auto.frames <= 0) {
        MessageInputLocal::s_auto.pending = false;
        pad.Slot(5).trigger |= MessageInputLocal::s_auto.mask;
        MessageInputLocal::s_auto.shown = MessageInputLocal::s_auto.mask;
    }
}

void ClearAutoKeys() {
    // The bits must leave the pad before the reset below forgets which ones they were.
    if (MessageInputLocal::s_auto.shown) GamepadInstance().Slot(5).trigger &= ~MessageInputLocal::s_auto.shown;
    MessageInputLocal::s_auto = MessageInputLocal::AutoKey{};
}

bool CheckMessageKey(bool keyWait) {
    return GetMessageInput().CheckMessageKey(keyWait);
}

void CpuKeyPush(std::uint32_t mask, int frames) {
    GetMessageInput().CpuKeyPush(mask, frames);
}

bool IMessageInput::CheckMessageKey(bool keyWait) {
    // Stepping comes before the trigger is read, so a press that falls due now is seen by this
    // very check.
    StepAutoKeys();
    const bool pressed = (GamepadInstance().GetTrigger() & 0x30) != 0;
    // The automatic press goes to the key check it was queued for and to no later reader.
    if (MessageInputLocal::s_auto.shown) {
        GamepadInstance().Slot(5).trigger &= ~MessageInputLocal::s_auto.shown;
        MessageInputLocal::s_auto.shown = 0;
    }
    return pressed;
}

// Does nothing unless the board input is automatic. There is one slot, so a second push replaces a
// press still waiting.
void IMessageInput::CpuKeyPush(std::uint32_t mask, int frames) {
    if (!Utility::Service<GameWork::IBoardInput>::Get().IsAutoInput()) return;
    MessageInputLocal::s_auto.mask = mask;
    MessageInputLocal::s_auto.frames = frames;
    MessageInputLocal::s_auto.pending = true;
}

void SetFontIndex(int n) {
    MessageInputLocal::s_fontIndex = n;
}
void SetSubFontIndex(int n) {
    MessageInputLocal::s_subFontIndex = n;
}
int GetFontIndex() {
    return MessageInputLocal::s_fontIndex;
}
int GetSubFontIndex() {
    return MessageInputLocal::s_subFontIndex;
}
std::shared_ptr<CFont> CurrentMainFont() {
    return MessageInputLocal::FontEntry(MessageInputLocal::s_fontIndex);
}
std::shared_ptr<CFont> CurrentSubFont() {
    return MessageInputLocal::FontEntry(MessageInputLocal::s_subFontIndex + 3);
}

int FontEntryOf(const CFont* font) {
    if (!font) return -1;
    for (std::size_t i = 0; i < FontList.size(); ++i)
        if (FontList[i].get() == font) return static_cast<int>(i);
    return -1;
}

} // namespace String
