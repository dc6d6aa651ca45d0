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
        kSavingShown,
        kSaveRequested,
        kTotalWritten,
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
    void OpenWorthWindows();
    void CloseWorthWindows();
    void ShowCategoryTable();
    // Window 5's callback: the history lines and the zero line.
    void DrawGraph();
    void ShowStatus(int player);

    int m_frames = 0;
    std::uint32_t m_pressed = 0;
    Ranking::CategoryTable m_categories{};
    int m_statusPlace = 0;
};

} // namespace Event
