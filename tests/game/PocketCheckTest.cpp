// The pocket checks as the command menu runs them at the start of a computer player's turn: the
// Blackmail, the Hungry Homer and the pocket's bonuses. Each case rigs the generator for the draws
// worked out by hand and compares the lines, the draws taken and the pocket, money and statuses left.
#include "game/TurnChecksFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "game/checks/CoPlChkDeath.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoMakers.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <functional>
#include <string>
#include <vector>

namespace PocketCheckTestLocal {

using namespace TurnChecksFixture;

// One Run serves the Blackmail, Homer and bonus checks, as the check to measure is passed in. A
// computer player acts, so no key has to be held for the lines.
class PocketCheck : public TurnChecksTest {
protected:
    // Filled in by position like the cases of the status check, but in another order: here the
    // rigged draws come before the lines.
    struct Case {
        std::string name;
        std::function<void(GameWork::PlayerParam&)> setUp;
        std::vector<Drawn> rigged;
        std::vector<std::string> shown;
        // The number of draws really taken. It can be lower than the number rigged, which is how a
        // case shows that a later draw was not reached.
        int draws;
        std::function<void(const GameWork::PlayerParam&)> check = {};
        // The acting player's character type; types 5 and 7 bring bonuses that need no treasure.
        int type = 0;
    };

    // One computer player's turn with check measured.
    template <class M> void Run(M& check, const Case& c) {
        SCOPED_TRACE(c.name);
        // The calendar is week 3, day 0, and the bonus cases rest on it: the Happy Purse's 600 and
        // the Money Grub's day.
        UseRecord(BoardRecord()
                      .Computer(1, GameWork::PlayerParam::ComType::Normal, c.type)
                      .Human(0)
                      .Calendar(3, 0));
        GameWork::PlayerParam& me = Player(0);
        me.p.name = "Ann";
        me.b_phy = 10;
        me.p.hp = me.p.max_hp = 100;
        c.setUp(me);
        // Cleared after setUp, so a case cannot start with a call already made; one seen
        // afterwards comes from this turn.
        Game::LuckyRollFlag = 0;
        // A struck Blackmail leaves -1 in this global, which must not carry over into the next
        // case.
        Game::GoodsTurnOver = 0;
        draws = -1;
        // Kept in a variable so that the measuring lasts through PlayTurn.
        auto measured = Measure(check, c.rigged);
        PlayTurn();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(setsLeft, 0) << "the check's sprite sets are erased";
        if (c.check) c.check(Player(0));
        LeaveBoard();
    }
};

// Adds the quotes itself, so callers pass bare text: Line(2329, {"Ann", "X"}) ends in args "Ann"
// "X".
std::string Line(int id, const std::vector<std::string>& args = {}) {
    std::string out = "text " + std::to_string(id) + " flags 0x0";
    if (!args.empty()) out += " args";
    for (const std::string& a : args)
        out += " \"" + a + "\"";
    return out;
}
// The name is looked up in the goods table, so the expected lines follow that table and not a copy
// of its text.
std::string ItemName(int id) {
    return GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsItem, id);
}
// Items and magic are numbered separately, so the same number means different goods here and in
// ItemName.
std::string MagicName(int id) {
    return GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsMagic, id);
}
// Fills the slots from 0 and sets both counts to match. Slots beyond the counts keep what they
// held.
std::function<void(GameWork::PlayerParam&)> Pocket(std::vector<unsigned> items,
                                                   std::vector<unsigned> magic = {}) {
    return [items, magic](GameWork::PlayerParam& me) {
        for (std::size_t i = 0; i < items.size(); ++i)
            me.item[i] = items[i];
        for (std::size_t i = 0; i < magic.size(); ++i)
            me.magic[i] = magic[i];
        me.n_item = unsigned(items.size());
        me.n_magic = unsigned(magic.size());
        me.m_item = me.m_magic = 8;
    };
}
std::function<void(const GameWork::PlayerParam&)> Holds(std::vector<unsigned> items,
                                                        std::vector<unsigned> magic) {
    // Compares the filled slots only, in order and with their number, so an entry left behind past
    // the count does not matter.
    return [items, magic](const GameWork::PlayerParam& me) {
        EXPECT_EQ(std::vector<unsigned>(me.item.begin(), me.item.begin() + me.n_item), items);
        EXPECT_EQ(std::vector<unsigned>(me.magic.begin(), me.magic.begin() + me.n_magic), magic);
    };
}

TEST_F(PocketCheck, BlackmailStrikesOneTimeInEight) {
    // A draw of 1 out of 8 spares the holder; only the struck case below uses 0. Two copies still
    // cost a single draw.
    Run(Game::MenuSteps::checkBlackmail, {"spared", Pocket({53, 53}), {{8, 1}}, {}, 1, [](auto& me) {
                                              EXPECT_EQ(me.n_item, 2u);
                                              EXPECT_EQ(Game::GoodsTurnOver, 0);
                                              EXPECT_EQ(Game::TurnOutcome, 0);
                                          }});
    // The draw is rigged to strike, so the zero count proves that the pocket is looked at before
    // anything is drawn.
    Run(Game::MenuSteps::checkBlackmail, {"no Blackmail, no draw", Pocket({5}), {{8, 0}}, {}, 0});
    // Struck: one copy goes, the player dies through the death check and the turn is over. The
    // death scene's own draws and lines follow (a person reads them on).
    SCOPED_TRACE("struck");
    // Played without Run, which compares the whole list of lines and the exact number of draws;
    // the death scene adds to both. The acting player is human here, hence the held key.
    UseRecord(BoardRecord().Human(kKeyboard).Human(0));
    Hold({{kKeyboard, kDecide}});
    Pocket({53, 53})(Player(0));
    Player(0).p.name = "Ann";
    auto measured = Measure(Game::MenuSteps::checkBlackmail, {{8, 0}});
    // What the holder carries as the death check starts (the death's own losses come after).
    std::vector<unsigned> carried;
    // Starts at a value the test does not expect, so a death check that is not reached fails the
    // comparison below.
    int damage = -1;
    // The hook writes to the locals carried and damage by reference, so they are declared before
    // it and outlive it. The real maker is fetched before it is replaced, then called so that the
    // death really happens.
    auto death =
        Watch(Game::Makers::plChkDeath, [&, real = Game::Makers::plChkDeath.Get()](int target, int result) {
            // Copied at this moment, since the record read after the turn would also show the
            // losses of the death.
            carried.assign(Player(0).item.begin(), Player(0).item.begin() + Player(0).n_item);
            damage = result;
            return real(target, result);
        });
    // A pending-fighter word left by an earlier scene (a rock's sprite count, a battle's damage)
    // must not turn into a damage line before the death.
    Game::DamageValue = 7;
    PlayTurn();
    const auto shown = Shown();
    // An assertion that stops the test, because the next lines index the first two entries.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], Line(2358));
    EXPECT_EQ(shown[1], Line(2395, {"Ann"}));
    // One of the two copies is gone before the death check starts.
    EXPECT_EQ(carried, std::vector<unsigned>{53});
    EXPECT_EQ(damage, 1) << "the 9999 damage killed";
    EXPECT_NE(Player(0).p.status[0], 0);
    EXPECT_EQ(Game::GoodsTurnOver, -1);
    EXPECT_EQ(Game::TurnOutcome, -1);
}

// Odd draws eat field magic and even draws items; item slots holding a Homer are drawn again. With
// nothing edible, one Homer goes away without a draw, also when it has company of its kind; and a
// pocket of Homers and magic never waits on an item that is not there.
TEST_F(PocketCheck, TheHungryHomerEatsOrGoesAway) {
    // The first draw, out of 2, picks magic when odd and items when even; the next picks the slot.
    // In the redraw case 0 chooses items, 0 hits the Homer in slot 0, and 1 hits item 5 in slot 1:
    // three draws. With two Homers and a spell, each 0 leads straight to a new first draw without
    // a slot draw, until 1 picks magic.
    const std::vector<Case> cases{
        {"eats the magic",
         Pocket({51}, {3}),
         {{2, 1}, {1, 0}},
         {Line(2477, {MagicName(3)})},
         2,
         Holds({51}, {})},
        {"eats the item after a redraw",
         Pocket({51, 5}),
         {{2, 0}, {2, 0}, {2, 1}},
         {Line(2477, {ItemName(5)})},
         3,
         Holds({51}, {})},
        {"an odd draw without magic draws again",
         Pocket({51, 5}),
         {{2, 1}, {2, 0}, {2, 1}},
         {Line(2477, {ItemName(5)})},
         3,
         Holds({51}, {})},
        {"goes away", Pocket({51}), {}, {Line(2478)}, 0, Holds({}, {})},
        {"one of two goes away", Pocket({51, 51}), {}, {Line(2478)}, 0, Holds({51}, {})},
        {"two Homers and a spell: even draws only start over",
         Pocket({51, 51}, {3}),
         {{2, 0}, {2, 0}, {2, 1}, {1, 0}},
         {Line(2477, {MagicName(3)})},
         4,
         Holds({51, 51}, {})},
    };
    for (const Case& c : cases)
        Run(Game::MenuSteps::checkMogumogu, c);
}

// A missing effect file is reported; the creature is not shown but still eats.
TEST_F(PocketCheck, TheHomerEatsWithoutItsPicture) {
    // Only paths that contain EFFECT43 come back empty; other effect files are read as usual. The
    // handle must live until Run has finished.
    auto missing =
        Watch(GameWork::readEffectFile, [real = GameWork::readEffectFile.Get()](const std::string& path) {
            return path.find("EFFECT43") != std::string::npos ? QX2D::ResourceBytes{} : real(path);
        });
    // The capture has to begin before the turn, as the report is written while the check runs.
    testing::internal::CaptureStderr();
    Run(Game::MenuSteps::checkMogumogu,
        {"no picture", Pocket({51, 5}), {{2, 0}, {2, 1}}, {Line(2477, {ItemName(5)})}, 2, Holds({51}, {})});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/Field/Effect/EFFECT43_00.spranm"),
              std::string::npos);
}

TEST_F(PocketCheck, TheCopyBonus) {
    // The Lucky Star acts as a marker: its draw out of 8 is taken only if the check went on after
    // the copy. HP starts at 50 so that a heal by it would show.
    const auto magicPocket = [](std::vector<unsigned> items, std::vector<unsigned> magic) {
        return [items, magic](GameWork::PlayerParam& me) {
            Pocket(items, magic)(me);
            me.trs[78] = 1;
            me.trs[45] = 1; // a Lucky Star, whose draw follows unless the check ended
            me.p.hp = 50;
        };
    };
    const std::string pocket = GetText(4412);
    // A draw of 0 out of 20 starts the copy, the draw out of 2 picks items on 1 and magic on 0,
    // and the next picks the slot; the copy is added at the end. An empty list skips the slot
    // draw: 20, 2 and 8 make three. Spell 44 also gives three draws, 20, 2 and 1, so the Star's is
    // not among them.
    const std::vector<Case> cases{
        {"the Magic Pocket copies an item",
         magicPocket({5}, {3}),
         {{20, 0}, {2, 1}, {1, 0}, {8, 1}},
         {Line(2794, {pocket, ItemName(5)})},
         4,
         Holds({5, 5}, {3})},
        {"the Magic Pocket copies a spell",
         magicPocket({5}, {3}),
         {{20, 0}, {2, 0}, {1, 0}, {8, 1}},
         {Line(2794, {pocket, MagicName(3)})},
         4,
         Holds({5}, {3, 3})},
        {"an empty list copies nothing",
         magicPocket({5}, {}),
         {{20, 0}, {2, 0}, {8, 1}},
         {},
         3,
         Holds({5}, {})},
        {"a Debit Card ends the check before the Lucky Star",
         magicPocket({47}, {}),
         {{20, 0}, {2, 1}, {1, 0}, {8, 0}},
         {},
         3,
         [](auto& me) {
             // The Star is rigged to heal, so 50 HP shows that its turn did not come.
             Holds({47}, {})(me);
             EXPECT_EQ(me.p.hp, 50);
         }},
        {"a spell that may not be copied",
         magicPocket({}, {44}),
         {{20, 0}, {2, 0}, {1, 0}},
         {},
         3,
         Holds({}, {44})},
        {"no luck", magicPocket({5}, {}), {{20, 1}, {8, 1}}, {}, 2, Holds({5}, {})},
    };
    for (const Case& c : cases)
        Run(Game::MenuSteps::checkPocket, c);
    // No treasure is held: the type brings its own draw out of 8, and its line names the player
    // where the other names the pocket.
    Run(Game::MenuSteps::checkPocket, {"a type-7 character copies",
                                       Pocket({5}),
                                       {{8, 0}, {2, 1}, {1, 0}},
                                       {Line(2329, {"Ann", ItemName(5)})},
                                       3,
                                       Holds({5, 5}, {}),
                                       7});
}

TEST_F(PocketCheck, TreasureBonuses) {
    // The second argument is for set-up beyond the treasures and may be left out; it is then
    // empty, hence the test before the call.
    const auto holding = [](std::vector<int> treasures,
                            std::function<void(GameWork::PlayerParam&)> more = {}) {
        return [treasures, more](GameWork::PlayerParam& me) {
            for (int t : treasures)
                me.trs[std::size_t(t)] = 1;
            if (more) more(me);
        };
    };
    const auto money = [](int value) {
        return [value](const GameWork::PlayerParam& me) { EXPECT_EQ(me.p.money, value); };
    };
    // The purse adds 600 to 999999900 and stops at 999999999, though its line still says 600. The
    // Money Grub takes 10000 from 5000 and leaves -5000, so money may go below zero. The Lucky
    // Star draws even at full HP, but then shows no line.
    const std::vector<Case> cases{
        {"the Lucky Star heals",
         holding({45}, [](auto& me) { me.p.hp = 30; }),
         {{8, 0}},
         {Line(2795)},
         1,
         [](auto& me) { EXPECT_EQ(me.p.hp, 100); }},
        {"the Lucky Star at full HP", holding({45}), {{8, 0}}, {}, 1},
        {"the Happy Purse in week 3, up to the limit",
         holding({46}, [](auto& me) { me.p.money = 999999900; }),
         {},
         {Line(2796, {"600"})},
         0,
         money(999999999)},
        {"the Money Grub on day 0",
         holding({85}, [](auto& me) { me.p.money = 5000; }),
         {},
         {Line(2797, {"10000"})},
         0,
         money(-5000)},
        {"the Loaded Dice",
         holding({81}),
         {},
         {Line(2798)},
         0,
         [](auto&) { EXPECT_EQ(Game::LuckyRollFlag, 1); }},
        {"the Loaded Dice while footsore",
         holding({81}, [](auto& me) { me.p.status[3] = 2; }),
         {},
         {},
         0,
         [](auto&) { EXPECT_EQ(Game::LuckyRollFlag, 0); }},
        {"the Red Hot Chili cures",
         holding({79},
                 [](auto& me) {
                     // Three different slots with different lengths left, so the cure has to clear
                     // them outright and not lower them by one.
                     me.p.status[2] = 3;
                     me.p.status[24] = 2;
                     me.p.status[5] = 1;
                 }),
         {},
         {Line(2799, {GetText(4413)})},
         0,
         [](auto& me) {
             for (int slot : {2, 24, 5})
                 EXPECT_EQ(me.p.status[std::size_t(slot)], 0) << slot;
         }},
        {"the Red Hot Chili with nothing to cure", holding({79}), {}, {}, 0},
    };
    for (const Case& c : cases)
        Run(Game::MenuSteps::checkPocket, c);
    // Run sets the calendar to day 0 before setUp is called, so the day set here is the one that
    // counts.
    Run(Game::MenuSteps::checkPocket, {"the Money Grub waits for day 0",
                                       holding({85}, [](auto&) { GameWork::World().turn.day = 1; }),
                                       {},
                                       {},
                                       0,
                                       money(0)});
    // A type-5 character cures its ailments one time in six, and draws for it only as that type.
    Run(Game::MenuSteps::checkPocket, {"a type-5 character cures",
                                       [](auto& me) { me.p.status[8] = 1; },
                                       {{6, 0}},
                                       {Line(2330, {"Ann"})},
                                       1,
                                       [](auto& me) { EXPECT_EQ(me.p.status[8], 0); },
                                       5});
    // The draw comes before the ailments are looked at, so it is counted although nothing is cured
    // or shown.
    Run(Game::MenuSteps::checkPocket,
        {"a type-5 character without ailments", [](auto&) {}, {{6, 0}}, {}, 1, {}, 5});
}

} // namespace PocketCheckTestLocal
