// The ranking's pages: the net worth of each place, the history graph, the final ranking's fighting
// categories and status pages, their button hints, and the totals write at the very end.
#include "event/ranking/Event_Rank.h"

#include "event/ranking/RankingWork.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "game/message/MessageWindow.h"
#include "framework/display/S2DObject.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

namespace Event {

namespace {

constexpr int kHistoryWindow = 5, kPagesWindow = 6;
// The hints share slot 6 with the final ranking's pages, which open only after the hints have gone.
constexpr int kHintWindow = 6, kSaveHintWindow = 7;
constexpr TextID kNameText = 2317, kWorthText = 2321, kHistoryHeading = 2322;
constexpr TextID kSwitchHint = 2311, kWeeklyHint = 2312, kFinalHint = 2313, kSaveHint = 2314;
constexpr TextID kStatusText = 2319, kFirstTitle = 722, kSavingText = 2908;
constexpr int kWindowStyle = 9;
// Window marks drawn as the pad's buttons: decide (switch), cancel (leave), button 0x40 (save).
constexpr int kSwitchGlyph = 72, kLeaveGlyph = 73, kSaveGlyph = 74;
constexpr int kRowHeight = 48;
constexpr int kOpenAtOnce = 0x8000;
constexpr int kEnglish = 1;

// The history marks stand at the graph's right end.
constexpr int kMarkX = 609;
// The graph's left edge from the window's left edge, in line units.
constexpr int kGraphLeft = 110;
// Above the graph's top value line there is this much of the window.
constexpr int kGraphBase = 51;

// The category page: face marks and place numbers by column (place) and row (category).
constexpr int kColumnWidth = 72, kFaceColumn = 576, kFaceColumnEnglish = 672;
constexpr int kNumberColumn = 552, kNumberColumnEnglish = 648, kFirstRow = 96;

// The status page's face: sprite 353 beside the window's text, further right in the wider English window.
constexpr int kFaceSprite = 353, kFirstFaceSheet = 1, kFaceSequence = 0;
constexpr int kFaceX = 240, kFaceXEnglish = 272, kFaceY = -72;
constexpr std::uint32_t kFaceAttr = QXFramework::S2DObject::kLoop; // priority 0: over the windows
constexpr int kHpRow = 8 * kRowHeight;
constexpr int kHpNumberX = 288, kMaxHpNumberX = 384, kHpDigits = 4;

constexpr int kLinePriority = 0; // over the windows, like the window's own content
constexpr int kDevilFlag = 4;

// Layout units to screen pixels, as windows are placed.
constexpr int ScreenPosX(int x) {
    return 3 * x + 160;
}
constexpr int ScreenPosY(int y) {
    return 3 * y;
}

int PlayerCount() {
    return std::min(static_cast<int>(GameWork::PlayerVector().size()), Ranking::kSlots);
}

// The character whose face stands for a player: a devil shows the character it was before.
int FaceOf(const GameWork::PlayerParam& param) {
    return static_cast<int>((param.flg & kDevilFlag) ? param.w_type : param.p.type);
}

bool English() {
    return CurrentLanguage == kEnglish;
}

} // namespace

void Event_Rank::OpenWorthWindows() {
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    for (int i = 0; i < PlayerCount(); ++i) {
        const GameWork::PlayerParam& param = players[RankWork.orders.current[i]].m_param;
        const int slot = i + 1;
        WindowCreate(slot, 304 + 144 * i, 48 + 144 * i, 360, 144, kWindowStyle);
        // A player in debt has the name written in the second style.
        const int style = param.total < 0 ? 1 : 0;
        WindowTextOutIdLayout(slot, kNameText, {QXFramework::String_Arg(param.p.name)}, 0, style, 0.0f, 0.0f);
        WindowAddStringId(slot, kWorthText,
                          {QXFramework::String_Arg::FromNumber(Ranking::ClampWorth(param.total))}, {0, 0},
                          {0, kRowHeight});
        WindowEnable(slot, kOpenAtOnce);
    }
}

void Event_Rank::OpenSwitchHint() {
    WindowCreate(kHintWindow, ScreenPosX(21), ScreenPosY(170), 216, 96, kWindowStyle);
    WindowTextOutIdLayout(kHintWindow, kSwitchHint, {}, 0, 0, 0.0f, 0.0f);
    WindowAddMark(kHintWindow, 0, 0, kSwitchGlyph, nullptr);
    WindowEnable(kHintWindow, kOpenAtOnce);
}

void Event_Rank::CloseWorthWindows() {
    for (int i = 0; i < PlayerCount(); ++i)
        WindowDisable(i + 1, kOpenAtOnce);
    WindowDisable(kHintWindow, kOpenAtOnce);
}

void Event_Rank::OpenHistoryPage() {
    // The net-worth page's windows have had their frames to close.
    for (int slot = 1; slot <= Ranking::kSlots; ++slot)
        WindowRelease(slot);
    WindowRelease(kHintWindow);

    WindowCreate(kHistoryWindow, ScreenPosX(56), ScreenPosY(16), 744, 624, kWindowStyle);
    WindowTextOutIdLayout(kHistoryWindow, kHistoryHeading,
                          {QXFramework::String_Arg::FromNumber(RankWork.completedWeeks)}, 0, 0, 0.0f, 0.0f);
    // Each player's mark beside the newest point of the graph, in the player's colour.
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    const Ranking::History& history = GameWork::World().graph;
    for (int p = 0; p < PlayerCount(); ++p) {
        const GameWork::Param& fighter = players[p].m_param.p;
        WindowAddMark(kHistoryWindow, kMarkX, Ranking::MarkY(history[p][RankWork.count], RankWork.scale),
                      static_cast<int>(fighter.type), &fighter);
    }
    WindowSetFunc(
        kHistoryWindow,
        [](QXFramework::Behaviour::Ptr owner) {
            if (auto* rank = dynamic_cast<Event_Rank*>(owner.get())) rank->DrawGraph();
        },
        1);
    WindowEnable(kHistoryWindow, kOpenAtOnce);
    if (noLocalHuman) return;

    WindowCreate(kHintWindow, 16, 432, 288, 144, kWindowStyle);
    WindowTextOutIdLayout(kHintWindow, RankWork.finalRanking ? kFinalHint : kWeeklyHint, {}, 0, 0, 0.0f, 0.0f);
    WindowAddMark(kHintWindow, 0, 0, kSwitchGlyph, nullptr);
    WindowAddMark(kHintWindow, 0, kRowHeight, kLeaveGlyph, nullptr);
    WindowEnable(kHintWindow, kOpenAtOnce);
    if (!saveOffered) return;
    WindowCreate(kSaveHintWindow, 16, 584, 288, 96, kWindowStyle);
    WindowTextOutIdLayout(kSaveHintWindow, kSaveHint, {}, 0, 0, 0.0f, 0.0f);
    WindowAddMark(kSaveHintWindow, 0, 0, kSaveGlyph, nullptr);
    WindowEnable(kSaveHintWindow, kOpenAtOnce);
}

void Event_Rank::CloseHistoryPage() {
    WindowRelease(kHistoryWindow);
    WindowRelease(kHintWindow);
    WindowRelease(kSaveHintWindow);
}

void Event_Rank::DrawGraph() {
    const std::array<int, 2> window = WindowGetPosition(kHistoryWindow);
    const int left = window[0] - kGraphLeft;
    const int top = window[1];
    const int right = left + Ranking::kGraphWidth;

    // Each line three times, once more a pixel to the right and once more a pixel down, for
    // thickness. Of objects at one priority the latest registered is drawn furthest back, so the
    // lines go first and the bands behind them last.
    for (const Ranking::GraphSegment& s :
         Ranking::GraphSegments(GameWork::World().graph, RankWork.orders, RankWork.scale, RankWork.count,
                                PlayerCount(), left, top)) {
        const Ranking::Colour c = RankWork.placeColour[static_cast<std::size_t>(s.place)];
        const GLINE line{0, s.x0, s.y0, s.x1, s.y1, c.r, c.g, c.b, c.r, c.g, c.b};
        DrawOffsetLine(line, 0.0f, 0.0f, kLinePriority);
        DrawOffsetLine(line, 1.0f, 0.0f, kLinePriority);
        DrawOffsetLine(line, 0.0f, 1.0f, kLinePriority);
    }
    if (Ranking::HasZeroLine(RankWork.scale)) {
        const int y = Ranking::GraphY(0, RankWork.scale, top);
        DrawLine({0, left, y, right, y, 255, 255, 255, 255, 255, 255}, kLinePriority);
    }

    // Four bands from the graph's top to its bottom, alternately lighter and darker.
    static constexpr std::array<std::array<int, 3>, 4> kBands = {{
        {70, 90, 150},
        {50, 70, 120},
        {70, 90, 150},
        {50, 70, 120},
    }};
    const int graphTop = top + kGraphBase - Ranking::kGraphHeight;
    const int band = Ranking::kGraphHeight / static_cast<int>(kBands.size());
    for (std::size_t b = 0; b < kBands.size(); ++b) {
        const int y0 = graphTop + band * static_cast<int>(b), y1 = y0 + band;
        const auto& [r, g, bl] = kBands[b];
        DrawG4({0, left, y0, right, y0, left, y1, right, y1, r, g, bl, r, g, bl, r, g, bl, r, g, bl},
               kLinePriority);
    }
}

void Event_Rank::OpenCategoryPage() {
    WindowCreate(kPagesWindow, ScreenPosX(8), ScreenPosY(24), English() ? 1008 : 912, 528, kWindowStyle);
    ShowCategoryTable();
    WindowEnable(kPagesWindow, 0);
}

void Event_Rank::ShowCategoryTable() {
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    const Ranking::CategoryValues values = Ranking::CategoryValuesOf(players);
    m_categories = Ranking::RankCategories(values, PlayerCount());
    const int faceColumn = English() ? kFaceColumnEnglish : kFaceColumn;
    const int numberColumn = English() ? kNumberColumnEnglish : kNumberColumn;
    for (int c = 0; c < Ranking::kCategories; ++c) {
        const std::array<int, Ranking::kSlots> places =
            Ranking::CategoryPlaces(values, m_categories, c, PlayerCount());
        const int y = kRowHeight * c + kFirstRow;
        for (int k = 0; k < PlayerCount(); ++k) {
            const GameWork::PlayerParam& param = players[m_categories[c][k]].m_param;
            WindowAddMark(kPagesWindow, kColumnWidth * k + faceColumn, y, FaceOf(param), &param.p);
            WindowAddNumber(kPagesWindow, kColumnWidth * k + numberColumn, y, places[k], 1);
        }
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
    WindowAddHpMeter(kPagesWindow, 0, kHpRow, param.p, 0);
    WindowAddNumber(kPagesWindow, kHpNumberX, kHpRow, param.p.hp, kHpDigits);
    WindowAddNumber(kPagesWindow, kMaxHpNumberX, kHpRow, param.p.max_hp, kHpDigits);
    if (m_statusPlayer < 0)
        WindowSetFunc(
            kPagesWindow,
            [](QXFramework::Behaviour::Ptr owner) {
                if (auto* rank = dynamic_cast<Event_Rank*>(owner.get())) rank->ShowFace();
            },
            1);
    m_statusPlayer = player;
}

void Event_Rank::ShowFace() {
    if (m_statusPlayer < 0) return;
    const std::array<int, 2> window = WindowGetPosition(kPagesWindow);
    const int x = window[0] + (English() ? kFaceXEnglish : kFaceX);
    const int y = window[1] + kFaceY;
    if (m_statusPlayer != m_facePlayer) {
        const GameWork::PlayerParam& param = GameWork::PlayerVector()[m_statusPlayer].m_param;
        CreateSpriteObjectAt(kFaceSprite, kFirstFaceSheet + FaceOf(param), kFaceSequence, x, y, kFaceAttr);
        m_facePlayer = m_statusPlayer;
        return;
    }
    // The face follows the window while it moves.
    if (auto face = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(kFaceSprite)))
        face->SetPosition(x, y);
}

void Event_Rank::ClosePages() {
    WindowRelease(kPagesWindow);
    RemoveObject(kFaceSprite);
    m_statusPlayer = m_facePlayer = -1;
}

void Event_Rank::Save(std::shared_ptr<QXFramework::Behaviour> self) {
    // Writes "Total" under the saving message; the write's status becomes the tally result.
    class CoSave : public QXFramework::Behaviour::Co {
    public:
        bool operator()(QXFramework::Behaviour::Ptr owner) override {
            QXFramework::Behaviour& b = *owner;
            switch (m_resume) {
            case kStart:
                m_resume = kWrite;
                if (!Game::MessageWindowIsOpen()) {
                    const std::size_t depth = b.GetCoroutines().Size();
                    b.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                    if (b.GetCoroutines().Size() > depth) return true;
                }
                [[fallthrough]];
            case kWrite:
                b.WindowClear(0);
                m_resume = kRequest;
                if (b.WindowTextOutStringId(0, kSavingText, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f,
                                            0.0f))
                    return true;
                [[fallthrough]];
            case kRequest:
                SaveData::SaveTotal(GameWork::Ttl::GetInstance().Total());
                m_resume = kWritten;
                return true;
            case kWritten: {
                const int status = SaveData::GetStatus();
                if (status == SaveData::StatusPending) return true;
                // A failed write leaves the game record as it was; its status is the result.
                TallyResult = status;
                b.WindowClear(0);
                m_resume = kFinished;
                return b.MessageWindowClose(false);
            }
            default:
                m_resume = kFinished;
                return false;
            }
        }

    private:
        enum : int { kWrite = kStart + 1, kRequest, kWritten };
    };
    self->GetCoroutines().Start(std::make_shared<CoSave>());
}

} // namespace Event
