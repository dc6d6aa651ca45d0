#include "title/setup/TotalCoroutine.h"

#include <gtest/gtest.h>

namespace {

class Flow : public Title::TitleGo::TotalCoroutine {
public:
    using TotalCoroutine::TotalCoroutine;
    bool operator()(std::shared_ptr<QXFramework::Behaviour>) override { return false; }
};

TEST(TotalCoroutine, StartsWithResetTotalsAndTheStatusWordOfItsClass) {
    int status = 7;
    Flow flow(&status);
    EXPECT_EQ(flow.GetStatus(), 7);
    EXPECT_EQ(flow.total.version, SaveData::TOTAL::kVersion);
    EXPECT_EQ(flow.saveNeeded, 0);
}

} // namespace
