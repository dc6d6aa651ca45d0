#include "title/screens/SplSel.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/text/GameText.h"
#include "game/names/CoNameIn.h"
#include "framework/display/S2DObject.h"
#include "kernel/memory/QXAllocator.h"
#include "title/screens/ScreenMessage.h"
#include "title/setup/ForgetPlayer.h"
#include "title/setup/SeatTable.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Title {

int TitleGo::SplSel::s_result = -1;
int TitleGo::SplSel::s_status = 0;

namespace {

using Arg = String::CStringBase::Arg;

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
constexpr int kHintWindow = 9;
constexpr int kNameEntryWindow = 4;
constexpr unsigned kNoWait = 0x8000;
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

NameEntered ReadNameEntry(const Game::CoNameIn* entry) {
    if (!entry) return {};
    return {Game::CoNameIn::Result == 1, Game::CoNameIn::ResultName};
}

bool IsEnglish() {
    return CurrentLanguage == 1 || CurrentLanguage == 4;
}

} // namespace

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
    return m_resume == kInput;
}

bool TitleGo::SplSel::IsJoined(int plate) const {
    return plate >= 0 && plate < kPlates && m_joined[static_cast<std::size_t>(plate)] != 0;
}

bool TitleGo::SplSel::HasName(int plate) const {
    return m_flow && plate >= 0 && plate < kPlates &&
           m_flow->savedPlayers[static_cast<std::size_t>(plate)].name[0] != '\0';
}

int TitleGo::SplSel::SeatLimit() const {
    return m_flow ? std::clamp(m_flow->localHumans, 0, TotalCoroutine::kSeats) : 0;
}

void TitleGo::SplSel::MovePlates(QXFramework::Behaviour& behaviour) {
    for (int i = 0; i < kMovers; ++i) {
        PlateSlide& m = m_movers[static_cast<std::size_t>(i)];
        if (!m.IsMoving()) continue;
        const auto [x, y] = m.Step();
        if (auto plate = Sprite(behaviour, kPlateSprite + i)) plate->SetPosition(x, y);
        if (i < kPlates && QXFramework::Behaviour::IsWindowOpen(i + 1))
            behaviour.WindowSetPos(i + 1, 3 * x + 544, 3 * y + 294);
    }
}

bool TitleGo::SplSel::Sliding() const {
    return std::any_of(m_movers.begin(), m_movers.end(), [](const PlateSlide& m) { return m.IsMoving(); });
}

void TitleGo::SplSel::MakePlate(TitleGo& go, int id, int sequence, int x, int y, bool white, int priority) {
    if (auto plate =
            go.CreateSpriteObjectAt(id, kSpriteSheet, sequence, x, y, static_cast<std::uint32_t>(priority)))
        plate->SetColor(white ? kWhite : kGrey);
}

void TitleGo::SplSel::ShowCursor(TitleGo& go, bool shown) {
    if (auto cursor = go.GetObject(kCursorSprite)) cursor->SetVisible(shown ? 1 : 0);
}

void TitleGo::SplSel::PlaceCursor(TitleGo& go) {
    auto cursor = Sprite(go, kCursorSprite);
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
        const int sequence = joined ? kSeqSeated : named ? kSeqSaved : kSeqEmpty;
        const int x = PlateX(p), y = PlateY(p);
        const int fromX = (p % 4) < 2 ? x - kSlideOffset : x + kSlideOffset;
        m_movers[static_cast<std::size_t>(p)].Move(fromX, y, x, y, kSlideFrames);
        go.WindowCreate(p + 1, 3 * fromX + 544, 3 * y + 294, 192, 48, kPlateWindowStyle);
        if (named)
            go.WindowAddStringId(p + 1, Text::kNamePlate,
                                 {Arg(std::string(m_flow->savedPlayers[static_cast<std::size_t>(p)].Name()))},
                                 {0, 0}, {0, 0});
        go.WindowEnable(p + 1, kNoWait);
        MakePlate(go, kPlateSprite + p, sequence, fromX, y, joined);
    }
    m_movers[kDeleteButton].Move(kDeleteOutX, kDeleteY, kDeleteX, kDeleteY, kSlideFrames);
    MakePlate(go, kDeleteSprite, kSeqDelete, kDeleteOutX, kDeleteY, false);
    m_afterSlide = next;
    m_resume = kSliding;
}

// The plates slide out to the sides; then they and their windows go.
void TitleGo::SplSel::StartOutPlate(TitleGo& go, int next) {
    go.WindowRelease(kHintWindow);
    ShowCursor(go, false);
    for (int i = 0; i < kMovers; ++i) {
        const bool button = i == kDeleteButton;
        const int x = button ? kDeleteX : PlateX(i), y = button ? kDeleteY : PlateY(i);
        const int toX = (!button && (i % 4) < 2) ? x - kSlideOffset : x + kSlideOffset;
        m_movers[static_cast<std::size_t>(i)].Move(x, y, toX, y, kSlideFrames);
    }
    m_afterOut = next;
    m_afterSlide = kOutDone;
    m_resume = kSliding;
}

bool TitleGo::SplSel::DispPlate(TitleGo& go, int index) {
    if (index == kDeleteButton) {
        go.WindowRelease(kHintWindow);
        return ShowScreenMessage(go, Text::kHintDelete);
    }
    const bool named = HasName(index), joined = IsJoined(index);
    if (QXFramework::Behaviour::IsWindowOpen(kHintWindow)) {
        go.WindowClear(kHintWindow);
    } else {
        go.WindowCreate(kHintWindow, 184, 372, 528, 96, 9);
        go.WindowEnable(kHintWindow, kNoWait);
    }
    go.WindowAddObjectItem(kHintWindow, 0, 3, 48, 48, 800);
    if (named) {
        const int renameX = IsEnglish() ? (joined ? 162 : 234) : 240;
        go.WindowAddObjectItem(kHintWindow, renameX, 3, 48, 48, 808);
        go.WindowAddStringId(kHintWindow, joined ? Text::kHintLeave : Text::kHintJoin, {}, {0, 0}, {0, 0});
    } else {
        go.WindowAddStringId(kHintWindow, Text::kHintEmpty, {}, {0, 0}, {0, 0});
    }
    const SaveData::PERSONAL& record = m_flow->savedPlayers[static_cast<std::size_t>(index)];
    const int plays = record.nPlay[0] + record.nPlay[1];
    if (record.nPlay[0] != 0 || record.nPlay[1] != 0) {
        const int firsts = record.nRank[0][0] + record.nRank[1][0];
        // The first half counts games of three players, the second games of four.
        const int lasts = record.nRank[0][2] + record.nRank[1][3];
        return ShowScreenMessage(go, Text::kRecord,
                                 {Arg::FromNumber(plays), Arg::FromNumber(firsts), Arg::FromNumber(lasts)});
    }
    return ShowScreenMessage(go, named ? Text::kNewPlayer : Text::kUnused);
}

bool TitleGo::SplSel::StartJoin(TitleGo& go, int plate) {
    m_joined[static_cast<std::size_t>(plate)] = 1;
    auto old = Sprite(go, kPlateSprite + plate);
    const int x = old ? old->GetX() : PlateX(plate), y = old ? old->GetY() : PlateY(plate);
    MakePlate(go, kPlateSprite + plate, kSeqJoining, x, y, true, kJoiningPriority);
    m_plate = plate;
    m_animFrames = 0;
    m_resume = kJoinAnimation;
    return true;
}

bool TitleGo::SplSel::Leave(TitleGo& go, int plate) {
    m_joined[static_cast<std::size_t>(plate)] = 0;
    auto old = Sprite(go, kPlateSprite + plate);
    MakePlate(go, kPlateSprite + plate, kSeqSaved, old ? old->GetX() : PlateX(plate),
              old ? old->GetY() : PlateY(plate), false);
    m_seated = SeatTable::Leave(*m_flow, m_seated, plate);
    m_flow->filledCount = m_seated;
    m_resume = kCheckSeats;
    return DispPlate(go, m_index);
}

void TitleGo::SplSel::ClrJoin(TitleGo& go) {
    for (int p = 0; p < kPlates; ++p) {
        auto old = Sprite(go, kPlateSprite + p);
        MakePlate(go, kPlateSprite + p, HasName(p) ? kSeqSaved : kSeqEmpty, old ? old->GetX() : PlateX(p),
                  old ? old->GetY() : PlateY(p), false);
    }
    m_flow->filledCount = 0;
    SeatTable::Clear(*m_flow);
    m_seated = 0;
    m_joined.fill(0);
}

bool TitleGo::SplSel::StartCallName(TitleGo& go, bool joinAfter) {
    PlaySE(kSeDecide);
    m_plate = m_index;
    m_joinAfterName = joinAfter;
    StartOutPlate(go, kNameClose);
    return true;
}

// The totals save of the setup; the status word of the flow tells how it went.
bool TitleGo::SplSel::StartSave(const std::shared_ptr<QXFramework::Behaviour>& owner, int next) {
    m_afterSave = next;
    m_flow->SetStatus(0);
    m_flow->TotalSave(owner);
    m_resume = kSaveDone;
    return true;
}

// The accepted seats move to the seat row, followed by the computer players' plates from above.
void TitleGo::SplSel::PlaceComputerAndSeatPlates(TitleGo& go) {
    std::array<std::array<int, 2>, TotalCoroutine::kSeats> from{};
    for (int s = 0; s < m_seated; ++s) {
        const int plate = m_flow->entries[static_cast<std::size_t>(s)].number;
        auto old = Sprite(go, kPlateSprite + plate);
        from[static_cast<std::size_t>(s)] = {old ? old->GetX() : PlateX(plate),
                                             old ? old->GetY() : PlateY(plate)};
    }
    for (int i = 0; i < kMovers; ++i) {
        if (i < kPlates) go.WindowRelease(i + 1);
        if (auto plate = go.GetObject(kPlateSprite + i)) plate->SetVisible(0);
        m_movers[static_cast<std::size_t>(i)] = PlateSlide{};
    }
    const int filled = std::clamp(m_flow->players, m_seated, TotalCoroutine::kSeats);
    m_flow->filledCount = filled;
    SeatTable::FillComputers(*m_flow, m_seated, filled, false);
    for (int s = 0; s < filled; ++s) {
        const bool computer = s >= m_seated;
        const int toX = s * 73 - 112, toY = -52;
        const int x = computer ? toX : from[static_cast<std::size_t>(s)][0];
        const int y = computer ? -132 : from[static_cast<std::size_t>(s)][1];
        m_movers[static_cast<std::size_t>(s)].Move(x, y, toX, toY, kSlideFrames);
        MakePlate(go, kPlateSprite + s, kSeqSeated, x, y, true);
        go.WindowCreate(s + 1, 3 * x + 544, 3 * y + 294, 192, 48, kPlateWindowStyle);
        if (computer)
            go.WindowAddStringId(s + 1, Text::kComputerPlate, {Arg::FromNumber(s - m_seated + 1)}, {0, 0},
                                 {0, 0});
        else
            go.WindowAddStringId(s + 1, Text::kNamePlate,
                                 {Arg(std::string(m_flow->entries[static_cast<std::size_t>(s)].Name()))},
                                 {0, 0}, {0, 0});
        go.WindowEnable(s + 1, kNoWait);
    }
}

bool TitleGo::SplSel::Input(TitleGo& go, const std::shared_ptr<QXFramework::Behaviour>& owner) {
    const Gamepad& pad = GamepadInstance();
    const std::uint32_t dirs = Gamepad::MergeStickIntoDpad(pad.GetRepeat()) & 0xFu;
    // Column 3 runs through the delete button's row outside delete mode; elsewhere the two plate
    // rows toggle.
    const bool throughButton = m_column == 3 && !m_deleteMode;
    if (dirs & kUp) m_row = throughButton ? (m_row == 0 ? 2 : m_row - 1) : (m_row == 0 ? 1 : 0);
    if (dirs & kDown) m_row = throughButton ? (m_row == 2 ? 0 : m_row + 1) : (m_row == 0 ? 1 : 0);
    if (m_row != 2) {
        if (dirs & kLeft) m_column = m_column - 1 < 0 ? 3 : m_column - 1;
        if (dirs & kRight) m_column = m_column + 1 > 3 ? 0 : m_column + 1;
    }
    m_index = (m_column == 3 && m_row == 2) ? kDeleteButton : m_column + 4 * m_row;

    if (m_index != m_prevIndex) {
        PlaySE(kSeCursor);
        PlaceCursor(go);
        m_prevIndex = m_index;
        if (!m_deleteMode) DispPlate(go, m_index);
        return true;
    }

    const std::uint32_t trigger = pad.GetTrigger();
    if (trigger & kDecide) {
        if (m_deleteMode) {
            if (m_index < kPlates && HasName(m_index) && !IsJoined(m_index)) {
                PlaySE(kSeDecide);
                m_plate = m_index;
                m_resume = kDeleteAnswer;
                // The question replaces the delete prompt instead of running on after it.
                return go.MsgWait(Text::kDeleteQuestion, kMsgClear | kMsgYesNo);
            }
            return true;
        }
        if (m_index == kDeleteButton) {
            bool any = false;
            for (int p = 0; p < kPlates; ++p)
                any = any || HasName(p);
            if (!any) {
                PlaySE(kSeRefuse);
                return true;
            }
            ClrJoin(go);
            PlaySE(kSeDecide);
            if (auto button = Sprite(go, kDeleteSprite)) button->SetColor(kWhite);
            ShowCursor(go, false);
            m_resume = kDeleteMode;
            return go.MsgWait(Text::kWhichToDelete, kMsgClear);
        }
        if (HasName(m_index)) {
            const bool joined = IsJoined(m_index);
            // Full seats take no one more; the press is ignored without a sound.
            if (!joined && m_seated >= SeatLimit()) return true;
            PlaySE(kSeDecide);
            if (!joined) return StartJoin(go, m_index);
            Leave(go, m_index);
            return true;
        }
        return StartCallName(go, true);
    }
    if (trigger & kCancel) {
        PlaySE(kSeCancel);
        if (m_deleteMode) {
            m_resume = kEndDelete;
            return true;
        }
        if (m_seated > 0) {
            Leave(go, m_flow->entries[static_cast<std::size_t>(m_seated - 1)].number);
            return true;
        }
        go.WindowClear(0);
        go.WindowRelease(kHintWindow);
        ShowCursor(go, false);
        return StartSave(owner, kAfterLeave);
    }
    if ((trigger & kRename) && !m_deleteMode && m_index < kPlates) return StartCallName(go, false);
    return true;
}

bool TitleGo::SplSel::operator()(std::shared_ptr<QXFramework::Behaviour> owner) {
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go || !m_flow) return Finish();
    for (;;) {
        switch (m_resume) {
        case kOpen: {
            std::weak_ptr<SplSel> self = m_self;
            go->SetDrawHooks(
                nullptr,
                [self](QXFramework::Behaviour::Ptr behaviour) {
                    if (auto screen = self.lock()) screen->MovePlates(*behaviour);
                },
                nullptr);
            StartInPlate(*go, kIntro);
            return true;
        }
        case kSliding:
            if (Sliding()) return true;
            m_resume = m_afterSlide;
            continue;
        case kWaiting:
            if (--m_wait > 0) return true;
            m_resume = m_afterSlide;
            continue;
        case kIntro:
            m_resume = kCursor;
            return go->MsgWait(Text::kSelect, kMsgClear);
        case kCursor:
            m_column = m_row = m_index = m_prevIndex = 0;
            go->CreateSpriteObjectAt(kCursorSprite, 2, 15, -112, -56, 16);
            m_resume = kFirstFrame;
            DispPlate(*go, 0);
            return true;
        case kFirstFrame:
            m_resume = kInput;
            return true;
        case kInput:
            return Input(*go, owner);

        case kJoinAnimation: {
            auto plate = Sprite(*go, kPlateSprite + m_plate);
            if (plate && plate->GetVisible() != kSequenceEnded && ++m_animFrames < kJoinFramesLimit)
                return true;
            MakePlate(*go, kPlateSprite + m_plate, kSeqSeated, plate ? plate->GetX() : PlateX(m_plate),
                      plate ? plate->GetY() : PlateY(m_plate), true);
            SeatTable::Join(*m_flow, m_seated, m_plate);
            ++m_seated;
            m_flow->filledCount = m_seated;
            m_resume = kCheckSeats;
            if (DispPlate(*go, m_index)) return true;
            continue;
        }
        case kCheckSeats:
            if (m_seated < SeatLimit()) {
                m_resume = kInput;
                return true;
            }
            go->WindowRelease(kHintWindow);
            ShowCursor(*go, false);
            m_resume = kLayoutAnswer;
            // The question replaces the record of the plate under the cursor instead of running on
            // after its last line.
            return go->MsgWait(Text::kLayoutQuestion, kMsgClear | kMsgYesNo);
        case kLayoutAnswer:
            if (go->GetYesNo() == 0) return StartSave(owner, kAfterAccept);
            ClrJoin(*go);
            m_resume = kInput;
            DispPlate(*go, m_index);
            PlaceCursor(*go);
            return true;

        case kSaveDone:
            if (m_flow->GetStatus() != 0) {
                m_resume = kFailedShown;
                return go->MsgWait(Text::kSaveFailed, kMsgKeyWait);
            }
            m_flow->saveNeeded = 0;
            if (m_afterSave == kAfterLeave) {
                StartOutPlate(*go, kBackedOut);
                return true;
            }
            if (TitleGo::s_playMode == 1) {
                go->WindowClear(0);
                go->WindowRelease(kHintWindow);
                ShowCursor(*go, false);
                StartOutPlate(*go, kOnlineSeats);
                return true;
            }
            PlaceComputerAndSeatPlates(*go);
            m_wait = 16;
            m_afterSlide = kSeatsShown;
            m_resume = kWaiting;
            return true;
        case kFailedShown:
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            s_result = 1;
            return Finish();
        case kOutDone:
            for (int i = 0; i < kMovers; ++i) {
                if (i < kPlates) go->WindowRelease(i + 1);
                if (auto plate = go->GetObject(kPlateSprite + i)) plate->SetVisible(0);
            }
            m_resume = m_afterOut;
            continue;
        case kBackedOut:
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            s_result = -1;
            return Finish();
        case kOnlineSeats: {
            const int filled =
                std::clamp(m_flow->players - m_flow->humans + m_seated, m_seated, TotalCoroutine::kSeats);
            m_flow->filledCount = filled;
            SeatTable::FillComputers(*m_flow, m_seated, filled, true);
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            s_result = 0;
            return Finish();
        }
        case kSeatsShown:
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            s_result = 0;
            return Finish();

        case kNameClose:
            m_resume = kNameWindow;
            if (go->MessageWindowClose(false)) return true;
            continue;
        case kNameWindow: {
            // The prompt stands in the row of the name being typed, left of it and under the grid.
            go->WindowCreate(kNameEntryWindow, 280, 528, 480, 96, 0);
            go->WindowAddStringId(kNameEntryWindow, Text::kNewRecruit, {}, {0, 0}, {0, 0});
            go->WindowEnable(kNameEntryWindow, kNoWait);
            const std::string initial(m_flow->savedPlayers[static_cast<std::size_t>(m_plate)].Name());
            m_nameEntry = go->NameIn(initial);
            m_resume = kNameDone;
            return true;
        }
        case kNameDone: {
            const NameEntered entered = ReadNameEntry(m_nameEntry.get());
            m_nameEntry.reset();
            // A confirmed empty name would leave a used place looking empty; it counts as no name.
            m_nameAccepted = entered.confirmed && !entered.name.empty();
            SetStatus(m_nameAccepted ? 1 : 0);
            if (m_nameAccepted) {
                SaveData::PERSONAL& record = m_flow->savedPlayers[static_cast<std::size_t>(m_plate)];
                record.SetName(entered.name);
                m_flow->saveNeeded = 1;
                if (IsJoined(m_plate)) SeatTable::Rename(*m_flow, m_seated, m_plate, record.Name());
            }
            go->WindowRelease(kNameEntryWindow);
            StartInPlate(*go, kNameShown);
            return true;
        }
        case kNameShown:
            m_resume = kNameAfter;
            PlaceCursor(*go);
            if (DispPlate(*go, m_index)) return true;
            continue;
        case kNameAfter:
            if (m_joinAfterName && m_nameAccepted && !IsJoined(m_plate) && m_seated < SeatLimit())
                return StartJoin(*go, m_plate);
            m_resume = kInput;
            return true;

        case kDeleteMode:
            m_deleteMode = true;
            m_column = m_row = m_index = m_prevIndex = 0;
            PlaceCursor(*go);
            m_resume = kInput;
            return true;
        case kDeleteAnswer: {
            if (go->GetYesNo() != 0) {
                m_resume = kEndDelete;
                continue;
            }
            const int c = m_plate;
            auto& records = m_flow->savedPlayers;
            if (TitleGo::s_playMode != 1) {
                ForgetPlayer(records, m_flow->total.tm[0], c);
                // The images of the computer characters' records follow.
                for (int i = 0; i < TotalCoroutine::kListRecords; ++i)
                    m_flow->listRecords[static_cast<std::size_t>(i)] =
                        records[static_cast<std::size_t>(i + TotalCoroutine::kListRecords)].ToPSN();
            }
            records[static_cast<std::size_t>(c)].Clear();
            m_flow->saveNeeded = 1;
            go->WindowClear(c + 1);
            auto old = Sprite(*go, kPlateSprite + c);
            MakePlate(*go, kPlateSprite + c, kSeqEmpty, old ? old->GetX() : PlateX(c),
                      old ? old->GetY() : PlateY(c), false);
            m_resume = kDeleted;
            return go->MsgWait(Text::kDeleted, kMsgKeyWait);
        }
        case kDeleted:
            m_resume = kEndDelete;
            continue;
        case kEndDelete:
            if (auto button = Sprite(*go, kDeleteSprite)) button->SetColor(kGrey);
            ShowCursor(*go, false);
            m_resume = kDeleteEnded;
            return go->MsgWait(Text::kSelect, kMsgClear);
        case kDeleteEnded:
            m_deleteMode = false;
            PlaceCursor(*go);
            m_resume = kInput;
            DispPlate(*go, m_index);
            return true;
        default:
            return Finish();
        }
    }
}

} // namespace Title
