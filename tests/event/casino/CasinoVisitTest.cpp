// Visits of the card casino through the real square dispatch on the generated main board: the two
// casino kinds with their menus, buttons and sign, the cursor and its trail, the rules window,
// cancel and leave, a visit below 100 G, the room's illustration setting, the devil at the door and
// what a visit leaves behind (the board map number, no card object in Main, the pads reading); and
// four computers' games in which a rich computer walks to each casino by its own choices and plays.
#include "event/casino/CasinoFixture.h"
#include "support/InEachLanguage.h"
#include "support/TextLayoutWatch.h"

#include "foundation/records/Est.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/magic/Magic.h"
#include "game/TurnCycleFixture.h"

#include <deque>
#include <map>
#include <utility>

namespace CasinoVisitTestLocal {

using namespace CasinoTest;

constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kLeft = 0x4, kRight = 0x8;

// Right until the last entry, then decide.
std::uint32_t ToLeave(int entry, Event_70& e) {
    const int last = e.CasinoType() == 0 ? 1 : 3;
    return entry == last ? kDecide : kRight;
}

// The squares of the loaded main board (cells of kind 10 and above) a walk reaches from `from`
// over the roads, with their steps (a step runs from one square along a road to the next).
std::map<std::pair<int, int>, int> StepsFrom(const Game::BoardCells& cells, std::pair<int, int> from) {
    constexpr int dx[4] = {0, 0, -1, 1}, dy[4] = {-1, 1, 0, 0};
    std::map<std::pair<int, int>, int> steps{{from, 0}};
    std::deque<std::pair<int, int>> open{from};
    while (!open.empty()) {
        const auto [x0, y0] = open.front();
        open.pop_front();
        for (int d = 0; d < 4; ++d) {
            int x = x0 + dx[d], y = y0 + dy[d];
            while (cells.At(x, y) != 0 && cells.At(x, y) < 10)
                x += dx[d], y += dy[d];
            if (cells.At(x, y) < 10) continue;
            if (steps.emplace(std::pair{x, y}, steps[{x0, y0}] + 1).second) open.push_back({x, y});
        }
    }
    return steps;
}

class CasinoVisit : public TestSupport::InEachLanguage<
                        TestSupport::CleanTextOnTheRenderer<CasinoFixture, Event::Event_70>> {
protected:
    CasinoVisit() {
        // The host's large portrait of the face messages slides in over the right end of the money
        // window, over the amount's last glyphs (the casino's money window and the large portrait
        // stand where the board's face messages put them).
        layout.known = [](const String::TextLayoutReport::Overlap& o) {
            return o.owner == "panel window" && o.otherOwner == "sprite" && !o.text.empty() && o.text.back() == 'G';
        };
    }
};

TEST_P(CasinoVisit, EachKindOffersItsMenuAndSignAndLeavingEndsSilently) {
    struct Case {
        int kind;
        int type;
        std::vector<int> buttons;
    };
    for (const Case& c : {Case{kFirstCasino, 0, {}}, Case{kSecondCasino, 1, {242, 243, 244, 245}}}) {
        SCOPED_TRACE(c.kind);
        UseRecord(TestSupport::BoardRecord().Human(4).Computer());
        int signSequence = -1;
        std::vector<int> buttons;
        int trailsMade = 0;
        std::uint32_t firstTrailColour = 0;
        bool rulesOnLeave = false, rulesOnGame = false;
        bool readingOffAfterFade = false;
        const bool ended = Visit(
            c.kind, [] { Player().p.money = 5000; }, Plan{ToLeave},
            [&](Event_70& e) {
                if (auto sign = SpriteOf(e, Event_70::kSign)) signSequence = sign->GetSequence();
                buttons.clear();
                for (int id = 242; id <= 245; ++id)
                    if (e.GetObject(id)) buttons.push_back(id);
                for (int n = 1; n <= 5; ++n)
                    if (e.GetObject(Event_70::kCursor + n)) trailsMade = std::max(trailsMade, n);
                if (auto trail = SpriteOf(e, Event_70::kCursor + 1); trail && firstTrailColour == 0)
                    firstTrailColour = trail->GetColor();
                auto cursor = SpriteOf(e, Event_70::kCursor);
                if (cursor && cursor->GetVisible() && cursor->GetSequence() == 1) {
                    const bool open = QXFramework::Behaviour::IsWindowOpen(Event_70::kRulesSlot);
                    const int leaveX = c.type == 0 ? 60 : 120;
                    if (XOf(cursor) == leaveX) rulesOnLeave = rulesOnLeave || open;
                    if (XOf(cursor) != leaveX) rulesOnGame = rulesOnGame || open;
                }
                readingOffAfterFade = readingOffAfterFade || (e.ReadingOff() && log.WasShown(Event_70::kWelcome));
            });
        ASSERT_TRUE(ended);
        ASSERT_NE(casino, nullptr);
        EXPECT_EQ(casino->CasinoType(), c.type);
        EXPECT_EQ(signSequence, 7 + c.type);
        const std::vector<int> expected =
            c.type == 0 ? std::vector<int>{242 + casino->m_game, 245} : c.buttons;
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(trailsMade, 5) << "every trail sprite of a slide is made";
        EXPECT_EQ(firstTrailColour, 0xFF767676u) << "trail 1 is grey 118";
        EXPECT_TRUE(rulesOnGame);
        EXPECT_FALSE(rulesOnLeave) << "the leave entry has no rules";
        EXPECT_FALSE(readingOffAfterFade);
        EXPECT_EQ(casino->m_play, 0);
        EXPECT_TRUE(log.WasShown(Event_70::kWelcome));
        EXPECT_FALSE(log.WasShown(Event_70::kNoMoney));
        EXPECT_FALSE(log.WasShown(Event_70::kWagerQuestion));
        EXPECT_EQ(Player().p.money, 5000);
        EXPECT_EQ(Game::LoadedMapId, mapBefore);
        EXPECT_FALSE(AnyCardRegistered());
        EXPECT_TRUE(GamepadInstance().IsEnabled());
        LeaveBoard();
    }
}

TEST_P(CasinoVisit, CancelPutsTheCursorOnLeaveAndAComputerDecidesAfterArriving) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    // Right once (so the rules show), cancel there until the menu starts again, then decide: the
    // cursor must then stand on leave, never having passed entry 2.
    std::vector<int> entries;
    const bool ended = Visit(kSecondCasino, [] { Player().p.money = 5000; },
                             Plan{[&](int entry, Event_70&) -> std::uint32_t {
                                 if (entries.empty() || entries.back() != entry) entries.push_back(entry);
                                 if (entry == 0) return CasinoVisitTestLocal::kRight;
                                 if (entry == 1) return kCancel;
                                 return CasinoVisitTestLocal::kDecide;
                             }});
    ASSERT_TRUE(ended);
    EXPECT_EQ(entries, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(casino->m_play, 0);
    EXPECT_EQ(casino->m_ruleDisp, 0);
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(Event_70::kRulesSlot));
    LeaveBoard();

    // A computer with money plays at the second casino: it walks to its game and decides.
    UseRecord(TestSupport::BoardRecord().Computer().Computer());
    // Sampled every second frame: the call at which the cursor last came to rest, and the one at
    // which it was hidden by the decision.
    int calls = 0, arrived = -1, decided = -1, lastX = -9999;
    ASSERT_TRUE(Visit(kSecondCasino, [] { Player().p.money = 5000; }, {}, [&](Event_70& e) {
        ++calls;
        auto cursor = SpriteOf(e, Event_70::kCursor);
        if (!cursor || cursor->GetSequence() != 1 || decided >= 0) return;
        if (cursor->GetVisible() == 0) {
            if (arrived >= 0) decided = calls;
            return;
        }
        if (XOf(cursor) != lastX) arrived = calls;
        lastX = XOf(cursor);
    }));
    ASSERT_NE(casino, nullptr);
    ASSERT_GE(arrived, 0);
    EXPECT_GE(2 * (decided - arrived), 14) << "the computer decides 15 frames after arriving";
    EXPECT_LE(2 * (decided - arrived), 18);
    EXPECT_EQ(casino->m_play, 1);
    EXPECT_TRUE(log.WasShown(Event_70::kWagerQuestion));
    EXPECT_EQ(Game::LoadedMapId, mapBefore);
    EXPECT_FALSE(AnyCardRegistered());
}

TEST_P(CasinoVisit, Below100GOnlyTheSecondCasinosShuffleIsPlayedForLife) {
    struct Case {
        const char* name;
        int kind;
        int entry;
        bool plays;
    };
    for (const Case& c : {Case{"first casino", kFirstCasino, 0, false}, Case{"pairs", kSecondCasino, 0, false},
                          Case{"higher or lower", kSecondCasino, 2, false}, Case{"shuffle", kSecondCasino, 1, true}}) {
        SCOPED_TRACE(c.name);
        UseRecord(TestSupport::BoardRecord().Human(4).Computer());
        std::vector<int> wagers;
        Plan plan;
        plan.menu = [&](int entry, Event_70&) { return entry == c.entry ? CasinoVisitTestLocal::kDecide : CasinoVisitTestLocal::kRight; };
        // A money row first (refused), then the life row.
        plan.wager = [&](Event_70&, int attempt) {
            wagers.push_back(attempt);
            return attempt == 0 ? 0 : 4;
        };
        plan.card = [](Event_70& e) {
            for (int i = 0; i < 5; ++i)
                if (e.m_card[std::size_t(i)].value == Rules::kTreasureCard)
                    return int((e.m_card[std::size_t(i)].targetX - 640.0f) / 3.0f + 128.0f) / 64;
            return 0;
        };
        ASSERT_TRUE(Visit(c.kind, [] { Player().p.money = 50; }, plan));
        EXPECT_EQ(casino->m_play, 1);
        EXPECT_EQ(log.WasShown(Event_70::kNoMoney), !c.plays);
        EXPECT_EQ(log.WasShown(Event_70::kWagerQuestion), c.plays);
        EXPECT_EQ(Player().p.money, 50);
        if (c.plays) {
            EXPECT_EQ(casino->m_betNo, Rules::kLifeRow) << "the money row was refused";
            EXPECT_EQ(casino->m_stage, Rules::kLifeStage);
        }
        EXPECT_EQ(Game::LoadedMapId, mapBefore);
        EXPECT_FALSE(AnyCardRegistered());
        LeaveBoard();
    }
}

TEST_P(CasinoVisit, TheIllustrationSettingChoosesTheMaskOrTheCornersAndTheDevilIsTurnedAway) {
    const int before = GameWork::Est::GetInstance().GetIllustEffect();
    for (int high : {0, 1}) {
        SCOPED_TRACE(high);
        UseRecord(TestSupport::BoardRecord().Human(4).Computer());
        bool mask = false, corners = false;
        ASSERT_TRUE(Visit(kFirstCasino, [&] {
            Player().p.money = 5000;
            GameWork::Est::GetInstance().SetIllustEffect(high);
        }, Plan{ToLeave}, [&](Event_70& e) {
            mask = mask || e.GetBGObject(Event_70::kMaskBG) != nullptr;
            for (int id = Event_70::kFirstCorner; id < Event_70::kFirstCorner + 4; ++id)
                corners = corners || e.GetObject(id) != nullptr;
        }));
        EXPECT_EQ(mask, high == 1);
        EXPECT_EQ(corners, high == 0);
        LeaveBoard();
    }
    GameWork::Est::GetInstance().SetIllustEffect(before);

    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    ASSERT_TRUE(Visit(kSecondCasino, [] {
        Player().p.type = 8;
        Player().p.money = 5000;
    }));
    EXPECT_EQ(casino, nullptr) << "the devil gets no casino";
}

TEST_P(CasinoVisit, LeavingDuringTheFadeGivesThePadsBackAndAFighterWithoutAPlayerRecordGetsNoCasino) {
    // The board mode ends (as on a lost connection) while the pads are switched off for the fade.
    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    Visit(kFirstCasino, [] { Player().p.money = 5000; }, {}, {}, 2000,
          [this] { return casino && casino->ReadingOff(); });
    ASSERT_NE(casino, nullptr);
    ASSERT_TRUE(casino->ReadingOff());
    EXPECT_FALSE(GamepadInstance().IsEnabled());
    LeaveBoard();
    EXPECT_TRUE(GamepadInstance().IsEnabled());

    // An enemy fighter acting when the casino starts: the event ends at once, without a draw.
    UseRecord(TestSupport::BoardRecord().Human(4).Computer());
    CRandom::State before{}, after{};
    bool switched = false;
    Visit(kSecondCasino, [] { Player().p.money = 5000; }, {}, {}, 2000, [&] {
        if (!casino) return false;
        if (!switched && casino->GetResumePoint() == 0) {
            switched = true;
            GameWork::World().currentPlayer = 4;
            CRandom::GetInstance()->GetState(before);
            return false;
        }
        if (casino->GetResumePoint() != QXFramework::Behaviour::Co::kFinished) return false;
        CRandom::GetInstance()->GetState(after);
        return true;
    });
    GameWork::World().currentPlayer = 0;
    ASSERT_NE(casino, nullptr);
    EXPECT_EQ(casino->m_playerParam, nullptr);
    EXPECT_FALSE(log.WasShown(Event_70::kWelcome));
    EXPECT_FALSE(casino->ReadingOff());
    EXPECT_EQ(after.counter, before.counter) << "no draw";
    EXPECT_TRUE(GamepadInstance().IsEnabled());
}

TEST_P(CasinoVisit, AComputerWithTheCasinoGoalWalksToEachCasinoOfTheFirstAreaAndPlaysThere) {
    // Where the two casinos stand on the generated main board, and the squares a walk reaches.
    std::map<int, std::pair<int, int>> casinos;
    std::map<int, std::map<std::pair<int, int>, int>> steps;
    std::map<std::pair<int, int>, int> kinds;
    UseRecord(TestSupport::BoardRecord().Computer());
    auto reader = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
        s.ReadMap(0);
        const Game::BoardCells cells = Game::LoadedBoardCells(s.GetMain());
        for (int y = 0; y < cells.rows; ++y)
            for (int x = 0; x < cells.columns; ++x) {
                kinds[{x, y}] = cells.At(x, y);
                if (cells.At(x, y) == kFirstCasino || cells.At(x, y) == kSecondCasino) casinos[cells.At(x, y)] = {x, y};
            }
        for (const auto& [kind, at] : casinos)
            steps[kind] = StepsFrom(cells, at);
    }});
    ASSERT_NE(Enter(reader), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return reader->Finished(); }, 600, "the board"));
    LeaveBoard();
    ASSERT_EQ(casinos.size(), 2u);

    for (const int target : {kFirstCasino, kSecondCasino}) {
        SCOPED_TRACE(target);
        const int other = target == kFirstCasino ? kSecondCasino : kFirstCasino;
        // Four rich computers start together on the nearest plain square two or more steps from the
        // casino, far from the other one: the casino is among their goals, the walk is theirs.
        std::pair<int, int> start{-1, -1};
        int nearest = 1000;
        for (const auto& [square, n] : steps[target]) {
            const auto far = steps[other].find(square);
            if (kinds[square] == 10 && n >= 2 && n < nearest && far != steps[other].end() && far->second >= 10)
                start = square, nearest = n;
        }
        ASSERT_GE(start.first, 0);
        TurnTest::AutoSlotScope autoSlot;
        TestSupport::BoardRecord board;
        // A seed whose course takes a computer to this casino before any wanders off to the other
        // one: the goals, the rolls and the computers' spoken lines all draw from it.
        board.Computer().Computer().Computer().Computer().Story(1).Calendar(1, 0).Seed(1);
        for (int i = 0; i < 4; ++i) {
            board.Player(i).x = unsigned(start.first);
            board.Player(i).y = unsigned(start.second);
            board.Player(i).money = 60000;
        }
        UseRecord(board);
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_moveSpeed = GameWork::Est::SpeedFast;
        casino.reset();
        int visitor = -1, type = -1, money = -1;
        std::pair<int, int> square{-1, -1};
        Scope entry(Event::EventFactoryTable[49], [&, f = Event::EventFactoryTable[49].Get()](int n, int bg, int x) {
            auto made = f(n, bg, x);
            if (!casino) {
                casino = std::dynamic_pointer_cast<Event::Event_70>(made);
                visitor = GameWork::World().currentPlayer;
                type = Event::CasinoKind;
                const GameWork::PlayerParam& p = GameWork::GetPlayerParam(visitor);
                square = {int(p.p.cx), int(p.p.cy)};
                money = int(p.p.money);
            }
            return made;
        });
        // The villain stays quiet between the turns: his raids on the players' purses would leave
        // the visitor too poor for the casino goal this test follows.
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>()>::Scope quietVillain(
            GameWork::MagicSteps::bossEvent, [] { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); });
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        const bool visited = TurnTest::Play(
            [&] { return casino && casino->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; }, 60000,
            "a computer's casino visit");
        ASSERT_TRUE(visited);
        EXPECT_NE(GameWork::GetPlayerParam(visitor).com, 0u);
        EXPECT_GE(money, 10000) << "a visitor rich enough to hold the casino goal";
        EXPECT_EQ(square, casinos[target]) << "the computer stopped on the casino it walked to";
        EXPECT_EQ(type, target - kFirstCasino);
        EXPECT_EQ(casino->CasinoType(), target - kFirstCasino);
        EXPECT_EQ(casino->m_play, 1) << "a rich computer plays";
        EXPECT_FALSE(AnyCardRegistered());
        EXPECT_NE(Game::LoadedMapId, Event_70::kNoBoardMap);
        LeaveBoard();
    }
}

MASU_IN_EACH_LANGUAGE(CasinoVisit);

} // namespace CasinoVisitTestLocal
