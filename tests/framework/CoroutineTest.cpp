/*
 * Exercises the coroutine stack by itself, with an idle behaviour passed in as owner. Run steps
 * the top entry; when that entry finishes it is popped and the one beneath continues in the same
 * pass, until one suspends or the stack is empty. Resume points steer this: -1 ends a coroutine
 * and -2 restarts the one beneath. Log entries and reference counts show who ran and who was
 * released.
 */
#include "FrameworkFakes.h"

#include <gtest/gtest.h>

using namespace FwTest;
using QXFramework::Behaviour;

namespace CoroutineTestLocal {

struct CoroutineStack : ::testing::Test {
    std::shared_ptr<ScriptBehaviour> owner = MakeIdleBehaviour();
    Behaviour::CoManager stack;
    Log log;
};

TEST_F(CoroutineStack, RunOnEmptyStackCallsNothing) {
    EXPECT_FALSE(stack.Run(owner));
}

TEST_F(CoroutineStack, FinishedCoroutinesLetTheOneBeneathResumeInTheSamePass) {
    auto bottom = MakeWaitCo(100, &log, "bottom");
    auto middle = MakeWaitCo(0, &log, "middle");
    auto top = MakeWaitCo(1, &log, "top");
    // The last one started is on top. It waits once, so the first pass ends with it; in the second
    // it finishes, middle finishes in its first step, and bottom runs and suspends, leaving one
    // entry.
    stack.Start(bottom);
    stack.Start(middle);
    stack.Start(top);

    EXPECT_TRUE(stack.Run(owner)); // top suspends on its first step
    EXPECT_EQ(log, (Log{"top"}));
    log.clear();

    EXPECT_TRUE(stack.Run(owner));
    EXPECT_EQ(log, (Log{"top", "middle", "bottom"}));
    ASSERT_EQ(stack.Size(), 1u);
    EXPECT_EQ(stack.Top(), bottom);
}

TEST_F(CoroutineStack, MinusTwoRestartsTheCoroutineBeneathAndDropsTheRest) {
    auto lowest = MakeWaitCo(100);
    auto below = MakeWaitCo(100, &log, "below");
    below->Resume() = 7;
    // With resume point -2 the coroutine leaves the stack, and the one beneath becomes the sole
    // entry, set back to 0.
    auto top = MakeCo([](StepCoroutine& co, const Behaviour::Ptr&) {
        co.Resume() = -2;
        return true;
    });
    stack.Start(lowest);
    stack.Start(below);
    below->Resume() = 7; // as if it had suspended somewhere
    stack.Start(top);

    EXPECT_TRUE(stack.Run(owner));
    ASSERT_EQ(stack.Size(), 1u);
    EXPECT_EQ(stack.Top(), below);
    EXPECT_EQ(below->GetResumePoint(), 0);
    EXPECT_TRUE(log.empty()); // restarted, but it takes its first step only in the next pass
    EXPECT_EQ(lowest.use_count(), 1);
}

TEST_F(CoroutineStack, MinusTwoWithNothingBeneathLeavesTheStackEmpty) {
    stack.Start(MakeCo([](StepCoroutine& co, const Behaviour::Ptr&) {
        co.Resume() = -2;
        return true;
    }));
    // Run still returns true here although the stack ends up empty, so its result alone does not
    // tell whether entries remain.
    EXPECT_TRUE(stack.Run(owner));
    EXPECT_TRUE(stack.Empty());
}

TEST_F(CoroutineStack, CallRunsTheFirstStepAtOnce) {
    auto base = MakeWaitCo(100);
    stack.Start(base);
    // Call returns false when the coroutine ends in its first step, and it is then already off the
    // stack; true means that it suspended and stays on top.
    EXPECT_FALSE(stack.Call(MakeWaitCo(0), owner)); // finishes in its first step
    ASSERT_EQ(stack.Size(), 1u);
    EXPECT_EQ(stack.Top(), base);

    auto waiting = MakeWaitCo(2);
    EXPECT_TRUE(stack.Call(waiting, owner));
    EXPECT_EQ(waiting->steps, 1);
    EXPECT_EQ(stack.Top(), waiting);
}

TEST_F(CoroutineStack, RestartWithACoroutineAlreadyOnTheStackKeepsItOnce) {
    auto a = MakeWaitCo(100);
    auto b = MakeWaitCo(100);
    stack.Start(a);
    stack.Start(b);
    a->Resume() = 12;
    stack.Restart(a);
    ASSERT_EQ(stack.Size(), 1u);
    EXPECT_EQ(stack.Top(), a);
    EXPECT_EQ(a->GetResumePoint(), 0);
}

TEST_F(CoroutineStack, ClearReleasesEntriesButNotThoseHeldElsewhere) {
    auto kept = MakeWaitCo(100);
    std::weak_ptr<StepCoroutine> dropped;
    {
        auto temp = MakeWaitCo(100);
        dropped = temp;
        stack.Start(kept);
        stack.Start(temp);
    }
    stack.Clear();
    EXPECT_TRUE(stack.Empty());
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(kept.use_count(), 1);
}

TEST_F(CoroutineStack, APushedCoroutineRunsNextPassAndThePusherResumesWhenItEnds) {
    auto child = MakeWaitCo(1, &log, "child");
    auto parent = MakeCo([&](StepCoroutine& co, const Behaviour::Ptr&) {
        switch (co.GetResumePoint()) {
        case 0:
            log.push_back("parent start");
            stack.Start(child);
            // The resume point picks the branch for the next step. Pass one logs the parent and
            // pushes the child, pass two lets the child wait, and in pass three the child ends,
            // the parent resumes and the stack empties.
            co.Resume() = 1;
            return true;
        default:
            log.push_back("parent resumed");
            co.Resume() = -1;
            return false;
        }
    });
    stack.Start(parent);
    EXPECT_TRUE(stack.Run(owner));
    EXPECT_EQ(log, (Log{"parent start"}));
    EXPECT_TRUE(stack.Run(owner));
    EXPECT_TRUE(stack.Run(owner) == false);
    EXPECT_EQ(log, (Log{"parent start", "child", "child", "parent resumed"}));
}

} // namespace CoroutineTestLocal
