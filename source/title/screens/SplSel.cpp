/*
 * Runs the player selection as a coroutine: operator() is a step machine that goes by m_resume,
 * and a step either yields by returning true or goes straight on to the next. Input() turns button
 * presses into joins, leaves, renames and deletions, and the Start... helpers set the step that
 * follows them. Slides are shared between two callers: the steps set up m_movers and wait, while
 * MovePlates(), called from a draw hook, advances them. Who sits where is kept both in m_joined
 * and m_seated and in the flow's seat entries, and these have to change together. The outcome is
 * left in the static s_result just before the coroutine finishes.
 */
#include "title/screens/SplSel.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "game/names/CoNameIn.h"
#include "kernel/memory/QXAllocator.h"
#include "title/screens/PlateText.h"
#include "title/screens/ScreenMessage.h"
#include "title/setup/ForgetPlayer.h"
#include "title/setup/SeatTable.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Title {

// Both statics are shared by all instances: the constructor resets s_result, so a result must be
// read before the next screen is made.
int TitleGo::SplSel::s_result = -1;
int TitleGo::SplSel::s_status = 0;

namespace SplSelLocal {

using Arg = String::CStringBase::Arg;

// The steps of operator(). Nothing in this class assigns kOpen, so the coroutine has to begin with
// m_resume at 0. The other steps are always set by name, which leaves their numeric order without
// meaning.
enum Resume : int {
    kOpen = 0,
    kSliding,
    kWaiting,
    kIntro,
    kCursor,
    kFirstFrame,
    kInput,
    kJoinAnimation,
    kCheckSeats,
    kLayoutAnswer,
    kSaveDone,
    kSaveFailed,
    kFailedShown,
    kOutDone,
    kBackedOut,
    kOnlineSeats,
    kSeatsShown,
    kNameClose,
    kNameWindow,
    kNameDone,
    kNameShown,
    kNameAfter,
    kDeleteMode,
    kDeleteAnswer,
    kDeleted,
    kEndDelete,
    kDeleteEnded,
};

// Where the save goes on after it succeeded.
enum AfterSave : int { kAfterLeave, kAfterAccept };

// Plate p is sprite 242 + p, so the plates take 242 to 249 and the delete button, mover 8, lands
// on 250. The loops over kMovers address all nine sprites as kPlateSprite + i, so kDeleteSprite
// has to stay kPlateSprite + kDeleteButton.
constexpr int kPlateSprite = 242;
constexpr int kDeleteSprite = 250;
constexpr int kCursorSprite = 4;
constexpr int kSpriteSheet = 1;
constexpr int kPlatePriority = 28;
constexpr int kJoiningPriority = 1036;
constexpr int kSeqSaved = 1, kSeqJoining = 2, kSeqSeated = 3, kSeqEmpty = 4, kSeqDelete = 5;
constexpr int kDeleteX = 90, kDeleteY = 38, kDeleteOutX = 250;
constexpr int kSlideOffset = 160;
constexpr int kPlateWindowStyle = 17;
// Plate p owns window p + 1, that is 1 to 8, and the hint window takes the next number.
constexpr int kHintWindow = 9;
// The same number as the window of plate 3. The two never overlap in time: kOutDone releases the
// plate windows before the name entry opens, and kNameDone releases this one before StartInPlate()
// creates them again.
constexpr int kNameEntryWindow = 4;
constexpr unsigned kNoWait = 0x8000;
// White marks a joined plate or the active delete button; grey marks the rest.
constexpr std::uint32_t kGrey = 0xFF7F7F7Fu, kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kRename = 0x40;
constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58, kSeRefuse = 60;
// A joining animation that never reports its end (no sprite sheet) stops waiting after this.
constexpr int kJoinFramesLimit = 120;
// The sprite's visible word once a sequence played once has ended.
constexpr int kSequenceEnded = 3;

namespace Text {
constexpr TextID kDeleted = 1190, kDeleteQuestion = 1191, kWhichToDelete = 1192;
constexpr TextID kSaveFailed = 3890;
constexpr TextID kComputerPlate = 4076, kNamePlate = 4078;
constexpr TextID kHintEmpty = 4154, kHintJoin = 4155, kHintLeave = 4156, kHintDelete = 4157;
constexpr TextID kNewPlayer = 4158, kSelect = 4159, kNewRecruit = 4160, kRecord = 4161, kUnused = 4162;
constexpr TextID kLayoutQuestion = 4163;
} // namespace Text

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

std::shared_ptr<QXFramework::S2DObject> Sprite(QXFramework::Behaviour& behaviour, int id) {
    return std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(id));
}

// The name entry's outcome: whether a name was confirmed, and the name.
struct NameEntered {
    bool confirmed = false;
    std::string name;
};

// The outcome comes from static members of CoNameIn, not from the object; the pointer only tells
// that an entry was started. The statics therefore have to be read before another entry runs. A
// null entry counts as not confirmed.
NameEntered ReadNameEntry(const Game::CoNameIn* entry) {
    if (!entry) return {};
    return {Game::CoNameIn::Result == 1, Game::CoNameIn::ResultName};
}

// Two language numbers share the English layout of the hint line.
bool IsEnglish() {
    return CurrentLanguage == 1 || CurrentLanguage == 4;
}

} // namespace SplSelLocal

// The flow is held as a raw pointer and not owned, so it must outlive the screen. Opening the
// screen empties every seat from an earlier visit and refreshes the list records from the saved
// players that start at kListRecords. With a null flow nothing is set up, and operator() finishes
// on its first call.
TitleGo::SplSel::SplSel(TotalCoroutine* flow) : GoCoroutine(&s_status), m_flow(flow) {
    s_result = -1;
    if (!flow) return;
    flow->seatRecords.fill(SaveData::PSN{});
    for (int i = 0; i < TotalCoroutine::kListRecords; ++i)
        flow->listRecords[static_cast<std::size_t>(i)] =
            flow->savedPlayers[static_cast<std::size_t>(i + TotalCoroutine::kListRecords)].ToPSN();
    flow->entries.fill(PlayerPlate{});
    flow->filledCount = 0;
}

// Screens have to be made here: m_self is set only after construction, and the draw hook reaches
// the screen through it. Without it the hook would do nothing and the first slide would never end.
std::shared_ptr<TitleGo::SplSel> TitleGo::SplSel::Create(TotalCoroutine* flow) {
    auto screen = std::allocate_shared<SplSel>(QX::Allocator<SplSel>(), flow);
    screen->m_self = screen;
    return screen;
}

std::shared_ptr<TitleGo::SplSel> TitleGo::StartSplSel(TotalCoroutine* flow) {
    std::shared_ptr<SplSel> screen = SplSel::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

bool TitleGo::SplSel::IsChoosing() const {
    return m_resume == SplSelLocal::kInput;
}

bool TitleGo::SplSel::IsJoined(int plate) const {
    return plate >= 0 && plate < kPlates && m_joined[static_cast<std::size_t>(plate)] != 0;
}

// A place counts as used when its name has a first character. The delete button's index 8 is out
// of range and gives false, as it does in IsJoined().
bool TitleGo::SplSel::HasName(int plate) const {
    return m_flow && plate >= 0 && plate < kPlates &&
           m_flow->savedPlayers[static_cast<std::size_t>(plate)].name[0] != '\0';
}

// The cap at kSeats matters beyond this check: joins stop at this limit, which keeps m_seated
// within kSeats and so keeps the lower bound of the later std::clamp calls from passing the upper
// one.
int TitleGo::SplSel::SeatLimit() const {
    return m_flow ? std::clamp(m_flow->localHumans, 0, TotalCoroutine::kSeats) : 0;
}

// This is the one place that steps the slides, once for each call of the hook. kSliding waits on
// them, so the hook must stay set until the last slide has ended.
void TitleGo::SplSel::MovePlates(QXFramework::Behaviour& behaviour) {
    for (int i = 0; i < kMovers; ++i) {
        PlateSlide& m = m_movers[static_cast<std::size_t>(i)];
        if (!m.IsMoving()) continue;
        const auto [x, y] = m.Step();
        if (auto plate = SplSelLocal::Sprite(behaviour, SplSelLocal::kPlateSprite + i)) plate->SetPosition(x, y);
        // One sprite unit is three window units, with an offset: plate 0 at rest at (-112, -52)
        // has its window at (208, 138). The delete button has no window, hence the limit to
        // kPlates. The same formula places the windows when they are created.
        if (i < kPlates && QXFramework::Behaviour::IsWindowOpen(i + 1))
            behaviour.WindowSetPos(i + 1, 3 * x + 544, 3 * y + 294);
    }
}

bool TitleGo::SplSel::Sliding() const {
    return std::any_of(m_movers.begin(), m_movers.end(), [](const PlateSlide& m) { return m.IsMoving(); });
}

void TitleGo::SplSel::MakePlate(TitleGo& go, int id, int sequence, int x, int y, bool white, int priority) {
    if (auto plate =
            go.CreateSpriteObjectAt(id, SplSelLocal::kSpriteSheet, sequence, x, y, static_cast<std::uint32_t>(priority)))
        plate->SetColor(white ? SplSelLocal::kWhite : SplSelLocal::kGrey);
}

void TitleGo::SplSel::ShowCursor(TitleGo& go, bool shown) {
    if (auto cursor = go.GetObject(SplSelLocal::kCursorSprite)) cursor->SetVisible(shown ? 1 : 0);
}

// The cursor stands 4 units above its plate: column 2, row 1 gives (34, -6), while PlateX(6) and
// PlateY(6) give (34, -2). The delete button has its own fixed place.
void TitleGo::SplSel::PlaceCursor(TitleGo& go) {
    auto cursor = SplSelLocal::Sprite(go, SplSelLocal::kCursorSprite);
    if (!cursor) return;
    if (m_index == kDeleteButton)
        cursor->SetPosition(104, 36);
    else
        cursor->SetPosition(73 * m_column - 112, 50 * m_row - 56);
    cursor->SetVisible(1);
}

// The plates slide in from the sides, each with its name window.
void TitleGo::SplSel::StartInPlate(TitleGo& go, int next) {
    for (int p = 0; p < kPlates; ++p) {
        const bool joined = IsJoined(p), named = HasName(p);
        const int sequence = joined ? SplSelLocal::kSeqSeated : named ? SplSelLocal::kSeqSaved : SplSelLocal::kSeqEmpty;
        const int x = PlateX(p), y = PlateY(p);
        // Columns 0 and 1 come from the left, 2 and 3 from the right. Plate 0 runs from -272 to
        // -112, plate 3 from 267 to 107.
        const int fromX = (p % 4) < 2 ? x - SplSelLocal::kSlideOffset : x + SplSelLocal::kSlideOffset;
        m_movers[static_cast<std::size_t>(p)].Move(fromX, y, x, y, kSlideFrames);
        // The window opens at the start of the slide, not at the resting place; MovePlates()
        // carries it along with the sprite.
        go.WindowCreate(p + 1, 3 * fromX + 544, 3 * y + 294, 192, 48, SplSelLocal::kPlateWindowStyle);
        if (named) {
            go.WindowAddStringId(p + 1, SplSelLocal::Text::kNamePlate,
                                 {SplSelLocal::Arg(std::string(m_flow->savedPlayers[static_cast<std::size_t>(p)].Name()))},
                                 {0, 0}, {0, 0});
            // A long name in wide letters is narrowed to its plate.
            PlateText::FitLastItem(p + 1);
        }
        go.WindowEnable(p + 1, SplSelLocal::kNoWait);
        MakePlate(go, SplSelLocal::kPlateSprite + p, sequence, fromX, y, joined);
    }
    m_movers[kDeleteButton].Move(SplSelLocal::kDeleteOutX, SplSelLocal::kDeleteY, SplSelLocal::kDeleteX, SplSelLocal::kDeleteY, kSlideFrames);
    MakePlate(go, SplSelLocal::kDeleteSprite, SplSelLocal::kSeqDelete, SplSelLocal::kDeleteOutX, SplSelLocal::kDeleteY, false);
    // kSliding goes on to the given step once every mover has stopped.
    m_afterSlide = next;
    m_resume = SplSelLocal::kSliding;
}

// The plates slide out to the sides; then they and their windows go.
void TitleGo::SplSel::StartOutPlate(TitleGo& go, int next) {
    go.WindowRelease(SplSelLocal::kHintWindow);
    ShowCursor(go, false);
    for (int i = 0; i < kMovers; ++i) {
        const bool button = i == kDeleteButton;
        const int x = button ? SplSelLocal::kDeleteX : PlateX(i), y = button ? SplSelLocal::kDeleteY : PlateY(i);
        // The button always leaves to the right, from 90 to 250. Its index 8 would give 8 % 4 = 0
        // and send it left, so it is tested first.
        const int toX = (!button && (i % 4) < 2) ? x - SplSelLocal::kSlideOffset : x + SplSelLocal::kSlideOffset;
        // The slide starts from the resting places, not from where the sprites are now, so this
        // must be called with the plates at rest.
        m_movers[static_cast<std::size_t>(i)].Move(x, y, toX, y, kSlideFrames);
    }
    // Two targets are needed here: the end of the slide leads to kOutDone, which removes the
    // plates and windows, and only that step goes on to m_afterOut.
    m_afterOut = next;
    m_afterSlide = SplSelLocal::kOutDone;
    m_resume = SplSelLocal::kSliding;
}

// Fills the hint window with the buttons that work on this place, then sends the record to the
// message window. The result is that of ShowScreenMessage(); callers that yield in any case ignore
// it. The index must be 0 to 8, and m_flow must be set, which operator() checks before any step
// runs.
bool TitleGo::SplSel::DispPlate(TitleGo& go, int index) {
    if (index == kDeleteButton) {
        go.WindowRelease(SplSelLocal::kHintWindow);
        return ShowScreenMessage(go, SplSelLocal::Text::kHintDelete);
    }
    const bool named = HasName(index), joined = IsJoined(index);
    // The window is reused between plates and cleared first, or the new hints would be added to
    // the old ones. After a visit to the delete button it has been released and is created again.
    if (QXFramework::Behaviour::IsWindowOpen(SplSelLocal::kHintWindow)) {
        go.WindowClear(SplSelLocal::kHintWindow);
    } else {
        go.WindowCreate(SplSelLocal::kHintWindow, 184, 372, 528, 96, 9);
        go.WindowEnable(SplSelLocal::kHintWindow, SplSelLocal::kNoWait);
    }
    go.WindowAddObjectItem(SplSelLocal::kHintWindow, 0, 3, 48, 48, 800);
    if (named) {
        // In the English layout the second icon's position depends on the hint text, 162 with the
        // leave hint and 234 with the join hint; other languages use 240 for both.
        const int renameX = SplSelLocal::IsEnglish() ? (joined ? 162 : 234) : 240;
        go.WindowAddObjectItem(SplSelLocal::kHintWindow, renameX, 3, 48, 48, 808);
        go.WindowAddStringId(SplSelLocal::kHintWindow, joined ? SplSelLocal::Text::kHintLeave : SplSelLocal::Text::kHintJoin, {}, {0, 0}, {0, 0});
    } else {
        go.WindowAddStringId(SplSelLocal::kHintWindow, SplSelLocal::Text::kHintEmpty, {}, {0, 0}, {0, 0});
    }
    const SaveData::PERSONAL& record = m_flow->savedPlayers[static_cast<std::size_t>(index)];
    // nPlay and nRank hold two groups of games, which are added up: 3 plays in the first and 5 in
    // the second show as 8. A named player without any plays gets the new-player text instead of a
    // row of zeros.
    const int plays = record.nPlay[0] + record.nPlay[1];
    if (record.nPlay[0] != 0 || record.nPlay[1] != 0) {
        const int firsts = record.nRank[0][0] + record.nRank[1][0];
        // The first half counts games of three players, the second games of four.
        const int lasts = record.nRank[0][2] + record.nRank[1][3];
        return ShowScreenMessage(go, SplSelLocal::Text::kRecord,
                                 {SplSelLocal::Arg::FromNumber(plays), SplSelLocal::Arg::FromNumber(firsts), SplSelLocal::Arg::FromNumber(lasts)});
    }
    return ShowScreenMessage(go, named ? SplSelLocal::Text::kNewPlayer : SplSelLocal::Text::kUnused);
}

// Marks the plate as joined and starts its animation. The seat itself is taken only when
// kJoinAnimation ends, so until then m_joined is ahead of m_seated; no input is read in between.
bool TitleGo::SplSel::StartJoin(TitleGo& go, int plate) {
    m_joined[static_cast<std::size_t>(plate)] = 1;
    auto old = SplSelLocal::Sprite(go, SplSelLocal::kPlateSprite + plate);
    // The place is read from the existing sprite before a new one is made under the same id; the
    // resting place serves when there is no sprite.
    const int x = old ? old->GetX() : PlateX(plate), y = old ? old->GetY() : PlateY(plate);
    MakePlate(go, SplSelLocal::kPlateSprite + plate, SplSelLocal::kSeqJoining, x, y, true, SplSelLocal::kJoiningPriority);
    m_plate = plate;
    m_animFrames = 0;
    m_resume = SplSelLocal::kJoinAnimation;
    return true;
}

// Frees the seat of a plate, which need not be the one under the cursor: cancel removes the latest
// to join. That is why the message is refreshed for m_index and not for the plate given.
bool TitleGo::SplSel::Leave(TitleGo& go, int plate) {
    m_joined[static_cast<std::size_t>(plate)] = 0;
    auto old = SplSelLocal::Sprite(go, SplSelLocal::kPlateSprite + plate);
    MakePlate(go, SplSelLocal::kPlateSprite + plate, SplSelLocal::kSeqSaved, old ? old->GetX() : PlateX(plate),
              old ? old->GetY() : PlateY(plate), false);
    // SeatTable::Leave() gives back the new number of seats taken, which is then copied to the
    // flow.
    m_seated = SeatTable::Leave(*m_flow, m_seated, plate);
    m_flow->filledCount = m_seated;
    m_resume = SplSelLocal::kCheckSeats;
    return DispPlate(go, m_index);
}

// Empties all seats and redraws every plate in grey. Used when the layout is turned down and
// before delete mode, so that no seat refers to a record about to be cleared.
void TitleGo::SplSel::ClrJoin(TitleGo& go) {
    for (int p = 0; p < kPlates; ++p) {
        auto old = SplSelLocal::Sprite(go, SplSelLocal::kPlateSprite + p);
        MakePlate(go, SplSelLocal::kPlateSprite + p, HasName(p) ? SplSelLocal::kSeqSaved : SplSelLocal::kSeqEmpty, old ? old->GetX() : PlateX(p),
                  old ? old->GetY() : PlateY(p), false);
    }
    m_flow->filledCount = 0;
    SeatTable::Clear(*m_flow);
    m_seated = 0;
    m_joined.fill(0);
}

// Opens the name entry for the place under the cursor. m_plate remembers the place and
// m_joinAfterName tells kNameAfter whether to seat the player: true for a free place chosen with
// decide, false for a rename.
bool TitleGo::SplSel::StartCallName(TitleGo& go, bool joinAfter) {
    SplSelLocal::PlaySE(SplSelLocal::kSeDecide);
    m_plate = m_index;
    m_joinAfterName = joinAfter;
    StartOutPlate(go, SplSelLocal::kNameClose);
    return true;
}

// The totals save of the setup; the status word of the flow tells how it went.
bool TitleGo::SplSel::StartSave(const std::shared_ptr<QXFramework::Behaviour>& owner, int next) {
    m_afterSave = next;
    // kSaveDone reads any value other than 0 as a failure, so the status is cleared before the
    // save starts.
    m_flow->SetStatus(0);
    m_flow->TotalSave(owner);
    m_resume = SplSelLocal::kSaveDone;
    return true;
}

// The accepted seats move to the seat row, followed by the computer players' plates from above.
void TitleGo::SplSel::PlaceComputerAndSeatPlates(TitleGo& go) {
    // The starting places are gathered first, because below the sprites are hidden and their ids
    // are given out again by seat. If seat 0 belongs to plate 5, sprite 242 is remade at plate 5's
    // place (-39, -2) and slides to (-112, -52).
    std::array<std::array<int, 2>, TotalCoroutine::kSeats> from{};
    for (int s = 0; s < m_seated; ++s) {
        const int plate = m_flow->entries[static_cast<std::size_t>(s)].number;
        auto old = SplSelLocal::Sprite(go, SplSelLocal::kPlateSprite + plate);
        from[static_cast<std::size_t>(s)] = {old ? old->GetX() : PlateX(plate),
                                             old ? old->GetY() : PlateY(plate)};
    }
    // Hides all nine sprites and stops their slides; only the first filled ones are made again, so
    // the rest stay hidden.
    for (int i = 0; i < kMovers; ++i) {
        if (i < kPlates) go.WindowRelease(i + 1);
        if (auto plate = go.GetObject(SplSelLocal::kPlateSprite + i)) plate->SetVisible(0);
        m_movers[static_cast<std::size_t>(i)] = PlateSlide{};
    }
    // Seats after the humans go to computer players. With 4 players and 2 seated, filled is 4 and
    // seats 2 and 3 are computers, labelled 1 and 2.
    const int filled = std::clamp(m_flow->players, m_seated, TotalCoroutine::kSeats);
    m_flow->filledCount = filled;
    SeatTable::FillComputers(*m_flow, m_seated, filled, false);
    for (int s = 0; s < filled; ++s) {
        const bool computer = s >= m_seated;
        const int toX = s * 73 - 112, toY = -52;
        const int x = computer ? toX : from[static_cast<std::size_t>(s)][0];
        // Computer plates drop straight down 80 units, from -132 to -52, above their final column.
        const int y = computer ? -132 : from[static_cast<std::size_t>(s)][1];
        m_movers[static_cast<std::size_t>(s)].Move(x, y, toX, toY, kSlideFrames);
        MakePlate(go, SplSelLocal::kPlateSprite + s, SplSelLocal::kSeqSeated, x, y, true);
        go.WindowCreate(s + 1, 3 * x + 544, 3 * y + 294, 192, 48, SplSelLocal::kPlateWindowStyle);
        if (computer)
            go.WindowAddStringId(s + 1, SplSelLocal::Text::kComputerPlate, {SplSelLocal::Arg::FromNumber(s - m_seated + 1)}, {0, 0},
                                 {0, 0});
        else {
            go.WindowAddStringId(s + 1, SplSelLocal::Text::kNamePlate,
                                 {SplSelLocal::Arg(std::string(m_flow->entries[static_cast<std::size_t>(s)].Name()))},
                                 {0, 0}, {0, 0});
            // A long name in wide letters is narrowed to its plate.
            PlateText::FitLastItem(s + 1);
        }
        go.WindowEnable(s + 1, SplSelLocal::kNoWait);
    }
}

// Handles one frame in the order directions, decide, cancel, rename, and at most one of them takes
// effect. Column, row and index persist between calls.
bool TitleGo::SplSel::Input(TitleGo& go, const std::shared_ptr<QXFramework::Behaviour>& owner) {
    const Gamepad& pad = GamepadInstance();
    // Directions use the repeat state, so a held direction keeps moving the cursor, while the
    // buttons below act on the trigger state. The mask keeps only the four direction bits.
    const std::uint32_t dirs = Gamepad::MergeStickIntoDpad(pad.GetRepeat()) & 0xFu;
    // Column 3 runs through the delete button's row outside delete mode; elsewhere the two plate
    // rows toggle.
    const bool throughButton = m_column == 3 && !m_deleteMode;
    // Going up in column 3 runs 0, 2, 1, 0, where row 2 is the delete button. In other columns and
    // in delete mode up and down both just swap rows 0 and 1. Row 2 is thus reached only in column
    // 3, which the index below relies on.
    if (dirs & SplSelLocal::kUp) m_row = throughButton ? (m_row == 0 ? 2 : m_row - 1) : (m_row == 0 ? 1 : 0);
    if (dirs & SplSelLocal::kDown) m_row = throughButton ? (m_row == 2 ? 0 : m_row + 1) : (m_row == 0 ? 1 : 0);
    // The button's row has a single place, so left and right do nothing there.
    if (m_row != 2) {
        if (dirs & SplSelLocal::kLeft) m_column = m_column - 1 < 0 ? 3 : m_column - 1;
        if (dirs & SplSelLocal::kRight) m_column = m_column + 1 > 3 ? 0 : m_column + 1;
    }
    m_index = (m_column == 3 && m_row == 2) ? kDeleteButton : m_column + 4 * m_row;

    // A frame that moves the cursor ends here; a button pressed in that same frame is not looked
    // at. In delete mode the record is not shown, which leaves the delete prompt standing.
    if (m_index != m_prevIndex) {
        SplSelLocal::PlaySE(SplSelLocal::kSeCursor);
        PlaceCursor(go);
        m_prevIndex = m_index;
        if (!m_deleteMode) DispPlate(go, m_index);
        return true;
    }

    const std::uint32_t trigger = pad.GetTrigger();
    if (trigger & SplSelLocal::kDecide) {
        if (m_deleteMode) {
            // Only a named plate can be deleted; decide on a free place does nothing.
            if (m_index < kPlates && HasName(m_index) && !IsJoined(m_index)) {
                SplSelLocal::PlaySE(SplSelLocal::kSeDecide);
                m_plate = m_index;
                m_resume = SplSelLocal::kDeleteAnswer;
                // The question replaces the delete prompt instead of running on after it.
                return go.MsgWait(SplSelLocal::Text::kDeleteQuestion, kMsgClear | kMsgYesNo);
            }
            return true;
        }
        if (m_index == kDeleteButton) {
            // With no saved player there is nothing to delete, so delete mode is refused with a
            // sound.
            bool any = false;
            for (int p = 0; p < kPlates; ++p)
                any = any || HasName(p);
            if (!any) {
                SplSelLocal::PlaySE(SplSelLocal::kSeRefuse);
                return true;
            }
            // Everyone loses their seat on entering delete mode and has to join again afterwards.
            ClrJoin(go);
            SplSelLocal::PlaySE(SplSelLocal::kSeDecide);
            if (auto button = SplSelLocal::Sprite(go, SplSelLocal::kDeleteSprite)) button->SetColor(SplSelLocal::kWhite);
            ShowCursor(go, false);
            m_resume = SplSelLocal::kDeleteMode;
            return go.MsgWait(SplSelLocal::Text::kWhichToDelete, kMsgClear);
        }
        if (HasName(m_index)) {
            const bool joined = IsJoined(m_index);
            // Full seats take no one more; the press is ignored without a sound.
            if (!joined && m_seated >= SeatLimit()) return true;
            SplSelLocal::PlaySE(SplSelLocal::kSeDecide);
            if (!joined) return StartJoin(go, m_index);
            Leave(go, m_index);
            return true;
        }
        return StartCallName(go, true);
    }
    if (trigger & SplSelLocal::kCancel) {
        SplSelLocal::PlaySE(SplSelLocal::kSeCancel);
        if (m_deleteMode) {
            m_resume = SplSelLocal::kEndDelete;
            return true;
        }
        // While someone is seated, cancel takes back the latest join, found in entry m_seated - 1.
        // Only with no one seated does it leave the screen, and then the totals are saved first.
        if (m_seated > 0) {
            Leave(go, m_flow->entries[static_cast<std::size_t>(m_seated - 1)].number);
            return true;
        }
        go.WindowClear(0);
        go.WindowRelease(SplSelLocal::kHintWindow);
        ShowCursor(go, false);
        return StartSave(owner, SplSelLocal::kAfterLeave);
    }
    // Rename also works on a free place: the new name is stored there without taking a seat.
    if ((trigger & SplSelLocal::kRename) && !m_deleteMode && m_index < kPlates) return StartCallName(go, false);
    return true;
}

// Runs steps until one yields. A step sets m_resume before it returns, so the next call goes on
// from there; continue runs the next step within the same call. Without a TitleGo owner or a flow
// the screen finishes at once and s_result stays as the constructor left it.
bool TitleGo::SplSel::operator()(std::shared_ptr<QXFramework::Behaviour> owner) {
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go || !m_flow) return Finish();
    for (;;) {
        switch (m_resume) {
        case SplSelLocal::kOpen: {
            // The hook holds a weak pointer, so it does not keep the screen alive and does nothing
            // once the screen is gone.
            std::weak_ptr<SplSel> self = m_self;
            go->SetDrawHooks(
                nullptr,
                [self](QXFramework::Behaviour::Ptr behaviour) {
                    if (auto screen = self.lock()) screen->MovePlates(*behaviour);
                },
                nullptr);
            StartInPlate(*go, SplSelLocal::kIntro);
            return true;
        }
        case SplSelLocal::kSliding:
            if (Sliding()) return true;
            m_resume = m_afterSlide;
            continue;
        case SplSelLocal::kWaiting:
            // Set to 16, this yields 15 times and goes on at the 16th call.
            if (--m_wait > 0) return true;
            m_resume = m_afterSlide;
            continue;
        case SplSelLocal::kIntro:
            m_resume = SplSelLocal::kCursor;
            return go->MsgWait(SplSelLocal::Text::kSelect, kMsgClear);
        case SplSelLocal::kCursor:
            // Matches the place where the cursor sprite is created: column 0, row 0 is (-112,
            // -56).
            m_column = m_row = m_index = m_prevIndex = 0;
            go->CreateSpriteObjectAt(SplSelLocal::kCursorSprite, 2, 15, -112, -56, 16);
            m_resume = SplSelLocal::kFirstFrame;
            DispPlate(*go, 0);
            return true;
        // Lets one call pass before input is read.
        case SplSelLocal::kFirstFrame:
            m_resume = SplSelLocal::kInput;
            return true;
        case SplSelLocal::kInput:
            return Input(*go, owner);

        case SplSelLocal::kJoinAnimation: {
            auto plate = SplSelLocal::Sprite(*go, SplSelLocal::kPlateSprite + m_plate);
            // The counter runs only while the sprite exists and its sequence has not ended.
            // Without a sprite the join completes at once.
            if (plate && plate->GetVisible() != SplSelLocal::kSequenceEnded && ++m_animFrames < SplSelLocal::kJoinFramesLimit)
                return true;
            MakePlate(*go, SplSelLocal::kPlateSprite + m_plate, SplSelLocal::kSeqSeated, plate ? plate->GetX() : PlateX(m_plate),
                      plate ? plate->GetY() : PlateY(m_plate), true);
            // Join() gets the count before the increase, as the index of the seat to fill: the
            // first player takes seat 0, and then m_seated becomes 1.
            SeatTable::Join(*m_flow, m_seated, m_plate);
            ++m_seated;
            m_flow->filledCount = m_seated;
            m_resume = SplSelLocal::kCheckSeats;
            // If no message wait was pushed, the seat check follows in the same call.
            if (DispPlate(*go, m_index)) return true;
            continue;
        }
        // Reached after each join and each leave. While places remain it returns to input; at the
        // limit it asks whether the layout is accepted.
        case SplSelLocal::kCheckSeats:
            if (m_seated < SeatLimit()) {
                m_resume = SplSelLocal::kInput;
                return true;
            }
            go->WindowRelease(SplSelLocal::kHintWindow);
            ShowCursor(*go, false);
            m_resume = SplSelLocal::kLayoutAnswer;
            // The question replaces the record of the plate under the cursor instead of running on
            // after its last line.
            return go->MsgWait(SplSelLocal::Text::kLayoutQuestion, kMsgClear | kMsgYesNo);
        case SplSelLocal::kLayoutAnswer:
            // 0 is the answer yes. No empties all seats, and the choosing starts over.
            if (go->GetYesNo() == 0) return StartSave(owner, SplSelLocal::kAfterAccept);
            ClrJoin(*go);
            m_resume = SplSelLocal::kInput;
            DispPlate(*go, m_index);
            PlaceCursor(*go);
            return true;

        case SplSelLocal::kSaveDone:
            // A failed save ends the screen with result 1 for leaving and accepting alike;
            // saveNeeded stays set, as it is cleared only below.
            if (m_flow->GetStatus() != 0) {
                m_resume = SplSelLocal::kFailedShown;
                return go->MsgWait(SplSelLocal::Text::kSaveFailed, kMsgKeyWait);
            }
            m_flow->saveNeeded = 0;
            if (m_afterSave == SplSelLocal::kAfterLeave) {
                StartOutPlate(*go, SplSelLocal::kBackedOut);
                return true;
            }
            // In play mode 1 the plates slide out and the screen ends without a seat row;
            // otherwise the seat row is shown first.
            if (TitleGo::s_playMode == 1) {
                go->WindowClear(0);
                go->WindowRelease(SplSelLocal::kHintWindow);
                ShowCursor(*go, false);
                StartOutPlate(*go, SplSelLocal::kOnlineSeats);
                return true;
            }
            PlaceComputerAndSeatPlates(*go);
            // One more than the 15 frames of the slide, so the plates can reach their seats before
            // kSeatsShown removes the hook that moves them.
            m_wait = 16;
            m_afterSlide = SplSelLocal::kSeatsShown;
            m_resume = SplSelLocal::kWaiting;
            return true;
        case SplSelLocal::kFailedShown:
            // Every ending after the screen has opened clears the draw hooks before it finishes.
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            s_result = 1;
            return Finish();
        case SplSelLocal::kOutDone:
            for (int i = 0; i < kMovers; ++i) {
                if (i < kPlates) go->WindowRelease(i + 1);
                if (auto plate = go->GetObject(SplSelLocal::kPlateSprite + i)) plate->SetVisible(0);
            }
            m_resume = m_afterOut;
            continue;
        case SplSelLocal::kBackedOut:
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            s_result = -1;
            return Finish();
        case SplSelLocal::kOnlineSeats: {
            const int filled =
                std::clamp(m_flow->players - m_flow->humans + m_seated, m_seated, TotalCoroutine::kSeats);
            m_flow->filledCount = filled;
            SeatTable::FillComputers(*m_flow, m_seated, filled, true);
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            s_result = 0;
            return Finish();
        }
        case SplSelLocal::kSeatsShown:
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            s_result = 0;
            return Finish();

        case SplSelLocal::kNameClose:
            // The next step is set first, since closing the message window may need a wait before
            // the name entry opens.
            m_resume = SplSelLocal::kNameWindow;
            if (go->MessageWindowClose(false)) return true;
            continue;
        case SplSelLocal::kNameWindow: {
            // The prompt stands in the row of the name being typed, left of it and under the grid.
            go->WindowCreate(SplSelLocal::kNameEntryWindow, 280, 528, 480, 96, 0);
            go->WindowAddStringId(SplSelLocal::kNameEntryWindow, SplSelLocal::Text::kNewRecruit, {}, {0, 0}, {0, 0});
            go->WindowEnable(SplSelLocal::kNameEntryWindow, SplSelLocal::kNoWait);
            const std::string initial(m_flow->savedPlayers[static_cast<std::size_t>(m_plate)].Name());
            m_nameEntry = go->NameIn(initial);
            m_resume = SplSelLocal::kNameDone;
            return true;
        }
        case SplSelLocal::kNameDone: {
            const SplSelLocal::NameEntered entered = SplSelLocal::ReadNameEntry(m_nameEntry.get());
            m_nameEntry.reset();
            // A confirmed empty name would leave a used place looking empty; it counts as no name.
            m_nameAccepted = entered.confirmed && !entered.name.empty();
            SetStatus(m_nameAccepted ? 1 : 0);
            if (m_nameAccepted) {
                SaveData::PERSONAL& record = m_flow->savedPlayers[static_cast<std::size_t>(m_plate)];
                record.SetName(entered.name);
                m_flow->saveNeeded = 1;
                // Seat entries carry their own copy of the name, which the seat row prints, so a
                // joined player's seat has to be renamed along with the record.
                if (IsJoined(m_plate)) SeatTable::Rename(*m_flow, m_seated, m_plate, record.Name());
            }
            go->WindowRelease(SplSelLocal::kNameEntryWindow);
            // Rebuilds the plates and their windows from the records, so a new name shows as the
            // plates slide back in.
            StartInPlate(*go, SplSelLocal::kNameShown);
            return true;
        }
        case SplSelLocal::kNameShown:
            m_resume = SplSelLocal::kNameAfter;
            // StartOutPlate() hid the cursor; it returns to the place it was on, as m_index did
            // not change during the name entry.
            PlaceCursor(*go);
            if (DispPlate(*go, m_index)) return true;
            continue;
        case SplSelLocal::kNameAfter:
            // A renamed player, or an entry given up, goes back to input with the seats unchanged.
            // Only a new name from a free place goes on to join, and only while there is room.
            if (m_joinAfterName && m_nameAccepted && !IsJoined(m_plate) && m_seated < SeatLimit())
                return StartJoin(*go, m_plate);
            m_resume = SplSelLocal::kInput;
            return true;

        case SplSelLocal::kDeleteMode:
            // Set only after the prompt, together with a return to plate 0. The reset also takes
            // the cursor off row 2, which delete mode cannot reach.
            m_deleteMode = true;
            m_column = m_row = m_index = m_prevIndex = 0;
            PlaceCursor(*go);
            m_resume = SplSelLocal::kInput;
            return true;
        case SplSelLocal::kDeleteAnswer: {
            if (go->GetYesNo() != 0) {
                m_resume = SplSelLocal::kEndDelete;
                continue;
            }
            const int c = m_plate;
            auto& records = m_flow->savedPlayers;
            // In play mode 1 the other records are left alone and only the deleted one is cleared.
            if (TitleGo::s_playMode != 1) {
                ForgetPlayer(records, m_flow->total.tm[0], c);
                // The images of the computer characters' records follow.
                for (int i = 0; i < TotalCoroutine::kListRecords; ++i)
                    m_flow->listRecords[static_cast<std::size_t>(i)] =
                        records[static_cast<std::size_t>(i + TotalCoroutine::kListRecords)].ToPSN();
            }
            records[static_cast<std::size_t>(c)].Clear();
            m_flow->saveNeeded = 1;
            // Removes the name but keeps the window open for the now empty plate.
            go->WindowClear(c + 1);
            auto old = SplSelLocal::Sprite(*go, SplSelLocal::kPlateSprite + c);
            MakePlate(*go, SplSelLocal::kPlateSprite + c, SplSelLocal::kSeqEmpty, old ? old->GetX() : PlateX(c),
                      old ? old->GetY() : PlateY(c), false);
            m_resume = SplSelLocal::kDeleted;
            return go->MsgWait(SplSelLocal::Text::kDeleted, kMsgKeyWait);
        }
        case SplSelLocal::kDeleted:
            m_resume = SplSelLocal::kEndDelete;
            continue;
        // The common way out of delete mode, after a deletion, after the answer no and after
        // cancel. One visit therefore deletes at most one player.
        case SplSelLocal::kEndDelete:
            if (auto button = SplSelLocal::Sprite(*go, SplSelLocal::kDeleteSprite)) button->SetColor(SplSelLocal::kGrey);
            ShowCursor(*go, false);
            m_resume = SplSelLocal::kDeleteEnded;
            return go->MsgWait(SplSelLocal::Text::kSelect, kMsgClear);
        case SplSelLocal::kDeleteEnded:
            // Cleared only after the select prompt, and before DispPlate() shows the record for
            // the place where the cursor was left.
            m_deleteMode = false;
            PlaceCursor(*go);
            m_resume = SplSelLocal::kInput;
            DispPlate(*go, m_index);
            return true;
        default:
            return Finish();
        }
    }
}

} // namespace Title
