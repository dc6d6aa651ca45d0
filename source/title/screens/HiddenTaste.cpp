/*
 * Runs the rule settings screen as a coroutine: each call of operator() performs the step named by
 * m_resume, and the input step handles one action per call. Edits go to m_values while m_opening
 * keeps what was read, so the record can stay untouched until the player confirms. Redisplay
 * rebuilds what depends on page and values, and MoveCursor and ShowHelp follow the row. Texts are
 * not behaviour objects: a hook on Main draws them, so the first step adds that hook and Close
 * takes it off again. The outcome is left in a static result.
 */
#include "title/screens/HiddenTaste.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/sound/ISoundEffects.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "framework/display/S2DObject.h"
#include "foundation/text/GameText.h"
#include "title/screens/ScreenMessage.h"
#include "title/setup/TotalCoroutine.h"

namespace Title {

namespace R = RuleTable;

// One value for all instances: Create resets it, so the result of one screen must be read before
// the next is made.
int TitleGo::HiddenTaste::s_result = -1;

Game::Maker<bool(const TitleGo::TotalCoroutine&)> TitleGo::HiddenTaste::groupEnded(
    [](const TitleGo::TotalCoroutine& flow) { return flow.startSyncReceived != 0 || flow.ownerChanged != 0; });

namespace HiddenTasteLocal {

enum Resume : int {
    kBegin = 0,
    kIntroduced,
    kInput,
    kRefused,
    kAsked,
};

// The language whose places a text takes: English for a text the language has none of its own
// for, which shows its English text in its place.
int LayoutLanguage(TextID text) {
    return ::LayoutLanguage(text, CurrentLanguage);
}

constexpr int kCursorSprite = 4;
// One highlight per row: row 2 uses object 426. The ids from here up to the row count must stay
// free for them.
constexpr int kFirstHighlight = 424;
constexpr int kPreviousGlyph = 421, kNextGlyph = 422;
constexpr int kIntroText = 4314, kKeepText = 4309, kCreatorOnlyText = 4310, kResumedText = 4311;
constexpr int kTextStyle = 14;
constexpr int kTextDrawMode = 2;
constexpr std::uint32_t kTextTint = 0x164558;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20,
                        kReset = 0x80, kPreviousPage = 0x100, kNextPage = 0x200;
constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58;

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

// A text of the screen, laid out whole: the drawer shows it as it is.
TextHolder ScreenText(TextHolder text) {
    // The holder must not be empty, since it is used here without a test.
    text->SetDrawMode(kTextDrawMode, kTextTint);
    // Update runs until it reports that nothing is left to lay out. The cap of 4096 rounds keeps a
    // text that never finishes from hanging the game.
    for (int guard = 0; guard < 4096 && text->Update(); ++guard) {
    }
    return text;
}

} // namespace HiddenTasteLocal

TitleGo::HiddenTaste::HiddenTaste(TotalCoroutine* owner, int continued)
    : m_owner(owner), m_continued(static_cast<std::uint8_t>(continued)) {}

std::shared_ptr<TitleGo::HiddenTaste> TitleGo::HiddenTaste::Create(TotalCoroutine* owner, int continued) {
    auto screen = QXFramework::Behaviour::Create<HiddenTaste>(owner, continued);
    screen->m_self = screen;
    // The screen owns the hook, so a strong pointer in the lambda would form a cycle and the
    // screen would never be freed. The hook is only built here; the first step adds it to Main.
    std::weak_ptr<HiddenTaste> self = screen;
    screen->m_hook = std::make_unique<Utility::TEventHandler<QXFramework::Main>>(
        [self](QXFramework::Main& main) {
            if (auto s = self.lock()) s->DrawTexts(main);
        },
        0);
    s_result = -1;
    return screen;
}

// The flag 0 has no effect here: it only picks a refusal text, and a screen without an owner never
// refuses.
std::shared_ptr<TitleGo::HiddenTaste> TitleGo::StartHiddenTaste() {
    std::shared_ptr<HiddenTaste> screen = HiddenTaste::Create(nullptr, 0);
    GetCoroutines().Start(screen);
    return screen;
}

// The owner is kept as a plain pointer and read on later calls, so the flow must outlive the
// screen. A null owner would give the editable screen.
std::shared_ptr<TitleGo::HiddenTaste> TitleGo::StartHiddenTasteView(TotalCoroutine* owner, int flag) {
    std::shared_ptr<HiddenTaste> screen = HiddenTaste::Create(owner, flag);
    GetCoroutines().Start(screen);
    return screen;
}

void TitleGo::HiddenTaste::MakeTexts() {
    String::SetFontIndex(2);
    m_titleWord = HiddenTasteLocal::ScreenText(NewText(R::kTitleWord, HiddenTasteLocal::kTextStyle, 0));
    for (int page = 0; page < R::kPages; ++page)
        m_pageNumbers[static_cast<std::size_t>(page)] =
            HiddenTasteLocal::ScreenText(NewText(R::PageNumberText(page), HiddenTasteLocal::kTextStyle, 0));
    // The title word and page numbers are made under font 2. The index goes back to 0 before the
    // labels, and stays there for texts made later.
    String::SetFontIndex(0);
    // A value with no label keeps an empty holder, which TextPlacements leaves out.
    for (int i = 0; i < R::kValues; ++i)
        if (const TextID label = R::RowAt(i).label)
            m_labels[static_cast<std::size_t>(i)] = HiddenTasteLocal::ScreenText(NewText(label, HiddenTasteLocal::kTextStyle, 0));
}

// The list is built anew for each draw, so a page change needs no extra work. It holds plain
// pointers to texts owned by the members: use it before the next Redisplay, which replaces some of
// them.
std::vector<TitleGo::HiddenTaste::Placement> TitleGo::HiddenTaste::TextPlacements() const {
    std::vector<Placement> out;
    const auto add = [&out](const TextHolder& text, R::Point at) {
        if (text) out.push_back({text.get(), at.x, at.y});
    };
    add(m_titleWord, R::TitleWordPosition());
    add(m_pageNumbers[static_cast<std::size_t>(m_page)], R::PageNumberPosition());
    for (int row = 0; row < R::kRows; ++row)
        add(m_labels[static_cast<std::size_t>(R::Index(m_page, row))], R::LabelPosition(row));
    if (m_page == 0) {
        // The two numeric rules are values 0 and 2. They show a bracket and a number text instead
        // of a highlight, and only on page 0.
        static constexpr std::array<int, 2> kNumericIndex = {0, 2};
        for (int n = 0; n < 2; ++n) {
            add(m_brackets[static_cast<std::size_t>(n)], R::BracketPosition(n));
            const int value = m_values[static_cast<std::size_t>(kNumericIndex[static_cast<std::size_t>(n)])];
            // The place depends on the language the text really appears in and on the value
            // itself, so it is worked out again each time.
            add(m_valueTexts[static_cast<std::size_t>(n)],
                R::ValueTextPosition(HiddenTasteLocal::LayoutLanguage(R::ValueText(n, value)), n, value));
        }
    }
    return out;
}

void TitleGo::HiddenTaste::DrawTexts(QXFramework::Main&) {
    for (const Placement& p : TextPlacements())
        p.text->Draw(static_cast<float>(p.x), static_cast<float>(p.y), 0, 0, -1, -1.0f, {0.0f, 0.0f});
}

// Call this after any change to m_page or m_values. It may also change m_row but leaves the cursor
// sprite alone, so a page change needs MoveCursor afterwards.
void TitleGo::HiddenTaste::Redisplay(QXFramework::Behaviour& behaviour) {
    for (int row = 0; row < R::kRows; ++row) {
        // Removed even when the row gets no new mark, or the one from the former page or value
        // would stay on screen.
        behaviour.RemoveObject(HiddenTasteLocal::kFirstHighlight + row);
        // These are the numeric rows, shown by bracket and number text.
        if (m_page == 0 && (row == 0 || row == 2)) continue;
        const int value = m_values[static_cast<std::size_t>(R::Index(m_page, row))];
        // The choice words are written in the row's label.
        const int language = HiddenTasteLocal::LayoutLanguage(R::RowAt(R::Index(m_page, row)).label);
        const R::Highlight h = R::HighlightAt(language, m_page, row, value);
        if (!h.Shown()) continue;
        if (auto mark = behaviour.CreateSpriteObjectAt(HiddenTasteLocal::kFirstHighlight + row, 16, 10, h.x, h.y, 283))
            mark->SetScale(h.w, h.h);
    }
    // The row kept from the former page may not suit the new one, so it is corrected before
    // MoveCursor, ShowHelp or an edit uses it.
    m_row = R::ClampRow(m_page, m_row);
    static constexpr std::array<int, 2> kNumericIndex = {0, 2};
    // The number is written into the text, so a new value needs a new text. Both are remade on
    // every page, and page 0 finds them current when the player returns.
    for (int n = 0; n < 2; ++n) {
        const int value = m_values[static_cast<std::size_t>(kNumericIndex[static_cast<std::size_t>(n)])];
        m_brackets[static_cast<std::size_t>(n)] = HiddenTasteLocal::ScreenText(NewText(R::BracketText(n), HiddenTasteLocal::kTextStyle, 0));
        m_valueTexts[static_cast<std::size_t>(n)] = HiddenTasteLocal::ScreenText(NewTextArgs(
            R::ValueText(n, value), {String::CStringBase::Arg::FromNumber(value)}, HiddenTasteLocal::kTextStyle, 0));
    }
}

void TitleGo::HiddenTaste::MoveCursor(QXFramework::Behaviour& behaviour) {
    if (auto cursor = std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(HiddenTasteLocal::kCursorSprite)))
        cursor->SetPosition(-142, 28 * m_row - 92);
}

// Returning true keeps the coroutine alive, and its next call enters at the given step.
bool TitleGo::HiddenTaste::Wait(int next) {
    m_resume = next;
    return true;
}

// Shows the help of the row under the cursor, so page and row must be final before the call.
bool TitleGo::HiddenTaste::ShowHelp(TitleGo& go, int next) {
    m_resume = next;
    ShowScreenMessage(go, R::RowAt(R::Index(m_page, m_row)).help);
    return true;
}

// Works from any step, even before the screen was set up: objects are tested before they are
// hidden, and the hook is removed only if it was added. The false it returns ends the coroutine.
bool TitleGo::HiddenTaste::Close(QXFramework::Behaviour& behaviour) {
    behaviour.RemoveObjectEntry(HiddenTasteLocal::kPreviousGlyph + QXFramework::Behaviour::kSpriteBand);
    behaviour.RemoveObjectEntry(HiddenTasteLocal::kNextGlyph + QXFramework::Behaviour::kSpriteBand);
    for (int row = 0; row < R::kRows; ++row)
        if (auto mark = behaviour.GetObject(HiddenTasteLocal::kFirstHighlight + row)) mark->SetVisible(0);
    if (auto cursor = behaviour.GetObject(HiddenTasteLocal::kCursorSprite)) cursor->SetVisible(0);
    // Main's list was given the hook this screen owns, so it must come off before the screen is
    // destroyed. Clearing the pointer makes a second removal impossible.
    if (m_hookMain) m_hookMain->GetPostDrawHooks().Remove(*m_hook);
    m_hookMain = nullptr;
    m_resume = kFinished;
    return false;
}

bool TitleGo::HiddenTaste::IsChoosing() const {
    return m_resume == HiddenTasteLocal::kInput;
}

bool TitleGo::HiddenTaste::operator()(QXFramework::Behaviour::Ptr owner) {
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go) return Close(*owner);
    // A member's screen goes as soon as its group ends or its game starts; the waiting room
    // handles that.
    if (m_owner && m_resume != HiddenTasteLocal::kBegin && groupEnded(*m_owner)) return Close(*go);
    const Gamepad& pad = GamepadInstance();
    switch (m_resume) {
    case HiddenTasteLocal::kBegin:
        m_values = R::Read(GameWork::PevInstance());
        // The copy is what Changed compares with and what a declined change goes back to.
        m_opening = m_values;
        MakeTexts();
        if (QXFramework::Main* main = go->GetMain()) {
            // Kept so that Close removes the hook from the same Main it was added to.
            m_hookMain = main;
            main->GetPostDrawHooks().Add(*m_hook);
        }
        go->CreateUIPadObject(HiddenTasteLocal::kPreviousGlyph, 9, 64, -111, 5, false);
        go->CreateUIPadObject(HiddenTasteLocal::kNextGlyph, 10, 104, -111, 5, false);
        Redisplay(*go);
        go->CreateSpriteObjectAt(HiddenTasteLocal::kCursorSprite, 2, 14, -142, 28 * m_row - 92, 16);
        // A member skips the introduction and gets the help of the first row at once.
        if (IsReadOnly()) return ShowHelp(*go, HiddenTasteLocal::kInput);
        m_resume = HiddenTasteLocal::kIntroduced;
        return go->MsgWait(HiddenTasteLocal::kIntroText, kMsgClear);
    case HiddenTasteLocal::kIntroduced:
        return ShowHelp(*go, HiddenTasteLocal::kInput);
    case HiddenTasteLocal::kInput: {
        // Moves use the repeating input, so a held direction goes on; the buttons below use the
        // trigger. The first matching test returns, so of several presses in one call only the
        // first in this order counts.
        const std::uint32_t repeat = Gamepad::MergeStickIntoDpad(pad.GetRepeat());
        const std::uint32_t trigger = pad.GetTrigger();
        if (repeat & (HiddenTasteLocal::kUp | HiddenTasteLocal::kDown)) {
            m_row = (repeat & HiddenTasteLocal::kUp) ? R::RowUp(m_page, m_row) : R::RowDown(m_page, m_row);
            HiddenTasteLocal::PlaySE(HiddenTasteLocal::kSeCursor);
            MoveCursor(*go);
            return ShowHelp(*go, HiddenTasteLocal::kInput);
        }
        // When read-only, this test fails and the call goes on to the paging and button tests.
        if (!IsReadOnly() && (repeat & (HiddenTasteLocal::kLeft | HiddenTasteLocal::kRight))) {
            const int index = R::Index(m_page, m_row);
            int& value = m_values[static_cast<std::size_t>(index)];
            value = R::Step(index, value, (repeat & HiddenTasteLocal::kLeft) ? -1 : 1);
            HiddenTasteLocal::PlaySE(HiddenTasteLocal::kSeCursor);
            Redisplay(*go);
            // The row is the same, so its help text still fits and is not shown again.
            return Wait(HiddenTasteLocal::kInput);
        }
        if (trigger & (HiddenTasteLocal::kPreviousPage | HiddenTasteLocal::kNextPage)) {
            // Paging wraps round: with three pages, previous from page 0 gives 2 and next from
            // page 2 gives 0.
            if (trigger & HiddenTasteLocal::kPreviousPage)
                m_page = m_page == 0 ? R::kPages - 1 : m_page - 1;
            else
                m_page = m_page == R::kPages - 1 ? 0 : m_page + 1;
            HiddenTasteLocal::PlaySE(HiddenTasteLocal::kSeCursor);
            Redisplay(*go);
            MoveCursor(*go);
            return ShowHelp(*go, HiddenTasteLocal::kInput);
        }
        if (!IsReadOnly() && (trigger & HiddenTasteLocal::kReset)) {
            // Only the working copy changes, so cancelling can still bring the opening values
            // back.
            m_values = R::Defaults();
            HiddenTasteLocal::PlaySE(HiddenTasteLocal::kSeCursor);
            Redisplay(*go);
            return Wait(HiddenTasteLocal::kInput);
        }
        if (trigger & HiddenTasteLocal::kDecide) {
            HiddenTasteLocal::PlaySE(HiddenTasteLocal::kSeDecide);
            if (IsReadOnly()) {
                m_resume = HiddenTasteLocal::kRefused;
                return go->MsgWait(m_continued ? HiddenTasteLocal::kResumedText : HiddenTasteLocal::kCreatorOnlyText, kMsgClear | kMsgKeyWait);
            }
            // Confirming counts as 1 even with nothing changed; the record is written only when a
            // value differs.
            s_result = 1;
            if (Changed()) R::Store(GameWork::PevInstance(), m_values);
            return Close(*go);
        }
        if (trigger & HiddenTasteLocal::kCancel) {
            HiddenTasteLocal::PlaySE(HiddenTasteLocal::kSeCancel);
            s_result = 0;
            // Without a change there is nothing to ask about.
            if (IsReadOnly() || !Changed()) return Close(*go);
            m_resume = HiddenTasteLocal::kAsked;
            return go->MsgWait(HiddenTasteLocal::kKeepText, kMsgClear | kMsgYesNo);
        }
        return true;
    }
    case HiddenTasteLocal::kRefused:
        s_result = 0;
        return Close(*go);
    case HiddenTasteLocal::kAsked:
        // Answer 0 keeps the changes. This step is reached only when Changed was true, so it
        // stores without testing again.
        if (go->GetYesNo() == 0) {
            s_result = 1;
            R::Store(GameWork::PevInstance(), m_values);
        } else {
            // GetValues then reports what the record holds, not the dropped edits.
            m_values = m_opening;
        }
        return Close(*go);
    default:
        return Close(*go);
    }
}

} // namespace Title
