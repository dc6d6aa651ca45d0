// The options screen in an online group: masu-lobby and two or three masu-optionspeer programs, each
// the whole game headless, open the screen for player 0's turn; the owner's machine plays player 0
// and its hand presses, the others follow through the online layer. Each machine prints what the
// group must agree on ("digest") and what is its own ("local").
#include "game/GroupMachines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace OptionsOnlineTestLocal {

using GroupMachines::Group;
using GroupMachines::Lines;

constexpr auto kLimit = std::chrono::seconds(80);

// The one line of a machine's output that starts with prefix, or "".
std::string Line(const GroupMachines::Machine& machine, const std::string& prefix) {
    const auto lines = Lines(machine.text, prefix);
    return lines.size() == 1 ? lines.front() : "";
}

// The text after " | name " up to the next " | " (or the end).
std::string Field(const std::string& line, const std::string& name) {
    const std::string key = name + " ";
    std::size_t at = line.find(" | " + key);
    if (at != std::string::npos)
        at += 3 + key.size();
    else if (line.rfind(key, line.find(' ') + 1) == line.find(' ') + 1)
        at = line.find(' ') + 1 + key.size();
    else
        return "<none>";
    return line.substr(at, line.find(" | ", at) - at);
}

// Plays the scenario on machines machines; every machine must end well.
void Play(Group& group, const std::string& scenario, int machines) {
    ASSERT_TRUE(group.HasLobby());
    const std::vector<std::string> args{"--scenario", scenario, "--machines", std::to_string(machines)};
    group.Play(args, std::vector<std::vector<std::string>>(std::size_t(machines - 1), args),
               [](const std::string& text) { return !Lines(text, "local ").empty(); });
    for (const auto& machine : group.machines)
        ASSERT_EQ(machine.status, 0) << group.Logs();
    ASSERT_EQ(group.machines.size(), std::size_t(machines)) << group.Logs();
}

// The players' entries of a digest: "com,comType,becameCom,pad,memberState,hasMember" each.
std::vector<std::string> Players(const std::string& digest) {
    std::vector<std::string> players;
    std::istringstream in(Field(digest, "players"));
    for (std::string p; in >> p;)
        players.push_back(p);
    return players;
}

// Restore to Default, Advantage, Help, Config, the week limit and Switch in one visit of a
// two-machine group, the machines agreeing at every barrier: Advantage, Help, the week limit and
// Switch change the shared record alike on both machines; Restore and Config
// change the acting machine alone (the speeds of the group kept, its greyed speed rows not moved)
// while the other shows "Updating settings..."; player 0 to CPU Type A hands the turn to the
// computer on both.
TEST(OptionsOnline, SharedPagesChangeEveryMachineAndOwnPagesTheActingMachineAlone) {
    Group group(kLimit, "masu-optionspeer");
    Play(group, "shared", 2);
    const std::string owner = Line(group.machines[0], "digest "), member = Line(group.machines[1], "digest ");
    ASSERT_FALSE(owner.empty()) << group.Logs();
    EXPECT_EQ(owner, member) << group.Logs();
    EXPECT_EQ(Line(group.machines[0], "barriers"), Line(group.machines[1], "barriers"));
    const auto players = Players(owner);
    ASSERT_EQ(players.size(), 2u) << owner;
    EXPECT_EQ(players[0].substr(0, 6), "2,0,1,") << "player 0 became CPU Type A: " << owner;
    EXPECT_EQ(players[1].substr(0, 2), "0,") << "player 1's greyed row stayed human: " << owner;
    EXPECT_EQ(Field(owner, "advantages"), "0 1 0 0");
    EXPECT_EQ(Field(owner, "week"), "7");
    EXPECT_EQ(Field(owner, "help"), "0");
    EXPECT_EQ(Field(owner, "speeds"), "2 2 1") << "the group's speeds stay through Restore and Config";
    EXPECT_EQ(Field(owner, "takeover"), "1");

    const std::string acting = Line(group.machines[0], "local "), waiting = Line(group.machines[1], "local ");
    EXPECT_EQ(Field(acting, "dot"), "1 1") << "Config's Dot Effects on the acting machine: " << acting;
    EXPECT_EQ(Field(acting, "music"), "0 0") << "Restore on the acting machine";
    EXPECT_EQ(Field(acting, "notice"), "0");
    EXPECT_EQ(Field(waiting, "dot"), "0 0") << "the other machine keeps its own options: " << waiting;
    EXPECT_EQ(Field(waiting, "music"), "4 4");
    EXPECT_EQ(Field(waiting, "notice"), "1") << "it showed Updating settings...";
    for (const std::string& local : {acting, waiting})
        EXPECT_EQ(Field(local, "in group"), "1");
}

// Leaving the group with one other machine: the leaver's machine leaves and ends, the other one is
// the last, shows "Only one person remains in group." and ends too.
TEST(OptionsOnline, LeavingAGroupOfTwoEndsTheGameOnBothMachines) {
    Group group(kLimit, "masu-optionspeer");
    Play(group, "leave", 2);
    for (const auto& machine : group.machines) {
        const std::string local = Line(machine, "local ");
        EXPECT_EQ(Field(local, "in group"), "0") << machine.name << ": " << local;
        EXPECT_EQ(Field(Line(machine, "digest "), "result"), "-1") << machine.name;
    }
    EXPECT_EQ(Field(Line(group.machines[0], "local "), "last one"), "0");
    EXPECT_EQ(Field(Line(group.machines[1], "local "), "last one"), "1") << group.Logs();
}

// Leaving a group of three: the leaver's machine ends; the two others agree that the leaver's seat
// is the computer's now (no pad, no member) and the computer takes over the turn; they stay in the
// group.
TEST(OptionsOnline, LeavingAGroupOfThreeHandsTheSeatToTheComputer) {
    Group group(kLimit, "masu-optionspeer");
    Play(group, "leave", 3);
    const auto& leaver = group.machines[0];
    EXPECT_EQ(Field(Line(leaver, "local "), "in group"), "0");
    EXPECT_EQ(Field(Line(leaver, "digest "), "result"), "-1");
    const std::string first = Line(group.machines[1], "digest "), second = Line(group.machines[2], "digest ");
    ASSERT_FALSE(first.empty()) << group.Logs();
    EXPECT_EQ(first, second) << group.Logs();
    EXPECT_EQ(Line(group.machines[1], "barriers"), Line(group.machines[2], "barriers"));
    const auto players = Players(first);
    ASSERT_EQ(players.size(), 3u) << first;
    EXPECT_EQ(players[0].substr(0, 2), "2,") << first;
    EXPECT_EQ(players[0].substr(players[0].size() - 6), ",0,0,0") << "no pad, no member: " << first;
    for (std::size_t p = 1; p < 3; ++p)
        EXPECT_EQ(players[p].substr(0, 2), "0,") << first;
    EXPECT_EQ(Field(first, "takeover"), "1");
    for (std::size_t i = 1; i < 3; ++i) {
        const std::string local = Line(group.machines[i], "local ");
        EXPECT_EQ(Field(local, "in group"), "1") << local;
        EXPECT_EQ(Field(local, "last one"), "0") << local;
    }
}

// Under rules that lock the advantages in a group the Advantage page changes nothing; then "End for
// all players": every machine leaves and ends.
TEST(OptionsOnline, LockedAdvantagesStayAndEndForAllPlayersEndsEveryMachine) {
    Group group(kLimit, "masu-optionspeer");
    Play(group, "endall", 3);
    for (const auto& machine : group.machines) {
        EXPECT_EQ(Field(Line(machine, "digest "), "advantages"), "0 0 0 0") << machine.name;
        EXPECT_EQ(Field(Line(machine, "local "), "in group"), "0") << machine.name;
        EXPECT_EQ(Field(Line(machine, "digest "), "result"), "-1") << machine.name;
        EXPECT_EQ(Field(Line(machine, "local "), "last one"), "0") << machine.name;
    }
}

} // namespace OptionsOnlineTestLocal
