// The ranking's pages: the net worth of each place, the history graph, the final ranking's fighting
// categories and status pages, their button hints, and the totals write at the very end.
#include "event/ranking/Event_Rank.h"

#include "event/ranking/RankingWork.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWindow.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/resource/TXD.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

namespace Event {

namespace RankingPagesLocal {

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
// The history page's hints stand in the screen's right margin, beside the history window (which
// ends at x 1072); the pieces slid to the first slot take the left side.
constexpr int kHistoryHintX = 1080, kHistoryHintWidth = 192;
constexpr int kHistoryHintY = 432, kSaveHintY = 584;
constexpr int kOpenAtOnce = 0x8000;
constexpr int kEnglish = 1;

// The history marks stand at the graph's right end, in the history window's coordinates.
constexpr int kMarkX = 609;
// How far below its `top` the graph's rule puts the lowest value, in graph units.
constexpr int kGraphBase = 51;

// The category page: face marks and place numbers by column (place) and row (category).
constexpr int kColumnWidth = 72, kFaceColumn = 576, kFaceColumnEnglish = 672;
constexpr int kNumberColumn = 552, kNumberColumnEnglish = 648, kFirstRow = 96;

// The status page's face: sprite 353 beside the window's text, further right in the wider English window.
// A portrait stands on its place (the middle of its lower edge).
constexpr int kFaceSprite = 353, kFirstFaceSheet = 1, kFaceSequence = 0;
constexpr int kFaceX = 240, kFaceXEnglish = 272, kFaceY = -56;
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

} // namespace RankingPagesLocal

void Event_Rank::OpenWorthWindows() {
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    for (int i = 0; i < RankingPagesLocal::PlayerCount(); ++i) {
        const GameWork::PlayerParam& param = players[RankWork.orders.current[i]].m_param;
        const int slot = i + 1;
        WindowCreate(slot, 304 + 144 * i, 48 + 144 * i, 360, 144, RankingPagesLocal::kWindowStyle);
        // A player in debt has the name written in the second style.
        const int style = param.total < 0 ? 1 : 0;
        WindowTextOutIdLayout(slot, RankingPagesLocal::kNameText, {QXFramework::String_Arg(param.p.name)}, 0, style, 0.0f, 0.0f);
        WindowAddStringId(slot, RankingPagesLocal::kWorthText,
                          {QXFramework::String_Arg::FromNumber(Ranking::ClampWorth(param.total))}, {0, 0},
                          {0, RankingPagesLocal::kRowHeight});
        WindowEnable(slot, RankingPagesLocal::kOpenAtOnce);
    }
}

void Event_Rank::OpenSwitchHint() {
    WindowCreate(RankingPagesLocal::kHintWindow, RankingPagesLocal::ScreenPosX(21), RankingPagesLocal::ScreenPosY(170), 216, 96, RankingPagesLocal::kWindowStyle);
    WindowTextOutIdLayout(RankingPagesLocal::kHintWindow, RankingPagesLocal::kSwitchHint, {}, 0, 0, 0.0f, 0.0f);
    WindowAddMark(RankingPagesLocal::kHintWindow, 0, 0, RankingPagesLocal::kSwitchGlyph, nullptr);
    WindowEnable(RankingPagesLocal::kHintWindow, RankingPagesLocal::kOpenAtOnce);
}

void Event_Rank::CloseWorthWindows() {
    for (int i = 0; i < RankingPagesLocal::PlayerCount(); ++i)
        WindowDisable(i + 1, RankingPagesLocal::kOpenAtOnce);
    WindowDisable(RankingPagesLocal::kHintWindow, RankingPagesLocal::kOpenAtOnce);
}

void Event_Rank::OpenHistoryPage() {
    // The net-worth page's windows have had their frames to close.
    for (int slot = 1; slot <= Ranking::kSlots; ++slot)
        WindowRelease(slot);
    WindowRelease(RankingPagesLocal::kHintWindow);

    WindowCreate(RankingPagesLocal::kHistoryWindow, RankingPagesLocal::ScreenPosX(56), RankingPagesLocal::ScreenPosY(16), 744, 624, RankingPagesLocal::kWindowStyle);
    WindowTextOutIdLayout(RankingPagesLocal::kHistoryWindow, RankingPagesLocal::kHistoryHeading,
                          {QXFramework::String_Arg::FromNumber(RankWork.completedWeeks)}, 0, 0, 0.0f, 0.0f);
    // Each player's mark beside the newest point of the graph, in the player's colour.
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    const Ranking::History& history = GameWork::World().graph;
    for (int p = 0; p < RankingPagesLocal::PlayerCount(); ++p) {
        const GameWork::Param& fighter = players[p].m_param.p;
        WindowAddMark(RankingPagesLocal::kHistoryWindow, RankingPagesLocal::kMarkX, Ranking::MarkY(history[p][RankWork.count], RankWork.scale),
                      static_cast<int>(fighter.type), &fighter);
    }
    WindowSetFunc(
        RankingPagesLocal::kHistoryWindow,
        [](QXFramework::Behaviour::Ptr owner) {
            if (auto* rank = dynamic_cast<Event_Rank*>(owner.get())) rank->DrawGraph();
        },
        1);
    WindowEnable(RankingPagesLocal::kHistoryWindow, RankingPagesLocal::kOpenAtOnce);
    if (noLocalHuman) return;

    WindowCreate(RankingPagesLocal::kHintWindow, RankingPagesLocal::kHistoryHintX, RankingPagesLocal::kHistoryHintY,
                 RankingPagesLocal::kHistoryHintWidth, 144, RankingPagesLocal::kWindowStyle);
    WindowTextOutIdLayout(RankingPagesLocal::kHintWindow, RankWork.finalRanking ? RankingPagesLocal::kFinalHint : RankingPagesLocal::kWeeklyHint, {}, 0, 0, 0.0f, 0.0f);
    WindowAddMark(RankingPagesLocal::kHintWindow, 0, 0, RankingPagesLocal::kSwitchGlyph, nullptr);
    WindowAddMark(RankingPagesLocal::kHintWindow, 0, RankingPagesLocal::kRowHeight, RankingPagesLocal::kLeaveGlyph, nullptr);
    WindowEnable(RankingPagesLocal::kHintWindow, RankingPagesLocal::kOpenAtOnce);
    if (!saveOffered) return;
    WindowCreate(RankingPagesLocal::kSaveHintWindow, RankingPagesLocal::kHistoryHintX, RankingPagesLocal::kSaveHintY,
                 RankingPagesLocal::kHistoryHintWidth, 96, RankingPagesLocal::kWindowStyle);
    WindowTextOutIdLayout(RankingPagesLocal::kSaveHintWindow, RankingPagesLocal::kSaveHint, {}, 0, 0, 0.0f, 0.0f);
    WindowAddMark(RankingPagesLocal::kSaveHintWindow, 0, 0, RankingPagesLocal::kSaveGlyph, nullptr);
    WindowEnable(RankingPagesLocal::kSaveHintWindow, RankingPagesLocal::kOpenAtOnce);
}

void Event_Rank::CloseHistoryPage() {
    WindowRelease(RankingPagesLocal::kHistoryWindow);
    WindowRelease(RankingPagesLocal::kHintWindow);
    WindowRelease(RankingPagesLocal::kSaveHintWindow);
}

void Event_Rank::DrawGraph() {
    // The graph stands in the history window's own coordinates, as the marks the window draws do:
    // its right end at the marks' x, a value at the height of its mark's middle, three pixels to a
    // graph unit. The lines and bands are placed in layout units (three pixels each) from there, so
    // their points fall on the marks' pixel grid within a pixel. The 2D scroll of the ranking moves
    // its sprites only; the window and what it holds stand where the window is.
    const std::shared_ptr<QXFramework::VariousWindow> window =
        GetVariousWindow(RankingPagesLocal::kHistoryWindow);
    Window::WindowMove* move = window ? window->GetMove() : nullptr;
    if (!move) return;
    const std::array<float, 2> offsets = move->GetOffsets();
    const float contentX = static_cast<float>(move->Position()[0]) + offsets[0] + window->Inset();
    const float contentY = static_cast<float>(move->Position()[1]) + offsets[1] + window->Inset();
    const Geometry g = GraphGeometry(contentX, contentY);
    const int left = g.left, right = g.left + Ranking::kGraphWidth;
    // GraphY's rule puts a value's height kGraphBase units below `top`: the lowest value stands at
    // the marks' baseline.
    const int top = g.baseline - RankingPagesLocal::kGraphBase;

    // Each line three times, once more a pixel to the right and once more a pixel down, for
    // thickness. Of objects at one priority the latest registered is drawn furthest back, so the
    // lines go first and the bands behind them last.
    for (const Ranking::GraphSegment& s :
         Ranking::GraphSegments(GameWork::World().graph, RankWork.orders, RankWork.scale, RankWork.count,
                                RankingPagesLocal::PlayerCount(), left, top)) {
        const Ranking::Colour c = RankWork.placeColour[static_cast<std::size_t>(s.place)];
        const GLINE line{0, s.x0, s.y0, s.x1, s.y1, c.r, c.g, c.b, c.r, c.g, c.b};
        DrawOffsetLine(line, 0.0f, 0.0f, RankingPagesLocal::kLinePriority);
        DrawOffsetLine(line, 1.0f, 0.0f, RankingPagesLocal::kLinePriority);
        DrawOffsetLine(line, 0.0f, 1.0f, RankingPagesLocal::kLinePriority);
    }
    if (Ranking::HasZeroLine(RankWork.scale)) {
        const int y = Ranking::GraphY(0, RankWork.scale, top);
        DrawLine({0, left, y, right, y, 255, 255, 255, 255, 255, 255}, RankingPagesLocal::kLinePriority);
    }

    // Four bands from the graph's top to its bottom, alternately lighter and darker.
    static constexpr std::array<std::array<int, 3>, 4> kBands = {{
        {70, 90, 150},
        {50, 70, 120},
        {70, 90, 150},
        {50, 70, 120},
    }};
    const int graphTop = g.baseline - Ranking::kGraphHeight;
    const int band = Ranking::kGraphHeight / static_cast<int>(kBands.size());
    for (std::size_t b = 0; b < kBands.size(); ++b) {
        const int y0 = graphTop + band * static_cast<int>(b), y1 = y0 + band;
        const auto& [r, gr, bl] = kBands[b];
        DrawG4({0, left, y0, right, y0, left, y1, right, y1, r, gr, bl, r, gr, bl, r, gr, bl, r, gr, bl},
               RankingPagesLocal::kLinePriority);
    }
}

Event_Rank::Geometry Event_Rank::GraphGeometry(float contentX, float contentY) {
    // The marks' glyphs share one size; a value's line ends at its mark's left edge, at its middle.
    float markHalf = 0.0f;
    if (const std::shared_ptr<QX2D::TXD>& marks = QX2D::Mark::Current().GetDictionary();
        marks && !marks->parts.empty())
        markHalf = marks->parts.front().height / 2.0f;
    // The screen point of a layout unit u is 3u + 640 across and 3u + 360 down.
    const auto layoutX = [](float px) { return static_cast<int>(std::lround((px - 640.0f) / 3.0f)); };
    const auto layoutY = [](float py) { return static_cast<int>(std::lround((py - 360.0f) / 3.0f)); };
    Geometry g;
    g.left = layoutX(contentX + RankingPagesLocal::kMarkX) - Ranking::kGraphWidth;
    g.baseline = layoutY(
        contentY + static_cast<float>(Ranking::MarkY(RankWork.scale.minimum, RankWork.scale)) + markHalf);
    return g;
}

void Event_Rank::OpenCategoryPage() {
    WindowCreate(RankingPagesLocal::kPagesWindow, RankingPagesLocal::ScreenPosX(8), RankingPagesLocal::ScreenPosY(24), RankingPagesLocal::English() ? 1008 : 912, 528, RankingPagesLocal::kWindowStyle);
    ShowCategoryTable();
    WindowEnable(RankingPagesLocal::kPagesWindow, 0);
}

void Event_Rank::ShowCategoryTable() {
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    const Ranking::CategoryValues values = Ranking::CategoryValuesOf(players);
    m_categories = Ranking::RankCategories(values, RankingPagesLocal::PlayerCount());
    const int faceColumn = RankingPagesLocal::English() ? RankingPagesLocal::kFaceColumnEnglish : RankingPagesLocal::kFaceColumn;
    const int numberColumn = RankingPagesLocal::English() ? RankingPagesLocal::kNumberColumnEnglish : RankingPagesLocal::kNumberColumn;
    for (int c = 0; c < Ranking::kCategories; ++c) {
        const std::array<int, Ranking::kSlots> places =
            Ranking::CategoryPlaces(values, m_categories, c, RankingPagesLocal::PlayerCount());
        const int y = RankingPagesLocal::kRowHeight * c + RankingPagesLocal::kFirstRow;
        for (int k = 0; k < RankingPagesLocal::PlayerCount(); ++k) {
            const GameWork::PlayerParam& param = players[m_categories[c][k]].m_param;
            WindowAddMark(RankingPagesLocal::kPagesWindow, RankingPagesLocal::kColumnWidth * k + faceColumn, y, RankingPagesLocal::FaceOf(param), &param.p);
            WindowAddNumber(RankingPagesLocal::kPagesWindow, RankingPagesLocal::kColumnWidth * k + numberColumn, y, places[k], 1);
        }
    }
}

void Event_Rank::ShowStatus(int player) {
    const GameWork::PlayerParam& param = GameWork::PlayerVector()[player].m_param;
    using QXFramework::String_Arg;
    const int title = std::clamp<int>(param.classNo, 0, Ranking::kTitleCount - 1);
    WindowClear(RankingPagesLocal::kPagesWindow);
    WindowTextOutIdLayout(RankingPagesLocal::kPagesWindow, RankingPagesLocal::kStatusText,
                          {String_Arg(param.p.name), String_Arg::FromNumber(param.p.lv),
                           String_Arg::FromNumber(param.rank), String_Arg::FromNumber(param.p.atk),
                           String_Arg::FromNumber(param.p.def), String_Arg::FromNumber(param.p.mgc),
                           String_Arg::FromNumber(param.p.spd), String_Arg::FromNumber(param.phy),
                           String_Arg(RankingPagesLocal::kFirstTitle + title, std::string{}),
                           String_Arg::FromNumber(param.p.exp)},
                          0, 0, 0.0f, 0.0f);
    WindowAddHpMeter(RankingPagesLocal::kPagesWindow, 0, RankingPagesLocal::kHpRow, param.p, 0);
    WindowAddNumber(RankingPagesLocal::kPagesWindow, RankingPagesLocal::kHpNumberX, RankingPagesLocal::kHpRow, param.p.hp, RankingPagesLocal::kHpDigits);
    WindowAddNumber(RankingPagesLocal::kPagesWindow, RankingPagesLocal::kMaxHpNumberX, RankingPagesLocal::kHpRow, param.p.max_hp, RankingPagesLocal::kHpDigits);
    if (m_statusPlayer < 0)
        WindowSetFunc(
            RankingPagesLocal::kPagesWindow,
            [](QXFramework::Behaviour::Ptr owner) {
                if (auto* rank = dynamic_cast<Event_Rank*>(owner.get())) rank->ShowFace();
            },
            1);
    m_statusPlayer = player;
}

void Event_Rank::ShowFace() {
    if (m_statusPlayer < 0) return;
    const std::array<int, 2> window = WindowGetPosition(RankingPagesLocal::kPagesWindow);
    const int x = window[0] + (RankingPagesLocal::English() ? RankingPagesLocal::kFaceXEnglish : RankingPagesLocal::kFaceX);
    const int y = window[1] + RankingPagesLocal::kFaceY;
    if (m_statusPlayer != m_facePlayer) {
        const GameWork::PlayerParam& param = GameWork::PlayerVector()[m_statusPlayer].m_param;
        CreateSpriteObjectAt(RankingPagesLocal::kFaceSprite, RankingPagesLocal::kFirstFaceSheet + RankingPagesLocal::FaceOf(param), RankingPagesLocal::kFaceSequence, x, y, RankingPagesLocal::kFaceAttr);
        m_facePlayer = m_statusPlayer;
        return;
    }
    // The face follows the window while it moves.
    if (auto face = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(RankingPagesLocal::kFaceSprite)))
        face->SetPosition(x, y);
}

void Event_Rank::ClosePages() {
    WindowRelease(RankingPagesLocal::kPagesWindow);
    RemoveObject(RankingPagesLocal::kFaceSprite);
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
                if (b.WindowTextOutStringId(0, RankingPagesLocal::kSavingText, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f,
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
