// An online battle between two machines (masu-lobby and two masu-battlepeer programs) in which a
// player of class 7 slips away: every command choice uses the skill, and both machines end the same
// way with the same records, actions and CRandom state, and the same hit points and generator state
// at every command choice.
#include "battle/OnlineMachines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SlipAwayOnlineTestLocal {

using OnlineMachines::LineStarting;
using OnlineMachines::TwoMachines;

TEST(AbilityOnline, SlipAwayKeepsBothMachinesEqual) {
    // Class 7 acting first slips away: the battle ends as an escape on both machines.
    const struct {
        const char* classes;
        const char* end;
    } cases[] = {{"7,3", "digest end 3 "}, {"3,7", "digest end "}};
    for (const auto& c : cases) {
        const char* classes = c.classes;
        SCOPED_TRACE(classes);
        TwoMachines machines;
        ASSERT_FALSE(machines.address.empty()) << "the lobby did not start";
        const std::vector<std::string> args{"--seed", "7", "--presses", "patient", "--hp", "400",
                                            "--classes", classes, "--skills", "on"};
        machines.Run(args, args);
        EXPECT_EQ(machines.owner.status, 0) << machines.owner.text;
        EXPECT_EQ(machines.member.status, 0) << machines.member.text;
        const std::string digest = LineStarting(machines.owner.text, "digest ");
        ASSERT_FALSE(digest.empty()) << machines.owner.text;
        EXPECT_EQ(digest, LineStarting(machines.member.text, "digest ")) << machines.member.text;
        EXPECT_EQ(digest.rfind(c.end, 0), 0u) << digest;
        EXPECT_NE(digest.find(" | choices "), std::string::npos) << digest;
    }
}

} // namespace SlipAwayOnlineTestLocal
