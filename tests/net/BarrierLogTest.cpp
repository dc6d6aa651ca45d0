#include "OnlinePeers.h"

#include "net/SyncWait.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace BarrierLogTestLocal {

using namespace net;
using namespace NetTest;

// The barrier log: every member logs the start and the pass of each barrier with the one sequence
// number and the caller's step; a barrier that ends on a lost connection logs no pass.
TEST(BarrierLogTest, LogsSequenceAndStepOnEveryMember) {
    OnlineGroup group(3);
    group.SeatPlayers();
    std::vector<std::string> lines;
    TestSupport::ScopedValue<std::function<void(const SyncWaitEntry&)>> log(
        syncWaitLog, [&lines](const SyncWaitEntry& entry) {
            lines.push_back((entry.event == SyncWaitEntry::Event::Start ? "start " : "pass ") +
                            std::to_string(entry.sequence) + " " + std::string(entry.step) +
                            (entry.owner ? " owner" : " member"));
        });
    const auto barrier = [&group](std::string_view step) {
        for (std::size_t i = 0; i < group.Size(); ++i) {
            auto& peer = group[i];
            peer.Run([&peer, step, line = 0]() mutable {
                return line++ == 0 && SyncWait(peer.script, *peer.qx, step);
            });
        }
        group.Frames(6);
    };
    barrier("first step");
    barrier("second step");
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "pass 0 first step member", "pass 0 first step member", "pass 0 first step owner",
                         "pass 1 second step member", "pass 1 second step member", "pass 1 second step owner",
                         "start 0 first step member", "start 0 first step member", "start 0 first step owner",
                         "start 1 second step member", "start 1 second step member",
                         "start 1 second step owner"}));

    // The owner cut off while it waits: its barrier ends on the lost connection without passing.
    lines.clear();
    group[0].Run([&group, line = 0]() mutable { return line++ == 0 && SyncWait(group[0].script, *group[0].qx, "cut"); });
    group.Frames(2);
    group[0].qx->MarkConnectionLost();
    group.Frames(6);
    EXPECT_EQ(group[0].game.barrierDepth, 0) << "the barrier has ended";
    EXPECT_EQ(lines, (std::vector<std::string>{"start 2 cut owner"}));
}

} // namespace BarrierLogTestLocal
