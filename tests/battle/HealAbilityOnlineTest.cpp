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

// The actions of the digest: "attacker>defender:damage/commands" each.
std::vector<std::string> Actions(const std::string& digest) {
    std::vector<std::string> entries;
    const std::size_t from = digest.find(" | actions");
    // The section ends where the next one starts.
    const std::size_t to = from == std::string::npos ? from : digest.find(" | ", from + 10);
    if (from == std::string::npos || to == std::string::npos) return entries;
    std::istringstream in(digest.substr(from + 10, to - from - 10));
    for (std::string entry; in >> entry;)
        entries.push_back(entry);
    return entries;
}

// Each pair of classes fights with set skill commands until a seed in which both skills came off
// (a special skill that comes off deals no blow: damage -2; one that fails misses: -1); every
// battle on the way must be the same on both machines, at every command choice too.
TEST(AbilityOnline, PerfectHealthCaltropsAndCopycatKeepBothMachinesEqual) {
    for (const char* classes : {"1,3", "6,3"}) {
        bool bothCameOff = false;
        for (int seed = 1; seed <= 8 && !bothCameOff; ++seed) {
            SCOPED_TRACE(testing::Message() << classes << " seed " << seed);
            TwoMachines machines;
            ASSERT_FALSE(machines.address.empty()) << "the lobby did not start";
            const std::vector<std::string> args{"--seed",    std::to_string(seed), "--presses", "patient", "--hp", "60",
                                                "--classes", classes,              "--skills",  "on"};
            machines.Run(args, args);
            EXPECT_EQ(machines.owner.status, 0) << machines.owner.text;
            EXPECT_EQ(machines.member.status, 0) << machines.member.text;
            const std::string digest = LineStarting(machines.owner.text, "digest ");
            ASSERT_FALSE(digest.empty()) << machines.owner.text;
            ASSERT_EQ(digest, LineStarting(machines.member.text, "digest ")) << machines.member.text;
            EXPECT_EQ(digest.rfind("digest end ", 0), 0u) << digest;
            const std::vector<std::string> choices = Choices(digest);
            ASSERT_GE(choices.size(), 2u) << digest;
            EXPECT_EQ(choices.front().rfind("60,60@", 0), 0u) << digest;
            const std::vector<std::string> actions = Actions(digest);
            bothCameOff = actions.size() == 2 && actions[0].find(":-2/") != std::string::npos &&
                          actions[1].find(":-2/") != std::string::npos;
            if (!bothCameOff) continue;
            // The first skill's change shows at the second choice (Perfect Health heals, Caltrops
            // halves); Copycat changes no hit points.
            if (std::string(classes) == "1,3") {
                EXPECT_NE(choices[1].rfind("60,60@", 0), 0u) << digest;
            }
        }
        EXPECT_TRUE(bothCameOff) << classes;
    }
}

} // namespace HealAbilityOnlineTestLocal
