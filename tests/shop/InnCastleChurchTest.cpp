// The inn, the castle and the church on the running board, visited through the real CoShop: a
// person at the pad rests, is refused, takes the prize, buys the name back, meets the devil prompt,
// has cursed pieces destroyed and cures; computer customers rest, cure and leave by their own
// choices through the same screens.
#include "shop/DataWithout.h"
#include "shop/ShopFixture.h"
#include "support/MessageRecorder.h"

#include "foundation/records/Est.h"
#include "framework/display/BGObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/board/WarpOverlay.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/graphics/Graphics.h"
#include "shop/castle/ShopCastle.h"
#include "shop/castle/ShopChurch.h"
#include "shop/inn/ShopInn.h"
#include "shop/rules/TempleRules.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace InnCastleChurchTestLocal {

using TestSupport::BoardRecord;

constexpr std::uint32_t D = 0x10, C = 0x20, Right = 0x8;
constexpr int kStill = 12;
constexpr int kRetry = 40;

class InnCastleChurch : public ShopSceneTest {
protected:
    InnCastleChurch()
        : m_auto(Game::AutoInputFlag), m_speed(GameWork::EstInstance().m_msgSpeed), m_areas(Game::AreaIndex),
          m_work(GameWork::CpuWorkBlock) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~InnCastleChurch() override {
        Game::AutoInputFlag = m_auto;
        GameWork::EstInstance().m_msgSpeed = m_speed;
        Game::AreaIndex = m_areas;
        GameWork::CpuWorkBlock = m_work;
    }
    static GameWork::PlayerParam& Player(int n) { return GameWork::GetPlayerParam(n); }

    // Player 0 as the customer, a person at pad 4 or a computer, with one continent open, on a plain
    // weekday of week 1, with nothing worn and no ailment.
    void Enter(bool computer = false) {
        EnterWith(computer ? BoardRecord().Computer(1).Human(4) : BoardRecord().Human(4).Computer(1));
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.day = 1;
        GameWork::World().turn.week = 1;
        GameWork::World().turn.w_event = 0;
        Game::AreaIndex = 1;
        Game::AutoInputFlag = computer ? 1 : 0;
        GameWork::PlayerParam& p = Player(0);
        p.weapon = p.armor = p.shield = 0;
        p.p.status.fill(0);
        p.p.type = 0;
        p.flg = 0;
        p.w_name = p.p.name;
        p.p.money = 0;
        p.ct = 0;
        GameWork::CpuWorkBlock.ResetTurn();
        messages.messages.clear();
    }

    std::string Signature() const {
        std::string sig;
        if (m_shop)
            sig += ShopTest::StackSignature(*m_shop) + std::to_string(ShopTest::XOf(m_shop->GetObject(10))) +
                   " ";
        return sig + std::to_string(messages.messages.size()) + " " + ShopTest::ListCursorSignature();
    }
    // Presses the buttons of plan one at a time, each once the shop has waited still for a press a
    // moment (and again when nothing took it); then tail the same way. each runs first in every
    // frame.
    void Fly(std::deque<std::uint32_t> plan, std::function<void()> each = nullptr, std::uint32_t tail = 0) {
        GameHarness::beforeFrame = [this, plan = std::move(plan), each, tail, still = 0, pending = 0u,
                                    waited = 0, sig = std::string()]() mutable {
            ++frame;
            if (each) each();
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = 0;
            std::uint32_t press = 0;
            const std::string now = Signature();
            if (pending != 0) {
                if (now != sig) {
                    pending = 0;
                    still = 0;
                } else if (++waited >= kRetry) {
                    press = pending;
                    waited = 0;
                }
            } else if (now == sig && m_shop && ShopTest::WaitsForInput(*m_shop)) {
                if (++still >= kStill) {
                    press = tail;
                    if (!plan.empty()) {
                        press = plan.front();
                        plan.pop_front();
                    }
                    pending = press;
                    waited = 0;
                }
            } else {
                still = 0;
            }
            sig = now;
            left = plan.size();
            if (press != 0) words.hold = words.trigger = words.repeat = press;
        };
    }
    // Opens the shop and runs the visit to its end.
    void Visit(const std::shared_ptr<Shop::ShopKit>& shop, int budget = 6000) {
        m_shop = shop;
        ASSERT_NE(shop, nullptr);
        Open(shop);
        EXPECT_TRUE(RunVisit(budget)) << messages.Last(6);
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(left, 0u) << "every press of the plan was taken";
    }
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto& m : messages.messages)
            ids.push_back(m.textId);
        return ids;
    }
    bool WasShown(int id) const {
        const auto ids = Shown();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    int Times(int id) const {
        const auto ids = Shown();
        return int(std::count(ids.begin(), ids.end(), id));
    }

    TestSupport::MessageRecorder messages;
    std::shared_ptr<Shop::ShopKit> m_shop;
    std::size_t left = 0;

private:
    std::int32_t m_auto;
    GameWork::Est::Speed m_speed;
    std::int32_t m_areas;
    GameWork::CpuWork m_work;
};

// ---- The inn ----

// Exactly the fee: the rest is paid, HP rises from 1 to 1000 in 60 steps of 16.65 (truncated) and
// the inn closes after the last message without showing the panel again (the plan has no press
// for a second panel, so a panel would keep the visit open).
TEST_F(InnCastleChurch, TheInnRestsForExactlyItsFeeInSixtyStepsAndClosesWithoutThePanel) {
    Enter();
    GameWork::PlayerParam& p = Player(0);
    p.p.money = 200;
    p.p.hp = 1;
    p.p.max_hp = 1000;
    std::vector<int> hp;
    // Welcome, stay, yes, good night, fully recovered.
    Fly({D, D, D, D, D}, [&] {
        if (hp.empty() || hp.back() != p.p.hp) hp.push_back(p.p.hp);
    });
    Visit(Shop::ShopInn::Create(3));
    EXPECT_EQ(p.p.money, 0);
    EXPECT_EQ(p.p.hp, 1000);
    ASSERT_EQ(hp.size(), 61u) << "the first value and one per step";
    EXPECT_EQ(hp[1], 17);
    EXPECT_EQ(hp[2], 34);
    EXPECT_EQ(hp[60], 1000);
    EXPECT_EQ(Shown(), (std::vector<int>{3128, 3129, 3130, -1})) << messages.Last(6);
    EXPECT_EQ(messages.messages.back().args.at(0).value, p.p.name) << "the recovery names the player";
}

TEST_F(InnCastleChurch, TheInnRefusesACustomerShortOfTheFeeAndTheCancelMovesToLeave) {
    Enter();
    GameWork::PlayerParam& p = Player(0);
    p.p.money = 199;
    p.p.hp = 5;
    p.p.max_hp = 50;
    // Welcome, stay, yes, "not enough", cancel on the panel, leave.
    Fly({D, D, D, D, C, D});
    Visit(Shop::ShopInn::Create(0));
    EXPECT_EQ(p.p.money, 199);
    EXPECT_EQ(p.p.hp, 5);
    EXPECT_EQ(Shown(), (std::vector<int>{3128, 3129, 3131}));
}

// A computer rests only with the wish and the fee; otherwise it leaves through the leave panel and
// the wish is cleared.
TEST_F(InnCastleChurch, AComputerRestsOnlyWithTheWishAndTheFee) {
    struct Case {
        int wish, money;
        bool rests;
    };
    for (const Case& c : std::vector<Case>{{1, 200, true}, {1, 199, false}, {0, 5000, false}}) {
        SCOPED_TRACE(std::to_string(c.wish) + " " + std::to_string(c.money));
        Enter(true);
        GameWork::PlayerParam& p = Player(0);
        p.p.money = c.money;
        p.p.hp = 10;
        p.p.max_hp = 90;
        GameWork::CpuWorkBlock.healWish = c.wish;
        Visit(Shop::ShopInn::Create(1));
        EXPECT_EQ(p.p.hp, c.rests ? 90 : 10);
        EXPECT_EQ(p.p.money, c.rests ? c.money - 200 : c.money);
        EXPECT_EQ(WasShown(3129), c.rests);
        if (!c.rests) {
            EXPECT_EQ(GameWork::CpuWorkBlock.healWish, 0);
        }
        LeaveBoard();
    }
}

// ---- The castle ----

// Greeting (two messages), the prize's four, then the menu of three panels: the cancel moves to
// leave, decide leaves. The visit that pays clears the event: the next visitor gets nothing.
TEST_F(InnCastleChurch, TheCastlePaysThePrizeOnceAndClearsTheEvent) {
    Enter();
    GameWork::World().turn.w_event = 7;
    GameWork::World().turn.week = 2;
    Player(0).p.money = 100;
    Fly({D, D, D, D, D, D, C, D});
    Visit(Shop::ShopCastle::Create());
    EXPECT_EQ(Player(0).p.money, 100 + 4000);
    EXPECT_EQ(GameWork::World().turn.w_event, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{1148, 1149, 1145, 1146, 1147, 1144}));

    messages.messages.clear();
    Fly({D, D, C, D});
    Visit(Shop::ShopCastle::Create());
    EXPECT_EQ(Player(0).p.money, 4100);
    EXPECT_EQ(Shown(), (std::vector<int>{1148, 1149}));
}

// The name fee is the week x 1000, taken only when the money covers it; the name comes back and
// the trick mark goes.
TEST_F(InnCastleChurch, TheCastleGivesARenamedPlayerItsOwnNameBackForItsFee) {
    struct Case {
        int money;
        bool restored;
    };
    for (const Case& c : std::vector<Case>{{3000, true}, {2999, false}}) {
        SCOPED_TRACE(c.money);
        Enter();
        GameWork::World().turn.week = 3;
        GameWork::PlayerParam& p = Player(0);
        p.w_name = "Hero";
        p.p.name = "Tricked";
        p.p.trick = true;
        p.p.money = c.money;
        // Greeting, the fee question (yes), then "understood" and the change (or "cannot help"),
        // then the menu's cancel and leave.
        std::deque<std::uint32_t> plan{D, D, D, D};
        if (c.restored) plan.push_back(D);
        plan.insert(plan.end(), {C, D});
        Fly(plan);
        Visit(Shop::ShopCastle::Create());
        EXPECT_EQ(p.p.name, c.restored ? "Hero" : "Tricked");
        EXPECT_EQ(p.p.trick, !c.restored);
        EXPECT_EQ(p.p.money, c.restored ? 0 : c.money);
        EXPECT_EQ(WasShown(1150), !c.restored);
        LeaveBoard();
    }
}

// A devil is asked to turn back and the visit ends whatever the answer (the yes turns it back);
// a devil whose flag keeps it gets the menu.
TEST_F(InnCastleChurch, TheDevilPromptEndsTheCastleAndTheChurchVisitWhateverTheAnswer) {
    struct Case {
        bool church;
        unsigned int flg;
        std::uint32_t answer;
        unsigned int typeAfter;
        bool menu;
    };
    for (const Case& c : std::vector<Case>{{false, 0, D, 2, false},
                                           {false, 0, C, 8, false},
                                           {false, 0x10000, 0, 8, true},
                                           {true, 0, D, 2, false},
                                           {true, 0, C, 8, false}}) {
        SCOPED_TRACE(std::string(c.church ? "church " : "castle ") + std::to_string(c.flg) + " " +
                     std::to_string(c.answer));
        Enter();
        GameWork::PlayerParam& p = Player(0);
        p.p.type = 8;
        p.w_type = 2;
        p.flg = c.flg;
        std::deque<std::uint32_t> plan{D};
        if (!c.church) plan.push_back(D);
        if (c.menu) {
            plan.insert(plan.end(), {C, D});
        } else {
            plan.push_back(c.answer);
            // A yes is answered "very well" (a key wait); a no ends at once.
            if (c.answer == D) plan.push_back(D);
        }
        Fly(plan);
        Visit(c.church ? std::shared_ptr<Shop::ShopKit>(Shop::ShopChurch::Create(0))
                       : std::shared_ptr<Shop::ShopKit>(Shop::ShopCastle::Create()));
        EXPECT_EQ(p.p.type, c.typeAfter);
        EXPECT_EQ(WasShown(c.church ? 795 : 1143), !c.menu);
        LeaveBoard();
    }
}

// A computer with fear, a possession of 1 and a lasting curse (2) chooses the cure, says yes, is
// cured for nothing but the curse, and then leaves: nothing left to cure and no trip wished.
TEST_F(InnCastleChurch, AComputerIsCuredForFreeAtTheCastleButALastingCurseStays) {
    Enter(true);
    GameWork::PlayerParam& p = Player(0);
    p.p.money = 500;
    p.p.status[2] = 1;
    p.p.status[6] = 1;
    p.p.status[5] = 2;
    Visit(Shop::ShopCastle::Create());
    EXPECT_EQ(p.p.status[2], 0);
    EXPECT_EQ(p.p.status[6], 0);
    EXPECT_EQ(p.p.status[5], 2);
    EXPECT_EQ(p.p.money, 500);
    EXPECT_EQ(Times(1138), 1) << "one cure";
    EXPECT_EQ(Times(1155), 0) << "a computer never changes its revival point here";
}

// The castle and church 0 become the revival point the same way: the chime plays with the music
// stopped, and the shop's own music comes back after it.
TEST_F(InnCastleChurch, APersonMakesTheCastleOrAChurchTheRevivalPoint) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Shop::ShopKit>()> create;
        std::deque<std::uint32_t> plan;
        int music;
        Shop::ChurchSquare point;
    };
    const Case cases[] = {
        // Greeting, the revival panel, yes, "very well", "anything else", then cancel and leave.
        {"castle", [] { return Shop::ShopCastle::Create(); }, {D, D, D, D, D, D, C, D}, 20, {66, 60, 0}},
        // Welcome, the repent panel, yes, "let us pray", "it is done", then cancel and leave.
        {"church",
         [] { return Shop::ShopChurch::Create(0); },
         {D, D, D, D, D, C, D},
         18,
         Shop::ChurchTable[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        GameWork::PlayerParam& p = Player(0);
        p.ct = 3;
        p.rev_ct = 3;
        p.rev_x = p.rev_y = 1;
        // The music the visit plays, each change once.
        std::vector<int> music;
        Fly(c.plan, [&] {
            const int now = QXFramework::SoundPlayerInstance().CurrentBGM();
            if (music.empty() || music.back() != now) music.push_back(now);
        });
        Visit(c.create());
        EXPECT_EQ(p.rev_x, unsigned(c.point.x));
        EXPECT_EQ(p.rev_y, unsigned(c.point.y));
        EXPECT_EQ(p.rev_ct, c.point.continent);
        EXPECT_EQ(p.ct, c.point.continent);
        EXPECT_EQ(music, (std::vector<int>{-1, c.music, -1, c.music, -1}))
            << "silence, the music, the chime, the music, the way out";
    }
}

// ---- The church ----

// Two cursed pieces get two offers in one message window; the first takes all the money (its list
// price) and destroys the piece, the second is refused for want of money and stays worn.
TEST_F(InnCastleChurch, TheChurchOffersToDestroyEachCursedPieceForItsListPrice) {
    Enter();
    GameWork::PlayerParam& p = Player(0);
    p.weapon = 37;
    p.armor = 28;
    p.shield = 3;
    const int price = GameWork::Goods::GetInstance().GetGoodsPrice(GameWork::kGoodsWeapon, 37, 0);
    p.p.money = price;
    // Welcome; the weapon: named, yes, "let us begin", vanished; the armour: named, yes, "no
    // money"; the panel's cancel and leave.
    Fly({D, D, D, D, D, D, D, D, C, D});
    Visit(Shop::ShopChurch::Create(0));
    EXPECT_EQ(p.weapon, 0u);
    EXPECT_EQ(p.armor, 28u);
    EXPECT_EQ(p.shield, 3u);
    EXPECT_EQ(p.p.money, 0);
    EXPECT_EQ(Times(792), 2);
    EXPECT_EQ(Times(797), 1);
}

// With treasure 18 the prices halve and the computer's threshold for "All" drops to 1250: fear
// (50), poison (500) and a curse of 1 (750) are worth 1300, so it pays 1250 for all of them.
TEST_F(InnCastleChurch, AComputerCuresAllAtTheChurchFromTheHalvedThresholdWithTreasure18) {
    Enter(true);
    GameWork::PlayerParam& p = Player(0);
    p.p.money = 1250;
    p.p.status[2] = 1;
    p.p.status[8] = 1;
    p.p.status[5] = 1;
    p.trs.fill(0);
    p.trs[18] = 1;
    Visit(Shop::ShopChurch::Create(0));
    EXPECT_EQ(p.p.money, 0);
    EXPECT_EQ(p.p.status[2], 0);
    EXPECT_EQ(p.p.status[8], 0);
    EXPECT_EQ(p.p.status[5], 0);
    EXPECT_EQ(Times(789), 1) << "one cure";
}

// A person picks a row it does not have ("nothing to cure" and the list again), then poison, pays
// its price and, with no ailment left, the cure ends.
TEST_F(InnCastleChurch, APersonCuresOneRowAtTheChurchAndARowWithoutAnAilmentIsRefused) {
    Enter();
    GameWork::PlayerParam& p = Player(0);
    p.p.money = 1500;
    p.p.status[8] = 3;
    constexpr std::uint32_t Down = 0x2;
    // Welcome; the cure panel (right, decide); the count; row 0 (fear, not held): refused; down three
    // rows to poison, decide, yes, "let us begin", "it is done"; cancel and leave.
    ShopTest::WindowPlaces places({2, 3});
    Fly({D, Right, D, D, D, Down, Down, Down, D, D, D, D, C, D}, [&places] { places.Look(); });
    Visit(Shop::ShopChurch::Create(0));
    EXPECT_EQ(p.p.status[8], 0);
    EXPECT_EQ(p.p.money, 500);
    EXPECT_EQ(Times(788), 1);
    EXPECT_EQ(Times(791), 1);
    // The cure list stands right of the money window.
    EXPECT_EQ(places.seen[2], (std::vector<ShopTest::Rect>{{184, 48, 360, 96}}));
    EXPECT_EQ(places.seen[3], (std::vector<ShopTest::Rect>{{712, 48, 384, 384}}));
    EXPECT_EQ(places.overlaps, std::vector<std::string>{});
}

// ---- The warp ----

// Three continents open, the player on continent 0 in week 2: the list holds continents 1 and 2;
// row 1 lands on continent 2's church square for 400, and the castle closes. While the list waits
// the lit continent follows the cursor (the shown row goes from -1 to each row the cursor takes).
TEST_F(InnCastleChurch, APersonWarpsFromTheCastleToTheChurchOfAnotherContinent) {
    constexpr std::uint32_t Down = 0x2;
    Enter();
    Game::AreaIndex = 3;
    GameWork::World().turn.week = 2;
    GameWork::PlayerParam& p = Player(0);
    p.p.money = 400;
    p.p.cx = 66;
    p.p.cy = 60;
    std::vector<int> shownRows;
    // The generated overlay's colour table as painted for row 1.
    std::vector<std::uint32_t> table;
    auto castle = Shop::ShopCastle::Create();
    ShopTest::WindowPlaces places({2, 3});
    // Greeting; the warp panel; down a row, decide; yes to the fee; "understood".
    Fly({D, D, Right, Right, D, Down, D, D, D}, [&] {
        places.Look();
        const Game::MenuWork& work = Game::MenuWork::Get();
        if (work.inputState != Game::MenuWork::kInputOtherList) return;
        if (shownRows.empty() || shownRows.back() != work.helpRow) shownRows.push_back(work.helpRow);
        const auto overlay = std::dynamic_pointer_cast<QXFramework::BGObject>(castle->GetBGObject(5));
        if (work.helpRow == 1 && table.empty() && overlay && overlay->GetBG() &&
            overlay->GetBG()->GetTexture()) {
            Kernel::TextureHandle* texture = overlay->GetBG()->GetTexture()->texture;
            if (const auto* words = static_cast<const std::uint32_t*>(
                    Kernel::Graphics::LockTextureAddress(texture, true, true))) {
                table.assign(words, words + Game::WarpOverlay::kWords);
                Kernel::Graphics::UnlockTextureAddress(texture);
            }
        }
    });
    Visit(castle);
    EXPECT_EQ(castle->warpContinents, (std::vector<int>{1, 2}));
    EXPECT_EQ(p.p.money, 0);
    EXPECT_EQ(p.p.cx, 55u);
    EXPECT_EQ(p.p.cy, 84u);
    EXPECT_EQ(p.ct, 2);
    EXPECT_EQ(castle->GetBGs().size(), 6u) << "the two maps of four continents";
    EXPECT_NE(castle->GetBGs().at(5), nullptr);
    EXPECT_EQ(Game::MenuWork::Get().inputState, Game::MenuWork::kInputNone);
    EXPECT_EQ(shownRows, (std::vector<int>{0, 1}));
    // The list of the three open continents stands at the map's right.
    EXPECT_EQ(places.seen[3], (std::vector<ShopTest::Rect>{{760, 48, 336, 144}}));
    EXPECT_EQ(places.overlaps, std::vector<std::string>{});
    const Game::WarpOverlay::Words lit = Game::WarpOverlay::PaletteWords(2);
    EXPECT_EQ(table, std::vector<std::uint32_t>(lit.begin(), lit.end()))
        << "continent 2 lit on the generated overlay";
}

// Without the warp maps the paths are reported, the list works without its picture and the warp
// still lands.
TEST_F(InnCastleChurch, MissingWarpMapsAreReportedWithTheirPathsAndTheWarpStillLands) {
    Enter();
    Game::AreaIndex = 2;
    GameWork::PlayerParam& p = Player(0);
    p.p.money = 200;
    ShopTest::DataWithout data({"/Field/Warp/WARP00_00.mpd", "/Field/Warp/WARP00_01.mpd"});
    ::testing::internal::CaptureStderr();
    Fly({D, D, Right, Right, D, D, D, D});
    Visit(Shop::ShopCastle::Create());
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("/Field/Warp/WARP00_00.mpd"), std::string::npos) << report;
    EXPECT_NE(report.find("/Field/Warp/WARP00_01.mpd"), std::string::npos) << report;
    EXPECT_EQ(p.ct, 1);
    EXPECT_EQ(p.p.cx, 32u);
    EXPECT_EQ(p.p.money, 0);
}

// A refused fee asks for the continent again; a cancel in the list puts the room back and the panel
// shows again; nothing is paid and the piece stays.
TEST_F(InnCastleChurch, ACancelledWarpPutsTheRoomBackAndChargesNothing) {
    Enter();
    Game::AreaIndex = 2;
    GameWork::PlayerParam& p = Player(0);
    p.p.money = 5000;
    p.p.cx = 32;
    p.p.cy = 46;
    p.ct = 1;
    bool roomBack = false;
    auto church = Shop::ShopChurch::Create(0);
    // Welcome; the warp panel; row 0 (continent 0), no to the fee; cancel the list; the panel's
    // cancel and leave.
    Fly({D, Right, Right, D, D, C, C, C, D}, [&] {
        // The panel menu again after the warp's maps were loaded.
        const auto& stack = church->GetCoroutines();
        if (church->GetBGs().size() != 6 || stack.Empty()) return;
        const auto& top = *stack.Top();
        if (std::string(typeid(top).name()).find("CoMPnlWait") != std::string::npos)
            roomBack = !church->GetBGObject(4) && !church->GetBGObject(5) &&
                       church->GetBGObject(2)->GetVisible() != 0 && church->GetObject(0)->GetVisible() != 0;
    });
    Visit(church);
    EXPECT_EQ(p.p.money, 5000);
    EXPECT_EQ(p.p.cx, 32u);
    EXPECT_EQ(p.ct, 1);
    EXPECT_EQ(church->warpContinents, (std::vector<int>{0}));
    EXPECT_EQ(Times(798), 2) << "asked again after the refused fee";
    EXPECT_TRUE(roomBack) << "the room and the panel after the cancel";
}

// A computer at church 0 (continent 1) with five continents open wishes to travel to continent 4:
// it takes the warp panel, picks its target and pays the week 7 fee halved by treasure 19.
TEST_F(InnCastleChurch, AComputerWarpsFromTheChurchToItsTargetForTheHalvedFee) {
    Enter(true);
    Game::AreaIndex = 5;
    GameWork::World().turn.week = 7;
    GameWork::World().turn.story = 5;
    GameWork::PlayerParam& p = Player(0);
    p.p.money = 2000;
    p.ct = 1;
    p.rev_ct = 1;
    p.trs.fill(0);
    p.trs[19] = 1;
    GameWork::CpuWorkBlock.tripFunds = 1;
    GameWork::CpuWorkBlock.tripContinent = 4;
    auto church = Shop::ShopChurch::Create(0);
    Visit(church);
    EXPECT_EQ(p.p.money, 1300);
    EXPECT_EQ(p.p.cx, 50u);
    EXPECT_EQ(p.p.cy, 24u);
    EXPECT_EQ(p.ct, 4);
    EXPECT_EQ(GameWork::CpuWorkBlock.tripFunds, 0) << "the wish is used up";
    EXPECT_EQ(church->warpContinents, (std::vector<int>{0, 2, 3, 4}));
}

// ---- Files ----

TEST_F(InnCastleChurch, TheGeneratedFilesHoldEverySequenceTheScenesPlay) {
    Enter();
    const int languageBefore = CurrentLanguage;
    const GameWork::Est::IllustEffect illustBefore = GameWork::EstInstance().m_illustEffect;
    for (const int language : {0, 1, 4})
        for (const GameWork::Est::IllustEffect illust :
             {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
            CurrentLanguage = language;
            GameWork::EstInstance().m_illustEffect = illust;
            struct Files {
                std::shared_ptr<Shop::ShopKit> shop;
                std::vector<std::vector<std::uint32_t>> sequences;
            };
            for (const Files& f : std::vector<Files>{
                     {Shop::ShopInn::Create(0), {{0, 1, 2, 3}, {0, 3}, {0}, {0, 1}}},
                     {Shop::ShopChurch::Create(0), {{0, 1, 2}, {0, 4}, {0}, {0, 1, 2, 3}}},
                     {Shop::ShopCastle::Create(), {{0, 1, 2, 7}, {0}, {0, 1, 2, 3}}},
                 }) {
                const auto& sets = f.shop->GetSpriteAnimes();
                ASSERT_EQ(sets.size(), f.sequences.size());
                ASSERT_EQ(f.shop->GetBGs().size(), 4u);
                for (std::size_t i = 2; i < 4; ++i)
                    EXPECT_NE(f.shop->GetBGs()[i], nullptr) << f.shop->table.folder << i;
                for (std::size_t set = 0; set < sets.size(); ++set) {
                    ASSERT_NE(sets[set], nullptr) << f.shop->table.folder << " set " << set;
                    for (const std::uint32_t sequence : f.sequences[set])
                        EXPECT_TRUE(sets[set]->HasSequence(sequence))
                            << f.shop->table.folder << " " << set << " " << sequence;
                }
            }
        }
    CurrentLanguage = languageBefore;
    GameWork::EstInstance().m_illustEffect = illustBefore;
}

} // namespace InnCastleChurchTestLocal
