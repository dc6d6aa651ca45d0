// The common base of the five setup flows (new game and continue, on one machine or in a group). It
// holds the working state of one setup: the seats of the game, the saved players of the current
// play mode, a copy of the totals, the player records under construction, the group composition,
// the room's member bookkeeping and the send and receive flags of the group's setup records. It
// offers the save steps of the setup and turns the setup state into the game's player records and
// into the group's setup records, or takes those records from the group's host.
#pragma once

#include "foundation/core/DataDigest.h"
#include "foundation/records/PERSONAL.h"
#include "foundation/records/Player.h"
#include "foundation/records/TOTAL.h"
#include "foundation/save/SaveImage.h"
#include "framework/text/CStringBase.h"
#include "kernel/memory/QXAllocator.h"
#include "net/MatchingTypes.h"
#include "title/SetupRecords.h"
#include "title/setup/GoCoroutine.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class IMember;
enum class RoomResult : std::int32_t;
} // namespace net

namespace Title {

class TitleGo::TotalCoroutine : public TitleGo::GoCoroutine {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;
    using IdList = std::vector<std::uint64_t, QX::Allocator<std::uint64_t>>;
    using MemberList = std::vector<std::shared_ptr<net::IMember>>;

    // How long a host waits without a word from a machine it is waiting for (a joiner that never
    // sends its first record, a member that never acknowledges the start or never reaches the
    // barrier after it), and a member for the host's records: 30 seconds of frames.
    static constexpr int kSilenceFrames = 30 * 60;
    // Numbers of the seats: 0-15 saved players, 16 and above computer players.
    static constexpr std::int32_t kFirstComputer = PlayerPlate::kFirstComputer;
    static constexpr int kSeats = 4;
    static constexpr int kSavedPlayers = 16;
    static constexpr int kListRecords = 8;
    // TextID of the computer players' name ("CPU"), followed by the ordinal.
    static constexpr int kComputerNameText = 3889;
    // TextID of the message the totals save shows.
    static constexpr int kSavingText = 2908;
    // The file beside "Total" that keeps a damaged totals file before it is written anew.
    static constexpr const char* kTotalBackupName = "Total.bak";

    // A received game image (kind 19): its sender, payload size and bytes; all empty when none.
    struct GameImage {
        std::uint64_t sender = 0;
        std::uint32_t size = 0;
        std::shared_ptr<std::vector<std::uint8_t>> bytes;
    };

    explicit TotalCoroutine(int* status);
    ~TotalCoroutine() override;

    // Save steps. Each pushes one coroutine on the behaviour's stack and returns; the caller yields
    // until it has finished and then reads GetStatus: 0 done (or, for TotalLoad, no totals file),
    // else the save layer's code (2 damaged data, 3 file failure). GameLoad gives 2 for any failure.
    // Writes the totals only while saveNeeded is set; otherwise leaves the status word alone.
    void TotalSave(const Ptr& behaviour);
    // Reads the totals into total and fills savedPlayers from the row of the play mode.
    void TotalLoad(const Ptr& behaviour);
    // Loads the saved game of a slot into the game record.
    void GameLoad(const Ptr& behaviour, SaveData::Slot slot);
    // Copies the totals file to kTotalBackupName beside it, before a damaged one is written anew.
    // False when there was nothing to copy or the copy failed.
    static bool BackupTotal();

    // Player records.
    // The game's player records of one machine, from entries and savedPlayers.
    void BuildPlayers();
    // The seats of a group game, into the player records already in the game record.
    void FillOnlinePlayers();
    // This machine's pad slot and pad kind, into the entries of its own players.
    void RecordLocalPads();
    // Gives each player numbered below 8 whose pad (slot 0-4) is not connected the first connected one.
    static void RepairPadSlots();

    // Group bookkeeping.
    void ClearMemberLists();
    void UpdateMembers();
    // The different non-zero terminal ids among the human seats.
    int CountTerminals() const;
    // The different terminal ids among the human seats whose present flag is set.
    int CountFlaggedTerminals() const;
    // This machine's account id while the matching layer is open, else 0.
    static std::uint64_t GetLocalAccountId();
    // A new 16-byte id for this machine or a game; never all zero.
    static void NewTerminalId(unsigned char (&id)[16]);
    static void NewTerminalId(TerminalId& id);

    // Group setup records. The flows set a request flag and call the send each frame while they wait.
    void SendParentMember();
    void SendParentTaste();
    void SendContinueMember();
    // Every plate of the continued game to the members; the same as SendContinueMember.
    void SendPlateTable() { SendContinueMember(); }
    // Take every received record of the kind; only those from the room's owner are applied, and
    // only when they have the record's size and every value in range.
    void ReceiveParentMember();
    void ReceiveParentTaste();
    void ReceiveStartSync();
    void TakeStartSync() { ReceiveStartSync(); }
    // A member takes the host's plates of a continued game.
    void ReceiveContinueMember();
    // The host's member work for one frame while its waiting room is up (nothing while it is not in
    // a group or the connection is lost): the plates of members that left are removed and the later
    // ones move up; joined members wait for their record (kind 22), which takes the first free plate
    // from the first remote seat on while one is free; then the table and the taste go out.
    void ManageGroupMembers();
    // The host of a continued game, for one frame: members that left leave their plates absent;
    // a member that joins is sent the game image (imageBuffer) and then tells which plates are its
    // own (kind 23); the filled count is the plates present; then the plate table goes out. A
    // member's report takes the plates of one machine only: every plate it sends carries the same
    // terminal, which is neither the host's nor one that another member already holds, and the
    // plates it takes carry the sender as their member.
    void ManageContinueMembers();
    // Counts a frame of the host's room and drops every joiner pending for kSilenceFrames of them:
    // a machine that enters and never sends its first record is no longer waited for.
    void DropSilentJoiners();
    // True when a member's report may take the plates of its machine (see ManageContinueMembers).
    bool ClaimsOneTerminal(const ContinueMember& record, std::uint64_t sender, const TerminalId& host) const;
    // The first seat of the machines that joined: after the host's humans and the computer players.
    int FirstRemoteSeat() const { return localHumans + players - humans; }

    // The host takes the next joining member's record (kind 22); sender 0 and no record when none
    // is waiting, or the record was refused.
    static std::pair<std::uint64_t, std::shared_ptr<ChildEnter>> TakeChildEnter();
    // The first waiting game image (kind 19) without its header.
    static GameImage TakeGameImage();

    // The group information a group publishes: its name (at most 28 bytes), the program version it
    // runs (with the digest of this machine's data folder beside it), and whether two records carry
    // the same saved game. A room may be chosen only when it runs the same program: its version and
    // its data digest are this machine's.
    static void SetRoomName(GroupInfo& info, std::string_view name) { info.SetName(name); }
    static void SetRoomVersion(GroupInfo& info, int versionCode) { info.SetProgram(versionCode, ProgramDataDigest); }
    static int GetRoomVersion(const GroupInfo& info) { return info.Version(); }
    static bool IsSameRoomProgram(const GroupInfo& info, int versionCode) {
        return info.IsSameProgram(versionCode, ProgramDataDigest);
    }
    static bool IsSameRoomGame(const GroupInfo& a, const GroupInfo& b) { return a.IsSameGame(b); }

    // Counts of the composition.
    int GetCompositionType() const { return compositionIndex; }
    int GetPlayerCount() const { return players; }
    int GetMachineCount() const { return humans - localHumans + 1; }
    int GetCpuCount() const { return players - humans; }
    int GetHostMachinePlayers() const { return localHumans - humans + players; }
    int GetSeatedCount() const { return filledCount; }

    // The completion of a record's post: the in-flight flag goes, and a result other than success
    // or -9 marks the connection lost.
    static void FinishPost(std::uint8_t& inFlight, net::RoomResult result);

    // Fields, in the order of the flows' work area.
    int saveNeeded = 0;
    // Totals loads that succeeded during the flow.
    int loadCount = 0;
    // This machine's terminal id as it stood after the first load, or after a new id was made.
    TerminalId terminalId{};
    // The seats of the game in turn order.
    std::array<PlayerPlate, kSeats> entries{};
    // The flows' second set of plates (the plates on screen).
    std::array<PlayerPlate, kSeats> shownEntries{};
    // The statistics of the saved player of each seat.
    std::array<SaveData::PSN, kSeats> seatRecords{};
    // Saved players 8-15, for the computer characters.
    std::array<SaveData::PSN, kListRecords> listRecords{};
    // The saved players of the current play mode.
    std::array<SaveData::PERSONAL, kSavedPlayers> savedPlayers;
    // This machine's totals.
    SaveData::TOTAL total;
    GameWork::Player scratchPlayer;
    // The game's player records under construction.
    std::vector<GameWork::Player> playerRecords;
    std::shared_ptr<std::vector<std::uint8_t>> imageBuffer;
    std::uint64_t imageSize = 0;
    // The gamepad's target pad when the flow was made.
    int padAtStart = 0;

    // The group composition.
    int compositionIndex = 0;
    // Human players, guests included.
    int humans = 0;
    // All players.
    int players = 0;
    // Humans at the host's machine (on one machine: all humans).
    int localHumans = 0;
    // Extra humans at one machine of a group.
    int guests = 0;
    // Seats filled so far by the saved-player selection.
    int filledCount = 0;

    // The room's members and the account ids that left and joined since the last refresh.
    MemberList members;
    IdList leftIds;
    IdList joinedIds;
    // Set by a refresh that saw a new owner; stays set until ClearMemberLists.
    std::uint8_t ownerChanged = 0;
    // The joined ids whose first record has not come yet (sorted), and the ids that acknowledged
    // the start.
    IdList pendingIds;
    IdList acknowledgedIds;
    // The room frame at which each pending joiner was first seen, and the room frames counted.
    std::map<std::uint64_t, int> pendingSince;
    int roomFrame = 0;
    // The machines whose plates a member of a continued game has taken, and that member.
    struct TerminalClaim {
        TerminalId terminal{};
        std::uint64_t memberId = 0;
    };
    std::vector<TerminalClaim> terminalClaims;

    // Send and receive flags of the group setup records.
    std::uint8_t parentMemberRequested = 0;
    std::uint8_t parentMemberInFlight = 0;
    std::uint8_t parentTasteRequested = 0;
    std::uint8_t parentTasteInFlight = 0;
    std::uint8_t continueMemberRequested = 0;
    std::uint8_t continueMemberInFlight = 0;
    // Set when a continued game's plate table changed (the continue flow redraws it).
    std::uint8_t continueChanged = 0;
    std::uint8_t parentMemberValid = 0;
    std::uint8_t parentTasteReceived = 0;
    std::uint8_t startSyncReceived = 0;

    // The group information published by a new group, and the one rebuilt for a continued group.
    GroupInfo groupInfo;
    GroupInfo continueGroupInfo;
    // The new group's settings.
    net::CreateRoomCondition groupSettings;
    // The flows' step labels (the last one the final check's text).
    std::array<TextHolder, 8> stepLabels;

private:
    class CoSave;
    class CoLoad;
    class CoGameLoad;

    // Copies the saved players between savedPlayers and the totals' row of the play mode.
    void CopySavedPlayersToTotal();
    void CopySavedPlayersFromTotal();
    // A totals record read whole becomes the flow's, with its terminal id in the current form.
    void TakeLoadedTotal(const SaveData::TOTAL& loaded);
    // The waiting list of joined members, sorted and without duplicates.
    void AddPending(std::uint64_t id);
    bool RemovePending(std::uint64_t id);
    // Posts a record to the other members; its completion clears the in-flight flag.
    void Post(std::int32_t kind, std::span<const std::uint8_t> bytes, std::uint8_t TotalCoroutine::*inFlight);
    static void MarkLostUnlessSent(net::RoomResult result);

    // Lets a post's completion tell whether the flow still exists.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace Title
