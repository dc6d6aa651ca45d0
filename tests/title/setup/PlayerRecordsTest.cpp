// The setup's seats turned into the game's player records, on one machine and in a group, the pads
// of this machine written back into its seats, and the pads that are gone given to a connected one.
#include "title/setup/SaveAccessFixture.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/app/Application.h"
#include "kernel/platform/PadInput.h"
#include "support/TestControllers.h"

#include <gtest/gtest.h>

namespace PlayerRecordsTestLocal {

using SaveAccess::Flow;
using SaveAccess::PlayModeScope;
using Kernel::Platform::PadDeviceInfo;
using Kernel::Platform::PadInput;

// The game language for the life of the scope (1: English).
class LanguageScope {
public:
    // The old language is saved in the initializer list, before the body overwrites it; the
    // destructor puts it back even when an ASSERT leaves the test early.
    explicit LanguageScope(int language) : m_saved(CurrentLanguage) { CurrentLanguage = language; }
    ~LanguageScope() { CurrentLanguage = m_saved; }
    // A copy would restore the language a second time, possibly after another scope had changed
    // it.
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    int m_saved;
};

// The defaults describe a seat with no name, member 0 and no pad (-1). Numbers from 16 up stand
// for computer players in these tests, lower ones for humans.
Title::PlayerPlate Seat(int number, const char* name = "", std::uint64_t member = 0, int pad = -1) {
    Title::PlayerPlate plate;
    plate.SetName(name);
    plate.number = number;
    plate.memberId = member;
    plate.padSlot = pad;
    return plate;
}

// The first byte tells terminals apart. The fixed byte at index 15 keeps the id from being all
// zero and shows whether a copy reaches that far.
Title::TerminalId Terminal(std::uint8_t first) {
    Title::TerminalId id{};
    id[0] = first;
    id[15] = 0x5A;
    return id;
}

using PlayerRecordsTest = SaveAccessTest;

TEST_F(PlayerRecordsTest, OneMachinesPlayersAreMadeFromTheSeatsAndTheSavedPlayers) {
    LanguageScope english(1);
    int status = 0;
    Flow flow(&status);
    // Saved players are looked up by the seat's number, not its position: seat 0 has number 2 and
    // so takes "Ann", while seat 2 has number 0 and takes the long name.
    flow.savedPlayers[2].SetName("Ann");
    flow.savedPlayers[0].SetName("A name longer than the thirty-two bytes of a seat");
    flow.players = 3;
    // Only the first three entries count, as players is 3. The texts given to seats 0 and 3 must
    // not turn up in any record.
    flow.entries = {Seat(2, "seat text is not used"), Seat(17), Seat(0), Seat(5, "past the players")};
    flow.BuildPlayers();

    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    ASSERT_EQ(players.size(), 3u);
    struct Expected {
        unsigned com;
        int no;
        std::string name;
    };
    // The 49-character name must arrive uncut, which it could not do by way of a seat's name.
    // Number 17 is a computer player, so its name is made up in the current language, hence the
    // English scope above.
    const Expected expected[] = {
        {0, 2, "Ann"},
        {1, 17, "CPU2"},
        {0, 0, "A name longer than the thirty-two bytes of a seat"},
    };
    for (std::size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE("seat " + std::to_string(i));
        const GameWork::PlayerParam& p = players[i].m_param;
        EXPECT_EQ(p.com, expected[i].com);
        EXPECT_EQ(p.no, expected[i].no);
        EXPECT_EQ(p.p.name, expected[i].name);
        EXPECT_EQ(p.w_name, expected[i].name);
        EXPECT_EQ(p.pad_slot, -1);
    }
    EXPECT_TRUE(flow.playerRecords.empty()) << "the records went to the game";
}

TEST_F(PlayerRecordsTest, AGroupsSeatsFillThePlayersWithRemoteHumansOnSlotsSixAndSeven) {
    LanguageScope english(1);
    int status = 0;
    Flow flow(&status);
    // Outside a room this machine's member id is 0: the seats of member 0 are its own.
    flow.players = 4;
    // Seats 0 and 3 belong to other members, so their own pads 0 and 1 mean nothing here. Seat 1
    // is local and keeps pad 4. Seat 2 also has member 0, but its number 18 makes it a computer
    // player.
    flow.entries = {Seat(3, "Far", 0x77, 0), Seat(1, "Here", 0, 4), Seat(18), Seat(0, "Also far", 0x88, 1)};
    flow.entries[0].padKind = 71;
    flow.entries[0].accountId = 0x1234;
    flow.entries[0].terminalId = Terminal(9);
    flow.entries[0].guest = 1;
    flow.entries[2].accountId = 0x99;
    flow.entries[2].terminalId = Terminal(4);
    // The player vector is given its four records before the call, which fills them in place.
    GameWork::PlayerVector().assign(4, GameWork::Player());
    // A stale pad on the computer player's record: the call must overwrite it with -1, not just
    // skip it.
    GameWork::PlayerVector()[2].m_param.pad_slot = 3;
    flow.FillOnlinePlayers();

    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    struct Expected {
        unsigned com;
        int no;
        std::string name;
        std::uint64_t netPlayerId;
        int pad;
        int device;
        bool guest;
    };
    // Remote humans get slots in seat order: seat 0 takes 6 and seat 3 takes 7. The device comes
    // from the seat's padKind, 71 for seat 0, while the computer player gets -1.
    const Expected expected[] = {
        {0, 3, "Far", 0x77, 6, 71, true},
        {0, 1, "Here", 0, 4, 0, false},
        {1, 18, "CPU3", 0, -1, -1, false},
        {0, 0, "Also far", 0x88, 7, 0, false},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("seat " + std::to_string(i));
        const GameWork::PlayerParam& p = players[i].m_param;
        EXPECT_EQ(p.com, expected[i].com);
        EXPECT_EQ(p.no, expected[i].no);
        EXPECT_EQ(p.p.name, expected[i].name);
        EXPECT_EQ(p.w_name, expected[i].name);
        EXPECT_EQ(p.netPlayerId, expected[i].netPlayerId);
        EXPECT_EQ(p.pad_slot, expected[i].pad);
        EXPECT_EQ(p.device, expected[i].device);
        EXPECT_EQ(p.netGuest, expected[i].guest);
        // Account and terminal ids are copied for every seat, the computer player's 0x99 included.
        EXPECT_EQ(static_cast<std::uint64_t>(p.netAccountId), flow.entries[i].accountId);
        EXPECT_TRUE(std::equal(std::begin(p.rfcTerminalId), std::end(p.rfcTerminalId), flow.entries[i].terminalId.begin()));
    }
}

TEST_F(PlayerRecordsTest, ThisMachinesPadsGoIntoTheSeatsOfItsOwnPlayers) {
    int status = 0;
    Flow flow(&status);
    const Title::TerminalId own = Terminal(1);
    // This is the id that marks a seat as belonging to this machine; RecordLocalPads compares the
    // seats' terminals with it.
    std::copy(own.begin(), own.end(), GameWork::World().nTId);
    flow.players = 4;
    // Saved player 2 plays on this machine and on another one (each its own saved player 2).
    flow.entries = {Seat(2), Seat(2), Seat(17), Seat(5)};
    flow.entries[0].terminalId = Terminal(2);
    flow.entries[1].terminalId = own;
    flow.entries[2].terminalId = own;
    flow.entries[3].terminalId = own;
    for (auto& entry : flow.entries)
        entry.padSlot = -1;
    std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    players.assign(4, GameWork::Player());
    const struct {
        unsigned com;
        int no;
        int pad;
    } records[] = {{0, 2, 1}, {1, 17, 2}, {0, 5, 6}, {0, 9, 3}};
    // Records and seats are paired by number and terminal, not by index. Record 0 (number 2, pad
    // 1) therefore lands in seat 1, because seat 0 has the same number but another terminal.
    // Record 3 has number 9, which no seat holds, so its pad 3 goes nowhere.
    for (std::size_t i = 0; i < 4; ++i) {
        players[i].m_param.com = records[i].com;
        players[i].m_param.no = static_cast<signed char>(records[i].no);
        players[i].m_param.pad_slot = records[i].pad;
    }
    Gamepad& pad = GamepadInstance();
    // An unusual target, pad 3 with the computer flag set, so the checks below can tell a restored
    // target from a default one.
    pad.SetTarget(3, true);
    flow.RecordLocalPads();

    EXPECT_EQ(flow.entries[0].padSlot, -1) << "the other machine's saved player 2";
    EXPECT_EQ(flow.entries[1].padSlot, 1);
    EXPECT_EQ(flow.entries[1].padKind, QX2D::UIPad::Current().GetPadKind());
    EXPECT_EQ(flow.entries[2].padSlot, -1) << "a computer player";
    EXPECT_EQ(flow.entries[3].padSlot, -1) << "a remote slot is not this machine's pad";
    EXPECT_EQ(pad.GetTargetPad(), 3) << "the pad target is put back";
    EXPECT_TRUE(pad.IsTargetComputer());
    // The gamepad is shared by the whole process, so the marker target must not leak into later
    // tests.
    pad.SetTarget(0, false);
}

TEST_F(PlayerRecordsTest, PlayersWhosePadIsGoneTakeTheFirstConnectedOne) {
    struct Case {
        const char* name;
        std::vector<PadDeviceInfo> devices;
        // It is 0 when a controller is attached; with none, the keyboard's slot 4 is the first one
        // connected.
        int first; // the first connected slot
    };
    const PadDeviceInfo controller = TestSupport::TestController(10);
    const std::vector<Case> cases = {{"one controller", {controller}, 0}, {"the keyboard only", {}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::AttachControllers(c.devices, 3);
        Gamepad& pad = GamepadInstance();
        // Stops here if the devices did not take effect, as the expected slots below would then be
        // meaningless.
        ASSERT_EQ(pad.IsPadConnected(0), c.first == 0);
        // A target that neither case should end with, so the final checks prove the call moved it.
        pad.SetTarget(2, true);
        std::vector<GameWork::Player>& players = GameWork::PlayerVector();
        // With the keyboard only, the rows on pads 1 and 0 both move to slot 4; with one
        // controller, pad 1 moves to 0 and pad 0 stays. The other rows keep their slots in both
        // cases.
        const struct {
            int no;
            int pad;
            int expected;
        } rows[] = {
            {0, 1, c.first}, // pad 1 is gone
            {1, 4, 4},       // the keyboard is always there
            {2, 0, c.first}, // pad 0 only when it is connected
            {9, 2, 2},       // a player numbered 8 or above keeps its slot
            {3, -1, -1},     // no pad
            {4, 6, 6},       // a remote slot
        };
        players.assign(std::size(rows), GameWork::Player());
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            players[i].m_param.no = static_cast<signed char>(rows[i].no);
            players[i].m_param.pad_slot = rows[i].pad;
        }
        Flow::RepairPadSlots();
        for (std::size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(players[i].m_param.pad_slot, rows[i].expected) << "player " << i;
        // Unlike RecordLocalPads, this call leaves the target changed: it ends on the first
        // connected slot with the computer flag cleared.
        EXPECT_EQ(pad.GetTargetPad(), c.first);
        EXPECT_FALSE(pad.IsTargetComputer());
    }
    // The test devices are emptied before the system's are brought back, then a rescan is
    // requested and a few frames are run, so that later tests do not start with this test's
    // controller.
    PadInput::UseTestDevices({});
    PadInput::UseSystemDevices();
    Kernel::PadRescanRequest = true;
    for (int i = 0; i < 3; ++i)
        GameHarness::Frame();
}

TEST_F(PlayerRecordsTest, TerminalsAreCountedOnceAmongTheHumanSeats) {
    int status = 0;
    Flow flow(&status);
    flow.players = 4;
    // Seat 2 has number 16, a computer player, so its id and its flag are ignored in every case.
    flow.entries = {Seat(0), Seat(1), Seat(16), Seat(2)};
    const Title::TerminalId a = Terminal(1), b = Terminal(2);
    struct Case {
        const char* name;
        std::array<Title::TerminalId, 4> ids;
        std::array<int, 4> present;
        int players;
        int terminals;
        int flagged;
    };
    // The two counts treat a zero id differently. In the third case the human seats hold zero, b
    // and b: only b counts as a terminal, giving 1, but seats 0 and 1 are flagged, so zero and b
    // give 2. In the first case, seats 0 and 3 are both flagged with a, which counts once.
    const Case cases[] = {
        {"two machines, one of them twice", {a, b, Title::TerminalId{}, a}, {1, 0, 1, 1}, 4, 2, 1},
        {"a computer seat's id does not count", {a, Title::TerminalId{}, b, a}, {0, 0, 1, 0}, 4, 1, 0},
        {"a zero id is no machine, but a flagged one", {Title::TerminalId{}, b, a, b}, {1, 1, 0, 0}, 4, 1, 2},
        {"seats past the players do not count", {a, a, a, b}, {1, 1, 1, 1}, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One flow serves all the cases, so the player count, ids and flags are all set again each
        // time.
        flow.players = c.players;
        for (std::size_t i = 0; i < 4; ++i) {
            flow.entries[i].terminalId = c.ids[i];
            flow.entries[i].present = c.present[i];
        }
        EXPECT_EQ(flow.CountTerminals(), c.terminals);
        EXPECT_EQ(flow.CountFlaggedTerminals(), c.flagged);
    }
}

} // namespace PlayerRecordsTestLocal
