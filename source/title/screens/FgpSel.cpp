/*
 * Runs the group finder as a resumable state machine: each call of operator() continues at
 * m_resume and returns false once the screen has ended. The constructor fixes the group and page
 * counts; BuildPage then makes one page's windows and sprites, which a draw hook slides into place
 * through MovePlates. ReadPlate turns a room's bytes into a Plate, and ReadHighlighted keeps
 * m_highlight and s_chosen in step with the cursor. The outcome stays in the statics s_result and
 * s_chosen, which the next screen's constructor resets, so it must be read before then.
 */
#include "title/screens/FgpSel.h"

#include "foundation/core/DataDigest.h"
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/sound/ISoundEffects.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "framework/window/VariousWindow.h"
#include "net/IRoomInfo.h"
#include "net/IRoomInfoList.h"
#include "title/flow/EnterGroup.h"
#include "title/screens/CompositionTable.h"
#include "title/screens/ScreenMessage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace Title {

int TitleGo::FgpSel::s_result = -1;
int TitleGo::FgpSel::s_chosen = -1;

namespace FgpSelLocal {

// The points at which operator() picks up again. kWaiting serves all timed pauses; the state that
// follows a pause is held in m_next.
enum Resume : int {
    kBegin = 0,
    kWaiting,
    kEmptyShown,
    kRefreshOpened,
    kIntroduced,
    kHelped,
    kPageShown,
    kInput,
    kJoining,
    kVersionShown,
    kTurned,
    kClosing,
};

constexpr int kEnglish = 1;
constexpr int kOnlineMode = 1;
// Each plate position adds 0 to 7 to these bases, so icons take ids 242 to 249 and marks 250 to
// 257. More than eight plates to a page would run the icons into the marks.
constexpr int kCursor = 4, kFirstIcon = 242, kFirstMark = 250;
constexpr int kPreviousGlyph = 421, kNextGlyph = 422, kRefreshGlyph = 431, kRefreshFrame = 432;
constexpr int kRefreshWindow = 11, kMessageWindow = 0;
constexpr int kWindowStyle = 17;
constexpr unsigned kNoWait = 0x8000;
constexpr int kOpenWaiting = 4;
constexpr std::uint32_t kGrey = 0xFF7F7F7Fu, kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20,
                        kRefresh = 0x80, kPreviousPage = 0x100, kNextPage = 0x200;
constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58, kSeRefused = 60;
// The wait is one frame longer than the slide, so the plates have come to rest before the next
// state runs.
constexpr int kSlideFrames = 15, kSlideWait = 16;
constexpr std::array<int, 4> kColumnX{-112, -39, 34, 107};
constexpr std::array<int, 2> kRowY{-40, 24};

namespace Text {
constexpr TextID kNoGroups = 2861, kPageWord = 2863, kPageCount = 2864, kChoose = 2866, kSpeeds = 3126,
                 kJoining = 2838, kRefresh = 2847, kOwner = 3225, kVersion = 4093, kMembers = 3226,
                 kOlder = 4095, kNewer = 4094;
constexpr std::array<TextID, 5> kLanguages{3227, 3223, 3221, 3222, 3228};
// Indexed by a group's compositionIndex, as is the online composition table, so both need the same
// order and length.
constexpr std::array<TextID, 8> kHelp{2848, 2851, 2854, 2855, 2856, 2857, 2858, 2859};
} // namespace Text

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

// An id without an object casts to null both times and is passed over. Tint relies on this, since
// many plates have no mark.
void Colour(QXFramework::Behaviour& behaviour, int id, std::uint32_t colour) {
    const auto object = behaviour.GetObject(id);
    if (auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(object)) sprite->SetColor(colour);
    else if (auto glyph = std::dynamic_pointer_cast<QXFramework::UIPadObject>(object)) glyph->SetColorAlt(colour);
}

void Place(QXFramework::Behaviour& behaviour, int id, int x, int y) {
    if (auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(id))) sprite->SetPosition(x, y);
}

void Remove(QXFramework::Behaviour& behaviour, int id) {
    if (behaviour.GetObject(id)) behaviour.RemoveObject(id);
}

// The cursor stands 16 units left of its plate: column 1 gives -55, while the plate is at -39.
int CursorX(int column) {
    return column * 73 - 128;
}
int CursorY(int row) {
    return row * 64 - 40;
}

std::string VersionText(const GroupInfo& info) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", info.versionMajor, info.versionMinor, info.versionPatch);
    return text;
}

void DrawText(String::CStringBase& text, float x, float y) {
    text.Draw(x, y, 0, 0, -1, -1.0f, {0.0f, 0.0f});
}

} // namespace FgpSelLocal

// The count is limited to what the list really holds, so a foundCount that is too large cannot
// lead past its end. Without a flow or a list it is 0.
TitleGo::FgpSel::FgpSel(EnterGroup* flow)
    : m_flow(flow), m_textHook([this](QXFramework::Main& main) { DrawTexts(main); }, 0) {
    const int listed = flow && flow->foundGroups ? static_cast<int>(flow->foundGroups->GetCount()) : 0;
    m_count = flow ? std::clamp(flow->foundCount, 0, listed) : 0;
    // Rounds up: 16 groups give 15 / 8 + 1 = 2 pages, 17 give 16 / 8 + 1 = 3.
    m_pages = m_count == 0 ? 0 : (m_count - 1) / kPerPage + 1;
    s_result = -1;
    s_chosen = -1;
}

// The hook calls back into this object through a plain this pointer, so it must be gone before the
// object is. After a normal close m_hookedMain is already null and nothing is left to do.
TitleGo::FgpSel::~FgpSel() {
    if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_textHook);
}

std::shared_ptr<TitleGo::FgpSel> TitleGo::FgpSel::Create(EnterGroup* flow) {
    auto screen = QXFramework::Behaviour::Create<FgpSel>(flow);
    // BuildPage needs this weak pointer for its draw hook, and it can only be set once the shared
    // pointer exists.
    screen->m_self = screen;
    return screen;
}

std::shared_ptr<TitleGo::FgpSel> TitleGo::StartFgpSel(EnterGroup* flow) {
    std::shared_ptr<FgpSel> screen = FgpSel::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

bool TitleGo::FgpSel::IsChoosing() const {
    return m_resume == FgpSelLocal::kInput;
}

// Every early return hands back a plate with readable false, and the callers use info only after
// testing that flag.
TitleGo::FgpSel::Plate TitleGo::FgpSel::ReadPlate(int index) const {
    Plate plate;
    if (!m_flow || !m_flow->foundGroups || index < 0 || index >= m_count) return plate;
    const auto room = m_flow->foundGroups->GetItem(static_cast<std::uint16_t>(index));
    // A stranger's room data is read only when it has the record's size and every value the
    // screen looks up lies in its table; anything else is shown blank and cannot be chosen.
    if (!room || room->GetBinSize() != static_cast<std::int32_t>(GroupInfo::kSize)) return plate;
    std::vector<std::uint8_t> bytes(GroupInfo::kSize);
    room->GetBinData(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    if (!Decode(bytes, plate.info)) return plate;
    plate.readable = true;
    plate.version = plate.info.Version();
    if (plate.version != 0) plate.versionText = FgpSelLocal::VersionText(plate.info);
    // Both version codes are compared as unsigned numbers, so a code with the top bit set ranks as
    // high rather than negative.
    const auto theirs = static_cast<std::uint32_t>(plate.version);
    const auto ours = static_cast<std::uint32_t>(s_versionCode);
    plate.compatible = plate.info.IsSameProgram(s_versionCode, ProgramDataDigest);
    plate.older = theirs < ours;
    // A group on other data cannot be played with either; it is refused like a newer version, with
    // this program's version named.
    plate.newer = theirs > ours || (theirs == ours && !plate.compatible);
    return plate;
}

// Has to run after every change of page, row or column. On the second page, column 2 of the lower
// row gives 8 + 2 + 4 = 14, and s_chosen becomes 14 or, for a group that cannot be joined, -1.
void TitleGo::FgpSel::ReadHighlighted() {
    const int index = m_first + m_column + m_row * 4;
    m_highlight = ReadPlate(index);
    s_chosen = m_highlight.compatible ? index : -1;
}

void TitleGo::FgpSel::Tint(TitleGo& go, int position, bool white) {
    const std::uint32_t colour = white ? FgpSelLocal::kWhite : FgpSelLocal::kGrey;
    FgpSelLocal::Colour(go, FgpSelLocal::kFirstIcon + position, colour);
    FgpSelLocal::Colour(go, FgpSelLocal::kFirstMark + position, colour);
}

// An unreadable plate has no usable compositionIndex, so the message window is emptied instead of
// keeping the help of the previous plate.
void TitleGo::FgpSel::TypeHelp(TitleGo& go) {
    if (!m_highlight.readable) {
        go.WindowClear(FgpSelLocal::kMessageWindow);
        return;
    }
    ShowScreenMessage(go, FgpSelLocal::Text::kHelp[static_cast<std::size_t>(m_highlight.info.compositionIndex)]);
}

void TitleGo::FgpSel::DrawTexts(QXFramework::Main&) {
    const bool english = CurrentLanguage == FgpSelLocal::kEnglish;
    if (m_pageWord) FgpSelLocal::DrawText(*m_pageWord, english ? 700.0f : 724.0f, english ? 0.0f : 15.0f);
    if (m_pageText) FgpSelLocal::DrawText(*m_pageText, 850.0f, english ? 0.0f : 15.0f);
}

// The upper row is full as soon as a lower one exists. Otherwise the remainder decides: with 6
// plates the lower row ends at 5 % 4 = 1, and with 3 plates the only row ends at 2.
int TitleGo::FgpSel::LastColumn() const {
    if (m_row == 0 && m_plates > 4) return 3;
    return std::max(m_plates - 1, 0) % 4;
}

// The current call counts as the first frame. Wait(16, next) stores 15, the next 15 calls return
// true, and the one after them goes on with next.
bool TitleGo::FgpSel::Wait(int frames, int next) {
    m_wait = frames - 1;
    m_next = next;
    m_resume = FgpSelLocal::kWaiting;
    return true;
}

// Advances each moving plate by one step per call and puts icon, mark and window at the same
// place, so that they travel together.
void TitleGo::FgpSel::MovePlates(QXFramework::Behaviour& behaviour) {
    for (int p = 0; p < m_plates; ++p) {
        PlateSlide& mover = m_movers[static_cast<std::size_t>(p)];
        if (!mover.IsMoving()) continue;
        const std::array<int, 2> at = mover.Step();
        FgpSelLocal::Place(behaviour, FgpSelLocal::kFirstIcon + p, at[0], at[1]);
        FgpSelLocal::Place(behaviour, FgpSelLocal::kFirstMark + p, at[0], at[1]);
        // Windows use a scale three times as fine with its own origin: a plate at (-112, -40) has
        // its window at (208, 84). BuildPage creates the windows by the same formula, and the two
        // must agree or a window jumps at the first step.
        if (QXFramework::Behaviour::IsWindowOpen(p + 1)) behaviour.WindowSetPos(p + 1, at[0] * 3 + 544, at[1] * 3 + 204);
    }
}

// Starts from the resting places, so it is called only when the slide in is over. The plates leave
// 512 units to the left.
void TitleGo::FgpSel::SlideOut() {
    for (int p = 0; p < m_plates; ++p) {
        PlateSlide& mover = m_movers[static_cast<std::size_t>(p)];
        mover.Move(mover.toX, mover.toY, mover.toX - 512, mover.toY, FgpSelLocal::kSlideFrames);
    }
}

// Goes over all eight positions, not m_plates, because the page before may have held more plates
// than the current one.
void TitleGo::FgpSel::RemovePlates(TitleGo& go) {
    for (int p = 0; p < kPerPage; ++p) {
        FgpSelLocal::Remove(go, FgpSelLocal::kFirstIcon + p);
        FgpSelLocal::Remove(go, FgpSelLocal::kFirstMark + p);
    }
}

// Expects m_page to be set and at least one group to exist. It brings the cursor position within
// the new page, replaces the plates and starts their slide, but leaves the cursor sprite to
// kPageShown.
void TitleGo::FgpSel::BuildPage(TitleGo& go) {
    namespace L = FgpSelLocal;
    String::SetFontIndex(2);
    m_pageWord = NewText(L::Text::kPageWord, 0, 0);
    m_pageText = NewTextArgs(L::Text::kPageCount,
                             {String::CStringBase::Arg::FromNumber(m_page + 1), String::CStringBase::Arg::FromNumber(m_pages)}, 0, 0);
    String::SetFontIndex(0);
    LayOutText(*m_pageWord);
    LayOutText(*m_pageText);

    m_first = m_page * kPerPage;
    // The last page may be short: with 14 groups the second page runs from 8 to 14 and has 6
    // plates.
    m_end = std::min(m_first + kPerPage, m_count);
    m_plates = m_end - m_first;
    int last = 3;
    // With one row the cursor must be in it. The previous position is corrected along with the
    // current one, otherwise the next kInput would take the difference for a cursor move.
    if (m_plates <= 4) {
        m_row = m_prevRow = 0;
        last = m_plates - 1;
    } else if (m_row == 1) {
        last = (m_plates - 1) % 4;
    }
    // Turning from column 3 of the lower row to a page of 6 plates puts the cursor on column 1,
    // the last plate there.
    m_column = std::min(m_column, last);
    m_prevColumn = std::min(m_prevColumn, last);

    RemovePlates(go);
    L::Remove(go, L::kCursor);
    for (int p = 0; p < m_plates; ++p) {
        PlateSlide& mover = m_movers[static_cast<std::size_t>(p)];
        const int x = L::kColumnX[static_cast<std::size_t>(p % 4)], y = L::kRowY[static_cast<std::size_t>(p / 4)];
        // Plates come in from 136 units above their resting place.
        mover.Move(x, y - 136, x, y, L::kSlideFrames);
        go.WindowRelease(p + 1);
        go.WindowCreate(p + 1, x * 3 + 544, (y - 136) * 3 + 204, 288, 192, L::kWindowStyle);
        go.WindowEnable(p + 1, L::kNoWait);
        const Plate plate = ReadPlate(m_first + p);
        const auto room = m_flow->foundGroups->GetItem(static_cast<std::uint16_t>(m_first + p));
        if (plate.readable) {
            go.WindowAddStringId(p + 1, L::Text::kOwner, {String::CStringBase::Arg(std::string(plate.info.Name()))}, {0, 0}, {12, 1});
            if (plate.version != 0) {
                String::SetSubFontIndex(1);
                go.WindowAddStringId(p + 1, L::Text::kVersion, {String::CStringBase::Arg(plate.versionText)}, {0, 0}, {0, 0});
                String::SetSubFontIndex(0);
            }
            go.WindowAddStringId(p + 1, L::Text::kLanguages[static_cast<std::size_t>(plate.info.language)], {}, {0, 0}, {0, 0});
        }
        // The member counts come from the room itself, not its record, so they appear on an
        // unreadable plate too.
        if (room)
            go.WindowAddStringId(p + 1, L::Text::kMembers,
                                 {String::CStringBase::Arg::FromNumber(room->GetMemberCount()),
                                  String::CStringBase::Arg::FromNumber(room->GetMemberLimit())},
                                 {0, 0}, {0, 0});
        if (plate.readable) {
            const CompositionTable::Composition& entry = CompositionTable::At(L::kOnlineMode, plate.info.compositionIndex);
            go.CreateSpriteObjectAt(L::kFirstIcon + p, entry.iconSprite, entry.iconSequence, mover.fromX, mover.fromY, 24);
        }
        // One mark has to serve both cases, and friends-only goes before the password.
        const bool friends = plate.readable && plate.info.friendsOnly != 0;
        if (friends || (room && room->HasPassword()))
            go.CreateSpriteObjectAt(L::kFirstMark + p, 17, friends ? 6 : 7, mover.fromX, mover.fromY, 23);
        // All plates start grey; kPageShown whitens the highlighted one if it can be chosen.
        Tint(go, p, false);
    }
    ReadHighlighted();
    // The hook holds the screen weakly: it does not keep it alive, and does nothing once it is
    // gone.
    std::weak_ptr<FgpSel> self = m_self;
    go.SetDrawHooks(
        nullptr,
        [self](QXFramework::Behaviour::Ptr behaviour) {
            if (auto screen = self.lock()) screen->MovePlates(*behaviour);
        },
        nullptr);
}

// Leaves s_result alone, so a caller sets it first; the windows and sprites stay until kClosing,
// since they are still sliding out.
bool TitleGo::FgpSel::Close(TitleGo& go) {
    FgpSelLocal::Remove(go, FgpSelLocal::kCursor);
    SlideOut();
    return Wait(FgpSelLocal::kSlideWait, FgpSelLocal::kClosing);
}

// A return of true gives up the frame, while continue enters the next state within the same call.
// m_resume is set before each call that may suspend, so that the following call picks up behind
// it.
bool TitleGo::FgpSel::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = FgpSelLocal;
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go || !m_flow) {
        m_resume = kFinished;
        return false;
    }
    const Gamepad& pad = GamepadInstance();
    for (;;) {
        switch (m_resume) {
        case L::kBegin: {
            // Nothing has been created or hooked yet, so this path ends after the message without
            // going through kClosing.
            if (m_count == 0) {
                m_resume = L::kEmptyShown;
                return go->MsgWait(L::Text::kNoGroups, kMsgClear);
            }
            if ((m_hookedMain = go->GetMain())) m_hookedMain->GetPostDrawHooks().Add(m_textHook);
            go->WindowRelease(L::kRefreshWindow);
            go->WindowCreate(L::kRefreshWindow, 1144, 504, 240, 144, L::kWindowStyle);
            m_resume = L::kRefreshOpened;
            if (go->WindowEnable(L::kRefreshWindow, L::kOpenWaiting)) return true;
            continue;
        }
        case L::kWaiting:
            if (m_wait > 0) {
                --m_wait;
                return true;
            }
            m_resume = m_next;
            continue;
        case L::kEmptyShown:
            m_resume = kFinished;
            return false;
        case L::kRefreshOpened: {
            const bool english = ShowsEnglishText(L::Text::kRefresh, CurrentLanguage);
            if (english) String::SetSubFontIndex(1);
            else String::SetFontIndex(2);
            go->WindowTextOutIdLayout(L::kRefreshWindow, L::Text::kRefresh, {}, 0, 0, 0.0f, 0.0f);
            String::SetFontIndex(0);
            String::SetSubFontIndex(0);
            if (english)
                if (auto window = QXFramework::Behaviour::GetVariousWindow(L::kRefreshWindow)) window->SetItemTextParam(0, 0.7f);
            const std::array<int, 2> at = QXFramework::Behaviour::WindowGetPosition(L::kRefreshWindow);
            go->CreateUIPadObject(L::kRefreshGlyph, 7, at[0] - 36, at[1] - 115, 8, false);
            go->CreateSpriteObjectAt(L::kRefreshFrame, 16, 3, at[0] + 110, at[1] + 37, 27);
            // Grey shows that a new search is not available yet; kInput turns both white when
            // m_refresh runs out.
            L::Colour(*go, L::kRefreshGlyph, L::kGrey);
            L::Colour(*go, L::kRefreshFrame, L::kGrey);
            m_resume = L::kIntroduced;
            return go->MsgWait(L::Text::kChoose, kMsgClear);
        }
        case L::kIntroduced:
            m_resume = L::kHelped;
            return go->MsgWait(L::Text::kSpeeds, kMsgClear);
        case L::kHelped:
            go->CreateUIPadObject(L::kPreviousGlyph, 9, 64, -111, 5, false);
            go->CreateUIPadObject(L::kNextGlyph, 10, 124, -111, 5, false);
            // With a single page the page buttons do nothing in kInput either.
            if (m_pages == 1) {
                L::Colour(*go, L::kPreviousGlyph, L::kGrey);
                L::Colour(*go, L::kNextGlyph, L::kGrey);
            }
            BuildPage(*go);
            return Wait(L::kSlideWait, L::kPageShown);
        case L::kPageShown:
            ReadHighlighted();
            go->CreateSpriteObjectAt(L::kCursor, 2, 15, L::CursorX(m_column), L::CursorY(m_row), 16);
            if (m_highlight.compatible) Tint(*go, m_column + m_row * 4, true);
            TypeHelp(*go);
            // Runs after every page turn as well, so each page starts the full count of 480 frames
            // again.
            m_refresh = kRefreshFrames;
            m_resume = L::kInput;
            return true;
        case L::kInput: {
            // The frame that brings the count to 0 only recolours the button; the press is looked
            // at from the following frame on.
            if (m_refresh >= 1) {
                if (--m_refresh == 0) {
                    L::Colour(*go, L::kRefreshGlyph, L::kWhite);
                    L::Colour(*go, L::kRefreshFrame, L::kWhite);
                }
            } else if (pad.IsTrigger(L::kRefresh)) {
                L::PlaySE(L::kSeCancel);
                s_result = 1;
                return Close(*go);
            }
            const std::uint32_t keys = Gamepad::MergeStickIntoDpad(pad.GetRepeat());
            // Two rows make up and down the same step. With 6 plates, going down from column 3
            // lands on column 1, the end of the shorter row.
            if ((keys & (L::kUp | L::kDown)) && m_plates > 4) {
                m_row ^= 1;
                if (m_row == 1) m_column = std::min(m_column, (m_plates - 1) % 4);
            }
            // Left and right held together cancel out, as the second step undoes the first. A row
            // with one plate wraps onto itself, so no move is seen and no sound plays.
            if (keys & L::kLeft) m_column = m_column == 0 ? LastColumn() : m_column - 1;
            if (keys & L::kRight) m_column = m_column >= LastColumn() ? 0 : m_column + 1;
            // A move uses up the frame, so decide, cancel and page turning below always find the
            // cursor, m_highlight and s_chosen in agreement.
            if (m_column != m_prevColumn || m_row != m_prevRow) {
                L::PlaySE(L::kSeCursor);
                Tint(*go, m_prevColumn + m_prevRow * 4, false);
                m_prevColumn = m_column;
                m_prevRow = m_row;
                ReadHighlighted();
                if (m_highlight.compatible) Tint(*go, m_column + m_row * 4, true);
                TypeHelp(*go);
                L::Place(*go, L::kCursor, L::CursorX(m_column), L::CursorY(m_row));
                return true;
            }
            if (pad.IsTrigger(L::kDecide)) {
                if (m_highlight.compatible) {
                    L::PlaySE(L::kSeDecide);
                    // s_result becomes 0 only in kJoining, after the message.
                    m_resume = L::kJoining;
                    return go->MsgWait(L::Text::kJoining, kMsgClear);
                }
                L::PlaySE(L::kSeRefused);
                // An older group is named with its own version; any other readable group that is
                // refused gets this program's version instead. An unreadable one has only the
                // sound.
                if (m_highlight.readable && m_highlight.older) {
                    go->SetMsgArgs({String::CStringBase::Arg(std::string(m_highlight.info.Name())),
                                    String::CStringBase::Arg(m_highlight.versionText)});
                    m_resume = L::kVersionShown;
                    return go->MsgWait(L::Text::kOlder, kMsgClear);
                }
                if (m_highlight.readable) {
                    go->SetMsgArgs({String::CStringBase::Arg(GetVersionText())});
                    m_resume = L::kVersionShown;
                    return go->MsgWait(L::Text::kNewer, kMsgClear);
                }
                return true;
            }
            if (pad.IsTrigger(L::kCancel)) {
                L::PlaySE(L::kSeCancel);
                // s_result still has the constructor's -1. s_chosen may go on naming a group, so
                // s_result is what tells a back-out from a choice.
                return Close(*go);
            }
            if (m_pages > 1 && pad.IsTrigger(L::kPreviousPage | L::kNextPage)) {
                L::PlaySE(L::kSeCursor);
                // Pages wrap at both ends: from page 0 of 3, previous leads to page 2 and next
                // from there to page 0. With both buttons pressed, previous wins.
                m_page = pad.IsTrigger(L::kPreviousPage) ? (m_page == 0 ? m_pages - 1 : m_page - 1)
                                                         : (m_page + 1 == m_pages ? 0 : m_page + 1);
                // The cursor does not slide with the plates, so it is hidden until BuildPage
                // removes it and kPageShown makes a new one.
                if (auto cursor = go->GetObject(L::kCursor)) cursor->SetVisible(0);
                SlideOut();
                return Wait(L::kSlideWait, L::kTurned);
            }
            return true;
        }
        case L::kJoining:
            s_result = 0;
            return Close(*go);
        case L::kVersionShown:
            // The arguments belong to the version message only. TypeHelp then puts the
            // composition's help back in its place.
            go->ClearMsgArgs();
            ReadHighlighted();
            TypeHelp(*go);
            m_resume = L::kInput;
            return true;
        case L::kTurned:
            // The hook is taken off before the windows it moves are released; BuildPage sets it
            // again.
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            // BuildPage releases only the windows it is about to refill, so going from 8 plates to
            // 3 would leave five old ones open.
            for (int p = 0; p < kPerPage; ++p)
                go->WindowRelease(p + 1);
            BuildPage(*go);
            return Wait(L::kSlideWait, L::kPageShown);
        case L::kClosing:
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            L::Remove(*go, L::kPreviousGlyph);
            L::Remove(*go, L::kNextGlyph);
            for (int p = 0; p < kPerPage; ++p)
                go->WindowRelease(p + 1);
            RemovePlates(*go);
            go->WindowRelease(L::kRefreshWindow);
            L::Remove(*go, L::kRefreshGlyph);
            L::Remove(*go, L::kRefreshFrame);
            // The page texts are drawn up to this point. Clearing m_hookedMain afterwards keeps
            // the destructor from removing the hook a second time.
            if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_textHook);
            m_hookedMain = nullptr;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Title
