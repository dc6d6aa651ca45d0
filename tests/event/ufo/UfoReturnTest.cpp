// The abducted player's return: the start-of-turn status check counts `ufo` down to 0 and plays the
// UFO scene, which brings the player back with one draw deciding the gain (2 + draw % 2) on each of
// five stats, capped at 999.
#include "game/TurnChecksFixture.h"

#include "event/ufo/CoUfo.h"
#include "foundation/records/PlayerParam.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/Main.h"
#include "game/checks/StatusCheckSteps.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/GameFlags.h"

#include <algorithm>
#include <string>
#include <vector>

namespace UfoReturnTestLocal {

using namespace TurnChecksFixture;

class UfoEventsReturn : public TurnChecksTest {};

// Each pass plays one turn with the draw's remainder given, and wraps two steps of the check: the
// UFO step, to see its mode and the flag bit around its start, and a later one, to read the stats.
TEST_F(UfoEventsReturn, TheStatusCheckBringsTheAbductedPlayerBackWithItsGain) {
    struct Case {
        unsigned residue;
        int gain;
    };
    for (const Case c : {Case{0, 2}, Case{1, 3}}) {
        SCOPED_TRACE(c.gain);
        UseRecord(BoardRecord().Computer(1, GameWork::PlayerParam::ComType::Normal, 0).Human(0).Human(1));
        GameWork::PlayerParam& me = Player(0);
        me.p.name = "Ann";
        me.p.hp = me.p.max_hp = 100;
        // One turn is played, so the count starts one short of its end.
        me.ufo = 1;
        me.b_phy = 10;
        // These starts sit around the cap: 998 passes it with either gain, 999 is already there,
        // and 997 lands on it with 2 and is cut from 1000 with 3.
        me.p.b_atk = 998;
        me.p.b_def = 999;
        me.p.b_spd = 997;
        me.p.b_mgc = 0;
        bool flagClear = true;
        bool sceneSeen = false;
        std::uint32_t flagBefore = 0;
        // The real step is fetched while the lambda is built, before Watch gets it, so the wrapper
        // calls the step and not itself.
        auto watch = Watch(Game::StatusSteps::ufo, [&, real = Game::StatusSteps::ufo.Get()](Game::GameBehaviour& b, int mode) {
            EXPECT_EQ(mode, Event::CoUfo::kReturn);
            flagBefore = Game::GameFlags & 0x20u;
            const bool started = real(b, mode);
            sceneSeen = started;
            flagClear = (Game::GameFlags & 0x20u) == 0;
            return started;
        });
        // The stats as the scene left them, read by the check's next step (the turn may adjust
        // them later).
        std::vector<int> left;
        auto after = Watch(Game::MenuSteps::updateBattleMarks, [&, real = Game::MenuSteps::updateBattleMarks.Get()](int p) {
            // Only the first call is kept; later ones in the same turn could see adjusted stats.
            if (left.empty()) left = {me.b_phy, me.p.b_atk, me.p.b_def, me.p.b_spd, me.p.b_mgc};
            real(p);
        });
        // Modulus and remainder of the one expected draw: remainder 1 gives 2 + 1 = 3.
        auto measured = Measure(Game::MenuSteps::playerCheckStatus, {{2, c.residue}});
        PlayTurn(12000);
        EXPECT_TRUE(sceneSeen);
        EXPECT_TRUE(flagClear) << "bit 0x20 clear while the scene lives";
        EXPECT_EQ(Game::GameFlags & 0x20u, flagBefore) << "and back once it has gone";
        EXPECT_EQ(draws, 1);
        EXPECT_EQ(setsLeft, 0) << "the UFO's sheet leaves the list";
        EXPECT_EQ(me.ufo, 0);
        EXPECT_EQ(left, (std::vector<int>{10 + c.gain, 999, 999, std::min(997 + c.gain, 999), c.gain}));
        bool told = false;
        for (const auto& m : log.messages)
            if (m.textId == 4543) {
                // Without this mark the argument checks would pass unnoticed if the line never
                // came.
                told = true;
                ASSERT_EQ(m.args.size(), 2u);
                EXPECT_EQ(m.args[0].value, "Ann");
                EXPECT_EQ(m.args[1].value, std::to_string(c.gain));
            }
        EXPECT_TRUE(told);
        auto piece = scene->GetMain()->GetObject(0);
        // The cast gives null for a missing piece as well as for another type, so one assertion
        // covers both.
        auto* look = dynamic_cast<QXFramework::Object2DBase*>(piece.get());
        ASSERT_NE(look, nullptr);
        EXPECT_FLOAT_EQ(look->GetScaleX(), 1.0f) << "the returning piece ends at full width";
        LeaveBoard();
    }
}

} // namespace UfoReturnTestLocal
