// The ranking (event 0): at every week end and once more when the game ends it ranks the players
// by net worth, records the week in the history and gives each player a title.
#pragma once

#include "event/base/EventBehaviour.h"
#include "event/ranking/RankingRules.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QX2D {
class FieldPlayer;
}

namespace Event {

class Event_Rank : public EventBehaviour {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Title number 0-64 of player a in the current game.
    static int CalcTitle(int a);
    // Works out the ranking from the current game record into RankWork: the history gains this
    // week's point, every player gets a title, and the places before and after are set.
    static void Prepare();

    // True when nobody at this machine drives the weekly screens: they pass by themselves.
    static bool NoLocalHuman(bool finalRanking);

    enum Step : int {
        kBegin = kStart,
        kFadedIn,
        kWorthPage,
        kWorthShown,
        kWorthPressed,
        kWorthClosed,
        kHistoryPage,
        kHistoryShown,
        kHistoryPressed,
        kSaved,
        kLeave,
        kTallied,
        kSavingClosed,
        kCategoryPage,
        kCategoryPressed,
        kStatusPage,
        kStatusPressed,
        kPagesClosed,
    };
    static constexpr int kPassFrames = 90;
    static constexpr std::uint32_t kSwitch = 0x10, kLeaveButton = 0x20, kSaveButton = 0x40;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Written by the final ranking's tally (players counted) and then by the totals write (its status).
    static int TallyResult;

    bool noLocalHuman = false;
    bool saveOffered = false;

    // Ranking animation (RankingAnimation.cpp).
    // A straight move: the position at elapsed t is start - (start - end) * t / length.
    struct Movement {
        int elapsed = 0;
        int length = 0;
        int startX = 0, startY = 0;
        int endX = 0, endY = 0;
        bool Running() const { return elapsed < length; }
    };
    // Sprites of the animation: the title, the sparks and the podium.
    static constexpr int kTitleSprite = 350, kSparkSprite = 351, kPodiumSprite = 352;
    static constexpr int kPieceY = 73;
    // Pieces that arrive play their standing animation while this is set; every ranking sets it
    // again and its animation clears it once the pieces have come in.
    static bool ArrivalFlag;
    // The x of place k's slot.
    static int SlotX(int place) { return place * 48 - 133; }

    ~Event_Rank() override;
    // The piece of player slot p (empty before the pieces come in).
    const std::shared_ptr<QX2D::FieldPlayer>& Piece(int p) const { return m_pieces.at(static_cast<std::size_t>(p)); }
    // Every piece moves dx units over `frames` frames.
    void SlidePieces(int dx, int frames);
    // The net-worth page has been left: the pieces go to the first slot and the podium 260 units left.
    void SlidePiecesAway();
    // Back to the net-worth page: the pieces return to their place slots and the podium 260 right.
    void SlidePiecesBack();

protected:
    explicit Event_Rank(int eventNo);

private:
    // Counts a wait down; true while frames remain.
    bool Waiting();

    // The pages (RankingPages.cpp).
    void OpenWorthWindows();
    // Starts closing the net-worth page's windows; the history page releases them.
    void CloseWorthWindows();
    // The net-worth page's hint: the switch button.
    void OpenSwitchHint();
    // Window 5 with the heading, the players' marks and the graph callback, and its hints.
    void OpenHistoryPage();
    void CloseHistoryPage();
    // Window 5's callback: the background bands, the history lines and the zero line.
    void DrawGraph();
    // Where the graph stands for the history window's content corner at (contentX, contentY) on the
    // screen, in layout units: its left edge and the height of its lowest value.
    struct Geometry {
        int left = 0, baseline = 0;
    };
    static Geometry GraphGeometry(float contentX, float contentY);
    void OpenCategoryPage();
    void ShowCategoryTable();
    void ShowStatus(int player);
    // Window 6's callback on the status pages: the shown player's face.
    void ShowFace();
    void ClosePages();
    // Writes the totals file: pushes the saving message and the write on the coroutine stack.
    void Save(std::shared_ptr<QXFramework::Behaviour> self);

    class CoAnimation;
    // The start's backdrop and fade; the animation pushed on the coroutine stack (true: yield).
    void ShowBackdrop();
    void StartFade(bool finalRanking);
    bool Animate();
    static void AnimationHook(QXFramework::Behaviour::Ptr owner);
    void Advance(std::size_t record);
    void MoveTo(std::size_t record, int x, int y, int frames);
    // Where a record's object is going: the end of a running move, else where it stands.
    std::array<int, 2> Destination(std::size_t record) const;

    // Movement records: one per player piece, then sprite 350 and sprite 352.
    static constexpr std::size_t kTitleRecord = 4, kPodiumRecord = 5;
    std::array<Movement, 6> m_moves{};
    std::array<std::shared_ptr<QX2D::FieldPlayer>, 4> m_pieces{};
    bool m_piecesAway = false;

    int m_frames = 0;
    std::uint32_t m_pressed = 0;
    Ranking::CategoryTable m_categories{};
    int m_statusPlace = 0;
    // The player the status pages show, and the player whose face sprite stands now (-1 none).
    int m_statusPlayer = -1;
    int m_facePlayer = -1;
};

} // namespace Event
