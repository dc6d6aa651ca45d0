// The character choice of a new game in the running game loop: people
// choose with scripted presses, computer players steer to their drawn character and spend their
// drawn points, and the finished records land in the game's player records.
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoCommandKeyWait.h"
#include "random/CRandom.h"
#include "shell/SwkbWindow.h"
#include "title/flow/StartStand.h"
#include "title/screens/ChrSel.h"
#include "title/screens/SetupScreenFixture.h"

#include <cstring>

namespace NewGameScreensTestLocal {

using namespace TitleScreensTest;
using Title::TitleGo;
using ComType = GameWork::PlayerParam::ComType;

constexpr int kKeyboardPad = 4;
constexpr std::int32_t kSeed = 4242;

// A seat of the test game: a person on the keyboard, or a computer player.
struct Seat {
    bool computer;
    const char* name;
};

class NewGameScreens : public SetupScreens {
protected:
    void SetUp() override {
        SetupScreens::SetUp();
        m_random = CRandom::GetInstance();
        CRandom::SetInstance(std::make_shared<CRandom>(kSeed));
        GameWork::PevInstance().Reset();
        GameWork::World().gameLevel = 0;
        flow = TitleGo::StartStand::Create();
    }
    void TearDown() override {
        CRandom::SetInstance(m_random);
        GameWork::PevInstance().Reset();
        GamepadInstance().SetInputMode(2);
        Game::AutoInputFlag = 0;
        SetupScreens::TearDown();
    }

    // The seats as the flow leaves them before the character choice: plates, the saved players'
    // statistics and player records that say who plays each seat.
    void Seats(std::initializer_list<Seat> seats) {
        std::vector<GameWork::Player>& players = GameWork::PlayerVector();
        players.assign(seats.size(), GameWork::Player());
        flow->players = static_cast<int>(seats.size());
        int computers = 0, humans = 0;
        int i = 0;
        for (const Seat& seat : seats) {
            Title::PlayerPlate& plate = flow->entries[static_cast<std::size_t>(i)];
            GameWork::PlayerParam& param = players[static_cast<std::size_t>(i)].m_param;
            plate.number = seat.computer ? TitleGo::TotalCoroutine::kFirstComputer + computers++ : humans++;
            param.com = seat.computer ? 1 : 0;
            param.no = static_cast<signed char>(plate.number);
            param.pad_slot = seat.computer ? -1 : kKeyboardPad;
            param.p.name = seat.name;
            std::strncpy(flow->seatRecords[static_cast<std::size_t>(i)].name, seat.name, 63);
            ++i;
        }
        flow->humans = humans;
        for (int c = 0; c < 8; ++c)
            std::snprintf(flow->listRecords[static_cast<std::size_t>(c)].name, 64, "CPU-%d", c);
        GamepadInstance().SetInputMode(0);
    }

    void OpenChrSel() {
        ASSERT_NE(Run([this](ScreenHost& host) { chrSel = host.StartChrSel(flow.get()); }), nullptr);
        reading = [this] {
            if (!chrSel || Host().GetCoroutines().Empty()) return false;
            const auto& top = Host().GetCoroutines().Top();
            if (chrSel->IsChoosing()) return top == chrSel;
            return chrSel->IsSpendingPoints() &&
                   std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top) != nullptr;
        };
    }
    // Runs until the presses are used up and the screen reads the pad again (or has ended).
    // One press at a time, each after the screen has settled from the one before.
    void Do(const std::vector<std::uint32_t>& presses) {
        for (std::uint32_t b : presses) {
            Press({b});
            ASSERT_TRUE(RunUntil([this] { return PressesDone(); }, 3000));
            for (int i = 0; i < 3; ++i)
                GameHarness::Frame();
            ASSERT_TRUE(RunUntil([this] { return reading() || Host().returned; }, 3000));
        }
    }
    void Finish(std::initializer_list<std::uint32_t> presses) {
        if (presses.size() > 1) Do(std::vector<std::uint32_t>(presses.begin(), presses.end() - 1));
        Press({*(presses.end() - 1)});
        ASSERT_TRUE(RunUntil([this] { return Host().returned; }, 4000)) << "the screen did not end";
    }
    static const GameWork::PlayerParam& Record(int i) {
        return GameWork::PlayerVector().at(static_cast<std::size_t>(i)).m_param;
    }
    static void ExpectFullHp(int i) {
        const GameWork::Param& p = Record(i).p;
        EXPECT_GT(p.max_hp, 0) << "player " << i;
        EXPECT_EQ(p.hp, p.max_hp) << "player " << i;
    }

    std::shared_ptr<TitleGo::StartStand> flow;
    std::shared_ptr<TitleGo::ChrSel> chrSel;

private:
    std::shared_ptr<CRandom> m_random;
};

// The draws of one computer turn, worked out beside the screen from the same generator: the row it
// steers to, then its point plan.
struct ComputerDraws {
    int target = 0;
    std::array<int, 5> plan{};
};
int DrawTarget(CRandom& random, const std::array<bool, 8>& taken) {
    int row = 0;
    do
        row = static_cast<int>(random.Next(2147483647u) & 7u);
    while (taken[static_cast<std::size_t>(row)]);
    return row;
}
std::array<int, 5> DrawPlan(int character) {
    const GameWork::Player fresh(character, 0);
    std::array<int, 5> plan{};
    int n = 0;
    if (fresh.m_param.p.b_atk < 4) n = plan[0] = 4 - fresh.m_param.p.b_atk;
    if (fresh.m_param.b_phy <= 1) {
        ++plan[4];
        ++n;
    }
    for (; n < 5; ++n)
        ++plan[CRandom::Rand() % 5];
    return plan;
}

TEST_F(NewGameScreens, APersonChoosesWithTheAdvantageAndComputersSteerToTheirDrawnCharacters) {
    Seats({{false, "Alice"}, {true, "CPU1"}, {true, "CPU2"}});
    // Computer characters with half of their games won: computer level 2.
    for (SaveData::PSN& record : flow->listRecords) {
        record.nPlay[0] = record.nPlay[1] = 2;
        record.nRank[0][0] = record.nRank[1][0] = 1;
    }
    // The expected draws: each turn draws a target (a person's too), a computer then its plan.
    CRandom expected(kSeed);
    std::shared_ptr<CRandom> saved = CRandom::GetInstance();
    CRandom::SetInstance(std::shared_ptr<CRandom>(&expected, [](CRandom*) {}));
    std::array<bool, 8> taken{};
    DrawTarget(expected, taken);
    taken[1] = true; // the person takes row 1
    std::array<ComputerDraws, 2> computers{};
    for (ComputerDraws& c : computers) {
        c.target = DrawTarget(expected, taken);
        c.plan = DrawPlan(TitleGo::ChrSel::kRowCharacter[static_cast<std::size_t>(c.target)]);
        taken[static_cast<std::size_t>(c.target)] = true;
    }
    CRandom::SetInstance(saved);

    OpenChrSel();
    ASSERT_TRUE(RunUntil(reading));
    EXPECT_EQ(chrSel->GetPointsTotal(), 5);
    // Right to row 1 (character 1), the second colour, and the advantage.
    Do({kRight, kNextPage});
    EXPECT_EQ(chrSel->GetCursor(), 1);
    EXPECT_EQ(chrSel->GetColour(), 1);
    Answer(0);
    Do({kSecret});
    EXPECT_EQ(chrSel->GetPointsTotal(), 10);
    EXPECT_EQ(GameWork::PevInstance().m_handi[0], GameWork::Pev::Off) << "the advantage is marked 0";
    // Eight points on attack, two on stamina, one taken back and given again; then yes.
    Do({kDecide});
    ASSERT_TRUE(chrSel->IsSpendingPoints());
    Do({kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, kCancel});
    EXPECT_EQ(chrSel->GetPointsLeft(), 3) << "a cancel with points given takes one back";
    Do({kDecide, kDown, kDown, kDown, kDown, kDecide});
    EXPECT_EQ(chrSel->GetPoints()[4], 1);
    Finish({kDecide});

    const GameWork::Player fresh(1, 0);
    const GameWork::PlayerParam& person = Record(0);
    EXPECT_EQ(person.p.type, 1u);
    EXPECT_EQ(person.paletteIndex, 1);
    EXPECT_EQ(person.com, 0u);
    EXPECT_EQ(person.p.name, "Alice");
    EXPECT_EQ(person.pad_slot, kKeyboardPad);
    EXPECT_EQ(person.p.b_atk, fresh.m_param.p.b_atk + 8);
    EXPECT_EQ(person.b_phy, fresh.m_param.b_phy + 2);
    EXPECT_EQ(person.p.max_hp, 10 * person.b_phy) << "recomputed from the raised stamina";
    ExpectFullHp(0);
    EXPECT_EQ(Title::CharacterTaken[1][0], 1);
    EXPECT_EQ(Title::CharacterTaken[1][2], 1);

    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const ComputerDraws& c = computers[static_cast<std::size_t>(k)];
        const int character = TitleGo::ChrSel::kRowCharacter[static_cast<std::size_t>(c.target)];
        const GameWork::Player base(character, 0);
        const GameWork::PlayerParam& cpu = Record(1 + k);
        EXPECT_EQ(cpu.p.type, static_cast<unsigned>(character));
        EXPECT_EQ(cpu.no, character + 8);
        EXPECT_EQ(cpu.com, 2u);
        EXPECT_EQ(cpu.comType, ComType::Normal) << "computer players get type B";
        EXPECT_EQ(cpu.p.name, "CPU-" + std::to_string(character));
        EXPECT_EQ(cpu.w_name, cpu.p.name);
        EXPECT_EQ(cpu.p.b_atk, base.m_param.p.b_atk + c.plan[0]);
        EXPECT_EQ(cpu.p.b_def, base.m_param.p.b_def + c.plan[1]);
        EXPECT_EQ(cpu.p.b_mgc, base.m_param.p.b_mgc + c.plan[2]);
        EXPECT_EQ(cpu.p.b_spd, base.m_param.p.b_spd + c.plan[3]);
        EXPECT_EQ(cpu.b_phy, base.m_param.b_phy + c.plan[4]);
        EXPECT_GE(cpu.p.b_atk, 4);
        ExpectFullHp(1 + k);
        EXPECT_EQ(Title::CharacterTaken[static_cast<std::size_t>(c.target)][0], 1);
    }
    EXPECT_EQ(GameWork::World().currentPlayer, 0);
    EXPECT_EQ(Game::AutoInputFlag, 0) << "player 0 is a person";
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function);
}

TEST_F(NewGameScreens, TakenColoursAreSkippedTheCursorStaysAndBackReturnsToTheChoice) {
    Seats({{false, "Ann"}, {false, "Bob"}});
    GameWork::PevInstance().m_TreasureHanded = GameWork::Pev::TreasureHanded(1);
    // Bob's treasures: fields 0, 1, 2, 3 in the first byte, then 3 in the fifth field.
    flow->seatRecords[1].trs[0] = 0b11100100;
    flow->seatRecords[1].trs[1] = 0b00000011;
    OpenChrSel();
    ASSERT_TRUE(RunUntil(reading));
    // Ann takes the first row in its first colour.
    Answer(0);
    Do({kDecide});
    Do({kDecide, kDecide, kDecide, kDecide});
    Do({kDecide});
    ASSERT_TRUE(RunUntil([this] { return GameWork::World().currentPlayer == 1 && reading(); }, 2000));

    // Bob starts on Ann's row with its first free colour; back from colour 1 passes the taken 0.
    EXPECT_EQ(chrSel->GetCursor(), 0);
    EXPECT_EQ(chrSel->GetColour(), 1);
    EXPECT_EQ(chrSel->GetFreeColours(), 3);
    // The row as drawn for Bob: every character's icon, the one under the cursor in its first free
    // colour, the character's picture and the frame of its first comment page.
    for (int row = 0; row < 8; ++row) {
        auto icon = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(360 + row));
        ASSERT_NE(icon, nullptr) << "icon " << row;
        EXPECT_EQ(icon->GetSequence(), row);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(360))->GetPaletteBank(), 1);
    EXPECT_NE(Host().GetObject(370), nullptr) << "the picture";
    auto commentFrame = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(372));
    ASSERT_NE(commentFrame, nullptr);
    EXPECT_EQ(commentFrame->GetSequence(), 1);
    Do({kPreviousPage});
    EXPECT_EQ(chrSel->GetColour(), 3);
    // The advantage declined: 5 points, marked 1.
    Answer(1);
    Do({kSecret});
    EXPECT_EQ(GameWork::PevInstance().m_handi[1], GameWork::Pev::On);
    EXPECT_EQ(chrSel->GetPointsTotal(), 5);
    // Decide, then back with nothing spent: the same player chooses again.
    Do({kDecide});
    ASSERT_TRUE(chrSel->IsSpendingPoints());
    Do({kCancel});
    ASSERT_TRUE(RunUntil(reading));
    EXPECT_TRUE(chrSel->IsChoosing());
    EXPECT_EQ(GameWork::World().currentPlayer, 1);
    // No to "Is this okay?" starts the points again.
    Answer(1);
    Do({kDecide});
    Do({kDown, kDecide, kDecide, kDecide, kDecide, kDecide});
    EXPECT_EQ(chrSel->GetPointsLeft(), 5);
    Answer(0);
    Finish({kDecide, kDecide, kDecide, kDecide, kDecide});

    const GameWork::Player fresh(0, 0);
    EXPECT_EQ(Record(0).p.type, 0u);
    EXPECT_EQ(Record(0).paletteIndex, 0);
    EXPECT_EQ(Record(1).p.type, 0u);
    EXPECT_EQ(Record(1).paletteIndex, 3);
    EXPECT_EQ(Record(1).p.b_def, fresh.m_param.p.b_def + 5) << "the second round's points only";
    ExpectFullHp(1);
    EXPECT_EQ(Title::CharacterTaken[0][1], 1);
    EXPECT_EQ(Title::CharacterTaken[0][4], 1);
    // The 2-bit fields: 0 none, 1 held, 2 none, 3 held and marked.
    const auto& trs = Record(1).trs;
    EXPECT_EQ((std::array<unsigned, 6>{trs[0], trs[1], trs[2], trs[3], trs[4], trs[5]}),
              (std::array<unsigned, 6>{0u, 1u, 0u, 0x81u, 0x81u, 0u}));
    EXPECT_EQ(Record(0).trs[1], 0u) << "Ann had no treasures to hand over";
}

// A computer before a person and one after: the person starts on the first computer's row and
// takes its character in the next free colour; the second computer steers from that taken row to
// its own target and chooses there.
TEST_F(NewGameScreens, APersonBetweenComputersStartsOnATakenRowAndTheNextComputerStillChooses) {
    Seats({{true, "CPU1"}, {false, "Cleo"}, {true, "CPU2"}});
    CRandom expected(kSeed);
    std::shared_ptr<CRandom> saved = CRandom::GetInstance();
    CRandom::SetInstance(std::shared_ptr<CRandom>(&expected, [](CRandom*) {}));
    std::array<bool, 8> taken{};
    ComputerDraws first;
    first.target = DrawTarget(expected, taken);
    first.plan = DrawPlan(TitleGo::ChrSel::kRowCharacter[static_cast<std::size_t>(first.target)]);
    taken[static_cast<std::size_t>(first.target)] = true;
    DrawTarget(expected, taken); // the person's turn draws one too
    ComputerDraws second;
    second.target = DrawTarget(expected, taken);
    second.plan = DrawPlan(TitleGo::ChrSel::kRowCharacter[static_cast<std::size_t>(second.target)]);
    CRandom::SetInstance(saved);
    ASSERT_NE(first.target, second.target);

    OpenChrSel();
    ASSERT_TRUE(RunUntil([this] { return GameWork::World().currentPlayer == 1 && reading(); }, 3000))
        << "the first computer did not choose";
    EXPECT_EQ(chrSel->GetCursor(), first.target);
    EXPECT_EQ(chrSel->GetColour(), 1) << "the computer's colour 0 is taken";
    EXPECT_EQ(chrSel->GetFreeColours(), 3);
    Answer(0);
    Do({kDecide});
    ASSERT_TRUE(chrSel->IsSpendingPoints());
    Finish({kDecide, kDecide, kDecide, kDecide, kDecide});

    const int firstCharacter = TitleGo::ChrSel::kRowCharacter[static_cast<std::size_t>(first.target)];
    const int secondCharacter = TitleGo::ChrSel::kRowCharacter[static_cast<std::size_t>(second.target)];
    EXPECT_EQ(Record(0).p.type, static_cast<unsigned>(firstCharacter));
    EXPECT_EQ(Record(0).paletteIndex, 0);
    EXPECT_EQ(Record(1).p.type, static_cast<unsigned>(firstCharacter));
    EXPECT_EQ(Record(1).paletteIndex, 1);
    EXPECT_EQ(Record(1).com, 0u);
    EXPECT_EQ(Record(2).p.type, static_cast<unsigned>(secondCharacter));
    EXPECT_EQ(Record(2).paletteIndex, 0);
    const GameWork::Player base(secondCharacter, 0);
    EXPECT_EQ(Record(2).p.b_atk, base.m_param.p.b_atk + second.plan[0]);
    EXPECT_EQ(Record(2).b_phy, base.m_param.b_phy + second.plan[4]);
    for (int i = 0; i < 3; ++i)
        ExpectFullHp(i);
    const auto& row = Title::CharacterTaken[static_cast<std::size_t>(first.target)];
    EXPECT_EQ((std::array<int, 5>{row[0], row[1], row[2], row[3], row[4]}), (std::array<int, 5>{1, 1, 1, 0, 0}));
    EXPECT_EQ(Title::CharacterTaken[static_cast<std::size_t>(second.target)][0], 1);
    EXPECT_EQ(Game::AutoInputFlag, 1) << "player 0 is a computer";
}

// Two people on controllers that are not connected (none is in the test process): the frame end's
// watch finds both lost, and only the choosing person's notice comes up; the other's waits, marked,
// for that person's turn.
TEST_F(NewGameScreens, OnlyTheChoosingPersonsLostControllerIsReported) {
    Seats({{false, "Alice"}, {false, "Bob"}});
    GameWork::GetPlayerParam(0).pad_slot = 0;
    GameWork::GetPlayerParam(1).pad_slot = 1;
    SetPadWatch(true);
    OpenChrSel();
    const bool noticed = RunUntil([] { return SwkbWindow::Instance().Current() != nullptr; }, 300);
    const std::uint32_t lost = PadLostFlags;
    SwkbWindow::Instance().Release();
    SetPadWatch(false);
    Host().GetCoroutines().Clear();
    ASSERT_TRUE(noticed) << "no notice for the choosing person";
    EXPECT_EQ(lost & 0xFFu, 0x1u) << "the watch is on the choosing person";
    EXPECT_EQ(lost & 0xF00u, 0x200u) << "Alice's notice shown, Bob's still to come";
    EXPECT_EQ(GameWork::GetPlayerParam(0).pad_slot, 4) << "the keyboard in place of the lost pad";
}

TEST_F(NewGameScreens, TheComputerLevelFollowsTheFirstPlaceRate) {
    struct Case {
        int plays, firsts, level;
    };
    for (const Case c : {Case{0, 0, 1}, Case{3, 1, 3}, Case{100, 33, 3}, Case{100, 34, 2}, Case{100, 67, 2},
                         Case{100, 68, 1}, Case{4, 4, 1}}) {
        SaveData::PSN record{};
        record.nPlay[0] = c.plays - c.plays / 2;
        record.nPlay[1] = c.plays / 2;
        record.nRank[0][0] = c.firsts - c.firsts / 2;
        record.nRank[1][0] = c.firsts / 2;
        EXPECT_EQ(TitleGo::ChrSel::ComputerLevel(record), c.level)
            << c.plays << " games, " << c.firsts << " won";
    }
}

} // namespace NewGameScreensTestLocal
