// The whole game played by a group of machines: masu-lobby and two or three masu-gamepeer programs,
// each the whole game headless. The owner opens an open group through the real screens (save slot,
// level and rules, player count, saved player, pad, group kind, waiting room) and the members find
// it and join it; then every machine runs the order, character, computer-player and final-check
// screens in step, hands the human seats to the computer and plays the third milestone's game to
// the logo. Every machine prints the digest of the game its setup built (with the game id), the
// setup's barriers, and the game's state digest at every turn start and at the logo: the lines of
// all machines must be equal. Cutting one machine's lobby link mid-game brings every
// machine back to the title. Each scenario is a test of its own, so that the test runner plays
// them side by side; a machine that hangs reports where it stands, and a failure shows every
// machine's output.
#include "game/GroupMachines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Milestone5TestLocal {

using GroupMachines::Group;
using GroupMachines::Lines;

// A machine gives up after this long and reports where it stands; a game of two weeks by two or
// three machines takes about ten seconds on an idle machine. The limit stays inside the test's own
// time limit (tests/CMakeLists.txt), so that a hanging group fails with every machine's log.
constexpr auto kLimit = std::chrono::seconds(180);

// The machine has come to the logo or back to the title, or has reported a failure.
bool Ended(const std::string& text) {
    return !Lines(text, "logo ").empty() || !Lines(text, "ended in title mode").empty();
}

std::vector<std::string> Args(std::int32_t seed, int humans) {
    return {"--seed", std::to_string(seed), "--humans", std::to_string(humans)};
}

// The sequence numbers of the setup's barriers a machine passed, in order.
std::vector<std::string> SetupBarriers(const std::string& text) {
    std::vector<std::string> numbers;
    for (const std::string& line : Lines(text, "sync pass "))
        numbers.push_back(line.substr(10, line.find(' ', 10) - 10));
    return numbers;
}

// Plays the seed with the humans (one a machine) and checks that every machine reached the logo
// with the same turn starts and the same state, having passed the same barriers of the setup.
void PlayAlike(std::int32_t seed, int humans) {
    Group group(kLimit);
    ASSERT_TRUE(group.HasLobby()) << "masu-lobby did not start";
    std::vector<std::vector<std::string>> members(static_cast<std::size_t>(humans - 1), Args(seed, humans));
    group.Play(Args(seed, humans), members, Ended);
    ASSERT_EQ(group.machines.size(), static_cast<std::size_t>(humans)) << group.Logs();
    const GroupMachines::Machine& owner = group.machines[0];
    const std::vector<std::string> turns = Lines(owner.text, "turn ");
    const std::vector<std::string> logo = Lines(owner.text, "logo ");
    // The setup built one game everywhere: the same players, rules and world, and one game id.
    const std::vector<std::string> start = Lines(owner.text, "start ");
    ASSERT_EQ(start.size(), 1u) << group.Logs();
    EXPECT_EQ(start.front().find("game 00000000000000000000000000000000"), std::string::npos)
        << "a game id was made";
    ASSERT_EQ(logo.size(), 1u) << "the owner did not reach the logo\n" << group.Logs();
    // The game ran its course: the castle's turns and two weeks of four players.
    EXPECT_GT(turns.size(), 56u) << group.Logs();
    for (const GroupMachines::Machine& machine : group.machines) {
        SCOPED_TRACE(machine.name);
        EXPECT_EQ(machine.status, 0) << group.Logs();
        EXPECT_EQ(Lines(machine.text, "start "), start) << group.Logs();
        EXPECT_EQ(Lines(machine.text, "logo "), logo) << group.Logs();
        EXPECT_EQ(Lines(machine.text, "turn "), turns) << group.Logs();
        EXPECT_EQ(SetupBarriers(machine.text), SetupBarriers(owner.text)) << group.Logs();
    }
    std::printf("[ machines ] seed %d, %d machines: %zu turns, %s; %.0f s\n", seed, humans, turns.size(),
                logo.front().c_str(), group.seconds);
    std::fflush(stdout);
}

// The seeds of the fourth milestone's game. (Online, a seed does not give one game: how many frames
// a screen waits for another machine's press decides the draws of the setup. The machines of one
// run play one game.)
constexpr std::int32_t kSeeds[] = {20261301, 20261302, 20261303, 20261304};

TEST(Milestone5, Seed01) {
    PlayAlike(kSeeds[0], 2);
}
TEST(Milestone5, Seed02) {
    PlayAlike(kSeeds[1], 2);
}
TEST(Milestone5, Seed03) {
    PlayAlike(kSeeds[2], 2);
}
TEST(Milestone5, ThreeMachinesSeed04) {
    PlayAlike(kSeeds[3], 3);
}

// A member's lobby link is cut as the eleventh turn starts (the castle's turns are over): every
// machine, the cut one included, comes back to the title (the others through the reset mode), and
// no machine reaches the logo. The turns before the cut were the same on every machine.
TEST(Milestone5, ACutLinkBringsEveryMachineBackToTheTitle) {
    Group group(kLimit);
    ASSERT_TRUE(group.HasLobby()) << "masu-lobby did not start";
    std::vector<std::string> cut = Args(kSeeds[0], 3);
    cut.insert(cut.end(), {"--cut-at-turn", "10"});
    group.Play(Args(kSeeds[0], 3), {Args(kSeeds[0], 3), cut}, Ended);
    ASSERT_EQ(group.machines.size(), 3u) << group.Logs();
    EXPECT_EQ(Lines(group.machines[2].text, "cut at turn "), std::vector<std::string>{"cut at turn 10"})
        << group.Logs();
    const std::vector<std::string> turns = Lines(group.machines[2].text, "turn ");
    for (const GroupMachines::Machine& machine : group.machines) {
        SCOPED_TRACE(machine.name);
        EXPECT_EQ(machine.status, 0) << group.Logs();
        EXPECT_EQ(Lines(machine.text, "ended in title mode").size(), 1u) << group.Logs();
        if (&machine != &group.machines[2]) {
            EXPECT_EQ(Lines(machine.text, "mode Reset::CReset").size(), 1u)
                << "the way back leads through the reset mode\n"
                << group.Logs();
        }
        EXPECT_TRUE(Lines(machine.text, "logo ").empty()) << group.Logs();
        // Every machine played the ten turns before the cut; the turn of the cut may or may not have
        // started elsewhere before the loss was seen, and where it did it is the same.
        const std::vector<std::string> own = Lines(machine.text, "turn ");
        ASSERT_GE(own.size(), 10u) << group.Logs();
        const std::size_t common = std::min(own.size(), turns.size());
        EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + static_cast<long>(common)),
                  std::vector<std::string>(turns.begin(), turns.begin() + static_cast<long>(common)))
            << group.Logs();
    }
}

} // namespace Milestone5TestLocal
