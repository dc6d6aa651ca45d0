// A barrier waited for on a real scene script's coroutine stack.
#include "net/FrameworkBehaviour.h"
#include "OnlinePeers.h"
#include "framework/FrameworkFakes.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameworkBehaviourTest, BarrierWaitsOnTheScriptsOwnStack) {
    NetTest::OnlineGroup group(2);
    group.SeatPlayers();
    // Peer 1's script is a framework behaviour: it waits at the barrier, then counts on.
    int after = 0;
    auto script =
        FwTest::MakeBehaviour([&](FwTest::ScriptBehaviour& b, const QXFramework::Behaviour::Ptr& self) {
            if (b.Resume() == 0) {
                b.Resume() = 1;
                if (net::SyncWait(net::AsOnline(self), *group[1].qx)) return true;
            }
            ++after;
            return true;
        });
    script->Start();
    group[0].Run([&peer = group[0], line = 0]() mutable {
        if (line++ == 0) return net::SyncWait(peer.script, *peer.qx);
        return false;
    });
    for (int f = 0; f < 20; ++f) {
        group.Frames(1);
        script->GetCoroutines().Run(script);
    }
    EXPECT_GT(after, 0);
    EXPECT_TRUE(group[0].script->Empty());
    EXPECT_EQ(group[1].qx->GetSequences().barrier, 1);
    EXPECT_EQ(script->GetCoroutines().Size(), 1u);
}

} // namespace
