// A chapter's boss beaten through the real square dispatch: the charge plays, the recorded battle
// beats the boss, and the battle coroutine runs board event 6 (recorded) where it applies and then
// the chapter's real exit scene.
#include "game/story/BossChargeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ChapterExitDispatchTestLocal {

using namespace BossChargeTesting;

class ChapterExitDispatch : public BossChargeFixture {
protected:
    void TearDown() override {
        Battle::BossDefeatFlag = 0;
        BossChargeFixture::TearDown();
    }
    // Whether the entries hold the listed ones in this order (others may come between).
    bool InOrder(const std::vector<std::string>& wanted) const {
        auto at = log.entries.begin();
        for (const std::string& entry : wanted) {
            at = std::find(at, log.entries.end(), entry);
            if (at == log.entries.end()) return false;
            ++at;
        }
        return true;
    }
    std::string Entries() const {
        std::string all;
        for (const std::string& entry : log.entries)
            all += entry + "; ";
        return all;
    }
};

TEST_F(ChapterExitDispatch, TheBeatenChapterBossesRunEventSixAndTheirExits) {
    const auto beaten = [this] { log.beatBoss = true; };
    const auto expect = [this](std::vector<std::string> wanted) {
        return [this, wanted](BoardScene&) { EXPECT_TRUE(InOrder(wanted)) << Entries(); };
    };
    // Each on a fresh board: the darkness's exit has the next map read load afresh.
    const std::vector<Charge> charges{
        // The whale thanks the acting player; the darkness lifts with the fried egg's message.
        {4, 1, beaten, {"charge", "..."}, 2, expect({"event 6", "msg 4674"})},
        {7, 1, beaten, {"charge", "..."}, 2, [&](BoardScene& s) {
             expect({"event 6", "msg 4256"})(s);
             EXPECT_EQ(GameWork::World().turn.dark, 0);
         }},
        {8, 1, beaten, {"charge", "..."}, 2, expect({"event 6"})},
        // The Great Demon Lord falls: Hell's Door throws everyone out and the final boss is set up.
        {10, 1, beaten, {"charge", "..."}, 11, [&](BoardScene&) {
             EXPECT_TRUE(InOrder({"hell 1"})) << Entries();
             EXPECT_EQ(Boss().type, 178u);
         }},
        // Deus falls: the acting player on the Demon Lord's side claims the crown.
        {10, 11, [this] {
             log.beatBoss = true;
             Player().flg = 0x300;
             Player().p.type = 0;
         }, {"charge", "..."}, 12, [&](BoardScene&) {
             EXPECT_TRUE(InOrder({"msg 4028", "msg 4036", "msg 4060", "msg 4068"})) << Entries();
             EXPECT_EQ(Player().flg, 0x200u);
         }},
    };
    for (const Charge& charge : charges) {
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Seed(6));
        Run({charge});
        LeaveBoard();
    }
}

} // namespace ChapterExitDispatchTestLocal
