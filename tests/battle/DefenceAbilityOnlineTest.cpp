// Online battles between two machines (masu-lobby and two masu-battlepeer programs) with set
// commands in which Sleepy Time lands on a player without defence magic, Stun Bounce answers an
// attack magic and a class-4 player plays dumb: both machines end with the same records, actions
// and CRandom state, and the same hit points, statuses and generator state at every command choice.
#include "battle/OnlineMachines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace DefenceAbilityOnlineTestLocal {

using OnlineMachines::DigestSection;
using OnlineMachines::LineStarting;
using OnlineMachines::TwoMachines;

// Whether a command choice after the first shows the entry at index `at` of player p's statuses
// ("sleep,dumb,stop,seals") other than 0.
bool StandsAtAChoice(const std::vector<std::string>& statuses, int p, std::size_t at) {
    for (std::size_t c = 1; c < statuses.size(); ++c) {
        std::istringstream players(statuses[c]);
        std::string player;
        for (int k = 0; k <= p; ++k)
            std::getline(players, player, '/');
        std::istringstream fields(player);
        std::string field;
        for (std::size_t k = 0; k <= at; ++k)
            std::getline(fields, field, ',');
        if (!field.empty() && field.find_first_not_of('0') != std::string::npos) return true;
    }
    return false;
}

TEST(StatusAbilityBattles, SleepStunBounceAndPlayDumbKeepTwoMachinesEqual) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int player;
        std::size_t status; // 0 sleep, 1 play dumb, 2 stop
    };
    const Case cases[] = {
        {"Sleepy Time", {"--magics", "13/0,0/0", "--commands", "magic,attack"}, 1, 0},
        {"Stun Bounce", {"--magics", "2/0,0/14", "--commands", "magic,attack"}, 0, 2},
        {"Play Dumb", {"--classes", "4,0", "--commands", "skill,attack"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        for (const char* seed : {"7", "12", "31"}) {
            TwoMachines machines;
            ASSERT_FALSE(machines.address.empty()) << "the lobby did not start";
            std::vector<std::string> args{"--seed", seed, "--presses", "patient", "--hp", "400"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            machines.Run(args, args);
            EXPECT_EQ(machines.owner.status, 0) << machines.owner.text;
            EXPECT_EQ(machines.member.status, 0) << machines.member.text;
            const std::string digest = LineStarting(machines.owner.text, "digest ");
            ASSERT_FALSE(digest.empty()) << machines.owner.text;
            EXPECT_EQ(digest, LineStarting(machines.member.text, "digest ")) << machines.member.text;
            EXPECT_EQ(digest.rfind("digest end ", 0), 0u) << digest;
            // Who acts first and whether a skill lands is the seed's: one of the seeds shows it.
            if (StandsAtAChoice(DigestSection(digest, "statuses"), c.player, c.status)) {
                seen = true;
                break;
            }
        }
        EXPECT_TRUE(seen) << "the status stood at a later command choice";
    }
}

} // namespace DefenceAbilityOnlineTestLocal
