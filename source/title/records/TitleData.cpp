// The viewer's object, its start and the totals load, its main menu, and the procedures that every
// records page shares (stepping between the named records, the other group, the player plate and the
// online label).
#include "title/records/TitleData.h"

#include "foundation/save/SaveDataService.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/VariousWindow.h"
#include "game/script/KeyWait.h"
#include "title/flow/FlowTexts.h"
#include "title/records/CoLoad.h"
#include "title/records/RecordsLayout.h"
#include "title/shell/TitleResourcePath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace Title {

namespace TitleDataLocal {

constexpr int kFadeFrames = 32;
constexpr int kSeCursor = 56;
constexpr int kDamagedText = 1172, kChooseData = 1186, kChooseItem = 1187, kMainMenuText = 1177;
constexpr int kPlateText = 4078, kOffline = 1183, kOnline = 1184;
constexpr int kLeftArrow = 820, kRightArrow = 824;

QXFramework::Behaviour::PathList BGPaths() {
    return {TitleResourcePath("INTROPI_00.mpd", false), TitleResourcePath("INTROPI_01.mpd", true),
            TitleResourcePath("INTROPI_02.mpd", false), TitleResourcePath("INTROPI_03.mpd", false)};
}

QXFramework::Behaviour::PathList SpritePaths() {
    return {TitleResourcePath("INTROPI_00.spranm", true),    TitleResourcePath("INTROPI_01.spranm", true),
            TitleResourcePath("INTROPI_02.spranm", true),    TitleResourcePath("INTROPI_03.spranm", false),
            TitleResourcePath("INTROPI_04.spranm", true),    TitleResourcePath("NEW_TITLE_00.spranm", false),
            TitleResourcePath("NEW_TITLE_01.spranm", false), TitleResourcePath("NEW_TITLE_02.spranm", false),
            TitleResourcePath("NEW_TITLE_03.spranm", true)};
}

using RecordsLayout::English;

// Where a text's widest line ends as it is drawn: the column its last column move sets (24-pixel
// cells) and the width of the characters after it, in the modes then in force.
struct Extent {
    float pen = 0.0f;
    float letters = 0.0f;
    float End() const { return pen + letters; }
};

// Cuts the text into pieces at line breaks and pen moves, measures each piece alone and keeps the
// one that ends furthest right. Since a piece is measured without what came before it, the width
// modes met so far are replayed at its start. A pen move to column 10 followed by 90 pixels of
// letters gives pen 240, letters 90 and an end at 330.
Extent DrawnWidth(const String::CStringBase& text) {
    using Token = String::CStringBase::Data_s;
    Extent widest, segmentAt;
    String::CStringBase::Tokens modes, segment;
    const auto flush = [&] {
        const String::CStringBase::Lines lines = text.Measure(segment, true, false);
        segmentAt.letters = lines.empty() ? 0.0f : static_cast<float>(lines.front().width);
        if (segmentAt.End() > widest.End()) widest = segmentAt;
    };
    for (const Token& t : text.GetTokens()) {
        switch (t.kind) {
        case String::CStringBase::KBreak:
        case String::CStringBase::KPenX:
            flush();
            segmentAt.pen = t.kind == String::CStringBase::KPenX ? static_cast<float>(t.value) * 24.0f : 0.0f;
            segment = modes;
            break;
        case String::CStringBase::KHalf:
        case String::CStringBase::KFull:
        case String::CStringBase::KProp:
        case String::CStringBase::KPropOff:
            modes.push_back(t);
            segment.push_back(t);
            break;
        case String::CStringBase::KChar:
            segment.push_back(t);
            break;
        default:
            break;
        }
    }
    // The last piece has no break or pen move after it, so it is measured here; for a text of one
    // plain line this is the only measurement.
    flush();
    return widest;
}

// The English words are wider than the columns the layouts leave them: a text that would run past
// its window's text area has its proportional letters narrowed to fit, to 0.8 of their width at
// most.
constexpr float kNarrowest = 0.8f;

} // namespace TitleDataLocal

int TitleData::s_group = 0;
int TitleData::s_personalNo = 0;
SaveData::PERSONAL* TitleData::s_personal = nullptr;
int TitleData::s_namedCount = 0;
int TitleData::s_mapSize = 0;
int TitleData::s_mapCategory = 0;
SaveData::TTL_MAP* TitleData::s_mapTotal = nullptr;
int TitleData::s_loadResult = 0;

std::shared_ptr<TitleData> TitleData::Create() {
    return QXFramework::Behaviour::Create<TitleData>();
}

// Group, number and pointer are set together, so s_personal refers to a record of this viewer from
// the start, even before the totals are read.
TitleData::TitleData() {
    s_group = 0;
    s_personalNo = 0;
    s_personal = &total.p[0][0];
    LoadBGs(TitleDataLocal::BGPaths());
    LoadSpriteAnimes(TitleDataLocal::SpritePaths());
}

TitleData::~TitleData() {
    // The shared state points into this viewer's totals.
    s_personal = nullptr;
    s_mapTotal = nullptr;
}

void TitleData::Load(const QXFramework::Behaviour::Ptr& behaviour) {
    total.Reset();
    // The coroutine keeps a reference to total and leaves its outcome in s_loadResult, so that
    // value describes this read only after the coroutine has ended.
    behaviour->GetCoroutines().Start(CoLoad::Create(total));
}

void TitleData::AddText(int slot, TextID id, const Args& args, int x, int y) {
    WindowAddStringId(slot, id, args, {0, 0}, {x, y});
    auto window = GetVariousWindow(slot);
    if (!window || window->GetTexts().empty() || !TitleDataLocal::English()) return;
    const std::size_t last = window->GetTexts().size() - 1;
    String::CStringBase& added = *window->GetTexts()[last].text;
    const TitleDataLocal::Extent drawn = TitleDataLocal::DrawnWidth(added);
    const float room = window->GetTextArea()[0] - static_cast<float>(x) - drawn.pen;
    if (drawn.letters <= room || drawn.letters <= 0.0f) return;
    // The pen columns stay; only the letters after them narrow.
    const float narrower = std::max(TitleDataLocal::kNarrowest, room / drawn.letters);
    window->SetItemTextParam(last, added.GetProportionalScale() * narrower);
}

void TitleData::AddCentredText(int slot, TextID id, float centre, float room) {
    // The text's own column move would place it; the item's position does instead, so that the
    // line starts where it is centred and wraps only past the window's text area.
    std::string text = GetText(id);
    // Finds the first % followed by digits and an x, such as %12x, and cuts it out. A % with no
    // digits, or with another letter after them, is passed over and kept, and later column moves
    // stay because the search stops at the first.
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end > at + 1 && end < text.size() && text[end] == 'x') {
            text.erase(at, end + 1 - at);
            break;
        }
    }
    const auto measured = String::CStringBase::CreateDefault(text, {}, 0, 0);
    const float letters = TitleDataLocal::DrawnWidth(*measured).letters;
    const float narrower =
        letters > room && letters > 0.0f ? std::max(TitleDataLocal::kNarrowest, room / letters) : 1.0f;
    // Half the narrowed width is taken off the centre: letters 300 wide in a room of 240 are
    // scaled to 0.8, so a centre of 200 gives x = 200 - 120 = 80. A line too wide for its centre
    // starts at 0 rather than left of the text area.
    const int x = std::max(0, static_cast<int>(centre - letters * narrower / 2.0f));
    WindowAddString(slot, text, {}, {0, 0}, {x, 0});
    auto window = GetVariousWindow(slot);
    if (narrower < 1.0f && window && !window->GetTexts().empty())
        window->SetItemTextParam(window->GetTexts().size() - 1, measured->GetProportionalScale() * narrower);
}

int TitleData::MakeMenu(int x, int y, unsigned width, unsigned height, TextID text, int columns) {
    int px = RecordsLayout::Px(x);
    // A menu whose entries run past its text area (the English words are wider than the columns
    // the layout gives them) is widened about its middle by whole cells, and its cursor bar with it.
    const auto entries = String::CStringBase::CreateDefault(GetText(text), {}, 0, 0);
    const float drawn = TitleDataLocal::DrawnWidth(*entries).End();
    const float area = static_cast<float>(width) - 48.0f;
    if (drawn > area) {
        // With width 336 the area is 288; entries 300 wide are 12 over, which rounds up to one
        // cell. The window becomes 360 wide, moves 12 pixels left to keep its middle, and a bar of
        // 12 columns becomes 13.
        const int cells = static_cast<int>(std::ceil((drawn - area) / 24.0f));
        width += static_cast<unsigned>(cells * 24);
        px -= cells * 12;
        columns += cells;
    }
    WindowCreate(kMenuSlot, px, RecordsLayout::Py(y), width, height, 0);
    WindowClear(kMenuSlot);
    AddText(kMenuSlot, text);
    return columns;
}

bool TitleData::Finish() {
    m_resume = kFinished;
    return false;
}

bool TitleData::operator()(QXFramework::Behaviour::Ptr owner) {
    for (;;) {
        if (m_resume == kFinished) return false;
        // The step alone picks the branch, so this relies on the order of the Step enum: main menu
        // steps before kPlayerOpen, player steps before kMapOpen, map steps last. A step added in
        // the wrong block would go to the wrong function.
        const bool more = m_resume < kPlayerOpen ? RunMain(owner)
                          : m_resume < kMapOpen  ? RunPlayer(owner)
                                                 : RunMap(owner);
        // A step that neither waits nor ends goes straight on to the next.
        if (more && m_resume >= 0 && m_pending) {
            // Next sets this flag and returns true just as a real wait does. It is cleared before
            // going round, or a following step that truly waits would be run past without
            // yielding.
            m_pending = false;
            continue;
        }
        return more;
    }
}

bool TitleData::RunMain(const QXFramework::Behaviour::Ptr& self) {
    switch (m_resume) {
    case kStart:
        CreateBGObjectAt(1, 1, 64, 0, 31);
        FadeIn(TitleDataLocal::kFadeFrames);
        m_resume = kLoad;
        return true;
    case kLoad:
        Load(self);
        m_resume = kLoaded;
        return true;
    case kLoaded:
        if (s_loadResult == kLoadDamaged) {
            m_resume = kEndAfterMessage;
            return MsgWait(TitleDataLocal::kDamagedText, kMsgKeyWait);
        }
        // Whatever else failed the file could not be read: told so, and it is left as it is.
        if (s_loadResult != kLoadOk) {
            m_resume = kEndAfterMessage;
            return MsgWait(FlowTexts::kUnreadable, kMsgKeyWait);
        }
        menuCursor = 0;
        return Next(kMainMenu);
    case kEndAfterMessage:
        WindowRelease(kMessageSlot);
        return Finish();
    case kMainMenu:
        m_resume = kMainMenuOpen;
        return MsgWait(TitleDataLocal::kChooseData, kMsgAtOnce | kMsgClear);
    case kMainMenuOpen:
        m_menuColumns = TitleDataLocal::English()
                            ? MakeMenu(96, 32, 336, 288, TitleDataLocal::kMainMenuText, 12)
                            : MakeMenu(104, 32, 288, 288, TitleDataLocal::kMainMenuText, 10);
        WindowEnable(kMenuSlot, 0x8000);
        selWindow = SelWinAlloc(kMenuSlot, 1, 1, m_menuColumns, 5, 0, 0);
        CommandKeyWaitRef(selWindow, &menuCursor);
        m_resume = kMainMenuKey;
        return true;
    case kMainMenuKey:
        // The result is copied before the selection window is freed, because the choice is acted
        // on one step later, after the menu has been closed.
        keyResult = Game::GetKeyWaitResult().code;
        SelWinFree(kMenuSlot);
        // The next step is stored before the window is closed: when WindowDisable reports a wait
        // the script yields and resumes there, otherwise Next goes there in the same pass. The
        // leave steps below follow the same pattern.
        m_resume = kMainMenuClosed;
        if (WindowDisable(kMenuSlot, 0x4000)) return true;
        return Next(kMainMenuClosed);
    case kMainMenuClosed:
        if (keyResult != Game::KeyWaitCode::kDecided) {
            m_resume = kLeaveFade;
            if (MessageWindowClose(false)) return true;
            return Next(kLeaveFade);
        }
        // Entry 0 opens Player Data, entries 1 to 3 give map sizes 0 to 2, so cursor 2 sets
        // s_mapSize to 1, and any other value opens the treasure list of the totals.
        switch (menuCursor) {
        case 0:
            return Next(kPlayerOpen);
        case 1:
        case 2:
        case 3:
            s_mapSize = menuCursor - 1;
            return Next(kMapOpen);
        default:
            DataTreasure(false);
            m_resume = kAfterTreasureGuide;
            return true;
        }
    case kAfterTreasureGuide:
        return Next(kMainMenu);
    case kLeaveFade:
        m_resume = kLeaveEnd;
        if (FadeOut(TitleDataLocal::kFadeFrames)) return true;
        return Next(kLeaveEnd);
    case kLeaveEnd:
        for (int slot = 0; slot < QXFramework::Main::kWindowSlots; ++slot)
            WindowRelease(slot);
        return Finish();
    default:
        return Finish();
    }
}

// ---- Record stepping ----

void TitleData::SetCurrent(int index) {
    // An index outside the group's records falls back to 0, so s_personal ends up on a record of
    // the current group. Number and pointer change together here; changing one alone would leave
    // the plate's name and the opponent lists' indices on different players.
    s_personalNo = index >= 0 && index < RecordRules::kRecords ? index : 0;
    s_personal = &total.p[s_group == 1 ? 1 : 0][s_personalNo];
}

void TitleData::FirstNamedRecord() {
    SetCurrent(RecordRules::FirstNamed(total.p[s_group == 1 ? 1 : 0]));
}

void TitleData::StepRecord(int step) {
    SetCurrent(RecordRules::StepNamed(total.p[s_group == 1 ? 1 : 0], s_personalNo, step));
}

void TitleData::SwitchGroup() {
    QXFramework::PlaySE(TitleDataLocal::kSeCursor);
    // The group is flipped first, because the search must run in the records of the new group. It
    // begins at the old number, so the viewer stays at the same place when that record is named
    // there too. Plate and label are not redrawn here, unlike in ForceOffline, so that is left to
    // the caller.
    s_group = 1 - s_group;
    SetCurrent(RecordRules::NamedAtOrAfter(total.p[s_group == 1 ? 1 : 0], s_personalNo));
}

void TitleData::ForceOffline() {
    if (s_group != 1) return;
    s_group = 0;
    SetCurrent(RecordRules::NamedAtOrAfter(total.p[0], s_personalNo));
    RedrawPlate();
    RedrawOnlineLabel();
}

void TitleData::RedrawPlate() {
    WindowClear(kPlateSlot);
    WindowAddObject(kPlateSlot, -60, -6, 48, 48, TitleDataLocal::kLeftArrow, 320, 4);
    WindowAddObject(kPlateSlot, 204, -6, 48, 48, TitleDataLocal::kRightArrow, 320, 4);
    const std::string name(s_personal ? s_personal->Name() : std::string_view());
    WindowAddStringId(kPlateSlot, TitleDataLocal::kPlateText, {String::CStringBase::Arg(name)}, {12, 1},
                      {0, 0});
}

void TitleData::RedrawOnlineLabel() {
    WindowClear(kLabelSlot);
    const bool chinese = RecordsLayout::Chinese();
    // Chinese switches the main font and the other languages the sub font; the same test after the
    // drawing puts that one back to 0, so texts drawn later do not take the label's font.
    if (chinese)
        String::SetFontIndex(2);
    else
        String::SetSubFontIndex(1);
    WindowAddStringId(kLabelSlot, s_group == 1 ? TitleDataLocal::kOnline : TitleDataLocal::kOffline, {},
                      {0, 1}, {0, 0});
    CreateSpriteObjectAt(kLabelPicture, 6, s_group == 1 ? 12 : 11, -102, -84, 28);
    if (chinese)
        String::SetFontIndex(0);
    else
        String::SetSubFontIndex(0);
}

} // namespace Title
