// The ranking (event 0): at every week end and once more when the game ends it ranks the players
// by net worth, records the week in the history and gives each player a title.
#pragma once

#include "event/base/EventBehaviour.h"
#include "event/ranking/RankingRules.h"

#include <cstdint>
#include <memory>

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
    void OpenCategoryPage();
    void ShowCategoryTable();
    void ShowStatus(int player);
    // Window 6's callback on the status pages: the shown player's face.
    void ShowFace();
    void ClosePages();
    // Writes the totals file: pushes the saving message and the write on the coroutine stack.
    void Save(std::shared_ptr<QXFramework::Behaviour> self);

    int m_frames = 0;
    std::uint32_t m_pressed = 0;
    Ranking::CategoryTable m_categories{};
    int m_statusPlace = 0;
    // The player the status pages show, and the player whose face sprite stands now (-1 none).
    int m_statusPlayer = -1;
    int m_facePlayer = -1;
};

} // namespace Event
