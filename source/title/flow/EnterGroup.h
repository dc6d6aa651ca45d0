// Joining a group that another machine opened: the management data, the save slot of the group
// game, the saved player who joins (one player per machine), the pad, the search for groups and the
// group finder, the password when the group asks for one, the entry, the introduction to the group's
// owner, the member's waiting room fed by the owner's records, and then the order, character,
// computer-player and final-check screens in step with the other machines. The flow is the group
// context that the finder and the waiting room read.
#pragma once

#include "framework/script/Main.h"
#include "framework/script/TEventHandler.h"
#include "net/MatchingTypes.h"
#include "title/SetupRecords.h"
#include "title/setup/TotalCoroutine.h"
#include "title/shell/TitleGo.h"

#include <array>
#include <memory>
#include <string>

namespace net {
class IRoomInfo;
class IRoomInfoList;
} // namespace net

namespace Title {

class TitleGo::EnterGroup : public TitleGo::TotalCoroutine {
public:
    static constexpr int kLabels = 7;
    // Step markers: script id 416 for step 0 down to 410 for step 6.
    static constexpr int kFirstMarker = 416;
    // Frames between two searches.
    static constexpr int kSearchPause = 360;

    // Result: -1 back to the group menu (when made), 0 the group game starts, 1 back to the title.
    static int s_result;
    // Where the totals save and load write their outcome.
    static int s_status;

    EnterGroup();
    ~EnterGroup() override;
    // Made with its totals reset, its header empty and the result -1.
    static std::shared_ptr<EnterGroup> Create();
    static void SetResult(int result) { s_result = result; }

    bool operator()(Ptr self) override;

    // The receive step while the waiting room is open: the member lists refreshed and the owner's
    // member table, rules and start taken (each raises its flag).
    void Receive();
    // The receive step as a draw hook (it does nothing once the flow is gone).
    QXFramework::Behaviour::DrawHookFunction ReceiveHook();

    // The flags the waiting room reads.
    bool Disbanded() const { return ownerChanged != 0; }
    bool Started() const { return startSyncReceived != 0; }

    // The step-label drawer: the seven labels one under the other, then the header when it exists.
    void DrawLabels(QXFramework::Main& main);
    static void ShowStep(QXFramework::Behaviour& behaviour, int step);
    static void RemoveStepMarkers(QXFramework::Behaviour& behaviour);

    // The search: its condition, the rooms found and their count.
    net::SearchRoomCondition searchCondition;
    std::shared_ptr<net::IRoomInfoList> foundGroups;
    int foundCount = 0;
    // The chosen room (its group information is the base's groupInfo) and the password typed for
    // it, ASCII (empty for a group without one).
    std::shared_ptr<net::IRoomInfo> chosenRoom;
    std::string password;
    // The last enter result (-1..-5 refused, 0 or more entered).
    int enterResult = 0;
    // What goes to the owner on entering: this machine's player and its saved player's statistics.
    ChildEnter childEnter;

private:
    enum Step : int {
        kBegin = 0,
        kNewSaved,
        kLoaded,
        kReinitAnswer,
        kReinitSaved,
        kSlot,
        kSlotChosen,
        kNames,
        kNamesDone,
        kPads,
        kPadsDone,
        kSearch,
        kSearchWait,
        kSearching,
        kFinderDone,
        kPassword,
        kPasswordEntry,
        kPasswordDone,
        kPasswordAnswer,
        kEnter,
        kEntered,
        kRefused,
        kIntroduce,
        kIntroduced,
        kWaitTable,
        kWaitRules,
        kSilentLeft,
        kRoom,
        kRoomOpen,
        kRoomDone,
        kFinalTable,
        kFinalRules,
        kAcknowledge,
        kAcknowledged,
        kOrder,
        kOrderDone,
        kOrderSynced,
        kCharacters,
        kComputers,
        kComputersDone,
        kCheck,
        kCheckDone,
        kDone,
        kEndWithResult,
        kEnd,
        kWaitForGood,
    };

    bool Then(int next);
    bool Goto(const Ptr& self, int step);
    bool EndWith(const Ptr& self, int result);
    bool Message(QXFramework::Behaviour& behaviour, TextID id, int flags, int next);
    // Shows 2831 and goes back to the search.
    bool DisbandedThenSearch(const Ptr& self);
    void MakeNewTotals();
    void SetMemberComposition();
    void RestoreComposition();
    void RebuildGuide(QXFramework::Behaviour& behaviour);
    void ReleaseGuide(QXFramework::Behaviour& behaviour);
    // A new barrier; true while it runs.
    bool Barrier(const Ptr& self, int next);
    void WritePlayers();

    Utility::TEventHandler<QXFramework::Main> m_hook;
    QXFramework::Main* m_hookedMain = nullptr;
    int m_endResult = -1;
    // Frames the current wait for the owner has lasted.
    int m_silence = 0;
    // The composition and seats as they were before the group's records replaced them.
    int m_savedFilled = 0;
    std::array<PlayerPlate, kSeats> m_savedEntries{};
    bool m_closed = false;
    std::shared_ptr<int> m_receiveAlive = std::make_shared<int>(0);
};

} // namespace Title
