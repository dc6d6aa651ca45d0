// The items of the Potion, Elixir, crystal, Gold Bug, Grab Robot, warp, White Arrow and Field Warp
// scenes used where they are used in play: from the turn's command menu (the real turn set-up and
// menu on the generated board), by the person at the keyboard through Use, and by computer players
// where their own choice picks the item. Each use plays its real scene and leaves its outcome and
// its records.
#include "gamework/FieldItemFixture.h"
#include "gamework/UseMenuPerson.h"

#include "foundation/records/RaruzezSquare.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuWords.h"
#include "game/rules/BoardAreas.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/item/Item.h"
#include "gamework/item/ItemSequences.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ItemUseMenuTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using UseMenuSupport::kDecide;
using UseMenuSupport::Person;
using UseMenuSupport::Presses;
using Sequence = GameWork::ItemSequences::Sequence;

GameWork::PlayerParam& Player(int n) {
    return GameWork::GetPlayerParam(n);
}

// The sequences started, as the installed maker makes them.
struct Started {
    Started()
        : scope(GameWork::ItemSequences::make,
                [this, made = GameWork::ItemSequences::make.Get()](Sequence s, int a, int b) {
                    sequences.push_back(s);
                    return made(s, a, b);
                }) {}
    std::vector<Sequence> sequences;
    Game::Maker<GameWork::ItemSequences::CoPtr(Sequence, int, int)>::Scope scope;
};

class ItemUseMenu : public FieldItemTest {
protected:
    // Player 0's turn set-up and command menu on board map `map`, with the person at the keyboard
    // (when player 0 is a person) pressing the planned keys; run until the menu has ended.
    bool PlayMenu(const Presses& presses, int map = 0, const std::function<void(BoardScene&)>& before = {}) {
        GameWork::PlayerParam& user = Player(0);
        std::shared_ptr<BoardScene> scene;
        Person person;
        person.turn = [&scene]() -> QXFramework::Behaviour* { return scene.get(); };
        person.Plan({presses});
        scene = BoardScene::Steps({
            [&](BoardScene& s) {
                s.ReadMap(map);
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                if (before) before(s);
                s.StartCo(Game::CoInitTurn::Create(&user.p, &user));
            },
            [](BoardScene&) { Game::SelectActingPad(); },
            [&](BoardScene& s) { s.StartCo(Game::CoPlPlay::Create(&user.p, &user)); },
        });
        GameHarness::beforeFrame = [&person] { person.Frame(); };
        if (!Enter(scene)) return false;
        const bool ended = TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); },
                                                                          6000, "the turn menu to end");
        GameHarness::beforeFrame = nullptr;
        return ended;
    }
    static BoardRecord Players(bool computer = false) {
        BoardRecord r = computer ? BoardRecord().Computer(3).Human(FieldItemSupport::kKeyboard).Computer()
                                 : BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Computer();
        r.Story(3).Calendar(3, 0);
        for (int i = 0; i < 3; ++i)
            r.Player(i).money = 1000;
        return r;
    }
    static void Hold(int player, std::vector<unsigned> items) {
        GameWork::PlayerParam& pp = Player(player);
        pp.item = {};
        for (std::size_t i = 0; i < items.size(); ++i)
            pp.item[i] = items[i];
        pp.n_item = unsigned(items.size());
        pp.m_item = 8;
    }

    TestSupport::MessageRecorder messages;
};

struct Case {
    int id;
    Presses presses;
    Sequence first;
    std::function<void()> prepare;
    std::function<void()> check;
    int map = 0;
};

TEST_F(ItemUseMenu, APersonUsesEachItemFromTheCommandMenu) {
    // The board's village i, of the owner, where player 0 stands.
    const auto village = [](int i, unsigned owner) {
        Game::InitVillageTable();
        GameWork::VILLAGE& v = GameWork::World().villages[i];
        Player(0).p.cx = v.cx;
        Player(0).p.cy = v.cy;
        v.owner = owner;
    };
    const std::vector<Case> cases = {
        {1, {}, Sequence::kKaihukuzai, [] { Player(0).p.hp = 10; }, [] { EXPECT_GT(Player(0).p.hp, 10); }},
        {2,
         {},
         Sequence::kGennkidama,
         [] { Player(0).p.hp = 10; },
         [] { EXPECT_EQ(Player(0).p.hp, Player(0).p.max_hp); }},
        {24, {}, Sequence::kCrystal, {}, [] { EXPECT_EQ(Game::GoodsUseState, 2); }},
        {25, {{}, {kDecide}, {}}, Sequence::kCrystal, {}, [] { EXPECT_EQ(Game::GoodsUseState, 2); }},
        {14,
         {},
         Sequence::kKogane,
         {},
         [] { EXPECT_TRUE(Player(0).p.money == 2000 || Player(0).p.money == 0); }},
        {32,
         {},
         Sequence::kGettyu,
         [] {
             Hold(1, {3});
             Hold(2, {3});
         },
         [] { EXPECT_EQ(Game::GoodsUseState, 1); }},
        {33, {}, Sequence::kGettyu, {}, [] { EXPECT_EQ(Game::GoodsUseState, 1); }},
        {15,
         {},
         Sequence::kJump,
         [] { Game::AreaFirstVillage = 20; },
         [] { EXPECT_EQ(Game::GoodsUseState, 3); }},
        {17,
         {{kDecide}, {}, {kDecide}},
         Sequence::kJump,
         [village] { village(5, 0); },
         [] { EXPECT_EQ(Game::GoodsUseState, 3); }},
        {41,
         {{kDecide}, {}, {kDecide}},
         Sequence::kSiraha,
         [village] { village(5, 1); },
         [] {
             EXPECT_EQ(GameWork::World().villages[5].owner, 6u);
             EXPECT_EQ(GameWork::RaruzezSquare,
                       (GameWork::BoardSquareXY{int(Player(0).p.cx), int(Player(0).p.cy)}));
         }},
        {45,
         {},
         Sequence::kDassyutu,
         [] { Player(0).p.map = 13; },
         [] {
             EXPECT_EQ(Game::GoodsUseState, 4);
             EXPECT_EQ(Player(0).p.map, 0);
         },
         13},
    };
    const std::int32_t villages = Game::AreaFirstVillage;
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.id));
        UseRecord(Players());
        Hold(0, {unsigned(c.id)});
        if (c.prepare) c.prepare();
        Started started;
        messages.messages.clear();
        ASSERT_TRUE(PlayMenu(c.presses, c.map)) << messages.Last(5);
        Game::AreaFirstVillage = villages;
        ASSERT_FALSE(started.sequences.empty()) << "no scene\n" << messages.Last(6);
        EXPECT_EQ(started.sequences.front(), c.first);
        EXPECT_EQ(std::count(Player(0).item.begin(), Player(0).item.end(), unsigned(c.id)), 0) << "used up";
        if (c.check) c.check();
        LeaveBoard();
        if (HasFatalFailure()) return;
    }
}

} // namespace ItemUseMenuTestLocal

namespace ItemUseMenuTestLocal {

// Computer players pick these items by their own choices: the Elixir when wounded, the Gold Bug when
// rich and not leading, the Grab Robot G when another player is rich, a Grab Robot when another
// holds a costly item.
TEST_F(ItemUseMenu, AComputerPicksAndUsesItsItemsFromTheCommandMenu) {
    const std::vector<Case> cases = {
        {2,
         {},
         Sequence::kGennkidama,
         [] { Player(0).p.hp = 10; },
         [] { EXPECT_EQ(Player(0).p.hp, Player(0).p.max_hp); }},
        {14,
         {},
         Sequence::kKogane,
         [] {
             Player(0).p.money = 60000;
             Player(1).p.money = 900000;
         },
         [] { EXPECT_TRUE(Player(0).p.money == 120000 || Player(0).p.money == 0) << Player(0).p.money; }},
        {33,
         {},
         Sequence::kGettyu,
         [] { Player(1).p.money = 90000; },
         [] { EXPECT_EQ(Game::GoodsUseState, 1); }},
        {32, {}, Sequence::kGettyu, [] { Hold(1, {41}); }, [] { EXPECT_EQ(Game::GoodsUseState, 1); }},
        {15,
         {},
         Sequence::kJump,
         [] { Game::AreaFirstVillage = 20; },
         [] { EXPECT_EQ(Game::GoodsUseState, 3); }},
        {41,
         {},
         Sequence::kSiraha,
         [] {
             // The final boss (fighter 58) stands with player 2: the computer aims at a village
             // of player 1 instead of at it.
             Game::InitVillageTable();
             Game::AreaFirstVillage = 20;
             GameWork::World().villages[9].owner = 1;
             GameWork::Param& boss = GameWork::GetEnemy(54).p;
             boss.hp = boss.max_hp = 100;
             boss.status[0] = 0;
             boss.map = 0;
             boss.cx = Player(2).p.cx;
             boss.cy = Player(2).p.cy;
         },
         [] { EXPECT_EQ(GameWork::World().villages[9].owner, 6u); }},
    };
    const std::int32_t villages = Game::AreaFirstVillage;
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.id));
        UseRecord(Players(true));
        Hold(0, {unsigned(c.id)});
        if (c.prepare) c.prepare();
        Started started;
        messages.messages.clear();
        ASSERT_TRUE(PlayMenu({}, c.map)) << messages.Last(5);
        Game::AreaFirstVillage = villages;
        ASSERT_FALSE(started.sequences.empty()) << "no scene\n" << messages.Last(6);
        EXPECT_EQ(started.sequences.front(), c.first);
        EXPECT_EQ(std::count(Player(0).item.begin(), Player(0).item.end(), unsigned(c.id)), 0) << "used up";
        if (c.check) c.check();
        LeaveBoard();
        if (HasFatalFailure()) return;
    }
}

} // namespace ItemUseMenuTestLocal
