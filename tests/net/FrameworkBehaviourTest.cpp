// A barrier waited for on a real scene script's coroutine stack.
#include "net/FrameworkBehaviour.h"
#include "OnlinePeers.h"
#include "framework/FrameworkFakes.h"

#include <gtest/gtest.h>

namespace FrameworkBehaviourTestLocal {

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

// An online coroutine that logs each step with the resume point it starts from.
class LoggedStep : public net::Coroutine {
public:
    using Body = std::function<bool(int&)>;
    LoggedStep(FwTest::Log& log, std::string name, Body body)
        : m_log(log), m_name(std::move(name)), m_body(std::move(body)) {}
    bool operator()() override {
        m_log.push_back(m_name + std::to_string(m_resume));
        return m_body(m_resume);
    }

private:
    FwTest::Log& m_log;
    std::string m_name;
    Body m_body;
};

// Starts, calls and restarts online coroutines on `on`, stepping it with `pass`.
FwTest::Log Scenario(net::IBehaviour& on, const std::function<void()>& pass) {
    FwTest::Log log;
    on.Start(std::make_shared<LoggedStep>(log, "a", [](int& line) {
        ++line;
        return true;
    }));
    pass();
    pass();
    // Its first step at once; when it ends, the one beneath goes on in the same pass.
    on.Call(std::make_shared<LoggedStep>(log, "b", [](int& line) { return line++ == 0; }));
    pass();
    // -2 ends it and restarts the one beneath, whose first step comes in the next pass.
    on.Start(std::make_shared<LoggedStep>(log, "c", [](int& line) {
        line = -2;
        return true;
    }));
    pass();
    pass();
    return log;
}

TEST(FrameworkBehaviourTest, OnlineCoroutinesRunOnTheScriptsStackAsOnAPlainStack) {
    const FwTest::Log expected{"a0", "a1", "b0", "b1", "a2", "c0", "a0"};

    net::CoroutineStack plain;
    EXPECT_EQ(Scenario(plain, [&] { plain.Run(); }), expected);
    EXPECT_EQ(plain.Depth(), 1u);

    auto script = FwTest::MakeIdleBehaviour();
    script->Start();
    auto online = net::AsOnline(script);
    EXPECT_EQ(Scenario(*online, [&] { script->GetCoroutines().Run(script); }), expected);
    // The restart released everything beneath, the script's own body with it.
    EXPECT_EQ(script->GetCoroutines().Size(), 1u);
}

// The online waits keep only a weak reference to the behaviour they were given, and the scripts hand
// them a temporary one: a wait that resumes in a later frame (a send that first waited for an idle
// link) must still reach the behaviour to push its send on.
TEST(FrameworkBehaviourTest, AWaitGivenATemporaryBehaviourStillReachesItInLaterFrames) {
    class WeakWait : public net::Coroutine {
    public:
        WeakWait(const net::BehaviourPtr& behaviour, std::vector<bool>& seen)
            : m_behaviour(behaviour), m_seen(seen) {}
        bool operator()() override {
            m_seen.push_back(m_behaviour.lock() != nullptr);
            return m_seen.size() < 3;
        }

    private:
        std::weak_ptr<net::IBehaviour> m_behaviour;
        std::vector<bool>& m_seen;
    };
    std::vector<bool> seen;
    auto script = FwTest::MakeIdleBehaviour();
    script->Start();
    {
        const net::BehaviourPtr online = net::AsOnline(script);
        EXPECT_TRUE(online->Call(std::make_shared<WeakWait>(online, seen)));
    }
    script->GetCoroutines().Run(script);
    script->GetCoroutines().Run(script);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
    // Once the wait has ended nothing keeps the online behaviour alive.
    EXPECT_EQ(script->GetCoroutines().Size(), 1u);
}

} // namespace FrameworkBehaviourTestLocal
