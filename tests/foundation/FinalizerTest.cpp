/*
 * Checks the order in which registered finalizers run and how two kinds of singleton use that list
 * for their destruction. Finalizers and destructors append to g_calls, and the tests compare this
 * log with the expected order. The list and the log outlive a single test, so the fixture empties
 * both before each test and runs whatever is left after it.
 */
#include "foundation/core/FinalizerList.h"
#include "foundation/core/Singleton.h"
#include "foundation/core/SingletonR.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace FinalizerTestLocal {

std::vector<std::string> g_calls;

template <int N> void Mark() {
    g_calls.push_back(std::to_string(N));
}

struct FinalizerList : ::testing::Test {
    void SetUp() override {
        RunFinalizers(); // start from an empty list
        // Cleared after the run, because leftover finalizers may write to the log themselves.
        g_calls.clear();
    }
    void TearDown() override { RunFinalizers(); }
};

TEST_F(FinalizerList, RunsByAscendingPriorityAndEmptiesTheList) {
    RegisterFinalizer(&Mark<1>);
    RegisterFinalizer(&Mark<2>);
    RegisterFinalizer(&Mark<3>);
    EXPECT_TRUE(SetFinalizerPriority(&Mark<2>, 5));
    EXPECT_TRUE(SetFinalizerPriority(&Mark<3>, -9));
    EXPECT_FALSE(SetFinalizerPriority(&Mark<4>, 1));
    // Mark<1> keeps the default priority, which lies between -9 and 5, hence 3, 1, 2; the refused
    // Mark<4> was not added.
    RunFinalizers();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(FinalizerCount(), 0u);
}

TEST_F(FinalizerList, UnregisterTakesTheFirstEntryAndIgnoresStrangers) {
    RegisterFinalizer(&Mark<1>);
    RegisterFinalizer(&Mark<2>);
    RegisterFinalizer(&Mark<1>);
    UnregisterFinalizer(&Mark<7>);
    EXPECT_EQ(FinalizerCount(), 3u);
    // Of the entries 1, 2, 1 the first goes and 2, 1 remains; removing the last would give 1, 2.
    UnregisterFinalizer(&Mark<1>);
    RunFinalizers();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"2", "1"}));
}

template <int N> void Count() {
    g_calls.push_back(std::to_string(N));
}
template <int... N> void RegisterAll(std::integer_sequence<int, N...>) {
    (RegisterFinalizer(&Count<N>), ...);
}

// The length matters: common std::sort implementations use insertion sort on short ranges, which
// keeps equal items in order, so a few entries could hide an unstable sort.
TEST_F(FinalizerList, FortyEqualPrioritiesRunOnceEachInRegistrationOrder) {
    RegisterAll(std::make_integer_sequence<int, 40>{});
    RunFinalizers();
    ASSERT_EQ(g_calls.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(g_calls[static_cast<std::size_t>(i)], std::to_string(i));
}

// Singletons that record their destruction.
struct Early : Utility::Singleton<Early> {
    ~Early() override { g_calls.push_back("early"); }
};
struct Late : Utility::Singleton<Late> {
    ~Late() override { g_calls.push_back("late"); }
};
int g_failures = 0;
struct Flaky : Utility::Singleton<Flaky> {
    Flaky() {
        // With g_failures at 1 the first construction throws and leaves 0; the next finds 0 > 0
        // false and succeeds.
        if (g_failures-- > 0) throw std::runtime_error("not yet");
    }
};
struct Effect : Utility::SingletonR<Effect> {
    ~Effect() override { g_calls.push_back("effect"); }
};

TEST_F(FinalizerList, SingletonsAreMadeOnceAndDestroyedByPriority) {
    Late& late = Late::GetInstance();
    Early& early = Early::GetInstance();
    EXPECT_EQ(&Late::GetInstance(), &late);
    EXPECT_EQ(FinalizerCount(), 2u);
    // Late was registered first, so with equal priorities it would also go first; 10 and -9 turn
    // that round.
    SetFinalizerPriority(&Late::Destroy, 10);
    SetFinalizerPriority(&Early::Destroy, -9);
    (void)early;
    RunFinalizers();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(Late::GetInstancePointer(), nullptr);
}

TEST_F(FinalizerList, ASingletonWhoseCreatorFailsIsMadeOnTheNextAccess) {
    g_failures = 1;
    EXPECT_THROW(Flaky::GetInstance(), std::runtime_error);
    EXPECT_EQ(FinalizerCount(), 0u);
    EXPECT_NO_THROW(Flaky::GetInstance());
    EXPECT_EQ(FinalizerCount(), 1u);
}

TEST_F(FinalizerList, ReleasedSingletonLeavesTheListAndIsMadeAgain) {
    Effect* first = &Effect::GetInstance();
    EXPECT_EQ(&Effect::GetInstance(), first);
    // Release destroys the object at once and takes its finalizer off the list, so a later run
    // cannot destroy it twice; the pointer first dangles from here on.
    Effect::Release();
    EXPECT_EQ(FinalizerCount(), 0u);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"effect"}));
    Effect::GetInstance();
    EXPECT_EQ(FinalizerCount(), 1u);
    RunFinalizers();
    EXPECT_EQ(Effect::GetInstancePointer(), nullptr);
}

} // namespace FinalizerTestLocal
