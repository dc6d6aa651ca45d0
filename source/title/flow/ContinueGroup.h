// Continuing a saved group game: every machine whose players took part loads its own copy of the
// save, and the machines meet again in a room. The machine that finds no room of that game (or,
// when an interrupted game is resumed, the machine that hosted it) opens the room and hosts it; the
// others find it by their players' accounts, check that it plays the same game with the same
// program and data, join, take the host's game image, tell the host which players sit at their
// machine and wait in the continued game's waiting room until the host starts. Players whose
// machine does not come back are played by the computer.
#pragma once

#include "foundation/text/GameText.h"
#include "net/MatchingTypes.h"
#include "title/SetupRecords.h"
#include "title/setup/TotalCoroutine.h"
#include "title/shell/TitleGo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace net {
class IRoomInfo;
}

namespace Title {

class TitleGo::ContinueGroup : public TitleGo::TotalCoroutine {
public:
    // Results: 0 when made (back to the group menu), kStart start the loaded game.
    static constexpr int kStart = 1;
    // Frames between two searches, and the frames the resume search waits before a new one.
    static constexpr int kSearchCooldown = 360;
    static constexpr int kRefreshFrames = 480;
    // The slots of saved group games; a resume slot outside them is not read.
    static constexpr int kFirstGroupSlot = 21, kLastGroupSlot = 60;
    // The load screen's modes: the online and the local group slots.
    static constexpr int kOnlineLoadMode = 3, kLocalLoadMode = 6;

    // Texts.
    static constexpr TextID kResumeLoading = 4091, kResumeFailed = 4092, kOtherDevice = 4315;
    static constexpr TextID kSearching = 2865, kNoGroups = 2832, kFound = 2828, kCreating = 2867;
    static constexpr TextID kCreated = 2889, kWaitingToBegin = 2837, kDisbanded = 2831;
    static constexpr TextID kRoomOlder = 4095, kProgramOlder = 4094;
    static constexpr TextID kBackLabel = 4264, kDisbandLabel = 2891, kRefreshLabel = 2847;

    static int s_result;
    static int s_status;

    ContinueGroup();
    static std::shared_ptr<ContinueGroup> Create();
    static void SetResult(int result) { s_result = result; }
    ~ContinueGroup() override;

    bool operator()(Ptr self) override;

    // The host's work of one frame while the room exists: members that left leave their plates
    // absent, a member that joins gets the game image, a member's report claims its plates, and the
    // plate table goes out to everyone.
    void HostFrame();
    // A member's work of one frame: the host's plate table and its start record.
    void MemberFrame();
    // One frame at the barrier after the start: a machine that is still missing after
    // kSilenceFrames ends the setup (the title's group watch takes every machine back).
    void BarrierFrame();

    // The message text of an enter result below 0.
    static TextID RefusalText(int enterResult);
    // The version text of a version code ("%d.%d.%d"; empty for 0).
    static std::string VersionText(int code);
    // True when a group slot may be read for a resume.
    static bool IsGroupSlot(int slot) { return slot >= kFirstGroupSlot && slot <= kLastGroupSlot; }

    // The flow's counts of the saved game (step "own records").
    int hostHumans = 0;
    std::uint32_t accountSum = 0;
    // The terminal expected to host the resumed game.
    TerminalId expectedHost{};
    // True on the machine that made the room.
    bool isHost = false;
    // The room found by the search (same game, and with this program when one is), its data, and
    // whether it plays this program's version and data.
    std::shared_ptr<net::IRoomInfo> room;
    GroupInfo roomInfo;
    bool roomMatches = false;
    // The start-of-draw hook (the host's or the member's frame work) while the room exists; the
    // waiting room passes it again whenever it sets the hooks.
    QXFramework::Behaviour::DrawHookFunction frameHook;

private:
    enum Step : int {
        kBegin = 0,
        kNewSaved,
        kLoad,
        kLoaded,
        kReinitAnswer,
        kReady,
        kRestart,
        kResumeLoaded,
        kChooseGame,
        kChosen,
        kPadsAssigned,
        kOwnRecords,
        kCooldown,
        kSearched,
        kNoRoomShown,
        kNoRoomWait,
        kVersionShown,
        kEnter,
        kEntered,
        kRefusalShown,
        kImageWait,
        kImageRefused,
        kReport,
        kReported,
        kMemberRoom,
        kMemberWaited,
        kMemberDisbandShown,
        kDisbandedShown,
        kCreate,
        kCreateRoom,
        kGroupMade,
        kHostRoom,
        kHostWaited,
        kFinalTable,
        kSynced,
        kCloseThenEnd,
        kEnd,
        kStay,
    };

    bool Goto(const Ptr& self, int step);
    bool Then(int next);
    bool Message(QXFramework::Behaviour& behaviour, TextID id, int flags, int next);
    static bool CloseMessage(QXFramework::Behaviour& behaviour);
    void MakeNewTotals();
    // The back window with its button glyph and sprite, and its label.
    void MakeBackWindow(QXFramework::Behaviour& behaviour);
    void LabelBackWindow(QXFramework::Behaviour& behaviour, TextID label);
    void RemoveRefreshWindow(QXFramework::Behaviour& behaviour);
    // Fills the room data, the expected host and the plates from the loaded game.
    void BuildOwnRecords();
    // Picks the room of the same game from the search's list.
    void ReadRooms();
    // Back to the restart point, or the end when a resume failed.
    bool RestartOrEnd(const Ptr& self);
    // Leaves the room (when in one) and shows the disbanded message, then restarts or ends.
    bool LeaveThenDisbanded(const Ptr& self);
    void SeatJoinedPlayers();
    void TakeFinalTable();
    bool IsOwnTerminal(const unsigned char (&id)[16]) const;

    bool m_closed = false;
    bool m_resuming = false;
    int m_count = 0;
    std::uint64_t m_ownerId = 0;
    // What a join keeps of this machine's own game record while the host's image replaces it.
    int m_keptAutosave = 0;
    std::uint64_t m_keptNaid = 0;
    unsigned char m_keptTerminal[16] = {};
    unsigned char m_keptHost[16] = {};
    net::SearchRoomCondition m_search;
    std::shared_ptr<ContinueMember> m_report;
    // Lets the barrier's frame hook tell whether the flow still exists.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Title
