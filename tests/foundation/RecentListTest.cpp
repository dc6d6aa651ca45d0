#include "foundation/core/RecentList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace RecentListTestLocal {

struct Value {
    char key;
    std::size_t bytes;
};

struct ValueBytes {
    std::size_t operator()(const Value& v) const { return v.bytes; }
};

using Weighed = Utility::RecentList<Value, 8, ValueBytes>;

auto Is(char key) {
    return [key](const Value& v) { return v.key == key; };
}

// The keys kept, looked up in the given order (which makes the last one the most recent).
std::string Kept(Weighed& list, const std::string& keys) {
    std::string kept;
    for (char key : keys)
        if (list.Find(Is(key)) != nullptr) kept += key;
    return kept;
}

// Over its budget the list drops the least recently used values (a lookup makes a value recent)
// until the rest fit, and no more; a value heavier than the whole budget takes the place of its
// key's value but is not kept itself, and leaves the others alone.
TEST(RecentList, ABudgetDropsTheLeastRecentlyUsedUntilTheRestFitAndKeepsNoValueHeavierThanIt) {
    Weighed list(10);
    EXPECT_TRUE(list.Keep({'a', 3}, Is('a')));
    EXPECT_TRUE(list.Keep({'b', 3}, Is('b')));
    EXPECT_TRUE(list.Keep({'c', 3}, Is('c')));
    ASSERT_NE(list.Find(Is('a')), nullptr); // now a, c, b
    EXPECT_TRUE(list.Keep({'d', 4}, Is('d')));
    EXPECT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.Weight(), 10u);
    EXPECT_EQ(Kept(list, "abcd"), "acd") << "b was used least recently; the other three fit";

    EXPECT_TRUE(list.Keep({'e', 9}, Is('e'))); // 9 + d's 4 would not fit: all but e go
    EXPECT_EQ(Kept(list, "acde"), "e");
    EXPECT_EQ(list.Weight(), 9u);

    EXPECT_TRUE(list.Keep({'f', 1}, Is('f')));
    EXPECT_FALSE(list.Keep({'e', 11}, Is('e'))) << "heavier than the whole budget";
    EXPECT_EQ(Kept(list, "ef"), "f") << "the old e went with the new one, f stayed";
    EXPECT_EQ(list.Weight(), 1u);

    // A value of the budget's exact weight is kept; a new value of a kept key replaces its weight.
    EXPECT_TRUE(list.Keep({'g', 10}, Is('g')));
    EXPECT_EQ(Kept(list, "fg"), "g");
    EXPECT_TRUE(list.Keep({'g', 2}, Is('g')));
    EXPECT_EQ(list.Weight(), 2u);
    list.DropIf(Is('g'));
    EXPECT_EQ(list.Weight(), 0u);
    EXPECT_EQ(list.Size(), 0u);
}

// The count still bounds a weighed list, and a list without a weight is bounded by its count alone.
TEST(RecentList, TheCountBoundsAListWithOrWithoutABudget) {
    Weighed weighed(1000);
    Utility::RecentList<Value, 8> counted;
    for (char key = 'a'; key < 'a' + 10; ++key) {
        weighed.Keep({key, 1}, Is(key));
        counted.Keep({key, 1000}, Is(key));
    }
    EXPECT_EQ(weighed.Size(), 8u);
    EXPECT_EQ(weighed.Weight(), 8u);
    EXPECT_EQ(counted.Size(), 8u);
    EXPECT_EQ(counted.Weight(), 0u);
    EXPECT_EQ(counted.Find(Is('b')), nullptr);
    EXPECT_NE(counted.Find(Is('c')), nullptr);
    weighed.Clear();
    EXPECT_EQ(weighed.Weight(), 0u);
    EXPECT_TRUE(weighed.Keep({'z', 1000}, Is('z'))) << "the budget outlives a clear";
    EXPECT_FALSE(weighed.Keep({'y', 1001}, Is('y')));
}

} // namespace RecentListTestLocal
