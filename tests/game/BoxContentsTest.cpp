// What the treasure boxes hold and do, through the board's box actions on fixture records: the ten
// boxes drawn for the story stage, the chosen content given, every kind of red-box entry with the
// treasures that guard against it, the special box's lock, and the girls' presents.
#include "game/BoardModeFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/board/BoxWindow.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoxRules.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/ItemTable.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BoxContentsTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kDecide = 0x10;
constexpr int kMagicKey = 27;

// The window's result lies in process-wide variables, so a case builds a scene, starts one box
// action through StartBox and reads Game::BoxChoice and Ann's record once RunToEnd has returned.
class BoxContents : public BoardModeTest {
protected:
    // DamageValue outlives a test. It is saved here and put back in the destructor, so a case that
    // changes it does not affect the tests that follow.
    BoxContents() : m_damage(Game::DamageValue) {}
    ~BoxContents() override { Game::DamageValue = m_damage; }

    // Ann at the keyboard, who decides at every question, on square (40, 40) of the main board at
    // story stage story, with an empty pocket.
    std::shared_ptr<BoardScene> EnterScene(int story = 0) {
        UseRecord(BoardRecord().Human(4).Computer().Story(story));
        GameWork::PlayerParam& ann = Ann();
        ann.p.name = "Ann";
        ann.p.hp = ann.p.max_hp = 500;
        ann.p.map = 0;
        ann.p.cx = ann.p.cy = 40;
        // Zeroed slots mean an empty pocket. The cases rely on it: a gift lands in slot 0, and
        // Held gives 1 for a single gift.
        ann.item = {};
        ann.magic = {};
        ann.n_item = ann.n_magic = 0;
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(0);
        // The press stays down from here on, so questions, messages and the roulette go on without
        // further input while RunToEnd passes the frames.
        Hold({{4, kDecide}});
        return scene;
    }
    static GameWork::PlayerParam& Ann() { return GameWork::GetPlayerParam(0); }
    void RunToEnd(BoardScene& scene, const std::string& what) {
        // The idle scene keeps one coroutine of its own. A size of 1 therefore means that the box
        // and whatever it started have ended; 3000 frames is the limit.
        TestSupport::FrameWatchdog(&log).RunUntil([&] { return scene.GetCoroutines().Size() <= 1; }, 3000, what);
    }
    // Starts a box and, once its ten boxes are drawn, reads them (and may change them).
    std::array<int, 10> StartBox(BoardScene& scene, const std::function<void(BoardScene&)>& action,
                                 int* fillDraws = nullptr, int forced = -1) {
        // The generator is noted before the action starts, because the boxes are filled by the
        // time this method looks at them again.
        CRandom::State start{};
        CRandom::GetInstance()->GetState(start);
        action(scene);
        Game::BoxWindow& window = scene.boxWindow;
        // Box 0 is the first to grow from scale 0, so this stops at the start of the opening, with
        // the contents drawn and the choice still to come.
        TestSupport::FrameWatchdog(&log).RunUntil([&] { return window.entries[0].scale > 0; }, 100,
                                                  "the boxes opening");
        CRandom::State now{};
        CRandom::GetInstance()->GetState(now);
        // The generator counts its draws, so the difference of the two counters is the number
        // spent on filling the boxes.
        if (fillDraws) *fillDraws = now.counter - start.counter;
        // All ten boxes get the same entry. Whichever one the roulette stops on then gives the
        // entry under test.
        if (forced >= 0) window.contents.fill(forced);
        return window.contents;
    }
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto& m : log.messages)
            ids.push_back(m.textId);
        return ids;
    }
    static int Held(unsigned id) {
        // Empty slots hold 0, so this is meaningful for ids above 0.
        return int(std::count(Ann().item.begin(), Ann().item.end(), id));
    }

    TestSupport::MessageRecorder log;

private:
    std::int32_t m_damage;
};

TEST_F(BoxContents, AnItemBoxDrawsItsTenBoxesForTheStoryAndGivesTheChosenOne) {
    const std::set<int> storyZero{1, 4, 11, 12, 13, 18, 20, 21, 22, 29, 30, 31, 32, 39};
    // Stage 0 and a stage below it must both draw from the same set of items. Stage 12 lies past
    // the last row.
    for (int story : {0, -1, 12}) {
        auto scene = EnterScene(story);
        int fillDraws = 0;
        const auto contents = StartBox(*scene, [](BoardScene& s) { s.BoxItem(); }, &fillDraws);
        int cost = 0;
        // A box holding item 4 accounts for 5 draws. Ten boxes of item 1 would cost 20.
        for (int id : contents)
            cost += id + 1;
        EXPECT_EQ(fillDraws, cost) << story << ": each box costs its item id + 1 draws";
        for (int i = 0; i < 10; ++i) {
            const Game::BoxEntry& entry = scene->boxWindow.entries[std::size_t(i)];
            EXPECT_NE(entry.label, nullptr) << i;
            EXPECT_EQ(entry.icon, GameWork::ItemTable[std::size_t(contents[std::size_t(i)])].mark) << i;
            EXPECT_NE(contents[std::size_t(i)], 0);
            if (story <= 0) {
                EXPECT_TRUE(storyZero.count(contents[std::size_t(i)])) << contents[std::size_t(i)];
            }
            // Outside the tables the stage reads row 10, whose Antidote and Care Package never come.
            if (story > 10) {
                EXPECT_TRUE(contents[std::size_t(i)] != 47 && contents[std::size_t(i)] != 48);
            }
        }
        RunToEnd(*scene, "the item box");
        // -1 stands for no choice. Stopping here keeps it from being turned into a huge index on
        // the next line.
        ASSERT_GE(Game::BoxChoice, 0);
        EXPECT_EQ(Held(unsigned(contents[std::size_t(Game::BoxChoice)])), 1) << story;
        EXPECT_EQ(Ann().n_item, 1u);
        EXPECT_FALSE(scene->boxWindow.IsActive());
        EXPECT_FALSE(scene->boxWindow.IsVisible());
        // The board is left inside the loop, so the next stage starts from a new record and a new
        // scene.
        LeaveBoard();
    }
}

TEST_F(BoxContents, MagicAndMoneyBoxesGiveTheChosenSpellAndAmount) {
    {
        auto scene = EnterScene(3);
        const auto contents = StartBox(*scene, [](BoardScene& s) { s.BoxMagic(); });
        RunToEnd(*scene, "the magic box");
        ASSERT_GE(Game::BoxChoice, 0);
        EXPECT_EQ(Ann().n_magic, 1u);
        EXPECT_EQ(Ann().magic[0], unsigned(contents[std::size_t(Game::BoxChoice)]));
        LeaveBoard();
    }
    {
        auto scene = EnterScene(5);
        // This has to follow EnterScene, which sets up a new record.
        Ann().p.money = 1000;
        const auto contents = StartBox(*scene, [](BoardScene& s) { s.BoxMoney(); });
        for (const Game::BoxEntry& entry : scene->boxWindow.entries)
            EXPECT_EQ(entry.icon, 62);
        RunToEnd(*scene, "the money box");
        ASSERT_GE(Game::BoxChoice, 0);
        // The contents of a money box are indices into MoneyBoxTable, not amounts, so the gain is
        // looked up there before it is added to the 1000.
        EXPECT_EQ(Ann().p.money, 1000 + Game::MoneyBoxTable[std::size_t(contents[std::size_t(Game::BoxChoice)])].amount);
    }
}

TEST_F(BoxContents, EveryKindOfRedEntryWithTheTreasuresThatGuardAgainstIt) {
    // entry is forced into all ten boxes. before prepares Ann's record, check reads it afterwards,
    // and messages lists the expected box messages in order, repeats included.
    struct Case {
        const char* what;
        int entry;
        std::function<void()> before;
        std::function<void()> check;
        std::vector<int> messages;
    };
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    // The two limit cases start close enough to be cut off: 990000000 plus the gain stops at
    // 999999999, and -960000000 minus the loss stops at -999999999. Below the limits entry 10 adds
    // 100, so 50 becomes 150.
    const std::vector<Case> cases{
        {"money won", 10, [] { Ann().p.money = 50; }, [] { EXPECT_EQ(Ann().p.money, 150); }, {}},
        {"money won up to the limit", 21, [] { Ann().p.money = 990000000; },
         [] { EXPECT_EQ(Ann().p.money, 999999999); }, {}},
        {"money lost into debt, down to the limit", 33, [] { Ann().p.money = -960000000; },
         [] { EXPECT_EQ(Ann().p.money, -999999999); }, {}},
        {"money kept by the Purse String", 22,
         [] {
             // Treasure 83 blocks the loss and message 2521 says so. The next case shows that the
             // same treasure leaves a gain alone.
             Ann().p.money = 50;
             Game::AddTreasure(0, 83, 1);
         },
         [] { EXPECT_EQ(Ann().p.money, 50); }, {2521}},
        {"money won with the Purse String", 10,
         [] {
             Ann().p.money = 50;
             Game::AddTreasure(0, 83, 1);
         },
         [] { EXPECT_EQ(Ann().p.money, 150); }, {}},
        {"a treasure", 48, [] {}, [] { EXPECT_EQ(Game::GetTreasureCount(0, 0), 1); }, {}},
        {"damage", 2, [] {}, [] { EXPECT_EQ(Ann().p.hp, 480); }, {}},
        {"damage kept off by the charm", 9, [] { Game::AddTreasure(0, 84, 1); },
         [] { EXPECT_EQ(Ann().p.hp, 500); }, {2450}},
        {"three items lost of one held", 36,
         [] {
             // The entry takes up to three items, but the taking ends when the pocket is empty:
             // one item held gives one message 2396, not three.
             Ann().item[0] = 1;
             Ann().n_item = 1;
         },
         [] { EXPECT_EQ(Ann().n_item, 0u); }, {2396}},
        {"items kept by the Designer Bag", 34,
         [] {
             // With treasure 82 the item stays and a single message 2365 replaces the messages
             // about lost items.
             Ann().item[0] = 1;
             Ann().n_item = 1;
             Game::AddTreasure(0, 82, 1);
         },
         [] { EXPECT_EQ(Ann().n_item, 1u); }, {2365}},
        {"two spells lost of three", 38,
         [] {
             // Each lost spell has its own message, so going from three spells to one shows 2396
             // twice.
             Ann().magic = {1, 3, 7};
             Ann().n_magic = 3;
         },
         [] { EXPECT_EQ(Ann().n_magic, 1u); }, {2396, 2396}},
        {"a spell lost of none", 37, [] {}, [] { EXPECT_EQ(Ann().n_magic, 0u); }, {}},
        {"spells kept by the Designer Bag", 39, [] { Game::AddTreasure(0, 82, 1); }, [] {}, {2366}},
        {"paralysis", 40, [] {}, [] { EXPECT_NE(Ann().p.status[24], 0); }, {}},
        {"paralysis kept off by the charm", 40, [] { Game::AddTreasure(0, 84, 1); },
         [] { EXPECT_EQ(Ann().p.status[24], 0); }, {2451}},
        {"an item", 76, [] {}, [] { EXPECT_EQ(Held(3), 1); }, {}},
        {"a spell", 89, [] {}, [] { EXPECT_EQ(Ann().magic[0], 19u); }, {}},
    };
    for (const Case& c : cases) {
        auto scene = EnterScene(10);
        // EnterScene empties the pocket and refills the hit points, so the case's own setup must
        // come after it. Clearing the log next drops what was shown on the way in.
        c.before();
        log.messages.clear();
        StartBox(*scene, [](BoardScene& s) { s.BoxRed(); }, nullptr, c.entry);
        RunToEnd(*scene, c.what);
        c.check();
        // The box's own messages (the goods scenes and the damage add theirs).
        std::vector<int> own;
        for (int id : Shown())
            if (id == 2521 || id == 2450 || id == 2451 || id == 2365 || id == 2366 || id == 2396) own.push_back(id);
        EXPECT_EQ(own, c.messages) << c.what;
        // The message about a lost item carries the player's name and the item's name, in that
        // order. Item 1 was the one held.
        if (c.entry == 36) {
            ASSERT_FALSE(log.messages.empty());
            const auto& lost = log.messages.front().args;
            ASSERT_EQ(lost.size(), 2u);
            EXPECT_EQ(lost[0].value, "Ann");
            EXPECT_EQ(lost[1].value, goods.GetGoodsName(0, 1));
        }
        EXPECT_FALSE(scene->boxWindow.IsActive()) << c.what;
        LeaveBoard();
    }
}

TEST_F(BoxContents, TheSpecialBoxOpensWithTheWireOrAKeyAndGivesItsSquaresGoods) {
    // first holds the opening messages in order; later ones are not compared. keyAfter says
    // whether the key is still in the pocket at the end.
    struct Case {
        const char* what;
        int map, x, y;
        bool wire, key;
        std::vector<int> first;
        bool keyAfter;
        std::function<void()> check;
    };
    // The wire is looked at before the key: with both, 2519 is shown and the key stays. With the
    // key alone 2517 is shown and the key is spent. A square without a box answers 2520, as a
    // locked one does, and takes nothing.
    const std::vector<Case> cases{
        {"the wire keeps the key", 4, 16, 5, true, true, {2519, 2518}, true, [] { EXPECT_EQ(Held(3), 1); }},
        {"the key is used", 4, 16, 5, false, true, {2517, 2518}, false, [] { EXPECT_EQ(Held(3), 1); }},
        {"a treasure for the key", 11, 31, 9, false, true, {2517, 2518}, false,
         [] { EXPECT_EQ(Game::GetTreasureCount(0, 86), 1); }},
        {"locked", 4, 16, 5, false, false, {2520}, false, [] { EXPECT_EQ(Held(3), 0); }},
        {"a square without a box keeps the key", 4, 16, 6, false, true, {2520}, true, [] {}},
    };
    for (const Case& c : cases) {
        auto scene = EnterScene();
        GameWork::Param& p = Ann().p;
        p.map = c.map;
        p.cx = unsigned(c.x);
        p.cy = unsigned(c.y);
        if (c.wire) Game::AddTreasure(0, 86, 1);
        if (c.key) {
            Ann().item[0] = kMagicKey;
            Ann().n_item = 1;
        }
        log.messages.clear();
        scene->BoxSpecial();
        RunToEnd(*scene, c.what);
        std::vector<int> shown = Shown();
        // Cut to the expected length, since the goods given add messages of their own. A list that
        // is too short stays short and still fails the comparison.
        shown.resize(std::min(shown.size(), c.first.size()));
        EXPECT_EQ(shown, c.first) << c.what;
        // The guard keeps front() from being called on an empty log, which the comparison above
        // has already reported.
        if (!log.messages.empty()) {
            EXPECT_EQ(log.messages.front().args.at(0).value, "Ann") << c.what;
        }
        EXPECT_EQ(Held(kMagicKey), c.keyAfter ? 1 : 0) << c.what;
        c.check();
        LeaveBoard();
    }
}

TEST_F(BoxContents, AGirlsPresentIsOneDrawFromTheBoxTables) {
    for (bool magic : {false, true}) {
        auto scene = EnterScene(0);
        CRandom::State start{};
        // Noted before the present is asked for, so that the draws it costs can be counted at the
        // end.
        CRandom::GetInstance()->GetState(start);
        if (magic)
            scene->GirlsGetMagic();
        else
            scene->GirlsGetItem();
        RunToEnd(*scene, magic ? "the spell" : "the item");
        const unsigned got = magic ? Ann().magic[0] : Ann().item[0];
        // 0 is an empty slot. Without this stop the weight of entry 0 would be looked up instead.
        ASSERT_NE(got, 0u);
        // The weights are copied into vectors so that both branches have one type, whatever the
        // widths of the two tables.
        const auto& row0 = magic ? std::vector<int>(Game::MagicBoxWeights[0].begin(), Game::MagicBoxWeights[0].end())
                                 : std::vector<int>(Game::ItemBoxWeights[0].begin(), Game::ItemBoxWeights[0].end());
        EXPECT_GT(row0[got], 0) << "drawn from story 0's row";
        CRandom::State now{};
        CRandom::GetInstance()->GetState(now);
        // The cost is the same as for one box: a present with id 4 takes 5 draws.
        EXPECT_EQ(now.counter - start.counter, int(got) + 1);
        ASSERT_FALSE(log.messages.empty());
        const auto& acquired = log.messages.front();
        EXPECT_EQ(acquired.textId, 2429);
        ASSERT_EQ(acquired.args.size(), 2u);
        EXPECT_EQ(acquired.args[0].value, "Ann");
        // The first argument picks the kind of goods: 256 for spells, 0 for items.
        EXPECT_EQ(acquired.args[1].value, GameWork::Goods::GetInstance().GetGoodsName(magic ? 256 : 0, int(got)));
        // The recorder lives through both passes, and the second one reads front() again.
        log.messages.clear();
        LeaveBoard();
    }
}

} // namespace BoxContentsTestLocal
