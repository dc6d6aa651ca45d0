// The title mode's watch over the online group that the setup forms, with the running game and one
// peer in an in-process lobby.
#include "title/shell/TitleFixture.h"

#include "game/BoardOnlineFixture.h"
#include "title/shell/CReset.h"
#include "net/steam/Matching.h"

#include <vector>

namespace TitleGroupWatchTestLocal {

using Reason = net::QXMatching::GoToTitleReason;
using TitleGroupWatch = TitleTest;

// Forms a two-member group under a running title and watches for the call that sends the players
// back to the title. A recorder in place of goToTitle collects the reasons, and the machine count
// set by the test decides what the watch expects. The first test only records, so the title stays
// where it is; the second also passes the call on and follows the way through the reset to the
// next title.
TEST_F(TitleGroupWatch, AChangedMembershipLeavesOnceWithItsReason) {
    struct Case {
        const char* what;
        int machines;
        std::vector<Reason> reasons;
    };
    for (const Case& c : std::vector<Case>{{"no machine count", 0, {}},
                                           {"as many as expected", 2, {}},
                                           {"one member too few", 3, {net::QXMatching::FewerMembers}},
                                           {"one member too many", 1, {net::QXMatching::MoreMembers}}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(EnterTitle(), nullptr);
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        online.Pump();
        std::vector<Reason> reasons;
        Game::Maker<void(Reason)>::Scope record(Title::TitleMain::goToTitle,
                                                [&reasons](Reason reason) { reasons.push_back(reason); });
        Title::SetMachineCount(c.machines);
        // Sixty frames give the watch many chances to repeat itself, so the exact list below also
        // proves that a mismatch is reported once.
        Frames(60);
        EXPECT_EQ(reasons, c.reasons);
        EXPECT_EQ(Title::TitleLeaving, c.reasons.empty() ? 0 : 1);
        // The count outlives the title mode; 0 turns the comparison off before the next case forms
        // its group.
        Title::SetMachineCount(0);
    }
}

TEST_F(TitleGroupWatch, ALostConnectionOrTheSetupsRequestLeavesWithReasonOne) {
    for (const bool lostInSetup : {true, false}) {
        SCOPED_TRACE(lostInSetup ? "the setup's request" : "the machine's own link");
        ASSERT_NE(EnterTitle(), nullptr);
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        online.Pump();
        std::vector<Reason> reasons;
        // Fetched before the scope below replaces the maker; afterwards Get would return the
        // recorder itself.
        const auto shipped = Title::TitleMain::goToTitle.Get();
        Game::Maker<void(Reason)>::Scope record(Title::TitleMain::goToTitle, [&](Reason reason) {
            reasons.push_back(reason);
            shipped(reason);
        });
        // A probe mode takes the title's place, so the return can be told from the title that is
        // already running.
        BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
        if (lostInSetup) {
            Title::TitleGo::s_lostInSetup = 1;
        } else {
            Title::SetMachineCount(2);
            online.hub.Sever(static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService());
        }
        bool resetSeen = false;
        Run([&] {
                // Latched, because the reset is no longer the current mode when the probe arrives.
                resetSeen = resetSeen || BoardTest::InMode(typeid(Reset::CReset));
                return BoardTest::InMode(typeid(BoardTest::ProbeMode));
            },
            300, "the title again");
        EXPECT_EQ(reasons, std::vector<Reason>{net::QXMatching::TitleLost});
        EXPECT_TRUE(resetSeen) << "reason 1 goes through the reset";
        Title::TitleGo::s_lostInSetup = 0;
    }
}

} // namespace TitleGroupWatchTestLocal
