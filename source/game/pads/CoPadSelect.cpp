/*
 * Runs the controller assignment as a resumable state machine: operator() switches on m_resume,
 * runs steps until one has to wait, and returns true to be called again. The constructor builds
 * the rows from the game record, and a row's pad holds the provisional choice while the record
 * keeps the old slot until the final yes. The asking phase goes round from kLoop (pick the next
 * row and prompt) through kPoll (wait for a claim) to kRelease (wait for the buttons to be let
 * go), then to the confirmation. Two hooks draw beside it: one paints the names, the other blinks
 * the icons of computer players that have a pad. The closing states undo the hooks, objects,
 * windows and sprite sets set up at the start.
 */
#include "game/pads/CoPadSelect.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/MessageWindow.h"
#include "game/message/YesNoCheck.h"
#include "game/mode/LeaveGame.h"
#include "framework/display/UIPadObject.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <climits>
#include <string>

namespace Game {

Game::Maker<std::shared_ptr<CoPadSelect::Co>(int)> CoPadSelect::maker{
    [](int mode) -> std::shared_ptr<Co> { return MakeShared(mode); }};

namespace CoPadSelectLocal {

constexpr int kPriority = 16;
constexpr int kPanelSequence = 3;
// Added to the row index: the four possible rows use sequences 10 to 13.
constexpr int kFirstNumberSequence = 10;
// Added to the pad slot: slots 0 to 3 use sequences 5 to 8, which ends just below the computer
// mark at 9. The keyboard gets no number.
constexpr int kFirstPadNumberSequence = 5;
constexpr int kComputerSequence = 9;
constexpr int kCursorSequence = 15;
constexpr int kKeyboardSlot = 4;
constexpr int kKeyboardKind = 7;
constexpr int kNoPadGlyph = 65;
// Added to the layout kind, which is clamped to 0-7, so the glyphs run from 70 to 77.
constexpr int kFirstPadGlyph = 70;
constexpr int kBlinkFrames = 30;
// One bit above the 16-bit countdown in m_blink, so that a single integer carries both the frames
// left and the phase being shown.
constexpr int kBlinkPhase = 0x10000;
constexpr std::uint32_t kCancel = 0x20, kClaimA = 0x100, kClaimB = 0x200;
constexpr int kSeDecide = 57, kSeCancel = 58;
constexpr int kTitleText = 2713, kChangeText = 2714, kAskText = 2716, kConfirmText = 2717;
constexpr int kTitleSlot = 1, kFrameSlot = 2, kMessageSlot = 0;
constexpr int kJapanese = 0;
constexpr int kExclusiveInput = 4;
// These match ColumnX at three times its scale: 316 + 216 * r equals 640 + 3 * ColumnX(r). Row 0
// gives 316 and row 3 gives 964. Change the column step or origin in both places, or the names
// drift off their panels.
constexpr int kNamesX = 316, kNamesGap = 216, kNamesY = 272;

// Four columns spread evenly about 0: rows 0 to 3 give -108, -36, 36 and 108. The positions do not
// depend on how many rows there are, so fewer rows fill the columns from the left.
int ColumnX(int row) {
    return 72 * row - 108;
}

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

// The pointer goes straight into the player vector and is null for an index past its end. Callers
// fetch it afresh for each use, because a change of the vector's size could leave a kept pointer
// dangling.
GameWork::PlayerParam* ParamOf(std::uint32_t player) {
    std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    return player < players.size() ? &players[player].m_param : nullptr;
}

// The connected slots in slot order (the keyboard, slot 4, always among them).
std::vector<int> ConnectedSlots() {
    const Gamepad& pad = GamepadInstance();
    std::vector<int> slots;
    const int count = pad.CountConnectedPads();
    // The scan stops as soon as the reported number of pads has been found, so later slots are not
    // asked.
    for (int slot = 0; slot <= kKeyboardSlot && static_cast<int>(slots.size()) < count; ++slot)
        if (pad.IsPadConnected(slot)) slots.push_back(slot);
    return slots;
}

// A missing message window counts as "no", so nothing is confirmed without an explicit yes.
bool AnswerIsYes() {
    const auto window = MessageWindow();
    return window && window->GetState() == Window::CWindowMessage::Yes;
}

} // namespace CoPadSelectLocal

// The names hook captures this, so it must be off the main object's list before the screen dies;
// kEnd and the destructor see to that. Skipped players make row and player indexes differ: with
// pad slots 0, 6 and 1, rows 0 and 1 stand for players 0 and 2. Code that needs the record must
// therefore go through Member::player.
CoPadSelect::CoPadSelect(int mode)
    : m_mode(mode), m_namesHook([this](QXFramework::Main& main) { DrawMemberNames(main); }, 0) {
    std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    for (std::size_t i = 0; i < players.size() && m_rows.size() < 4; ++i) {
        const GameWork::PlayerParam& param = players[i].m_param;
        // Slots 5 and above belong to the players of other machines.
        if (param.pad_slot >= 5) continue;
        // A group game lists no computer players, even those that hold a pad slot.
        if (m_mode == 2 && param.com != 0) continue;
        Member row;
        row.player = static_cast<std::uint32_t>(i);
        row.pad = param.pad_slot;
        row.label = std::make_unique<String::CStringBase>("\\h" + param.p.name, 12, 0u, String::CurrentMainFont(),
                                                          String::CurrentSubFont());
        // The whole name at once, so that it is drawn complete from the first pass.
        row.label->SetDelay(0.0f);
        // Update is repeated until it reports that nothing is left to do; the guard ends the loop
        // after 4096 rounds if that never happens.
        for (int guard = 0; guard < 4096 && row.label->Update(); ++guard) {
        }
        m_rows.push_back(std::move(row));
    }
    SnapshotPadStyles();
}

// Covers a screen destroyed before it reached kEnd. m_hookedMain is non-null just while the names
// hook is installed, so the hook is not removed a second time after a normal end.
CoPadSelect::~CoPadSelect() {
    if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_namesHook);
}

// m_self can be set only once the shared pointer exists, hence not in the constructor. It is weak
// so that the screen does not keep itself alive. The blink hook depends on it: with an empty
// m_self it would do nothing.
std::shared_ptr<CoPadSelect> CoPadSelect::MakeShared(int mode) {
    auto screen = std::allocate_shared<CoPadSelect>(QX::Allocator<CoPadSelect>(), mode);
    screen->m_self = screen;
    return screen;
}

std::shared_ptr<CoPadSelect::Co> CoPadSelect::Start(QXFramework::Behaviour& behaviour, int mode) {
    std::shared_ptr<Co> screen = maker(mode);
    // An empty result from maker is not pushed but handed back, so the caller can tell that no
    // screen was started.
    if (screen) behaviour.GetCoroutines().Start(screen);
    return screen;
}

// Entry k belongs to the k-th connected slot, not to slot k: with slots 0, 2 and 4 connected,
// m_styles[1] is the kind of slot 2. PollPadClaim relies on the same order.
void CoPadSelect::SnapshotPadStyles() {
    m_styles.clear();
    for (int slot : CoPadSelectLocal::ConnectedSlots())
        m_styles.push_back(GamepadInstance().GetControllerType(slot));
}

// Looks for changed controllers before reading any button, so a claim is not taken against an
// outdated snapshot. Slots are then read in ascending order and the first one with something to
// say wins: if slot 1 holds both claim buttons while slot 3 presses cancel, the answer is 1. Slots
// already claimed by earlier rows are not excluded, so several players can share one controller.
int CoPadSelect::PollPadClaim() {
    Gamepad& pad = GamepadInstance();
    const std::vector<int> slots = CoPadSelectLocal::ConnectedSlots();
    if (pad.CountConnectedPads() != static_cast<int>(m_styles.size()) || slots.size() != m_styles.size())
        return kPadsChanged;
    // Equal counts are not enough: one controller may have been exchanged for another of a
    // different kind.
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (pad.GetControllerType(slots[k]) != m_styles[k]) return kPadsChanged;
    for (int slot : slots) {
        // The slot's own words, whatever the input mode routes to the menus.
        const Gamepad::Words& words = pad.Slot(slot);
        if (words.trigger & CoPadSelectLocal::kCancel) return kCancelled;
        // The claim tests held buttons, not fresh presses, so the two need not go down in the same
        // frame. That is also why kRelease has to follow a claim.
        if ((words.hold & CoPadSelectLocal::kClaimA) && (words.hold & CoPadSelectLocal::kClaimB)) {
            CoPadSelectLocal::PlaySE(CoPadSelectLocal::kSeDecide);
            return slot;
        }
    }
    return kNoClaim;
}

// The row must be a valid index into m_rows. A row whose player is no longer in the record counts
// as a human player.
bool CoPadSelect::IsComputer(int row) const {
    const GameWork::PlayerParam* param = CoPadSelectLocal::ParamOf(m_rows[static_cast<std::size_t>(row)].player);
    return param && param->com != 0;
}

// Reads the slot in the player's record, not Member::pad. The two differ during the assignment:
// after a restart the row's pad is -1 while this still returns the old slot, and that old slot
// decides whether a computer player is asked at all.
int CoPadSelect::PlayerPad(int row) const {
    const GameWork::PlayerParam* param = CoPadSelectLocal::ParamOf(m_rows[static_cast<std::size_t>(row)].player);
    return param ? param->pad_slot : -1;
}

// Such a computer player is asked for a claim like a human one, and its icon alternates between
// pad and computer mark.
bool CoPadSelect::ComputerWithPad(int row) const {
    return IsComputer(row) && PlayerPad(row) >= 0;
}

void CoPadSelect::ClearAssignments(QXFramework::Behaviour& behaviour) {
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        // Computer players without a pad are never asked, so nothing would draw their mark again
        // if it were removed here.
        if (IsComputer(r) && PlayerPad(r) < 0) continue;
        m_rows[static_cast<std::size_t>(r)].pad = -1;
        if (behaviour.GetObject(kPadIcon + r)) behaviour.RemoveObject(kPadIcon + r);
        if (behaviour.GetObject(kPadNumber + r)) behaviour.RemoveObject(kPadNumber + r);
    }
}

// Replaces the row's icon, and adds or removes the number beside it. A pad of -1 gives glyph 65,
// moved 4 to the left and placed at y = -1; a pad of layout kind 2 gives glyph 72 at y = 1. Kinds
// above 7 are drawn as glyph 77.
void CoPadSelect::ShowPadIcon(QXFramework::Behaviour& behaviour, int row, int pad) {
    const Gamepad& gamepad = GamepadInstance();
    const int kind = pad < 0 ? -1 : gamepad.GetButtonLayoutType(pad);
    const int x = CoPadSelectLocal::ColumnX(row);
    const int dx = kind < 0 ? -4 : 0;
    const int dy = kind < 0 ? -15 : -13;
    const int glyph = kind < 0 ? CoPadSelectLocal::kNoPadGlyph : CoPadSelectLocal::kFirstPadGlyph + std::clamp(kind, 0, CoPadSelectLocal::kKeyboardKind);
    if (behaviour.GetObject(kPadIcon + row)) behaviour.RemoveObject(kPadIcon + row);
    behaviour.CreateUIPadObject(kPadIcon + row, static_cast<std::uint32_t>(glyph), x + dx, dy + 14, CoPadSelectLocal::kPriority, false);
    // Neither the keyboard nor an empty row has a number, so one left from an earlier pad must go.
    if (pad < 0 || gamepad.GetControllerType(pad) == CoPadSelectLocal::kKeyboardKind) {
        if (behaviour.GetObject(kPadNumber + row)) behaviour.RemoveObject(kPadNumber + row);
        return;
    }
    behaviour.CreateSpriteObjectAt(kPadNumber + row, m_spriteBase + 1, pad + CoPadSelectLocal::kFirstPadNumberSequence, x + dx - 15, 14,
                                   CoPadSelectLocal::kPriority);
}

void CoPadSelect::DrawMemberNames(QXFramework::Main&) {
    // Each name is centred on its row's plate, whose middle is the label's point: a name of eight
    // half-width cells fills the plate, and a short one stands in its middle.
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].label)
            m_rows[r].label->Draw(static_cast<float>(CoPadSelectLocal::kNamesX + CoPadSelectLocal::kNamesGap * static_cast<int>(r)),
                                  static_cast<float>(CoPadSelectLocal::kNamesY), 1, 0, -1, -1.0f, {0.0f, 0.0f});
}

// m_blink counts down in its low 16 bits and keeps the phase in bit 16; 0 means that blinking is
// off. Starting from 30, the thirtieth call reaches 0 and reloads 0x1001E, the pad phase; thirty
// calls later the low half is empty again and 30, the computer-mark phase, is loaded. The reload
// happens in the same call, so a running counter is never left at 0.
void CoPadSelect::BlinkComputerPads(QXFramework::Behaviour& behaviour) {
    if (m_blink == 0) return;
    --m_blink;
    if ((m_blink & 0xFFFF) != 0) return;
    m_blink = ((m_blink ^ CoPadSelectLocal::kBlinkPhase) & CoPadSelectLocal::kBlinkPhase) | CoPadSelectLocal::kBlinkFrames;
    const bool padPhase = (m_blink & CoPadSelectLocal::kBlinkPhase) != 0;
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        if (!ComputerWithPad(r)) continue;
        const int pad = m_rows[static_cast<std::size_t>(r)].pad;
        if (padPhase) {
            // In the pad phase a claimed row shows its pad and the row being asked shows the "no
            // controller" glyph. Rows still waiting for their turn show nothing, so that the glyph
            // marks one row.
            if (pad >= 0 || r == m_cursorRow)
                ShowPadIcon(behaviour, r, pad);
            else if (behaviour.GetObject(kPadIcon + r))
                behaviour.RemoveObject(kPadIcon + r);
        } else {
            if (behaviour.GetObject(kPadIcon + r)) behaviour.RemoveObject(kPadIcon + r);
            behaviour.CreateSpriteObjectAt(kPadIcon + r, m_spriteBase + 1, CoPadSelectLocal::kComputerSequence, CoPadSelectLocal::ColumnX(r), 14,
                                           CoPadSelectLocal::kPriority);
            if (behaviour.GetObject(kPadNumber + r)) behaviour.RemoveObject(kPadNumber + r);
        }
    }
}

// Resets the rows but not the players' records, so PlayerPad still tells which computer players
// take part. Callers set m_resume to kLoop themselves.
void CoPadSelect::RestartAssignment(QXFramework::Behaviour& behaviour) {
    ClearAssignments(behaviour);
    m_current = 0;
}

// Notes where to go on and passes on whether something was pushed. On true the caller must return
// true, so that the pushed coroutine runs first; on false there is nothing to wait for and it
// continues with the next state in the same call.
bool CoPadSelect::Then(bool pushed, int next) {
    m_resume = next;
    return pushed;
}

// True means "call again", false means the screen has ended. Local variables are lost at each
// return, so whatever a later state needs has to be a member.
bool CoPadSelect::operator()(QXFramework::Behaviour::Ptr owner) {
    QXFramework::Behaviour& behaviour = *owner;
    Gamepad& pad = GamepadInstance();
    const int rows = static_cast<int>(m_rows.size());
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            // Taken before loading, because the number of sets already present is the index of the
            // first new one. The rest of the code uses m_spriteBase for the first file and
            // m_spriteBase + 1 for the second.
            m_spriteBase = static_cast<int>(behaviour.SpriteAnimeCount());
            QXFramework::Behaviour::PathList paths;
            paths.push_back(QXFramework::Behaviour::ResourcePath("/Title/", "INTROPI_01.spranm", false, true));
            paths.push_back(QXFramework::Behaviour::ResourcePath("/Title/", "INTROPI_02.spranm", false, true));
            behaviour.LoadSpriteAnimes(paths);
            behaviour.WindowCreate(CoPadSelectLocal::kTitleSlot, 376, 48, 528, 96, 0);
            // The title is a game text with its own markup; elsewhere than in Japanese it is centred
            // on the window's middle.
            behaviour.WindowTextOut(CoPadSelectLocal::kTitleSlot, CurrentLanguage == CoPadSelectLocal::kJapanese ? "%s" : "%10x\\C%S",
                                    {String::CStringBase::Arg(TextID(CoPadSelectLocal::kTitleText), "")},
                                    QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f);
            if (Then(behaviour.WindowEnable(CoPadSelectLocal::kTitleSlot, 1), kTitleShown)) return true;
            continue;
        }
        case kTitleShown:
            behaviour.WindowCreate(CoPadSelectLocal::kFrameSlot, 184, 144, 912, 336, 0);
            if (Then(behaviour.WindowEnable(CoPadSelectLocal::kFrameSlot, 4), kFrameShown)) return true;
            continue;
        case kFrameShown: {
            // The result of opening the message window is not used here; a grown coroutine stack
            // shows that there is something to wait for.
            const std::size_t depth = behaviour.GetCoroutines().Size();
            behaviour.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            if (Then(behaviour.GetCoroutines().Size() > depth, kMessageOpen)) return true;
            continue;
        }
        case kMessageOpen: {
            // SetDrawHooks replaces what is installed, so the two functions are kept for kEnd. The
            // separate flag is needed because a saved function may itself be empty.
            m_savedHook0 = QXFramework::Behaviour::DrawHook0.function;
            m_savedHook1 = QXFramework::Behaviour::DrawHook1.function;
            m_hooksSaved = true;
            // The hook holds the screen weakly: it neither prolongs the screen's life nor touches
            // it after its end, should the hook still be installed then.
            std::weak_ptr<CoPadSelect> self = m_self;
            behaviour.SetDrawHooks(
                [self](QXFramework::Behaviour::Ptr b) {
                    if (auto screen = self.lock(); screen && b) screen->BlinkComputerPads(*b);
                },
                nullptr, nullptr);
            int withoutPad = 0;
            for (int r = 0; r < rows; ++r) {
                Member& row = m_rows[static_cast<std::size_t>(r)];
                const int x = CoPadSelectLocal::ColumnX(r);
                // Read again from the record, since the slot may have changed between the
                // constructor and this step.
                row.pad = PlayerPad(r);
                if (m_mode == 1)
                    if (const GameWork::PlayerParam* param = CoPadSelectLocal::ParamOf(row.player))
                        behaviour.CreateMarkObject(kCharacterMark + r, GameWork::PlayerParam::GetIconNo(*param), x - 8,
                                                   -64, CoPadSelectLocal::kPriority);
                behaviour.CreateSpriteObjectAt(kPanel + r, m_spriteBase, CoPadSelectLocal::kPanelSequence, x, -8, CoPadSelectLocal::kPriority);
                if (m_mode != 2)
                    behaviour.CreateSpriteObjectAt(kNumberPlate + r, m_spriteBase + 1, CoPadSelectLocal::kFirstNumberSequence + r, x - 20,
                                                   -32, CoPadSelectLocal::kPriority);
                // Computer players with a pad start with the computer mark too, which agrees with
                // the phase bit being 0 when the blinking starts.
                if (IsComputer(r)) {
                    behaviour.CreateSpriteObjectAt(kPadIcon + r, m_spriteBase + 1, CoPadSelectLocal::kComputerSequence, x, 14, CoPadSelectLocal::kPriority);
                } else {
                    // Of the rows without a pad only the first shows the "no controller" glyph.
                    if (row.pad >= 0 || withoutPad == 0) ShowPadIcon(behaviour, r, row.pad);
                    if (row.pad < 0) ++withoutPad;
                }
            }
            if ((m_hookedMain = behaviour.GetMain())) m_hookedMain->GetPostDrawHooks().Add(m_namesHook);
            // One such row is enough to start the shared counter. Without any, m_blink stays 0 and
            // the hook returns at once.
            for (int r = 0; r < rows; ++r)
                if (ComputerWithPad(r)) m_blink = CoPadSelectLocal::kBlinkFrames;
            m_active = true;
            if (m_mode == 1) {
                behaviour.WindowClear(CoPadSelectLocal::kMessageSlot);
                const bool typing = behaviour.WindowTextOutString(CoPadSelectLocal::kMessageSlot, GetText(CoPadSelectLocal::kChangeText),
                                                                  QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f,
                                                                  0.0f);
                if (Then(typing, kChangeTyped)) return true;
                continue;
            }
            RestartAssignment(behaviour);
            m_resume = kLoop;
            continue;
        }
        case kChangeTyped:
            if (Then(StartYesNoCheck(behaviour, 0), kChangeAnswered)) return true;
            continue;
        case kChangeAnswered:
            // Declining skips the assignment and goes straight to the clean-up, with the players'
            // slots as they were.
            if (!CoPadSelectLocal::AnswerIsYes()) {
                m_active = false;
                m_resume = kEnd;
                continue;
            }
            RestartAssignment(behaviour);
            m_resume = kLoop;
            continue;
        case kLoop: {
            // Reached after a confirmed assignment, which clears m_active and comes back here.
            if (!m_active) {
                m_resume = kEnd;
                continue;
            }
            // Passes over computer players without a pad. With a human, such a computer and
            // another human, m_current goes from 0 to 2.
            while (m_current < rows && IsComputer(m_current) && PlayerPad(m_current) < 0)
                ++m_current;
            if (m_current >= rows) {
                // With no row asked (only computer players without a pad) no controller could answer
                // the confirmation: there is nothing to confirm, and nothing is written.
                if (std::none_of(m_rows.begin(), m_rows.end(), [](const Member& row) { return row.pad >= 0; })) {
                    m_active = false;
                    m_resume = kEnd;
                    continue;
                }
                // Confirmation: only the assigned controllers answer.
                if (auto cursor = behaviour.GetObject(kCursor)) cursor->SetVisible(0);
                behaviour.WindowClear(CoPadSelectLocal::kFrameSlot);
                // The mode is saved here and put back in kConfirmed for either answer. The listen
                // list is cleared before the rows' pads are added, so that no earlier entry can
                // answer; a pad shared by two rows is simply set twice.
                m_savedInputMode = pad.GetInputMode();
                pad.SetInputMode(CoPadSelectLocal::kExclusiveInput);
                pad.ClearListen();
                for (const Member& row : m_rows)
                    if (row.pad >= 0) pad.SetListen(row.pad, true);
                behaviour.WindowClear(CoPadSelectLocal::kMessageSlot);
                const bool typing = behaviour.WindowTextOutString(CoPadSelectLocal::kMessageSlot, GetText(CoPadSelectLocal::kConfirmText),
                                                                  QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f,
                                                                  0.0f);
                if (Then(typing, kConfirmTyped)) return true;
                continue;
            }
            const int r = m_current;
            // The row has no pad at this point: a restart cleared it, and m_current moves on only
            // after a claim. This therefore draws the "no controller" glyph, the sign that the row
            // is being asked.
            ShowPadIcon(behaviour, r, m_rows[static_cast<std::size_t>(r)].pad);
            // The cursor is made anew for each prompt. This moves it to the row's column and also
            // brings it back after a claim or the confirmation has hidden it.
            if (behaviour.GetObject(kCursor)) behaviour.RemoveObject(kCursor);
            behaviour.CreateSpriteObjectAt(kCursor, m_spriteBase + 1, CoPadSelectLocal::kCursorSequence, CoPadSelectLocal::ColumnX(r) - 21, -2, CoPadSelectLocal::kPriority);
            m_cursorRow = r;
            behaviour.WindowClear(CoPadSelectLocal::kMessageSlot);
            const GameWork::PlayerParam* param = CoPadSelectLocal::ParamOf(m_rows[static_cast<std::size_t>(r)].player);
            const std::string name = param ? param->p.name : std::string();
            const bool typing = behaviour.WindowTextOut(CoPadSelectLocal::kMessageSlot, GetText(CoPadSelectLocal::kAskText),
                                                        {QXFramework::String_Arg(name)}, 0, 0, 0, 0.0f, 0.0f);
            if (Then(typing, kPrompted)) return true;
            continue;
        }
        // Gives up one more turn after the prompt, so the first poll happens in a later call.
        case kPrompted:
            m_resume = kPoll;
            return true;
        case kPoll: {
            m_claimed = PollPadClaim();
            if (m_claimed >= 0) {
                if (auto cursor = behaviour.GetObject(kCursor)) cursor->SetVisible(0);
                // Stored in the row alone; the player's record follows after the final yes.
                m_rows[static_cast<std::size_t>(m_current)].pad = m_claimed;
                ShowPadIcon(behaviour, m_current, m_claimed);
                m_resume = kRelease;
                continue;
            }
            if (m_claimed == kPadsChanged) {
                for (GameWork::Player& player : GameWork::PlayerVector())
                    if (!pad.IsPadConnected(player.m_param.pad_slot))
                        player.m_param.pad_slot = pad.GetFirstConnectedPad();
                // The new snapshot has to be taken before polling resumes. With the old one the
                // next poll would report the same change again and the assignment would restart
                // without end.
                SnapshotPadStyles();
                RestartAssignment(behaviour);
                m_resume = kLoop;
                continue;
            }
            // Cancel starts again from the first row rather than stepping back one, provided an
            // earlier row was really asked. With a computer without a pad in row 0 and a human in
            // row 1, row 1 counts as the first: there cancel leaves the screen in mode 1 and is
            // ignored in modes 0 and 2.
            if (m_claimed == kCancelled) {
                bool earlier = false;
                for (int r = 0; r < m_current; ++r)
                    if (!IsComputer(r) || PlayerPad(r) >= 0) earlier = true;
                if (earlier) {
                    CoPadSelectLocal::PlaySE(CoPadSelectLocal::kSeCancel);
                    RestartAssignment(behaviour);
                    m_resume = kLoop;
                    continue;
                }
                if (m_mode == 1) {
                    CoPadSelectLocal::PlaySE(CoPadSelectLocal::kSeCancel);
                    m_active = false;
                    m_resume = kEnd;
                    continue;
                }
            }
            // Nothing to act on: m_resume is still kPoll, so the next call polls again.
            return true;
        }
        case kRelease: {
            const std::uint32_t held = Gamepad::MergeStickIntoDpad(pad.Slot(m_claimed).hold);
            // Waits until both claim buttons are up. Otherwise the same hold would claim the pad
            // for the next row as well.
            if (held & (CoPadSelectLocal::kClaimA | CoPadSelectLocal::kClaimB)) return true;
            ++m_current;
            m_resume = kLoop;
            continue;
        }
        case kConfirmTyped:
            if (Then(StartYesNoCheck(behaviour, 0), kConfirmed)) return true;
            continue;
        case kConfirmed: {
            const bool yes = CoPadSelectLocal::AnswerIsYes();
            // Normal input comes back before the answer is acted on, because after a "no" all
            // connected controllers must be able to claim again.
            pad.SetInputMode(m_savedInputMode);
            pad.ClearListen();
            if (yes) {
                // The provisional pads become the players' slots. Rows of computer players without
                // a pad carry the negative slot read at the start, so they stay without one.
                for (const Member& row : m_rows)
                    if (GameWork::PlayerParam* param = CoPadSelectLocal::ParamOf(row.player)) param->pad_slot = row.pad;
                m_active = false;
            } else {
                RestartAssignment(behaviour);
            }
            // Both answers go on through kLoop: after yes it sees m_active cleared and ends, after
            // no it asks the first row again.
            m_resume = kLoop;
            continue;
        }
        // The hooks go first. The closing states below may wait for several frames, and a blink
        // hook still running would create icons again after they had been removed. Clearing
        // m_hookedMain keeps the destructor from removing the names hook a second time.
        case kEnd: {
            if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_namesHook);
            m_hookedMain = nullptr;
            if (m_hooksSaved) behaviour.SetDrawHooks(m_savedHook0, m_savedHook1, nullptr);
            // Only what this screen made goes: the character marks of mode 1 and the number plates
            // of modes 0 and 1 share their ids with the objects of the screens around it.
            for (int r = 0; r < rows; ++r) {
                if (m_mode == 1 && behaviour.GetObject(kCharacterMark + r)) behaviour.RemoveObject(kCharacterMark + r);
                if (m_mode != 2 && behaviour.GetObject(kNumberPlate + r)) behaviour.RemoveObject(kNumberPlate + r);
                for (int id : {kPanel + r, kPadNumber + r, kPadIcon + r})
                    if (behaviour.GetObject(id)) behaviour.RemoveObject(id);
            }
            if (behaviour.GetObject(kCursor)) behaviour.RemoveObject(kCursor);
            if (Then(behaviour.WindowDisable(CoPadSelectLocal::kTitleSlot, 0x4001), kClosedTitle)) return true;
            continue;
        }
        case kClosedTitle:
            if (Then(behaviour.WindowDisable(CoPadSelectLocal::kFrameSlot, 0x4004), kClosedFrame)) return true;
            continue;
        case kClosedFrame:
            if (Then(behaviour.MessageWindowClose(false), kClosedMessage)) return true;
            continue;
        case kClosedMessage:
            QXFramework::Main::ClearWindow(CoPadSelectLocal::kMessageSlot);
            // Comes after kEnd has removed the objects drawn from these two sets. It erases by
            // position, so m_spriteBase must still be the index of the first one.
            behaviour.EraseSpriteAnimes(static_cast<std::size_t>(m_spriteBase), 2);
            // Mode 1 does this on every way out, including a declined change and a cancel.
            if (m_mode == 1) SelectActingPad();
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
