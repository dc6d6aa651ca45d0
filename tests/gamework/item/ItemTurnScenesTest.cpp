// The items whose pictures this folder plays, used in the real turn: a person at the keyboard
// chooses Use in the command menu, the item at the top of the list and yes, and then Move; a
// computer player chooses the items it uses by itself (the cures, the stat foods, the Block Rock,
// the Block Bone, the Primo Pudding) from its own command. Each use runs its rule and picture and
// leaves the pocket and the records as the rule says.
#include "gamework/FieldItemFixture.h"

#include "foundation/records/WorldRecord.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuWork.h"
#include "game/script/CoCommandKeyWait.h"
#include "gamework/item/CoHennsou.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"

#include <functional>
#include <string>
#include <vector>

namespace ItemTurnScenesTestLocal {

using FieldItemSupport::kDecide;
using FieldItemSupport::kKeyboard;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

using FieldItemSupport::kDown;
constexpr std::uint32_t kUp = 0x1;
constexpr int kUseRow = 2, kMoveRow = 0;

// The person at the keyboard: Use (then Move) in the command menu, the first item in the list, yes
// to the question; messages are read on (the field items' keyboard). Each wait is left to settle.
struct Person {
    FieldItemSupport::Keyboard keys;
    int menus = 0;
    int settle = 0;
    std::shared_ptr<QXFramework::Behaviour::Co> lastWait;

    void Frame() {
        keys.Frame();
        if (keys.pressedLast) return;
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
            if (--settle > 0) return;
            settle = 10;
            keys.Press(message->GetQuestion()->GetChoice().GetCursor() == 0 ? kDecide : kUp);
            return;
        }
        if (!keys.scene || keys.scene->GetCoroutines().Empty()) return;
        const auto top = keys.scene->GetCoroutines().Top();
        if (!std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) return;
        const Game::MenuWork& work = Game::MenuWork::Get();
        if (top != lastWait) {
            lastWait = top;
            settle = 20;
            if (work.inputState == Game::MenuWork::kInputCommandMenu) ++menus;
        }
        if (--settle > 0) return;
        if (work.inputState == Game::MenuWork::kInputUseList) {
            keys.Press(kDecide);
            return;
        }
        if (work.inputState != Game::MenuWork::kInputCommandMenu) return;
        const int row = menus == 1 ? kUseRow : kMoveRow;
        const int cursor = Game::GameBehaviour::GetSelCursor(3);
        keys.Press(cursor == row ? kDecide : cursor < row ? kDown : kUp);
    }
};

struct Case {
    int item;
    // The records that make the item usable (and, for a computer, wanted).
    std::function<void(GameWork::PlayerParam&)> setUp;
    // What the use leaves.
    std::function<void(const GameWork::PlayerParam&)> check;
};

class ItemSequenceTurns : public FieldItemTest {
protected:
    // Player 0 (a person at the keyboard, or a computer player) holds only `item` and plays its turn.
    void PlayWith(const Case& c, bool computer) {
        SCOPED_TRACE("item " + std::to_string(c.item) + (computer ? " by a computer" : " by a person"));
        BoardRecord players;
        if (computer)
            players.Computer(3, GameWork::PlayerParam::ComType::Cautious);
        else
            players.Human(kKeyboard);
        UseRecord(players.Computer().Computer().Story(1));
        GameWork::PlayerParam& me = record->State().players[0].m_param;
        me.p.money = 5000;
        me.item = {};
        me.item[0] = unsigned(c.item);
        me.n_item = 1;
        me.m_item = 8;
        if (c.setUp) c.setUp(me);
        Person person;
        GameHarness::beforeFrame = [&person] { person.Frame(); };
        std::shared_ptr<Game::CoPlPlay> menu;
        auto scene = TestSupport::BoardScene::Steps({
            [&](BoardScene& s) {
                s.ReadMap(0);
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                s.StartCo(Game::CoInitTurn::Create(&me.p, &me));
            },
            [](BoardScene&) { Game::SelectActingPad(); },
            [&](BoardScene& s) { s.StartCo(menu = Game::CoPlPlay::Create(&me.p, &me)); },
        });
        person.keys.scene = scene;
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000,
                                              "the turn menu to end");
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(GameWork::Goods::GetInstance().FindGoods(0, 0, c.item, 0), 0) << "the item is used";
        EXPECT_EQ(Game::ItemUsedThisTurn, 1);
        if (c.check) c.check(me);
        LeaveBoard();
    }
};

const Case kPanacea{21, [](auto& me) { me.p.status[8] = 1; },
                    [](const auto& me) { EXPECT_EQ(me.p.status[8], 0); }};
const Case kSoulMop{22, [](auto& me) { me.p.status[5] = 1; },
                    [](const auto& me) { EXPECT_EQ(me.p.status[5], 0); }};
const Case kAntidote{47, [](auto& me) { me.p.status[22] = 5; },
                     [](const auto& me) { EXPECT_EQ(me.p.status[22], 0); }};
// A computer eats a stat food when its stat is at least 5 and ranks third (the turn's set-up works
// the stats out from the bonuses).
void Outranked(GameWork::PlayerParam& me) {
    for (int i = 1; i < 3; ++i) {
        GameWork::Param& p = GameWork::GetPlayerParam(i).p;
        p.b_atk = p.b_def = p.b_spd = p.b_mgc = 300;
    }
    me.p.b_atk = me.p.b_def = me.p.b_spd = me.p.b_mgc = 10;
}
const auto kFood = [](int item, int slot) {
    return Case{item, Outranked, [slot](const auto& me) { EXPECT_GE(me.p.status[std::size_t(slot)], 4); }};
};
const Case kBlockRock{34, {}, [](const auto& me) {
                          EXPECT_EQ(GameWork::World().rocks[0].cx, me.p.cx);
                          EXPECT_EQ(GameWork::World().rocks[0].cy, me.p.cy);
                      }};
const Case kBlockBone{35, {}, [](const auto& me) { EXPECT_GE(me.p.status[18], 5); }};
const Case kPudding{65, {}, {}};

TEST_F(ItemSequenceTurns, APersonUsesEachItemFromTheCommandMenu) {
    const Case mattock{40,
                       [](auto&) {
                           GameWork::ROCK& rock = GameWork::World().rocks[1];
                           rock.cx = rock.cy = 20;
                           rock.turn = 6;
                       },
                       [](const auto&) { EXPECT_EQ(GameWork::World().rocks[1].cx, 0u); }};
    const Case costume{
        42, {}, [](const auto& me) { EXPECT_NE(me.flg & GameWork::CoHennsou::kCostumeFlag, 0u); }};
    const Case vanish{37, {}, [](const auto& me) { EXPECT_GE(me.p.status[27], 5); }};
    for (const Case& c :
         {kPanacea, kSoulMop, kAntidote, kFood(29, 15), kFood(30, 16), kFood(31, 17), kFood(39, 20),
          kFood(38, 21), kBlockRock, kBlockBone, kPudding, mattock, costume, vanish}) {
        PlayWith(c, false);
        if (HasFatalFailure()) return;
    }
}

TEST_F(ItemSequenceTurns, AComputerPlayerUsesTheItemsItChoosesByItself) {
    // A computer drops a Block Rock on a village it does not own.
    Case onAVillage = kBlockRock;
    onAVillage.setUp = [](GameWork::PlayerParam& me) {
        Game::InitVillageTable();
        const GameWork::VILLAGE& v = GameWork::World().villages[0];
        ASSERT_NE(v.cx, 0u);
        me.p.cx = v.cx;
        me.p.cy = v.cy;
    };
    for (const Case& c : {kPanacea, kSoulMop, kAntidote, kFood(29, 15), kFood(30, 16), kFood(31, 17),
                          kFood(39, 20), onAVillage, kBlockBone, kPudding}) {
        PlayWith(c, true);
        if (HasFatalFailure()) return;
    }
}

} // namespace ItemTurnScenesTestLocal
