// Online battles between two machines (masu-lobby and two masu-battlepeer programs) in which the
// players cast their attack magics Giga Drain, Rust, Sword Dancer and Mirror Image at each other:
// both machines end with the same records, actions and CRandom state, and the same hit points and
// generator state at every command choice.
#include "battle/OnlineMachines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace MagicOnlineTestLocal {

using OnlineMachines::DigestSection;
using OnlineMachines::LineStarting;
using OnlineMachines::TwoMachines;

TEST(MagicOnline, GigaDrainRustSwordDancerAndMirrorImageKeepTwoMachinesEqual) {
    for (const char* magics : {"34/0,22/0", "35/0,21/0"}) {
        for (const char* seed : {"5", "23"}) {
            SCOPED_TRACE(testing::Message() << magics << " seed " << seed);
            TwoMachines machines;
            ASSERT_FALSE(machines.address.empty()) << "the lobby did not start";
            const std::vector<std::string> args{"--seed", seed,     "--presses", "patient",    "--hp",
                                                "400",    "--magics", magics,    "--commands", "magic,magic"};
            machines.Run(args, args);
            EXPECT_EQ(machines.owner.status, 0) << machines.owner.text;
            EXPECT_EQ(machines.member.status, 0) << machines.member.text;
            const std::string digest = LineStarting(machines.owner.text, "digest ");
            ASSERT_FALSE(digest.empty()) << machines.owner.text;
            EXPECT_EQ(digest, LineStarting(machines.member.text, "digest ")) << machines.member.text;
            EXPECT_EQ(digest.rfind("digest end ", 0), 0u) << digest;
            EXPECT_GE(DigestSection(digest, "actions").size(), 1u) << digest;
        }
    }
}

} // namespace MagicOnlineTestLocal
