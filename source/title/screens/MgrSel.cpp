/*
 * Runs a small three-entry menu as a coroutine: each call picks up at m_resume, from building the
 * labels and typing the introduction, through the first help line and the cursor, to reading the
 * pad. The labels are painted apart from this, by a post-draw hook on the Main found at the first
 * step, so the hook has to come off that same Main before the screen goes away. The outcome leaves
 * through the static s_result, which holds -1 until the decide button stores the cursor's entry.
 */
#include "title/screens/MgrSel.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/sound/ISoundEffects.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "kernel/memory/QXAllocator.h"
#include "title/screens/ScreenMessage.h"

namespace Title {

int TitleGo::MgrSel::s_result = -1;

namespace MgrSelLocal {

// Columns: label, help line; the row is the group kind.
constexpr std::array<std::array<TextID, 2>, TitleGo::MgrSel::kEntries> kTexts{{{2821, 2818}, {2822, 2819}, {2823, 2820}}};
constexpr TextID kIntroduction = 2824;
constexpr int kLabelStyle = 14;
constexpr std::uint32_t kLabelColour = 0x164558;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58;

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

} // namespace MgrSelLocal

// The hook's function holds a raw this, so the handler must leave the Main's list before this
// object dies. It is merely made here; the first step of the coroutine adds it.
TitleGo::MgrSel::MgrSel() : GoCoroutine(nullptr), m_hook([this](QXFramework::Main& main) { DrawLabels(main); }, 0) {
    s_result = -1;
}

// Covers a screen dropped before Close ran. After Close m_hookedMain is null, so the hook is not
// removed twice.
TitleGo::MgrSel::~MgrSel() {
    if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_hook);
}

std::shared_ptr<TitleGo::MgrSel> TitleGo::MgrSel::Create() {
    return std::allocate_shared<MgrSel>(QX::Allocator<MgrSel>());
}

std::shared_ptr<TitleGo::MgrSel> TitleGo::StartMgrSel() {
    std::shared_ptr<MgrSel> menu = MgrSel::Create();
    GetCoroutines().Start(menu);
    return menu;
}

std::array<float, 2> TitleGo::MgrSel::LabelPosition(int i) {
    return {334.0f, 138.0f + 84.0f * static_cast<float>(i)};
}

// In layout units: entries 0, 1 and 2 give y = -66, -38 and -10. The step of 28 is a third of the
// labels' step of 84, so the two steps must change together.
std::array<int, 2> TitleGo::MgrSel::CursorPosition(int i) {
    return {-116, 28 * i - 66};
}

TextID TitleGo::MgrSel::LabelText(int i) {
    return MgrSelLocal::kTexts[static_cast<std::size_t>(i)][0];
}

TextID TitleGo::MgrSel::HelpText(int i) {
    return MgrSelLocal::kTexts[static_cast<std::size_t>(i)][1];
}

void TitleGo::MgrSel::DrawLabels(QXFramework::Main&) {
    for (int i = 0; i < kEntries; ++i)
        if (const TextHolder& label = m_labels[static_cast<std::size_t>(i)]) {
            const std::array<float, 2> at = LabelPosition(i);
            label->Draw(at[0], at[1], 0, 0, -1, -1.0f, {0.0f, 0.0f});
        }
}

bool TitleGo::MgrSel::Close(QXFramework::Behaviour& behaviour) {
    // The cursor is only hidden; the help line stays in the message window for the caller.
    if (auto cursor = behaviour.GetObject(kCursorObject)) cursor->SetVisible(0);
    // The hook goes first and the pointer is cleared after it, which tells the destructor that
    // nothing is left to remove.
    if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_hook);
    m_hookedMain = nullptr;
    return Finish();
}

bool TitleGo::MgrSel::operator()(std::shared_ptr<QXFramework::Behaviour> owner) {
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go) return Finish();
    switch (m_resume) {
    case kBegin:
        for (int i = 0; i < kEntries; ++i) {
            TextHolder label = NewText(LabelText(i), MgrSelLocal::kLabelStyle, 0);
            if (label) {
                label->SetDrawMode(2, MgrSelLocal::kLabelColour);
                LayOutText(*label);
            }
            m_labels[static_cast<std::size_t>(i)] = std::move(label);
        }
        // The assignment inside the condition is intended: without a Main the menu still runs, but
        // no hook draws its labels.
        if ((m_hookedMain = go->GetMain())) m_hookedMain->GetPostDrawHooks().Add(m_hook);
        m_resume = kIntroduced;
        return go->MsgWait(MgrSelLocal::kIntroduction, kMsgClear);
    case kIntroduced:
        m_resume = kHelpTyped;
        // True means the line is still being typed, and the next call goes on at kHelpTyped.
        // Otherwise control falls through and the cursor appears in this same call.
        if (ShowScreenMessage(*go, HelpText(m_cursor))) return true;
        [[fallthrough]];
    case kHelpTyped: {
        const std::array<int, 2> at = CursorPosition(m_cursor);
        go->CreateSpriteObjectAt(kCursorObject, 2, 14, at[0], at[1], 16);
        m_resume = kInput;
        return true;
    }
    case kInput: {
        const Gamepad& pad = GamepadInstance();
        const std::uint32_t repeat = Gamepad::MergeStickIntoDpad(pad.GetRepeat());
        const std::uint32_t trigger = pad.GetTrigger();
        if (repeat & (MgrSelLocal::kUp | MgrSelLocal::kDown)) {
            // Adding kEntries keeps the remainder from going negative: up from 0 gives (0 + 3 - 1)
            // % 3 = 2, down from 2 gives 3 % 3 = 0. Up wins when both bits are set.
            m_cursor = (repeat & MgrSelLocal::kUp) ? (m_cursor + kEntries - 1) % kEntries : (m_cursor + 1) % kEntries;
            MgrSelLocal::PlaySE(MgrSelLocal::kSeCursor);
            const std::array<int, 2> at = CursorPosition(m_cursor);
            if (auto cursor = go->GetObject(kCursorObject))
                if (auto* place = dynamic_cast<QXFramework::Position*>(cursor.get())) place->SetPosition(at[0], at[1]);
            // The return value is ignored because the step stays kInput either way. Returning
            // right after a move also means that decide or cancel pressed in that frame is not
            // acted on.
            ShowScreenMessage(*go, HelpText(m_cursor));
            return true;
        }
        if (trigger & MgrSelLocal::kDecide) {
            MgrSelLocal::PlaySE(MgrSelLocal::kSeDecide);
            s_result = m_cursor;
            return Close(*go);
        }
        if (trigger & MgrSelLocal::kCancel) {
            MgrSelLocal::PlaySE(MgrSelLocal::kSeCancel);
            return Close(*go);
        }
        return true;
    }
    default:
        return Finish();
    }
}

} // namespace Title
