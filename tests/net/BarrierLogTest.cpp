#include "OnlinePeers.h"
#include "framework/FrameworkFakes.h"
#include "net/FrameworkBehaviour.h"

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

// A barrier asked for by a scene script names that step in the log: the script on top of the
// behaviour's stack and its resume point. A bare coroutine stack names none.
TEST(BarrierLogTest, NamesTheStepThatAskedForTheBarrier) {
    OnlineGroup group(2);
    group.SeatPlayers();
    std::vector<std::string> callers;
    TestSupport::ScopedValue<std::function<void(const SyncWaitEntry&)>> log(
        syncWaitLog, [&callers](const SyncWaitEntry& entry) {
            if (entry.event == SyncWaitEntry::Event::Start) callers.push_back(std::string(entry.caller));
        });
    auto script = FwTest::MakeBehaviour([&](FwTest::ScriptBehaviour& b, const QXFramework::Behaviour::Ptr& self) {
        if (b.Resume() == 0) {
            b.Resume() = 7;
            if (SyncWait(AsOnline(self), *group[1].qx)) return true;
        }
        return true;
    });
    script->Start();
    group[0].Run([&peer = group[0], line = 0]() mutable { return line++ == 0 && SyncWait(peer.script, *peer.qx); });
    for (int f = 0; f < 10; ++f) {
        group.Frames(1);
        script->GetCoroutines().Run(script);
    }
    ASSERT_EQ(callers.size(), 2u);
    std::sort(callers.begin(), callers.end());
    EXPECT_EQ(callers[0], "");
    EXPECT_EQ(callers[1], "QXFramework::Behaviour::CreateHelper<FwTest::ScriptBehaviour>@7");
}

} // namespace BarrierLogTestLocal
