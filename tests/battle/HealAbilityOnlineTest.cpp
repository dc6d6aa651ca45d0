// Online battles between two machines (masu-lobby and two masu-battlepeer programs) in which the
// players' special skills are Perfect Health, Caltrops and Copycat: every command choice uses the
// skill, and both machines end with the same records, actions and CRandom state, and the same hit
// points and generator state at every command choice.
#include "battle/OnlineMachines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace HealAbilityOnlineTestLocal {

using OnlineMachines::LineStarting;
using OnlineMachines::TwoMachines;

// The entries "hp0,hp1@state:counter" of the digest's command choices.
std::vector<std::string> Choices(const std::string& digest) {
    std::vector<std::string> entries;
    const std::size_t from = digest.find(" | choices");
    const std::size_t to = digest.find(" | actions");
    if (from == std::string::npos || to == std::string::npos) return entries;
    std::istringstream in(digest.substr(from + 10, to - from - 10));
    for (std::string entry; in >> entry;)
        entries.push_back(entry);
    return entries;
}

TEST(AbilityOnline, PerfectHealthCaltropsAndCopycatKeepBothMachinesEqual) {
    const struct {
        const char* classes;
        const char* seed;
    } cases[] = {{"1,3", "7"}, {"6,3", "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classes);
        TwoMachines machines;
        ASSERT_FALSE(machines.address.empty()) << "the lobby did not start";
        const std::vector<std::string> args{"--seed", c.seed, "--presses", "patient", "--hp", "400",
                                            "--classes", c.classes, "--skills", "on"};
        machines.Run(args, args);
        EXPECT_EQ(machines.owner.status, 0) << machines.owner.text;
        EXPECT_EQ(machines.member.status, 0) << machines.member.text;
        const std::string digest = LineStarting(machines.owner.text, "digest ");
        ASSERT_FALSE(digest.empty()) << machines.owner.text;
        EXPECT_EQ(digest, LineStarting(machines.member.text, "digest ")) << machines.member.text;
        EXPECT_EQ(digest.rfind("digest end ", 0), 0u) << digest;
        // Both players started at 400; a skill changed somebody's hit points before a later choice.
        const std::vector<std::string> choices = Choices(digest);
        ASSERT_GE(choices.size(), 2u) << digest;
        EXPECT_EQ(choices.front().rfind("400,400@", 0), 0u) << digest;
        EXPECT_NE(choices.back().rfind("400,400@", 0), 0u) << digest;
    }
}

} // namespace HealAbilityOnlineTestLocal
