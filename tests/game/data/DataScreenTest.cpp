// The Data screen from the turn's command menu and from the walk, on the generated main board: the
// person chooses Data, an item, turns its pages with decide and leaves with cancel. The cases are
// worked out by hand from the records the tests set.
#include "game/inspect/ViewsFixture.h"

namespace DataScreenTestLocal {

using namespace ViewsTest;
using TestSupport::BoardRecord;

class DataScreenTest : public ViewsFixture {};

TEST_F(DataScreenTest, Smoke) {
    UseRecord(BoardRecord().Human(4).Computer().Computer().Story(3));
    Plan plan;
    plan.commands = {kDataRow};
    plan.lists = {0, 1, 3, -1};
    plan.keys = {kDecide, kDecide, kDecide, kCancel, kDecide, kCancel, kCancel};
    ASSERT_TRUE(Play(plan));
    EXPECT_EQ(hand->sights.size(), 7u);
}

} // namespace DataScreenTestLocal
