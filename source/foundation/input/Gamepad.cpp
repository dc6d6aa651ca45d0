/*
 * Copies the kernel's button words into numbered slots once per update and answers button queries
 * from those copies. Slots 0 to 3 are pads and slot 4 is the keyboard; Update fills these, leaves
 * slot 5 alone and empties 6 to 8. Read picks the source by input mode: a merged set of slots, the
 * listened ones, or the single active pad that GetActivePad derives from the target. The decide,
 * cancel and cursor tests build on such words and play a sound on a hit.
 */
#include "foundation/input/Gamepad.h"

#include "foundation/core/Service.h"
#include "foundation/input/IBoardInput.h"
#include "foundation/input/IPadGlyphs.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/records/WorldRecord.h"
#include "kernel/app/Application.h"
#include "kernel/input/CPad.h"
#include "kernel/file/Settings.h"


namespace GamepadLocal {

// Word kinds of this layer (0 hold, 1 trigger, 2 release, 3 repeat) in the kernel's numbering
// (0 hold, 1 repeat, 2 trigger, 3 release).
constexpr int kKernelKind[4] = {0, 2, 3, 1};

// The kind of a controller: first by its vendor and product ids, then, for ids that say nothing
// (another maker's pad), by the family SDL's controller database gives it.
int ControllerKindOf(std::uint32_t product, Kernel::Platform::PadFamily family) {
    using Kernel::Platform::PadFamily;
    // The low 16 bits of the word are the vendor id, the high 16 bits the product id.
    const std::uint32_t vendor = product & 0xFFFF;
    if (vendor == 0x045E) return 0;
    // Must come before the test of vendor 0x054C: this word has the same low half and would
    // otherwise give 1.
    if (product == 0x0CE6054C) return 2;
    if (vendor == 0x054C) return 1;
    if (product == 0x2009057E) return 3;
    if (product == 0x2006057E) return 4;
    if (product == 0x2007057E) return 5;
    switch (family) {
    case PadFamily::Xbox: return 0;
    case PadFamily::PlayStation: return 1;
    case PadFamily::DualSense: return 2;
    case PadFamily::SwitchPro: return 3;
    case PadFamily::JoyConLeft: return 4;
    case PadFamily::JoyConRight: return 5;
    case PadFamily::Unknown: break;
    }
    return 6;
}

bool PadRecordConnected(int slot) {
    Kernel::CPad* pad = Kernel::g_Pad;
    return pad && slot >= 0 && slot < 4 && pad->DeviceIndex(slot) >= 0;
}

} // namespace GamepadLocal

Gamepad& GamepadInstance() { return Gamepad::GetInstance(); }

std::uint32_t Gamepad::Words::Get(int kind) const {
    switch (kind) {
    case 0: return hold;
    case 1: return trigger;
    case 2: return release;
    default: return repeat;
    }
}

void Gamepad::Update() {
    // While disabled, the slots keep the words of the last update rather than going to zero.
    if (!m_enabled) return;
    Kernel::CPad* pad = Kernel::g_Pad;
    for (int s = 0; s < 5; ++s) {
        Words w;
        if (pad) {
            Kernel::CPadButton& b = s < 4 ? pad->Pad(s) : pad->Keyboard();
            w.hold = b.GetState(GamepadLocal::kKernelKind[0]);
            w.trigger = b.GetState(GamepadLocal::kKernelKind[1]);
            w.release = b.GetState(GamepadLocal::kKernelKind[2]);
            w.repeat = b.GetState(GamepadLocal::kKernelKind[3]);
        }
        // Masks are applied as the words are stored, so a changed mask shows from the next update
        // on. The release word passes unmasked.
        w.hold &= m_holdMask;
        w.trigger &= m_triggerMask;
        w.repeat &= m_triggerMask;
        m_slots[static_cast<std::size_t>(s)] = w;
    }
    for (int s = 6; s < 9; ++s) m_slots[static_cast<std::size_t>(s)] = Words{};
    // A target pad that was unplugged falls back to the keyboard. Targets 4 and 5 count as
    // connected and stay.
    if (!IsPadConnected(m_targetPad)) m_targetPad = 4;
}

void Gamepad::ClearWords(bool all) {
    for (int s = 0; s < (all ? 9 : 5); ++s) m_slots[static_cast<std::size_t>(s)] = Words{};
}

void Gamepad::SetTarget(int pad, bool flag) {
    // Any negative pad is stored as 5, the slot that GetActivePad also gives for automatic input.
    m_targetPad = pad < 0 ? 5 : pad;
    m_targetFlag = flag;
}

void Gamepad::PushTarget() { m_targetStack.emplace_back(m_targetFlag, m_targetPad); }

int Gamepad::PopTarget() {
    // With nothing pushed, the target stays as it is and its number is returned.
    if (m_targetStack.empty()) return m_targetPad;
    const auto [flag, pad] = m_targetStack.back();
    m_targetStack.pop_back();
    m_targetFlag = flag;
    m_targetPad = pad;
    return pad;
}

// The bits in mask are the ones to suppress: 0x10 hides that button from both trigger and repeat.
// Hold is opened fully again, whatever its mask was.
void Gamepad::SetTriggerMask(std::uint32_t mask) {
    m_holdMask = 0xFFFFFFFF;
    m_triggerMask = ~mask;
}

void Gamepad::SetListen(int slot, bool listen) {
    if (slot >= 0 && slot < 5) m_listen[static_cast<std::size_t>(slot)] = listen;
}

void Gamepad::ClearListen() { m_listen.fill(false); }

// A disconnected target gives way to the first connected pad, or to the keyboard (4) when there is
// none. In mode 0, automatic input or the target flag overrides that with 5; in other modes 5 is
// never returned but resolved to a real device.
int Gamepad::GetActivePad() const {
    int p = m_targetPad;
    if (!IsPadConnected(p)) p = GetFirstConnectedPad();
    if (m_inputMode == 0) {
        if (Utility::Service<GameWork::IBoardInput>::Get().IsAutoInput() || m_targetFlag) return 5;
        return p;
    }
    return p == 5 ? GetFirstConnectedPad() : p;
}

std::uint32_t Gamepad::GetAllPadsButtons(int kind) const {
    const bool inGame = m_boardGame;
    std::uint32_t word = 0;
    if (m_inputMode != 3 && !inGame) {
        for (const Words& w : m_slots) word |= w.Get(kind);
        return word;
    }
    // Only the players' own slots count here. A negative pad_slot means slot 5, which is merged in
    // at the end in any case; players sharing a slot do no harm, as the words are ORed.
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        int slot = GameWork::GetPlayerParam(i).pad_slot;
        if (slot < 0) slot = 5;
        if (slot < kSlots) word |= m_slots[static_cast<std::size_t>(slot)].Get(kind);
    }
    return word | m_slots[5].Get(kind);
}

// The merged modes and the shared state are tested first, so a shared state of 3 overrides the
// listen flags of mode 4. In mode 4 with no slot listened to, the result is 0.
std::uint32_t Gamepad::Read(int kind) const {
    const bool shared = Utility::Service<GameWork::IBoardInput>::Get().SharedInputState() == 3;
    if (m_inputMode == 2 || m_inputMode == 3 || shared) return GetAllPadsButtons(kind);
    if (m_inputMode == 4) {
        std::uint32_t word = 0;
        for (int s = 0; s < 5; ++s)
            if (m_listen[static_cast<std::size_t>(s)]) word |= m_slots[static_cast<std::size_t>(s)].Get(kind);
        return word;
    }
    const int pad = GetActivePad();
    return pad >= 0 && pad < kSlots ? m_slots[static_cast<std::size_t>(pad)].Get(kind) : 0;
}

std::uint32_t Gamepad::GetHoldMerged(bool merge) const {
    const std::uint32_t hold = GetHold();
    return merge ? MergeStickIntoDpad(hold) : hold;
}

std::uint32_t Gamepad::GetTriggerMerged() const { return MergeStickIntoDpad(GetTrigger()); }

void Gamepad::PlaySE(std::uint32_t effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(effect);
}

// A hit plays the sound as a side effect, so each further call while the trigger bit is set plays
// it again.
bool Gamepad::IsDecide() const {
    if (!(GetTrigger() & 0x10)) return false;
    PlaySE(kSeDecide);
    return true;
}

bool Gamepad::IsCancel() const {
    if (!(GetTrigger() & 0x20)) return false;
    PlaySE(kSeCancel);
    return true;
}

bool Gamepad::Cursor(std::uint32_t bit, bool sound) const {
    if (!(MergeStickIntoDpad(GetRepeat()) & bit)) return false;
    if (sound) PlaySE(kSeCursor);
    return true;
}

// Folds bits 16 to 19 and 20 to 23 onto direction bits 0 to 3, then drops them. Opposite
// directions cancel, which has to follow the folding: 0x00010002 becomes 0x3 and then 0.
std::uint32_t Gamepad::MergeStickIntoDpad(std::uint32_t w) {
    if (w & ((1u << 16) | (1u << 20))) w |= 0x1;
    if (w & ((1u << 17) | (1u << 21))) w |= 0x2;
    if (w & ((1u << 18) | (1u << 22))) w |= 0x4;
    if (w & ((1u << 19) | (1u << 23))) w |= 0x8;
    w &= ~0x00FF0000u;
    if ((w & 0x3) == 0x3) w &= ~0x3u;
    if ((w & 0xC) == 0xC) w &= ~0xCu;
    return w;
}

bool Gamepad::IsPadConnected(int slot) const {
    if (slot < 0 || slot > 3) return true;
    return GamepadLocal::PadRecordConnected(slot);
}

// Counting starts at 1, so the result runs from 1 with no pad to 5 with four.
int Gamepad::CountConnectedPads() const {
    int n = 1;
    for (int s = 0; s < 4; ++s) n += GamepadLocal::PadRecordConnected(s) ? 1 : 0;
    return n;
}

int Gamepad::GetFirstConnectedPad() const {
    for (int s = 0; s < 4; ++s)
        if (GamepadLocal::PadRecordConnected(s)) return s;
    return 4;
}

int Gamepad::GetControllerType(int slot) const {
    if (slot >= 6 && slot <= 8) return m_extraKinds[static_cast<std::size_t>(slot - 6)];
    // Resolved before the test for 4, since with no pad connected this yields 4 and so kind 7.
    if (slot < 0 || slot == 5) slot = GetFirstConnectedPad();
    if (slot == 4) return 7;
    // This check also ensures that g_Pad is not null for the calls below.
    if (slot > 8 || !GamepadLocal::PadRecordConnected(slot)) return -1;
    return GamepadLocal::ControllerKindOf(Kernel::g_Pad->ProductWord(slot), Kernel::g_Pad->Family(slot));
}

int Gamepad::GetButtonLayoutType(int slot) const {
    static constexpr int kForced[6] = {0, 0, 1, 2, 3, 7};
    const int f = Utility::Service<IPadGlyphs>::Get().ForcedStyle();
    // A forced style of 1 to 5 replaces the detected kind, for example 3 gives 2 and 5 gives the
    // keyboard's 7. Slots 6 to 8 keep their own kinds.
    if (f >= 1 && f <= 5 && !(slot >= 6 && slot <= 8)) return kForced[f];
    return GetControllerType(slot);
}

void Gamepad::SaveWords() {
    for (int s = 0; s < 5; ++s) m_saved[static_cast<std::size_t>(s)] = m_slots[static_cast<std::size_t>(s)];
}

// Brings back slots 0 to 4 only, and the next enabled Update overwrites them.
void Gamepad::RestoreWords() {
    for (int s = 0; s < 5; ++s) m_slots[static_cast<std::size_t>(s)] = m_saved[static_cast<std::size_t>(s)];
}
