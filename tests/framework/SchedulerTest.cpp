/*
 * Drives a Main through Exec and Draw passes and checks when behaviours and objects join and
 * leave, in which order hooks and windows run, and how coroutines restart. Exec steps the attached
 * behaviours, runs the hooks and updates windows and camera; Draw draws the objects and advances
 * the play clock. A behaviour has to be started and added before Exec steps it, and its place in
 * the list changes only after the loop when it is added or removed during Exec. Windows and play
 * time are static in Main, so they are shared by all instances.
 */
#include "FrameworkFakes.h"

#include <gtest/gtest.h>

using namespace FwTest;
using QXFramework::Behaviour;
using QXFramework::Main;

namespace SchedulerTestLocal {

// The member order matters: the layer refers to the log, and the scope has to install the layer
// before Main is built. Destruction runs the other way round, so the layer stays in place until
// Main is gone.
struct Scheduler : ::testing::Test {
    Log log;
    FakeDrawLayer layer{log};
    DrawLayerScope scope{layer};
    Main main;
};

TEST_F(Scheduler, BehaviourAttachedDuringExecRunsFromTheNextPass) {
    auto child = MakeIdleBehaviour();
    child->Start();
    auto parent = MakeBehaviour([&](ScriptBehaviour& b, const Behaviour::Ptr&) {
        // The resume point is 0 only on the first step, so the child is added once.
        if (b.Resume() == 0) main.AddBehaviour(child);
        b.Resume() = 1;
        return true;
    });
    parent->Start();
    main.AddBehaviour(parent);

    main.Exec();
    EXPECT_EQ(child->GetMain(), &main); // linked at once
    EXPECT_EQ(child->steps, 0);
    EXPECT_EQ(main.GetBehaviours().size(), 1u);
    main.Exec();
    EXPECT_EQ(child->steps, 1);
    EXPECT_EQ(main.GetBehaviours().size(), 2u);
}

TEST_F(Scheduler, BehaviourDetachedDuringExecIsClearedAtOnceAndLeavesAfterTheLoop) {
    std::shared_ptr<ScriptBehaviour> victim = MakeIdleBehaviour();
    Log order;
    auto killer = MakeBehaviour([&](ScriptBehaviour& b, const Behaviour::Ptr&) {
        order.push_back("killer");
        main.RemoveBehaviour(victim);
        EXPECT_TRUE(victim->GetCoroutines().Empty());
        EXPECT_EQ(victim->GetMain(), nullptr);
        EXPECT_EQ(main.GetBehaviours().size(), 2u); // still listed while the loop runs
        b.Resume() = -1;
        return false;
    });
    killer->Start();
    victim->Start();
    // The killer is added first so that its turn comes before the victim's.
    main.AddBehaviour(killer);
    main.AddBehaviour(victim);
    auto sprite = MakeObject(nullptr, "sprite");
    // The object shows that removing a behaviour also unlinks what it registered, even in the
    // middle of Exec.
    victim->RegisterObject(sprite, 510, 3);

    main.Exec();
    EXPECT_EQ(victim->steps, 0); // its stack was cleared before its turn came
    ASSERT_EQ(main.GetBehaviours().size(), 1u);
    EXPECT_EQ(main.GetBehaviours()[0], killer);
    EXPECT_EQ(sprite->GetMain(), nullptr);

    // The finished killer stays attached with an empty stack.
    main.Exec();
    // Still 1: an empty stack gives Exec nothing to step.
    EXPECT_EQ(killer->steps, 1);
    EXPECT_EQ(main.GetBehaviours().size(), 1u);
}

TEST_F(Scheduler, BehaviourNotOwnedBySharedPointerThrows) {
    struct Loose : Behaviour {
        bool operator()(Ptr) override { return false; }
    };
    Loose loose; // made without a shared pointer: no weak self-reference
    // This shared pointer points at the local object but owns nothing, so it never deletes it, and
    // it sets up no weak self-reference either.
    main.AddBehaviourNow(Main::BehaviourPtr(Main::BehaviourPtr{}, &loose));
    EXPECT_THROW(main.Exec(), std::bad_weak_ptr);
    // The local object ends before main does, so main has to let go of it here.
    main.RemoveBehaviourNow(Main::BehaviourPtr(Main::BehaviourPtr{}, &loose));
}

TEST_F(Scheduler, RemoveBehaviourClearsEveryIdBandItRegistered) {
    auto b = MakeIdleBehaviour();
    b->Start();
    main.AddBehaviour(b);
    auto sprite = MakeObject(nullptr, "sprite");
    auto bg = MakeObject(nullptr, "bg");
    auto bg7 = MakeObject(nullptr, "bg7");
    auto line = MakeObject(nullptr, "line");
    auto other = MakeObject(nullptr, "other");
    b->RegisterObject(sprite, 500 + 3, 2);
    b->RegisterObject(bg, 1000 + 1, 5);
    b->RegisterObject(bg7, 1000 + 7, 5);
    // Added through main with b as the owner instead of through RegisterObject; removing b has to
    // find it all the same.
    main.AddObject(line, b.get(), Behaviour::kAnonymousId, 1);
    // Owned by main, so it must survive the removal of b.
    main.AddObject(other, &main, 3, 1);

    main.RemoveBehaviour(b);
    EXPECT_TRUE(b->GetObjectIds().empty());
    EXPECT_EQ(b->GetMain(), nullptr);
    for (auto& o : {sprite, bg, bg7, line}) {
        EXPECT_EQ(o->GetMain(), nullptr);
        EXPECT_FALSE(main.FindRegistered(o));
    }
    EXPECT_TRUE(main.FindRegistered(other)); // not its object
    EXPECT_TRUE(main.GetBehaviours().empty());
}

TEST_F(Scheduler, IdsOfObjectsThatEndedThemselvesArePrunedAfterTheNextExec) {
    auto b = MakeIdleBehaviour();
    b->Start();
    main.AddBehaviour(b);
    auto once = MakeObject(nullptr, "once");
    // Its first Draw returns false, which makes main drop it.
    once->keep = false;
    auto stays = MakeObject(nullptr, "stays");
    b->RegisterObject(once, 501, 2);
    b->RegisterObject(stays, 502, 2);
    main.Draw();
    EXPECT_EQ(once->GetMain(), nullptr);
    // Draw unlinks the object but leaves the id list of its owner alone; the next Exec drops 501
    // and keeps 502.
    EXPECT_EQ(b->GetObjectIds().size(), 2u);
    main.Exec();
    EXPECT_EQ(b->GetObjectIds(), (Behaviour::IdList{502}));
}

TEST_F(Scheduler, ObjectRegistrationListsAndLookups) {
    auto a = MakeObject(nullptr, "a");
    auto b = MakeObject(nullptr, "b");
    auto c = MakeObject(nullptr, "c");
    auto stage = MakeObject(nullptr, "stage");
    main.AddObject(a, &main, 1, 4);
    main.AddObject(b, &main, 2, 4);
    main.AddObject(c, &main, 2, 4); // second record under the same id
    main.AddObject(stage, &main, 9, Main::kStagePriority);

    // Each record's sequence number has to match its index in the list, also for records of equal
    // priority.
    for (std::size_t i = 0; i < main.GetObjects2D().size(); ++i)
        EXPECT_EQ(main.GetObjects2D()[i]->sequence, static_cast<int>(i));
    EXPECT_EQ(main.FindObject(&main, 2), b); // first match
    // The stage object lives in a list of its own, chosen by kStagePriority, so it does not count
    // among the three 2D objects checked below either.
    EXPECT_FALSE(main.FindObject(&main, 9)); // stage list is not searched
    EXPECT_EQ(main.GetStageObjects().size(), 1u);
    EXPECT_TRUE(main.RemoveObject(stage)); // but removed from it
    EXPECT_EQ(stage->GetMain(), nullptr);

    auto loose = MakeObject(nullptr, "loose");
    EXPECT_FALSE(main.RemoveObject(loose));
    EXPECT_EQ(main.GetObjects2D().size(), 3u);
    // -1 stands for an object that is not registered, and setting a priority does not register it.
    EXPECT_EQ(main.GetObjectPriority(loose), -1);
    EXPECT_FALSE(main.SetObjectPriority(loose, 3));
    EXPECT_TRUE(main.SetObjectPriority(a, 7));
    EXPECT_EQ(main.GetObjectPriority(a), 7);
    // Objects whose owner is main can be removed and fetched by id alone.
    EXPECT_TRUE(main.RemoveMainObject(1));
    EXPECT_FALSE(main.GetObject(1));
}

TEST_F(Scheduler, ExecHooksRunByPriorityThenInAddOrder) {
    Log calls;
    using Hook = Main::Hooks;
    Hook late([&](Main&) { calls.push_back("late"); }, 5);
    Hook first([&](Main&) { calls.push_back("first"); }, -1);
    Hook a([&](Main&) { calls.push_back("a"); }, 0);
    Hook b([&](Main&) { calls.push_back("b"); }, 0);
    // Added out of order on purpose: priorities -1, 0, 0, 5 decide, and a comes before b only
    // because it was added earlier.
    main.GetExecHooks().Add(late);
    main.GetExecHooks().Add(a);
    main.GetExecHooks().Add(first);
    main.GetExecHooks().Add(b);
    main.Exec();
    EXPECT_EQ(calls, (Log{"first", "a", "b", "late"}));

    calls.clear();
    main.GetExecHooks().Remove(a);
    // It shares priority 0 with b, so the run below also shows that an equal priority is not
    // enough to remove a hook.
    Hook stranger([](Main&) {}, 0);
    main.GetExecHooks().Remove(stranger); // not in the list: ignored
    main.Exec();
    EXPECT_EQ(calls, (Log{"first", "b", "late"}));
}

TEST_F(Scheduler, WindowsAreUpdatedInSlotOrderAndTheRegistryIsEmptiedByANewMain) {
    // Slot 3 is filled before slot 0, so the expected order can only come from the slots.
    Main::SetWindow(3, std::make_shared<FakeWindow>(&log, "w3"));
    Main::SetWindow(0, std::make_shared<FakeWindow>(&log, "w0"));
    log.clear();
    main.Exec();
    EXPECT_EQ(log, (Log{"update w0", "update w3"}));
    // Building a Main empties the static registry, even while another Main is alive.
    Main next;
    EXPECT_FALSE(Main::GetWindow(0));
    EXPECT_FALSE(Main::GetWindow(3));
    EXPECT_FALSE(Main::GetWindow(21)); // outside the registry
}

TEST_F(Scheduler, PlayClockCountsDrawPasses) {
    QXFramework::DrawLayer quiet; // no recording for 216000 passes
    DrawLayerScope noRecording{quiet};
    // 3600 passes make a minute, so 0:59 becomes 1:00. The next 216000 = 60 * 3600 passes make an
    // hour and give 2:00, and both runs add up to 219600 passes.
    Main::SetPlayTime(0, 59);
    for (int i = 0; i < 3600; ++i)
        main.Draw();
    EXPECT_EQ(Main::GetPlayHours(), 1);
    EXPECT_EQ(Main::GetPlayMinutes(), 0);
    for (int i = 0; i < 216000; ++i)
        main.Draw();
    EXPECT_EQ(Main::GetPlayHours(), 2);
    EXPECT_EQ(Main::GetPlayMinutes(), 0);
    EXPECT_EQ(main.GetPassCount(), 219600u);
}

TEST_F(Scheduler, CameraIsUpdatedEveryExec) {
    main.Exec();
    main.Exec();
    // The cast holds because main was built while the fake layer was installed, whose main camera
    // is a FakeCamera.
    EXPECT_EQ(static_cast<FakeCamera*>(main.GetCamera().get())->updates, 2);
}

} // namespace SchedulerTestLocal

namespace SchedulerTestLocal {

// A scene script that waits on a child coroutine; the child ends itself with -2, which restarts
// the script from its start in the next pass and drops everything beneath it.
TEST_F(Scheduler, ChildEndingWithMinusTwoRestartsTheScript) {
    Log trace;
    auto child = MakeCo([&](StepCoroutine& co, const Behaviour::Ptr&) {
        trace.push_back("child");
        // The resume point decides here, not the return value: -2 ends the child although it
        // returns true.
        co.Resume() = -2;
        return true;
    });
    auto script = MakeBehaviour([&](ScriptBehaviour& b, const Behaviour::Ptr&) {
        switch (b.Resume()) {
        case 0:
            trace.push_back("script start");
            b.GetCoroutines().Start(MakeWaitCo(100)); // an extra wait, so -2 has something to drop
            b.Resume() = 1;
            return true;
        // Must not be reached: the -2 drops the script itself, which lies beneath the wait.
        default:
            trace.push_back("script resumed");
            b.Resume() = -1;
            return false;
        }
    });
    script->Start();
    main.AddBehaviour(script);
    main.Exec(); // the script starts and pushes a wait
    ASSERT_EQ(script->GetCoroutines().Size(), 2u);
    // Started from outside the script, the child lies on top of the wait, so the stack from the
    // bottom is script, wait, child.
    script->GetCoroutines().Start(child);
    main.Exec(); // the child ends with -2: the wait beneath it restarts and becomes the only entry
    EXPECT_EQ(trace, (Log{"script start", "child"}));
    ASSERT_EQ(script->GetCoroutines().Size(), 1u);
    EXPECT_EQ(script->GetCoroutines().Top()->GetResumePoint(), 0);
    EXPECT_NE(script->GetCoroutines().Top().get(), static_cast<Behaviour::Co*>(script.get()));

    // A child pushed by the script itself: the script starts over.
    trace.clear();
    // The first script is still attached, but only its wait is left, which has no log, so it adds
    // nothing to the trace.
    auto again = MakeBehaviour([&](ScriptBehaviour& b, const Behaviour::Ptr&) {
        trace.push_back("again start");
        b.GetCoroutines().Start(child);
        b.Resume() = 1;
        return true;
    });
    again->Start();
    main.AddBehaviour(again);
    // The first pass runs the script, which pushes the child. The second runs the child, whose -2
    // sets the script back to 0. The third runs the script from its start and pushes the child
    // again.
    main.Exec();
    main.Exec();
    EXPECT_EQ(again->GetResumePoint(), 0);
    ASSERT_EQ(again->GetCoroutines().Size(), 1u);
    main.Exec();
    EXPECT_EQ(trace, (Log{"again start", "child", "again start"}));
}

} // namespace SchedulerTestLocal
