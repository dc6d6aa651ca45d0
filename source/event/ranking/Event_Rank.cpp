#include "event/ranking/Event_Rank.h"

#include "event/ranking/RankingWork.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/shell/Syuukei.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWindow.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

#include <string>

#include <algorithm>
#include <climits>

namespace Event {

RankingWork RankWork;
int Event_Rank::TallyResult = 0;

namespace {

// The final ranking runs after the turn loop has set the story to -1.
constexpr int kFinalStory = -1;
constexpr int kFadeFrames = 32;
constexpr int kSettleFrames = 12;
constexpr int kHistoryWindow = 5, kHintWindow = 6;
constexpr TextID kNameText = 2317, kWorthText = 2321, kSwitchHint = 2311, kHistoryHeading = 2322;
constexpr int kSwitchSE = 57, kLeaveSE = 58;
constexpr int kPagesWindow = 6;
constexpr int kGraphPriority = 1;
constexpr TextID kSavingText = 2908;
constexpr TextID kStatusText = 2319, kFirstTitle = 722;

int PlayerCount() {
    return std::min(static_cast<int>(GameWork::PlayerVector().size()), Ranking::kSlots);
}

} // namespace

std::shared_ptr<EventBehaviour> Event_Rank::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_Rank>(eventNo);
}

Event_Rank::Event_Rank(int eventNo) : EventBehaviour(eventNo) {}

int Event_Rank::CalcTitle(int a) {
    GameWork::WorldRecord& world = GameWork::World();
    return Ranking::CalcTitle(a, GameWork::PlayerVector(), world.villages,
                              GameWork::WorldRecord::kVillageCount);
}

void Event_Rank::Prepare() {
    GameWork::WorldRecord& world = GameWork::World();
    std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    const int n = std::min(static_cast<int>(players.size()), Ranking::kSlots);

    RankWork = RankingWork{};
    RankWork.finalRanking = world.turn.story == kFinalStory;
    RankWork.completedWeeks = world.turn.week - 1;
    RankWork.count = Ranking::PrepareHistory(world.graph, world.turn.week);

    std::array<int, Ranking::kSlots> totals{};
    for (int p = 0; p < n; ++p) {
        totals[p] = players[p].m_param.total;
        players[p].m_param.classNo = static_cast<signed char>(CalcTitle(p));
    }
    RankWork.orders = Ranking::SortOrders(totals, world.graph, RankWork.count, n);
    for (int i = 0; i < n; ++i)
        RankWork.placeColour[i] =
            Ranking::CharacterColour(players[RankWork.orders.current[i]].m_param.p.type);
    RankWork.scale = Ranking::RecordAndMeasure(world.graph, totals, RankWork.count, n);
}

bool Event_Rank::NoLocalHuman(bool finalRanking) {
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    if (finalRanking) {
        // The final ranking waits for a human at one of this machine's pads (0-4); an online machine
        // has left its room by now, and one without such a human would wait for ever.
        for (int p = 0; p < PlayerCount(); ++p) {
            const GameWork::PlayerParam& param = players[p].m_param;
            if (param.com == 0 && param.pad_slot >= 0 && param.pad_slot <= 4) return false;
        }
        return true;
    }
    const int current = GameWork::World().currentPlayer;
    net::QXMatching& matching = net::QXMatchingInstance();
    if (matching.IsInGroup()) {
        // The pages' key waits run in shared input, where no press crosses the network: a machine
        // waits only for its own humans. An automatic operating player (the same on every machine)
        // lets the pages pass everywhere; a machine with no human of its own never waits.
        const int op = net::SyncGamepadInstance().GetOperatingPlayer(current);
        if (op < 0 || op >= PlayerCount()) return true;
        if (players[op].m_param.com != 0 || (op == current && Game::AutoInputFlag != 0)) return true;
        for (int p = 0; p < PlayerCount(); ++p)
            if (players[p].m_param.com == 0 && matching.IsSelf(players[p].m_param.netPlayerId)) return false;
        return true;
    }
    for (int p = 0; p < PlayerCount(); ++p) {
        // The player whose input is in use also counts as automatic while the automatic-input flag is set.
        const bool automatic = players[p].m_param.com != 0 || (p == current && Game::AutoInputFlag != 0);
        if (!automatic) return false;
    }
    return true;
}

bool Event_Rank::Waiting() {
    if (m_frames <= 0) return false;
    --m_frames;
    return true;
}

void Event_Rank::OpenWorthWindows() {
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    for (int i = 0; i < PlayerCount(); ++i) {
        const GameWork::PlayerParam& param = players[RankWork.orders.current[i]].m_param;
        const int slot = i + 1;
        WindowCreate(slot, 304 + 144 * i, 48 + 144 * i, 360, 144, 9);
        const int style = param.total < 0 ? 1 : 0;
        WindowTextOutIdLayout(slot, kNameText, {QXFramework::String_Arg(param.p.name)}, 0, style, 0.0f, 0.0f);
        WindowAddStringId(slot, kWorthText,
                          {QXFramework::String_Arg::FromNumber(Ranking::ClampWorth(param.total))}, {0, 1},
                          {0, 0});
        WindowEnable(slot, 0);
    }
}

void Event_Rank::CloseWorthWindows() {
    for (int i = 0; i < PlayerCount(); ++i)
        WindowRelease(i + 1);
    if (IsWindowOpen(kHintWindow)) WindowRelease(kHintWindow);
}

void Event_Rank::DrawGraph() {
    const std::array<int, 2> window = WindowGetPosition(kHistoryWindow);
    const int left = window[0] - 110;
    const int top = window[1];
    std::vector<GLINE> lines;
    for (const Ranking::GraphSegment& s :
         Ranking::GraphSegments(GameWork::World().graph, RankWork.orders, RankWork.scale, RankWork.count,
                                PlayerCount(), left, top)) {
        const Ranking::Colour c = RankWork.placeColour[s.place];
        lines.push_back({0, s.x0, s.y0, s.x1, s.y1, c.r, c.g, c.b, c.r, c.g, c.b});
    }
    if (Ranking::HasZeroLine(RankWork.scale)) {
        const int y = Ranking::GraphY(0, RankWork.scale, top);
        lines.push_back({0, left, y, left + Ranking::kGraphWidth, y, 255, 255, 255, 255, 255, 255});
    }
    // Each line three times, a pixel right and a pixel down, for thickness.
    if (!lines.empty()) DrawLines(lines.data(), kGraphPriority, static_cast<int>(lines.size()), 1);
}

void Event_Rank::ShowCategoryTable() {
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    const Ranking::CategoryValues values = Ranking::CategoryValuesOf(players);
    m_categories = Ranking::RankCategories(values, PlayerCount());
    for (int c = 0; c < Ranking::kCategories; ++c) {
        const std::array<int, Ranking::kSlots> places =
            Ranking::CategoryPlaces(values, m_categories, c, PlayerCount());
        for (int k = 0; k < PlayerCount(); ++k)
            WindowAddNumber(kPagesWindow, 72 * k + 552, 48 * c + 96, places[k], 1);
    }
}

void Event_Rank::ShowStatus(int player) {
    const GameWork::PlayerParam& param = GameWork::PlayerVector()[player].m_param;
    using QXFramework::String_Arg;
    const int title = std::clamp<int>(param.classNo, 0, Ranking::kTitleCount - 1);
    WindowClear(kPagesWindow);
    WindowTextOutIdLayout(kPagesWindow, kStatusText,
                          {String_Arg(param.p.name), String_Arg::FromNumber(param.p.lv),
                           String_Arg::FromNumber(param.rank), String_Arg::FromNumber(param.p.atk),
                           String_Arg::FromNumber(param.p.def), String_Arg::FromNumber(param.p.mgc),
                           String_Arg::FromNumber(param.p.spd), String_Arg::FromNumber(param.phy),
                           String_Arg(kFirstTitle + title, std::string{}),
                           String_Arg::FromNumber(param.p.exp)},
                          0, 0, 0.0f, 0.0f);
}

bool Event_Rank::operator()(QXFramework::Behaviour::Ptr) {
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            FadeBlack();
            Gamepad& pad = GamepadInstance();
            pad.SetEnabled(false);
            pad.ClearWords(true);
            const bool finalRanking = GameWork::World().turn.story == kFinalStory;
            noLocalHuman = NoLocalHuman(finalRanking);
            saveOffered = !finalRanking && !noLocalHuman && !net::QXMatchingInstance().IsInGroup();
            Prepare();
            pad.SetEnabled(true);
            pad.ClearWords(true);
            Game::BeginSharedInput();
            FadeIn(kFadeFrames);
            m_resume = kFadedIn;
            return true;
        }
        case kFadedIn:
            m_resume = kWorthPage;
            continue;

        case kWorthPage:
            if (Waiting()) return true;
            OpenWorthWindows();
            m_frames = kSettleFrames;
            m_resume = kWorthShown;
            continue;

        case kWorthShown:
            if (Waiting()) return true;
            if (noLocalHuman) {
                m_frames = kPassFrames;
                m_resume = kWorthClosed;
                continue;
            }
            WindowCreate(kHintWindow, 21 * 8, 170 * 4, 216, 96, 9);
            WindowTextOutIdLayout(kHintWindow, kSwitchHint, {}, 0, 0, 0.0f, 0.0f);
            WindowEnable(kHintWindow, 0);
            KeyWait(kSwitch, 0, 0);
            m_resume = kWorthPressed;
            return true;

        case kWorthPressed:
            m_frames = 0;
            m_resume = kWorthClosed;
            continue;

        case kWorthClosed:
            if (Waiting()) return true;
            QXFramework::PlaySE(kSwitchSE);
            CloseWorthWindows();
            m_frames = kSettleFrames + 1;
            m_resume = kHistoryPage;
            continue;

        case kHistoryPage:
            if (Waiting()) return true;
            WindowCreate(kHistoryWindow, 56 * 8, 16 * 4, 744, 624, 9);
            WindowTextOutIdLayout(kHistoryWindow, kHistoryHeading,
                                  {QXFramework::String_Arg::FromNumber(RankWork.completedWeeks)}, 0, 0, 0.0f,
                                  0.0f);
            WindowSetFunc(
                kHistoryWindow,
                [](QXFramework::Behaviour::Ptr owner) {
                    if (auto* rank = dynamic_cast<Event_Rank*>(owner.get())) rank->DrawGraph();
                },
                1);
            WindowEnable(kHistoryWindow, 0);
            if (noLocalHuman) {
                m_frames = kPassFrames;
                m_pressed = kLeaveButton;
                m_resume = kHistoryShown;
                continue;
            }
            KeyWait(kSwitch | kLeaveButton | (saveOffered ? kSaveButton : 0u), 0, 0);
            m_resume = kHistoryPressed;
            return true;

        case kHistoryShown:
            if (Waiting()) return true;
            m_resume = kLeave;
            continue;

        case kHistoryPressed:
            m_pressed = KeyWaitButtons;
            if (m_pressed & kLeaveButton) {
                QXFramework::PlaySE(kLeaveSE);
                if (RankWork.finalRanking) WindowRelease(kHistoryWindow);
                m_resume = kLeave;
                continue;
            }
            QXFramework::PlaySE(kSwitchSE);
            WindowRelease(kHistoryWindow);
            if (m_pressed & kSaveButton) {
                m_resume = kSaved;
                if (FileIO(0)) return true;
                continue;
            }
            if (RankWork.finalRanking) {
                m_resume = kCategoryPage;
                continue;
            }
            // Switch: the net-worth page again, then the history.
            m_frames = 2;
            m_resume = kWorthPage;
            continue;

        case kCategoryPage:
            WindowCreate(kPagesWindow, 8 * 8, 24 * 4, 912, 528, 9);
            ShowCategoryTable();
            WindowEnable(kPagesWindow, 0);
            KeyWait(kSwitch | kLeaveButton, 0, 0);
            m_statusPlace = 0;
            m_resume = kCategoryPressed;
            return true;

        case kCategoryPressed:
        case kStatusPressed:
            m_pressed = KeyWaitButtons;
            if (m_pressed & kLeaveButton) {
                QXFramework::PlaySE(kLeaveSE);
                m_resume = kPagesClosed;
                continue;
            }
            QXFramework::PlaySE(kSwitchSE);
            if (m_resume == kStatusPressed) ++m_statusPlace;
            m_resume = m_statusPlace < PlayerCount() ? kStatusPage : kPagesClosed;
            continue;

        case kStatusPage:
            ShowStatus(RankWork.orders.current[m_statusPlace]);
            KeyWait(kSwitch | kLeaveButton, 0, 0);
            m_resume = kStatusPressed;
            return true;

        case kPagesClosed:
            WindowRelease(kPagesWindow);
            if (m_pressed & kLeaveButton) {
                m_resume = kLeave;
                continue;
            }
            m_frames = 2;
            m_resume = kWorthPage;
            continue;

        case kSaved:
            // The save screen reports done: the ranking ends as on leave.
            m_resume = kLeave;
            continue;

        case kLeave:
            if (IsWindowOpen(kHistoryWindow)) WindowRelease(kHistoryWindow);
            if (RankWork.finalRanking) {
                // The game goes into the play records; the totals file is written only when the
                // tally counted somebody.
                TallyResult = 0;
                SaveData::StartSyuukeiFromRanking(*this, GameWork::Ttl::GetInstance().Total(), &TallyResult);
                m_resume = kTallied;
                return true;
            }
            m_resume = kTotalWritten;
            continue;

        case kTallied:
            if (TallyResult <= 0) {
                m_resume = kTotalWritten;
                continue;
            }
            m_resume = kSavingShown;
            if (!Game::MessageWindowIsOpen()) {
                const std::size_t depth = GetCoroutines().Size();
                MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                if (GetCoroutines().Size() > depth) return true;
            }
            continue;

        case kSavingShown:
            WindowClear(0);
            m_resume = kSaveRequested;
            if (WindowTextOutStringId(0, kSavingText, GetMessageSpeed(), 0, 0.0f, 0.0f)) return true;
            continue;

        case kSaveRequested:
            if (SaveData::GetStatus() == SaveData::StatusPending) return true;
            SaveData::SaveTotal(GameWork::Ttl::GetInstance().Total());
            m_resume = kTotalWritten;
            return true;

        case kTotalWritten:
            if (RankWork.finalRanking && TallyResult > 0) {
                if (SaveData::GetStatus() == SaveData::StatusPending) return true;
                // A failed write has been reported by the save service; the game record is untouched.
                TallyResult = SaveData::GetStatus();
                WindowClear(0);
                m_resume = kSavingClosed;
                if (MessageWindowClose(false)) return true;
            }
            m_resume = kSavingClosed;
            continue;

        case kSavingClosed:
            Game::EndSharedInput();
            m_resume = kFinished;
            return false;

        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
