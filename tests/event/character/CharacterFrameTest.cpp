// The travelling-character frame through the real game loop: a small event on the frame asks a
// yes/no, offers a list, takes the price and runs the grifter reveal; computer players answer from
// the presets only.
#include "event/character/EventFrameFixture.h"

#include "event/character/CharacterEvent.h"
#include "event/character/CoGrifterReveal.h"
#include "event/character/CoSelectWindow.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "framework/object/Object2DBase.h"
#include "framework/window/VariousWindow.h"
#include "graphics_core/2d/SpriteAnime.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace CharacterFrameTestLocal {

using TestSupport::BoardRecord;

// Plays a scripted character event through RunEvent and then compares what it left behind: the
// players' and enemies' records, the number of random draws and the fields the event filled in.
// The dummy event is a resumable state machine that goes from question to list to payment to
// reveal, and a refusal at either of the first two ends it early. Each test fills in a Script,
// sets up records and draw counters in the callbacks handed to RunEvent, and reads the event's
// public fields once the run is over. Tests that loop over cases leave the board before the next
// case begins.
constexpr int kQuestionText = 1834;
// Event numbers with the grifter reveal: the first uses Rand, 14 uses Next(0x7fffffff).
constexpr int kGrifterEvent = 12;
constexpr int kNextDrawGrifterEvent = 14;

// A character event made of the frame's pieces in the order the events use them: the yes/no, the
// list, the price of the chosen row and the grifter reveal.
class DummyCharacterEvent : public Event::CharacterEvent {
public:
    // The defaults describe a full scene: the question is answered yes and the second row is taken
    // at 250. Tests override only what they vary, so changing a default shifts the amounts they
    // expect.
    struct Script {
        bool ask = true;
        bool select = true;
        std::function<bool(std::uint32_t)> saysNo = [](std::uint32_t) { return false; };
        int cpuRow = 1;
        std::array<int, 2> prices{100, 250};
        std::function<void()> beforeReveal;
        // Instead of the above: a yes/no stands open for 3 frames, then 3 frames pass without it.
        bool talkOnly = false;
    };
    static std::shared_ptr<DummyCharacterEvent> Make(int eventNo, Script script) {
        auto event = QXFramework::Behaviour::Create<DummyCharacterEvent>(eventNo, std::move(script));
        // The character's own sheet is not among the data: any sheet will do for its figure.
        event->SetSpriteAnime(0, QX2D::SpriteAnime::Create("/Field/Effect/EFFECT10_00.spranm"));
        return event;
    }

    // The starting values mark stages that were never reached: answer stays -2 when no question
    // was asked, and row and code stay -1 when the event ended before the list.
    std::int32_t answer = -2;
    int row = -1;
    int code = -1;
    bool revealed = false;
    bool ended = false;
    // The poses the talking rule showed ('T' talking, 'S' still), and the wait mode after each wait.
    std::string poses;
    std::vector<int> modes;
    // One entry for each text of the money window, holding the value of its first argument, or an
    // empty string when it has none.
    std::vector<std::string> moneyShown;

protected:
    DummyCharacterEvent(int eventNo, Script script)
        : CharacterEvent(eventNo, 1, "N_O_00.spranm"), m_script(std::move(script)) {}

    void CreateCharacter() override { CreateSpriteObjectAt(kCharacterSprite, 0, 0, 0, 40, 0x17); }
    // The two overrides only append a letter, so both the order and the number of pose changes can
    // be compared as one string.
    void ShowTalkingPose() override { poses += 'T'; }
    void ShowStillPose() override { poses += 'S'; }

    // Returning true gives up the pass while something is waited for, and returning false ends the
    // event. The next call resumes at step, so step has to be set before each return or wait; the
    // loop lets a stage that need not wait run straight into the next one.
    bool Steps(const QXFramework::Behaviour::Ptr&) override {
        for (;;) {
            switch (step) {
            case 0:
                if (m_script.talkOnly) {
                    SetWaitMode(3);
                    SetWaitMode2(1);
                    StartFrameWait(3);
                    step = 10;
                    continue;
                }
                // Set before ask is tested, so that a script without a question goes directly to
                // the list.
                step = 2;
                if (!m_script.ask) continue;
                // The predicate returns true for a refusal. Handing it over costs a computer
                // player one draw, even when the predicate ignores the drawn number.
                PresetCpuAnswerNo(m_script.saysNo);
                step = 1;
                if (MsgWait(kQuestionText, 0x41, 3)) return true;
                continue;
            case 1:
                answer = GetWaitValue();
                // Zero is yes. Anything else ends the event here, before row and code are touched
                // and before anything is paid.
                if (answer != 0) return Finish();
                step = 2;
                continue;
            case 2:
                step = 3;
                if (!m_script.select) {
                    // Stands in for a confirmed choice of the first row. m_select stays empty, so
                    // step 3 keeps these values and charges prices[0].
                    row = 0;
                    code = 0;
                    continue;
                }
                // The last argument is the computer's preset row, or -1 when a person is choosing.
                // The window is kept in a member because its result is read in step 3, after the
                // coroutine has finished.
                m_select = std::make_shared<Event::CoSelectWindow>(
                    Event::CoSelectWindow::Layout{64, 64, 240, 96, 8, 2}, "Row one\nRow two",
                    std::vector<QXFramework::String_Arg>{}, OperatingPlayer(),
                    ActingIsComputer() ? m_script.cpuRow : -1);
                StartCo(m_select);
                return true;
            case 3:
                if (m_select) {
                    row = m_select->Row();
                    code = m_select->Code();
                }
                // A code other than 0 means no row was confirmed, so the event ends unpaid.
                if (code != 0) return Finish();
                // Payment comes before both the hook and the reveal. A counter started in
                // beforeReveal therefore sees only the reveal's own draws, and the price is gone
                // whether or not the grifter shows himself. The at() call throws for a row outside
                // the two prices.
                PayCharacter(m_script.prices.at(std::size_t(row)));
                if (m_script.beforeReveal) m_script.beforeReveal();
                m_reveal = std::make_shared<Event::CoGrifterReveal>(m_script.prices.at(std::size_t(row)), 1);
                step = 4;
                StartCo(m_reveal);
                return true;
            case 10:
                if (FrameWait()) return true;
                // Sampled while the second mode is still 1, where the test expects 2; the sample
                // in step 11, after it was set back to 0, is expected to be 3.
                modes.push_back(GetWaitMode());
                SetWaitMode2(0);
                StartFrameWait(3);
                step = 11;
                continue;
            case 11:
                if (FrameWait()) return true;
                modes.push_back(GetWaitMode());
                return Finish();
            // Reached with step 4, once the reveal has run. A new step needs its own case, because
            // m_reveal is empty until step 3 creates it.
            default:
                revealed = m_reveal->Revealed();
                return Finish();
            }
        }
    }

private:
    // Every ending in Steps goes through here, and the false it returns is what ends the event.
    // Without a money window moneyShown stays empty.
    bool Finish() {
        ended = true;
        // What the money window shows as the scene ends.
        if (auto window = GetVariousWindow(1))
            for (const auto& item : window->GetTexts())
                moneyShown.push_back(item.text->GetArgs().empty() ? "" : item.text->GetArgs()[0].value);
        return false;
    }

    Script m_script;
    std::shared_ptr<Event::CoSelectWindow> m_select;
    std::shared_ptr<Event::CoGrifterReveal> m_reveal;
};

class CharacterFrame : public EventFrameTest {};

// Four computer players, player 0 acting with money; nobody has hired the grifter.
BoardRecord FourComputers(int money) {
    BoardRecord board = BoardRecord().Computer().Computer().Computer().Computer().CurrentPlayer(0).Seed(7);
    board.Player(0).money = money;
    return board;
}

TEST_F(CharacterFrame, AComputerPlayerAnswersFromThePresetsAndPaysThePriceOfItsRow) {
    struct Case {
        const char* name;
        int money;
        bool saysNo;
        int cpuRow;
        std::int32_t answer;
        int row;
        int moneyAfter;
        int draws; // the preset, and the reveal's draw after a payment
    };
    // With prices of 100 and 250, 1000 becomes 750 for row 1 and 900 for row 0, while 50 - 250
    // gives -200: the payment is not capped at the money held.
    const std::vector<Case> cases{
        {"no to the offer: nothing chosen, nothing paid", 1000, true, 1, 1, -1, 1000, 1},
        {"yes, then the second row", 1000, false, 1, 0, 1, 750, 2},
        {"yes, then the first row", 1000, false, 0, 0, 0, 900, 2},
        {"a price above the money leaves a debt", 50, false, 1, 0, 1, -200, 2},
    };
    for (const Case& c : cases) {
        DummyCharacterEvent::Script script;
        script.saysNo = [no = c.saysNo](std::uint32_t) { return no; };
        script.cpuRow = c.cpuRow;
        auto event = DummyCharacterEvent::Make(kGrifterEvent, script);
        std::optional<DrawCounter> draws;
        // The counter starts inside the setup callback, so draws made before it do not count.
        RunEvent(FourComputers(c.money), event, [&] { draws.emplace(); });
        EXPECT_TRUE(event->ended) << c.name;
        EXPECT_EQ(event->answer, c.answer) << c.name;
        EXPECT_EQ(event->row, c.row) << c.name;
        if (c.row >= 0) {
            EXPECT_EQ(event->code, 0) << c.name;
        }
        EXPECT_FALSE(event->revealed) << c.name;
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, c.moneyAfter) << c.name;
        EXPECT_EQ(event->moneyShown, std::vector<std::string>{std::to_string(c.moneyAfter)}) << c.name;
        EXPECT_EQ(draws->Draws(), c.draws) << c.name;
        // Compares addresses: the event must work on the player's own record, not on a copy.
        EXPECT_EQ(event->GetParam(), &GameWork::GetPlayerParam(0).p) << c.name;
        EXPECT_EQ(event->GetPlayerParam(), &GameWork::GetPlayerParam(0)) << c.name;
        LeaveBoard();
    }
}

TEST_F(CharacterFrame, AnEnemyFighterActsWithItsOwnRecordPaysFromItsMoneyAndIsAskedNothing) {
    DummyCharacterEvent::Script script;
    script.ask = false;
    script.select = false;
    auto event = DummyCharacterEvent::Make(kGrifterEvent, script);
    std::optional<DrawCounter> draws;
    // Acting numbers from 4 upwards stand for enemies, so 4 + 3 is GetEnemy(3). With question and
    // list switched off, the event takes row 0 and its price of 100.
    RunEvent(FourComputers(1000).CurrentPlayer(4 + 3), event, [&] {
        GameWork::GetEnemy(3).p.money = 40;
        draws.emplace();
    });
    EXPECT_TRUE(event->ended);
    EXPECT_EQ(event->GetPlayerParam(), nullptr);
    EXPECT_EQ(event->GetParam(), &GameWork::GetEnemy(3).p);
    EXPECT_EQ(GameWork::GetEnemy(3).p.money, 40 - 100);
    EXPECT_EQ(event->moneyShown, std::vector<std::string>{"-60"});
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000);
    // No preset for an enemy; the reveal's draw is made although nobody hired the grifter against it.
    EXPECT_EQ(draws->Draws(), 1);
    EXPECT_FALSE(event->revealed);
}

TEST_F(CharacterFrame, TheGrifterTakesThePriceForTheFirstOpenHirerInPlayerOrderWhenTheDrawAllows) {
    // Has to equal prices[1] of the default Script, since the cases below leave both the prices
    // and the preset row alone.
    constexpr int kPrice = 250;
    struct Case {
        const char* name;
        int eventNo;
        // cheatTo is the number of the player the grifter was hired against, or -1 for none;
        // cheatG is what he has already brought in, and 0 means still open. The acting player is
        // 0, so with cheatTo {-1, 0, 0, -1} and cheatG {0, 500, 0, 0} player 1 is passed over and
        // player 2 receives the 250.
        std::array<int, 4> cheatTo;
        std::array<int, 4> cheatG;
        bool drawAllows;
        std::array<int, 4> cheatGAfter;
    };
    const std::vector<Case> cases{
        {"nobody hired him", kGrifterEvent, {-1, -1, -1, -1}, {0, 0, 0, 0}, true, {0, 0, 0, 0}},
        {"one hirer", kGrifterEvent, {-1, -1, 0, -1}, {0, 0, 0, 0}, true, {0, 0, kPrice, 0}},
        {"two hirers: the first in player order",
         kGrifterEvent,
         {-1, 0, -1, 0},
         {0, 0, 0, 0},
         true,
         {0, kPrice, 0, 0}},
        {"a paid hirer is skipped", kGrifterEvent, {-1, 0, 0, -1}, {0, 500, 0, 0}, true, {0, 500, kPrice, 0}},
        {"a hirer against another player is not his",
         kGrifterEvent,
         {-1, 2, 0, -1},
         {0, 0, 0, 0},
         true,
         {0, 0, kPrice, 0}},
        {"the draw says no", kGrifterEvent, {-1, 0, -1, -1}, {0, 0, 0, 0}, false, {0, 0, 0, 0}},
        {"the event that draws with Next",
         kNextDrawGrifterEvent,
         {-1, -1, 0, -1},
         {0, 0, 0, 0},
         true,
         {0, 0, kPrice, 0}},
    };
    for (const Case& c : cases) {
        std::optional<DrawCounter> revealDraws;
        DummyCharacterEvent::Script script;
        script.beforeReveal = [&] {
            // Arranged only now because the computer's answer to the question has already used a
            // draw; set any earlier, that answer would consume it.
            NextRandDivisibleBy3(c.drawAllows);
            revealDraws.emplace();
        };
        auto event = DummyCharacterEvent::Make(c.eventNo, script);
        std::optional<std::pair<float, float>> shrunk;
        int shrunkState = -1;
        RunEvent(
            FourComputers(1000), event,
            [&] {
                for (int i = 0; i < 4; ++i) {
                    GameWork::GetPlayerParam(i).cheatTo = c.cheatTo[std::size_t(i)];
                    GameWork::GetPlayerParam(i).cheatG = c.cheatG[std::size_t(i)];
                }
            },
            [&] {
                // Keeps the first pass that has both the flag and a figure, and ignores later
                // ones. If the figure is absent, the next pass tries again.
                if (shrunk || event->GetGrifter() == 0) return;
                // The pass in which the flag was set: the character's figure has shrunk and is hidden.
                if (auto figure = event->GetObject(Event::CharacterEvent::kCharacterSprite)) {
                    auto* figure2D = dynamic_cast<QXFramework::Object2DBase*>(figure.get());
                    shrunk = std::make_pair(figure2D->GetScaleX(), figure2D->GetScaleY());
                    shrunkState = figure->GetVisible();
                }
            });
        // A case counts as paid when its table expects some cheatG to change, so the expectations
        // below need no separate column.
        const bool paid = c.cheatGAfter != c.cheatG;
        EXPECT_TRUE(event->ended) << c.name;
        EXPECT_EQ(event->revealed, paid) << c.name;
        EXPECT_EQ(event->GetGrifter(), paid ? 1 : 0) << c.name;
        ASSERT_TRUE(revealDraws) << c.name;
        // The draw is made in every case, including the one where nobody hired him.
        EXPECT_EQ(revealDraws->Draws(), 1) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(GameWork::GetPlayerParam(i).cheatG, c.cheatGAfter[std::size_t(i)])
                << c.name << ", player " << i;
        // The grudge goes to the player who was cheated, not to the hirer.
        EXPECT_EQ(GameWork::GetPlayerParam(0).grudge, paid ? 10u : 0u) << c.name;
        // The money stays paid either way.
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000 - kPrice) << c.name;
        if (paid) {
            ASSERT_TRUE(shrunk) << c.name;
            // The width is 1 - 250/256 = 0.0234375 and the height 1 + 250/512 = 1.48828125.
            // Dividing by powers of two keeps both exact in a float, which is why plain equality
            // works.
            EXPECT_EQ(shrunk->first, 1.0f - 50 * 5.0f / 256.0f) << c.name;
            EXPECT_EQ(shrunk->second, 1.0f + 50 * 5.0f / 512.0f) << c.name;
            EXPECT_EQ(shrunkState, 0) << c.name;
        }
        LeaveBoard();
    }
}

} // namespace CharacterFrameTestLocal

namespace CharacterFrameTestLocal {

TEST_F(CharacterFrame, TheCharacterTalksWhileAYesNoStandsOpenAndFallsStillAfterwards) {
    DummyCharacterEvent::Script script;
    // Takes the branch that only sets wait modes: no message is opened, nothing is paid and no
    // reveal runs, hence the expected 0 draws.
    script.talkOnly = true;
    auto event = DummyCharacterEvent::Make(kGrifterEvent, script);
    std::optional<DrawCounter> draws;
    RunEvent(FourComputers(1000), event, [&] { draws.emplace(); });
    EXPECT_TRUE(event->ended);
    // One change each way, however many passes the state lasts.
    EXPECT_EQ(event->poses, "TS");
    EXPECT_EQ(event->modes, (std::vector<int>{2, 3}));
    EXPECT_EQ(draws->Draws(), 0);
}

} // namespace CharacterFrameTestLocal
