// The companion girls as the command menu runs them at the start of a computer player's turn. Each
// case rigs the generator for the girls' draws worked out by hand and compares the lines, the draws
// taken, the gifts asked for and the record left; a girl whose draw does nothing ends the check.
#include "game/TurnChecksFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object.h"
#include "game/checks/CoCheckGirls.h"
#include "game/mode/FieldResources.h"
#include "game/script/CoMakers.h"
#include "game/board/BoxWindowCoGirlsGetItem.h"
#include "game/board/BoxWindowCoGirlsGetMagic.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <functional>
#include <string>
#include <vector>

namespace GirlsCheckTestLocal {

using namespace TurnChecksFixture;

// Each case goes through Run, which lays out a fresh record, plays one turn with the generator
// rigged and compares what came out. The sprites' visibility and the result word are copied into
// members as part of the turn, so that a case's check can look at them once PlayTurn has returned.
class GirlsCheck : public TurnChecksTest {
protected:
    // Here girls is the flag word put into flg: 0x8 for girl 0, 0x10 for girl 1, 0x20 for girl 2,
    // 0x40 for girl 3. The case's gifts are the expected words, compared with given; the fixture's
    // own gifts member holds something else, the watch handles.
    struct Case {
        std::string name;
        unsigned girls;
        std::vector<Drawn> rigged;
        std::vector<std::string> shown;
        int draws;
        std::function<void(GameWork::PlayerParam&)> setUp = {};
        std::function<void(const GameWork::PlayerParam&)> check = {};
        std::vector<std::string> gifts = {};
    };

    // Both gift makers are wrapped so that a request leaves a word in given and the real window is
    // still made. The returned handles are stored for as long as the fixture lives.
    GirlsCheck() {
        gifts.push_back(Watch(Game::Makers::girlsGetItem, [this](GameWork::Param* fighter) {
            given.push_back("item");
            return Game::GameBehaviour::MakeCo<Game::BoxWindow::CoGirlsGetItem>(fighter);
        }));
        gifts.push_back(Watch(Game::Makers::girlsGetMagic, [this](GameWork::Param* fighter) {
            given.push_back("magic");
            return Game::GameBehaviour::MakeCo<Game::BoxWindow::CoGirlsGetMagic>(fighter);
        }));
    }

    void Run(const Case& c) {
        SCOPED_TRACE(c.name);
        // The record is laid out before the player is touched, and the defaults below are written
        // before setUp, so a case can override them, for example hp 20 in place of 100.
        UseRecord(BoardRecord().Computer().Human(0).Calendar(3, 2));
        GameWork::PlayerParam& me = Player(0);
        me.p.name = "Ann";
        me.b_phy = 10;
        me.p.hp = me.p.max_hp = 100;
        me.flg = c.girls;
        // An empty std::function throws when called, so the optional hooks are tested first.
        if (c.setUp) c.setUp(me);
        // The girls' sprites beside the piece, as the board's marks put them.
        onStart = [this] {
            const auto& sets = Game::GetFieldResources().roadSprites;
            scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
            for (const auto& girl : Game::CoCheckGirls::Girls) {
                const auto sprite =
                    scene->CreateSpriteObjectAt(girl.sprite, 0, 0, 0, 0, QXFramework::S2DObject::kLoop);
                ASSERT_NE(sprite, nullptr);
                // All four start visible, so a sprite found hidden afterwards was hidden during
                // the turn.
                sprite->SetVisible(1);
            }
        };
        given.clear();
        // A value no case expects: a later 0 shows that the check really wrote its result.
        Game::GirlsResult = 12345;
        // No case expects -1 either, so a turn in which the draws are not counted fails the
        // comparison.
        draws = -1;
        auto measured = Measure(Game::MenuSteps::checkGirls, c.rigged);
        // The order matters: Get() is read after Measure has been set up, so this watch wraps
        // whatever maker is in place by then. Being declared later, it is also destroyed first.
        auto result =
            Watch(Game::MenuSteps::checkGirls, [this, inner = Game::MenuSteps::checkGirls.Get()](int* roll) {
                return Game::GameBehaviour::MakeCo<CoMeasured>(
                    inner(roll), [] {},
                    [this] {
                        girlsResult = Game::GirlsResult;
                        for (std::size_t n = 0; n < Game::CoCheckGirls::Girls.size(); ++n) {
                            const auto sprite = scene->GetObject(Game::CoCheckGirls::Girls[n].sprite);
                            // A sprite that no longer exists counts as not visible.
                            visible[n] = sprite && sprite->GetVisible() != 0;
                        }
                    });
            });
        PlayTurn();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(given, c.gifts);
        // The check reads the record and the copied members before LeaveBoard ends the case.
        if (c.check) c.check(Player(0));
        LeaveBoard();
    }

    std::vector<std::shared_ptr<void>> gifts;
    std::vector<std::string> given;
    int girlsResult = 0;
    std::array<bool, 4> visible{};
};

// Builds the text that Shown() is compared with, so the spelling must match exactly: Line(2399,
// {"Ann", "300"}) gives text 2399 flags 0x0 args "Ann" "300". Without arguments the word args is
// left out too.
std::string Line(int id, const std::vector<std::string>& args = {}) {
    std::string out = "text " + std::to_string(id) + " flags 0x0";
    if (!args.empty()) out += " args";
    for (const std::string& a : args)
        out += " \"" + a + "\"";
    return out;
}

TEST_F(GirlsCheck, FarewellsLeaveTheirTreasure) {
    struct Farewell {
        unsigned girls;
        std::vector<Drawn> rigged;
        int girl;
        int treasure;
        int name;
    };
    // Outcome 0 is the farewell. In the last row all four girls are present (0x78): 9, 7 and 12
    // let the first three pass, and the fourth draw reaches girl 3.
    for (const Farewell& f : {Farewell{0x8, {{16, 0}}, 0, 74, 4408}, Farewell{0x10, {{16, 0}}, 1, 76, 4410},
                              Farewell{0x20, {{16, 0}}, 2, 75, 4409}, Farewell{0x40, {{16, 0}}, 3, 77, 4411},
                              Farewell{0x78, {{16, 9}, {16, 7}, {16, 12}, {16, 0}}, 3, 77, 4411}}) {
        const unsigned bit = 0x8u << f.girl;
        Run({"girl " + std::to_string(f.girl) + " of " + std::to_string(f.girls),
             f.girls,
             f.rigged,
             {Line(Game::CoCheckGirls::Girls[std::size_t(f.girl)].farewell),
              Line(2434, {"Ann", GetText(f.name)})},
             int(f.rigged.size()),
             [&f](auto& me) { me.trs[std::size_t(f.treasure)] = 98; },
             [&, bit](const auto& me) {
                 // Just her own bit is cleared: 0x78 without 0x40 leaves 0x38.
                 EXPECT_EQ(me.flg, f.girls & ~bit);
                 // One treasure is added to the 98 set above; the comparison covers the low seven
                 // bits.
                 EXPECT_EQ(me.trs[std::size_t(f.treasure)] & 0x7Fu, 99u);
                 EXPECT_FALSE(visible[std::size_t(f.girl)]);
                 // Wraps from girl 3 to girl 0. The next girl is present in the 0x78 row alone, so
                 // the sprite comparison below runs there.
                 const int next = (f.girl + 1) % 4;
                 if (f.girls & (0x8u << next)) {
                     EXPECT_TRUE(visible[std::size_t(next)]) << "only her sprite goes";
                 }
                 EXPECT_EQ(girlsResult, 0);
             }});
    }
}

// Girl 0 heals the hurt and brings gifts; at full health her healing draw ends the check.
TEST_F(GirlsCheck, GirlZeroHealsAndBringsGifts) {
    const auto hurt = [](GameWork::PlayerParam& me) { me.p.hp = 20; };
    Run({"heals", 0x8, {{16, 2}}, {Line(2436), Line(2507, {"Ann"})}, 1, hurt, [](const auto& me) {
             EXPECT_EQ(me.p.hp, 100);
         }});
    // One draw for four girls: outcome 3 finds nothing to heal, and girls 1 to 3 get no draw.
    Run({"at full health: nobody else is asked", 0x78, {{16, 3}}, {}, 1});
    Run({"an item gift", 0x8, {{16, 4}}, {Line(2437, {"Ann"})}, 1, {}, {}, {"item"}});
    Run({"a magic gift", 0x8, {{16, 5}}, {Line(2437, {"Ann"})}, 1, {}, {}, {"magic"}});
    // Outcome 6 does nothing but lets the round go on; girls 1 and 2 have clear bits, so the
    // second draw is girl 3's.
    Run({"passes on to girl 3", 0x48, {{16, 6}, {16, 1}}, {}, 2});
    Run({"a clear bit is passed without a draw", 0x40, {{16, 1}}, {}, 1});
    Run({"no girls", 0, {}, {}, 0, {}, [this](const auto&) { EXPECT_EQ(girlsResult, 0); }});
}

TEST_F(GirlsCheck, GirlOneCures) {
    const auto ailing = [](GameWork::PlayerParam& me) {
        me.p.status[2] = 3;
        me.p.status[24] = 2;
        me.p.status[6] = 1;
        me.p.status[5] = 2;
    };
    Run({"cures", 0x10, {{16, 1}}, {Line(2439, {"Ann"}), Line(2433, {"Ann"})}, 1, ailing, [](const auto& me) {
             EXPECT_EQ(me.p.status[2], 0);
             EXPECT_EQ(me.p.status[24], 0);
             EXPECT_EQ(me.p.status[6], 0);
             EXPECT_EQ(me.p.status[5], 2) << "a curse of 2 is not hers to lift";
         }});
    Run({"nothing to cure: nobody else is asked", 0x70, {{16, 3}}, {}, 1});
}

// Girl 2's wishes cost 100 to 500 G a week, also into debt; her boredom uses one of the player's
// items when it is one she may use.
TEST_F(GirlsCheck, GirlTwoCostsAndPlays) {
    // 500 G times week 3 is 1500. The line names the full price, but -999999000 less 1500 would
    // pass the floor, so the money stops at -999999999.
    Run({"the dearest wish in week 3",
         0x20,
         {{16, 5}},
         {Line(2445), Line(2399, {"Ann", "1500"})},
         1,
         [](auto& me) { me.p.money = -999999000; },
         [](const auto& me) { EXPECT_EQ(me.p.money, -999999999); }});
    // 100 G times week 3 takes 300 from 1000.
    Run({"thirsty",
         0x20,
         {{16, 1}},
         {Line(2441), Line(2399, {"Ann", "300"})},
         1,
         [](auto& me) { me.p.money = 1000; },
         [](const auto& me) { EXPECT_EQ(me.p.money, 700); }});
    const auto pocket = [](GameWork::PlayerParam& me) {
        me.item[0] = 3; // a Revival: not hers to use
        me.item[1] = 5; // a 3 Spinner
        me.n_item = 2;
        me.m_item = 8;
    };
    // The second draw picks among the two items held: 0 is slot 0, the Revival. Nothing is used
    // up, and girl 3, though present in 0x60, is not asked.
    Run({"an item she may not use", 0x60, {{16, 6}, {2, 0}}, {}, 2, pocket, [this](const auto& me) {
             EXPECT_EQ(me.n_item, 2u);
             EXPECT_EQ(girlsResult, 0);
         }});
    // With no items there is no second draw to pick one.
    Run({"an empty pocket", 0x20, {{16, 8}}, {}, 1});
    // She uses the 3 Spinner; its result word is the check's result.
    SCOPED_TRACE("she uses an item");
    UseRecord(BoardRecord().Computer().Human(0).Calendar(3, 2));
    pocket(Player(0));
    Player(0).p.name = "Ann";
    Player(0).flg = 0x20;
    // Pick 1 of 2 is slot 1, item 5. This case is written out without Run because it compares just
    // the first and last lines shown.
    auto measured = Measure(Game::MenuSteps::checkGirls, {{16, 7}, {2, 1}});
    int result = -1;
    auto watch =
        Watch(Game::MenuSteps::checkGirls, [&, inner = Game::MenuSteps::checkGirls.Get()](int* roll) {
            return Game::GameBehaviour::MakeCo<CoMeasured>(
                inner(roll), [] {}, [&] { result = Game::GirlsResult; });
        });
    PlayTurn();
    const auto shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), Line(2446));
    EXPECT_EQ(shown.back(),
              Line(2430, {GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsItem, 5)}));
    // Without this, the equality below would also hold if both words were 0.
    EXPECT_NE(result, 0);
    EXPECT_EQ(result, GameWork::Item::GetResultWord());
}

} // namespace GirlsCheckTestLocal
