// The event base on the running board: the message-and-wait with its window, arguments, key wait and
// yes/no answer, the speaker's key-wait query, the money window, the event background adjustments,
// the paths of event files and the input flag an event holds for its life.
#include "event/base/EventBaseFixture.h"
#include "game/BoardOnlineFixture.h"

#include "datagen/CellBackgroundWriter.h"
#include "datagen/ChunkWriter.h"
#include "event/base/EventPaths.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/FrameworkFakes.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "graphics_core/2d/BG.h"
#include "framework/display/BGObject.h"

#include <gtest/gtest.h>

#include <string>

namespace EventBehaviourTestLocal {

using EventBaseTest::StepEvent;
using Window::CWindowMessage;

// The three texts differ in their control codes, and the tests rely on that. kWithArg holds one
// %s, so its length depends on the argument. kWithMark holds a \k, where NextIsKeyWait() turns
// true in the middle of the text. kPlain has neither, so a key wait or question seen with it comes
// from the MsgWait flags alone.
constexpr TextID kPlain = 15;      // "\pThis what you wanted?"
constexpr TextID kWithArg = 155;   // "\pMagic: %s"
constexpr TextID kWithMark = 1668; // "\pNice work today, everyone!\k\r"

// Counts the entries laid out in the message window's text, or 0 when there is no window or no
// text object. The tests compare counts with each other and not with a fixed number, so rewording
// a text does not break them.
std::size_t Shown() {
    const auto m = Game::MessageWindow();
    return m && m->GetTextObject() ? m->GetTextObject()->GetDisplay().size() : 0;
}

class EventBehaviourTest : public EventBaseTest::EventBaseFixture {};

// A step runs when what the one before it started has ended, so the effect of each MsgWait is read
// at the top of the following step. If the first message lays out 28 entries, the second must
// bring the count to 56, and the third, with flag 0x01, back to 28.
TEST_F(EventBehaviourTest, MessageOpensAClosedWindowAndClearsOnlyWithFlagOne) {
    UseRecord(OneHuman());
    std::size_t single = 0, appended = 0, cleared = 0;
    bool openAfter = false;
    int focusBefore = 0, focusAfter = 0;
    const auto event = Run({
        [&](StepEvent& e) {
            // A failed ASSERT inside a step leaves that lambda only. The step still counts as run,
            // so the script goes on and the test reaches the checks after Run with the failure
            // recorded.
            ASSERT_FALSE(Game::MessageWindowIsOpen());
            focusBefore = e.GetFocus();
            e.MsgWait(kPlain, 0, 1);
        },
        [&](StepEvent& e) {
            single = Shown();
            openAfter = Game::MessageWindowIsOpen();
            focusAfter = e.GetFocus();
            e.MsgWait(kPlain, 0, 1);
        },
        [&](StepEvent& e) {
            appended = Shown();
            e.MsgWait(kPlain, 0x01, 1);
        },
        [&](StepEvent&) { cleared = Shown(); },
    });
    // Run returns null when the board could not be entered. No step has run then, so the variables
    // still hold their starting values and comparing them would mean nothing.
    ASSERT_NE(event, nullptr);
    EXPECT_GT(single, 0u);
    EXPECT_TRUE(openAfter) << "the event closes the window itself";
    EXPECT_EQ(focusAfter, focusBefore);
    EXPECT_EQ(appended, 2 * single) << "without 0x01 the text goes on in the open window";
    EXPECT_EQ(cleared, single) << "0x01 clears the open window first";
    ASSERT_EQ(log.messages.size(), 3u);
    EXPECT_EQ(log.messages[0].textId, kPlain);
}

// Sends the same text twice but sets an argument for the first message only. "Fireball" has 8
// characters, so the first display must be exactly 8 entries longer than the second, in which %s
// has nothing to show.
TEST_F(EventBehaviourTest, TextArgumentsServeOneMessageOnly) {
    UseRecord(OneHuman());
    // pendingAfter starts at 99 so that a second step that never ran cannot pass for an emptied
    // argument list.
    std::size_t withArg = 0, withoutArg = 0, pendingAfter = 99;
    const auto event = Run({
        [](StepEvent& e) {
            e.SetTextArgs({QXFramework::String_Arg("Fireball")});
            e.MsgWait(kWithArg, 0, 1);
        },
        [&](StepEvent& e) {
            withArg = Shown();
            pendingAfter = e.PendingArgs();
            e.MsgWait(kWithArg, 0x01, 1);
        },
        [&](StepEvent&) { withoutArg = Shown(); },
    });
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(pendingAfter, 0u);
    EXPECT_EQ(withArg, withoutArg + std::string("Fireball").size());
    ASSERT_EQ(log.messages.size(), 2u);
    ASSERT_EQ(log.messages[0].args.size(), 1u);
    EXPECT_EQ(log.messages[0].args[0].value, "Fireball");
    EXPECT_TRUE(log.messages[1].args.empty());
}

// Flag 0x20 asks for a key wait and 0x40 for a yes/no question. The answer comes back as the wait
// value: 0 for yes, 1 for no, and -1 when nothing was asked. These states exist only while the
// message runs, so a watch samples them before each frame and the following step reads what is
// left afterwards.
TEST_F(EventBehaviourTest, AnswersKeyWaitAndSpeakerStateByFlags) {
    struct Case {
        const char* name;
        int flags;
        int answerRow;
        int waitValue;
        bool asked;     // waitMode2 was 1 while the message ran
        bool keyWaited; // keyWaitActive was 1 while the message ran
    };
    // In the "no" case answerRow is 1: the keyboard presses down until the cursor stands on row 1,
    // then decides. Its flags, 0x41, also carry the clear bit 0x01.
    const Case cases[] = {
        {"plain", 0, 0, -1, false, false},
        {"key wait", 0x20, 0, -1, false, true},
        {"yes", 0x40, 0, 0, true, false},
        {"no", 0x41, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRecord(OneHuman());
        // The keyboard belongs to the fixture and outlives a pass, so it is reset here. A leftover
        // pressedLast would hold back a press at the first key wait of the next case.
        keyboard = {};
        keyboard.answerRow = c.answerRow;
        bool asked = false, keyWaited = false;
        int modeDuring = 0, modeAfter = 0, mode2After = -1;
        std::shared_ptr<StepEvent> self;
        const auto event = Run({
                                   [&](StepEvent& e) {
                                       // Run hands out the event only once the script has ended,
                                       // which is too late for the watch. The first step therefore
                                       // passes it on through self, and until then the watch sees
                                       // null and returns.
                                       self = std::static_pointer_cast<StepEvent>(e.shared_from_this());
                                       // The last argument, 3, is the wait mode expected while the
                                       // message runs. By the next step the mode must be back at 1
                                       // and the second mode at 0.
                                       e.MsgWait(kPlain, c.flags, 3);
                                   },
                                   [&](StepEvent& e) {
                                       modeAfter = e.GetWaitMode();
                                       mode2After = e.GetWaitMode2();
                                   },
                               },
                               [&] {
                                   if (!self || self->Finished()) return;
                                   if (self->GetWaitMode() == 3) modeDuring = 3;
                                   // Both flags latch: once seen in a frame they stay true, since
                                   // the state has gone again by the time the script ends.
                                   asked = asked || self->GetWaitMode2() == 1;
                                   keyWaited = keyWaited || self->KeyWaitActive() == 1;
                               });
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetWaitValue(), c.waitValue);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(keyWaited, c.keyWaited);
        EXPECT_EQ(event->KeyWaitActive(), 0);
        EXPECT_EQ(modeDuring, 3);
        EXPECT_EQ(modeAfter, 1);
        EXPECT_EQ(mode2After, 0);
        self.reset();
        // Each pass enters a board of its own, so the loop tears down the last one itself. The
        // framework calls TearDown once more after the test, so it has to cope with running twice
        // in a row; the event is null by then and its removal is skipped.
        TearDown();
    }
}

// The keyboard is away, so every key press the script needs has to come from the computer's key
// feed in the draw hook. Without the hook the first key wait would hold the script until the frame
// budget ran out.
TEST_F(EventBehaviourTest, ComputerActingPlayerGetsThroughKeyWaitsAndAnswersByItsPreset) {
    for (const int answerNo : {0, 1}) {
        SCOPED_TRACE(answerNo ? "preset no" : "preset yes");
        TestSupport::BoardRecord record;
        record.Computer().Human(4);
        UseRecord(record);
        Game::UpdateCpuInputFlag(0);
        Game::CpuAnswerNo = answerNo;
        keyboard = {};
        keyboard.away = true;
        const auto event = Run({
            [](StepEvent& e) {
                Game::SelectActingPad();
                // As every event does: its draw hook feeds the computer's key presses.
                e.SetDrawHooks([](QXFramework::Behaviour::Ptr) { Game::CpuKeyUpdate(); }, nullptr,
                               e.shared_from_this());
                // Flags 0x21 clear the window (0x01) and add a key wait (0x20). As the text has a
                // mark of its own, the computer has to get past both the mark and the final wait.
                // The next step then asks with 0x41, which the preset answers.
                e.MsgWait(kWithMark, 0x21, 2);
            },
            [](StepEvent& e) { e.MsgWait(kPlain, 0x41, 1); },
            [](StepEvent& e) { e.SetDrawHooks(nullptr, nullptr, nullptr); },
        });
        Game::CpuAnswerNo = 0;
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetWaitValue(), answerNo);
        TearDown();
    }
}

// Records one pair per frame and checks the sequence after the run. IsTalking() must be true at
// the mark, true for one call more, and false before and after that.
TEST_F(EventBehaviourTest, IsTalkingAtAKeyMarkAndOneCallAfterIt) {
    UseRecord(OneHuman());
    std::shared_ptr<StepEvent> self;
    // Per frame: whether the window stood at the mark, and the answer.
    std::vector<std::pair<bool, bool>> frames;
    // Starts as true, the wrong answer, so the check below passes only if the first step really
    // asked before a window was there.
    bool talkingWithoutWindow = true;
    const auto event = Run({
                               [&](StepEvent& e) {
                                   self = std::static_pointer_cast<StepEvent>(e.shared_from_this());
                                   talkingWithoutWindow = e.IsTalking();
                                   e.MsgWait(kWithMark, 0, 2);
                               },
                               [](StepEvent&) {},
                           },
                           [&] {
                               if (!self || self->Finished()) return;
                               const auto m = Game::MessageWindow();
                               const bool atMark =
                                   m && m->GetTextObject() && m->GetTextObject()->NextIsKeyWait();
                               // The hold after the mark is counted in calls, not in frames, so
                               // the watch asks exactly once per sample. A second call here would
                               // use up the hold and shift the answers against the frames.
                               frames.emplace_back(atMark, self->IsTalking());
                           });
    ASSERT_NE(event, nullptr);
    self.reset();
    EXPECT_FALSE(talkingWithoutWindow);
    // Will hold the index of the last frame at the mark. If the mark stood in frames 40 and 41,
    // last is 41, frame 42 must still answer true and frame 43 false.
    std::size_t last = 0;
    bool sawMark = false;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].first) {
            sawMark = true;
            last = i;
            EXPECT_TRUE(frames[i].second) << "frame " << i;
        }
    ASSERT_TRUE(sawMark);
    // Makes sure that two samples follow the mark before they are read. It fails the test, instead
    // of reading past the end, when the script finishes too soon after the key press.
    ASSERT_LT(last + 2, frames.size());
    EXPECT_TRUE(frames[last + 1].second) << "one call more after the mark";
    EXPECT_FALSE(frames[last + 2].second);
    // Stops at the first frame with the mark, so it covers just the stretch in which the text is
    // still running up to it.
    for (std::size_t i = 0; i < frames.size() && !frames[i].first; ++i)
        EXPECT_FALSE(frames[i].second) << "frame " << i << " before the mark";
}

TEST_F(EventBehaviourTest, MoneyWindowShowsTheActingFightersMoneyAndMarksDebt) {
    struct Case {
        const char* name;
        int fighter;
        int money;
        int colour;
    };
    const Case cases[] = {
        {"player", 1, 1234, 0},
        {"player in debt", 0, -500, 1},
        {"enemy fighter", 4 + 10, 777, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRecord(OneHuman());
        // Fighter numbers below 4 are players. From 4 on they are enemies, at index number minus
        // 4, so 4 + 10 is enemy 10. The money is written to the matching table, and a player who
        // is not acting gets 5, so showing the wrong fighter gives a wrong amount.
        GameWork::World().currentPlayer = c.fighter;
        if (c.fighter >= 4)
            GameWork::GetEnemy(c.fighter - 4).p.money = c.money;
        else
            GameWork::GetPlayerParam(c.fighter).p.money = c.money;
        // Another fighter's money that must not show.
        GameWork::GetPlayerParam(c.fighter == 1 ? 0 : 1).p.money = 5;
        // Every text in the window is collected, so that a second DispMoney() that added its text
        // to the first would show up as two values.
        std::vector<std::string> values;
        std::vector<int> colours;
        const auto event = Run({
            [](StepEvent& e) {
                e.DispMoney();
                e.DispMoney();
            },
            [&](StepEvent& e) {
                const auto window = e.GetVariousWindow(1);
                ASSERT_NE(window, nullptr);
                for (const auto& item : window->GetTexts()) {
                    // A text without arguments is recorded as an empty string and not skipped, so
                    // it still counts towards the expected single item.
                    values.push_back(item.text->GetArgs().empty() ? "" : item.text->GetArgs()[0].value);
                    // The colour the amount is drawn in: that of its first character (the entries
                    // of characters carry an opaque colour word).
                    for (const auto& entry : item.text->GetDisplay())
                        if ((entry.value >> 24) == 0xFF) {
                            // Compares with colour 1 of the text's own palette set. A result of 0
                            // therefore means "not the debt colour" and does not name a particular
                            // other colour. The break keeps it to one entry per text, and a text
                            // with no drawn character adds none.
                            colours.push_back(
                                entry.value == String::CStringBase::ColorWord(1, item.text->GetPaletteSet())
                                    ? 1
                                    : 0);
                            break;
                        }
                }
            },
        });
        ASSERT_NE(event, nullptr);
        ASSERT_EQ(values.size(), 1u) << "a second call clears the window first";
        // The amount is expected with its sign, so a debt of 500 shows as "-500" as well as in the
        // debt colour.
        EXPECT_EQ(values[0], std::to_string(c.money));
        ASSERT_EQ(colours.size(), 1u);
        EXPECT_EQ(colours[0], c.colour) << "1: drawn in the debt colour";
        TearDown();
    }
}

// In the Japanese layout the plate takes the width passed in: 5 cells of 24 make 120, with the
// text at x 0. Otherwise the width follows the text and the 5 is not used. A text of 6 cells gives
// 6 * 24 = 144, and its item stands at (144 - 48) / 2 = 48 with alignment 1.
TEST_F(EventBehaviourTest, NamePlateWidthByLanguageAndNoSecondNameOnAnOpenPlate) {
    // 3206 has Japanese words; 4600 only English ones, which Japanese shows and lays out as English.
    struct Case {
        const char* name;
        int language;
        TextID text;
        bool japaneseLayout;
    };
    const Case cases[] = {{"Japanese", 0, 3206, true}, {"Japanese showing English", 0, 4600, false},
                          {"English", 1, 4600, false}};
    const int languageBefore = CurrentLanguage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRecord(OneHuman());
        CurrentLanguage = c.language;
        float width = 0, itemX = -1;
        int alignment = -1;
        std::size_t itemsFirst = 0, itemsAgain = 99;
        const auto event = Run({
            [&](StepEvent& e) {
                e.OpenNameWindow(5, c.text);
                const auto plate = e.GetVariousWindow(4);
                ASSERT_NE(plate, nullptr);
                width = plate->GetWidth();
                itemsFirst = plate->GetTexts().size();
                if (itemsFirst == 1) {
                    itemX = plate->GetTexts()[0].x;
                    alignment = plate->GetTexts()[0].alignment;
                }
                // Holds the script for a while so that the plate is open when the second step
                // runs. That step tests the open case and asserts it first.
                e.StartCo(FwTest::MakeWaitCo(40));
            },
            [&](StepEvent& e) {
                ASSERT_TRUE(QXFramework::Behaviour::IsWindowOpen(4));
                e.OpenNameWindow(5, c.text);
                // The second call clears the open plate but adds no text, so 0 items are expected.
                // The starting value of 99 shows up if this step was never reached.
                itemsAgain = e.GetVariousWindow(4)->GetTexts().size();
            },
        });
        // Put back before the ASSERT, which returns from the test when it fails and would leave
        // the language changed for the tests that follow.
        CurrentLanguage = languageBefore;
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(itemsFirst, 1u);
        EXPECT_EQ(itemsAgain, 0u) << "an open plate is only cleared";
        if (c.japaneseLayout) {
            EXPECT_FLOAT_EQ(width, 5 * 24.0f);
            EXPECT_FLOAT_EQ(itemX, 0.0f);
        } else {
            const int cells = QXFramework::Behaviour::TextWidthCells(c.text);
            EXPECT_FLOAT_EQ(width, static_cast<float>(cells * 24));
            EXPECT_FLOAT_EQ(itemX, static_cast<float>((cells * 24 - 48) / 2));
            EXPECT_EQ(alignment, 1);
        }
        TearDown();
    }
}

// A background of 10 x 2 squares whose square in column c shows cell c.
std::shared_ptr<QX2D::BG> NumberedBackground() {
    // The sheet is a strip of ten 24-pixel cells with four bytes per pixel. All pixels are the
    // same because the test reads cell numbers from the map and never looks at the picture.
    DataGen::Bytes pixels(240 * 24 * 4, 255);
    const DataGen::Bytes image = DataGen::ImageDescriptor(DataGen::kRgba8, 240, 24, pixels);
    const DataGen::Bytes file =
        DataGen::CellBackground(image, 10, 24, 10, 2, DataGen::kScreenScale, [](int x, int) { return x; });
    return QX2D::BG::CreateFromFile(file.data(), file.size(), false, 0, "EVBG_test.mpd");
}

// Each case gives the map and the object expected after the adjustment. Trimming takes columns off
// the right: by 2, ten columns become 8, the first cell stays 0 and the last is 7. The numbers run
// one ahead of the EVBG names (9 is EVBG08), while VLBG00 is 42, so 49 is VLBG07.
TEST_F(EventBehaviourTest, BackgroundAdjustmentsByNumberAndIllustrationOption) {
    struct Case {
        const char* name;
        int bgNo;
        int illust;     // m_illustEffect
        bool scaleOnly; // ScaleEventBG instead of SetupEventBG
        unsigned columns;
        int cell0, cell1;
        float scale;
        int dx, dy;
    };
    // The scale expected with classic illustrations. With the high ones the same backgrounds keep
    // scale 1 and are only moved.
    constexpr float k43 = 4.0f / 3.0f;
    const Case cases[] = {
        {"EVBG08 trimmed by 2", 9, 0, false, 8, 0, 1, 1.0f, 0, 0},
        {"EVBG37 trimmed by 2", 38, 0, false, 8, 0, 1, 1.0f, 0, 0},
        {"EVBG34 trimmed by 1", 35, 0, false, 9, 0, 1, 1.0f, 0, 0},
        {"EVBG26 takes columns 6 and 7 at the left", 27, 0, false, 10, 6, 7, 1.0f, 0, 0},
        {"EVBG39 scaled and moved", 40, 0, false, 10, 0, 1, k43, 53, 60},
        {"VLBG07 scaled and moved", 49, 0, false, 10, 0, 1, k43, 53, 60},
        {"VLBG04 high illustrations only moved", 46, 1, false, 10, 0, 1, 1.0f, 53, 60},
        {"not listed", 8, 0, false, 10, 0, 1, 1.0f, 0, 0},
        {"beyond the table", 50, 0, false, 10, 0, 1, 1.0f, 0, 0},
        {"scale, classic illustrations", 0, 0, true, 10, 0, 1, k43, 53, 0},
        {"scale, high illustrations", 0, 1, true, 10, 0, 1, 1.0f, 53, 0},
    };
    UseRecord(OneHuman());
    const auto illustBefore = GameWork::Est::GetInstance().m_illustEffect;
    // All cases run inside one step, since the adjustments take effect at once and need no frames
    // in between. A failed ASSERT skips the remaining cases but still lets Run return, so the
    // option is restored below.
    const auto event = Run({[&](StepEvent& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            GameWork::Est::GetInstance().m_illustEffect = GameWork::Est::IllustEffect(c.illust);
            // The adjustment changes the background's own map, so every case needs a fresh one.
            // Reusing it would trim an already trimmed map.
            const auto bg = NumberedBackground();
            ASSERT_NE(bg, nullptr);
            // Removes the previous case's background, leaving the new one as the only entry in the
            // event's list.
            e.EraseBGs(0, e.GetBGs().size());
            e.AddBGs({bg});
            const auto object = e.CreateBGObject(3, 0, 0);
            ASSERT_NE(object, nullptr);
            // A start away from the origin shows that the move is added to the position and does
            // not replace it: with 53 and 60 the object must end at 63, 80.
            object->SetPosition(10, 20);
            e.SetBgNo(c.bgNo);
            if (c.scaleOnly)
                e.ScaleEventBG();
            else
                e.SetupEventBG();
            EXPECT_EQ(bg->Columns(), c.columns);
            EXPECT_EQ(bg->Rows(), 2u);
            for (int row = 0; row < 2; ++row) {
                EXPECT_EQ(bg->GetMapCellIndex(0, row), c.cell0);
                EXPECT_EQ(bg->GetMapCellIndex(1, row), c.cell1);
                // With column 0 and 1 checked above, the last column shows where the map ends. For
                // EVBG26 it must still be cell 9, although the left columns now show 6 and 7.
                EXPECT_EQ(bg->GetMapCellIndex(static_cast<int>(c.columns) - 1, row),
                          static_cast<int>(c.columns) - 1);
            }
            EXPECT_FLOAT_EQ(object->GetScaleX(), c.scale);
            EXPECT_FLOAT_EQ(object->GetScaleY(), c.scale);
            EXPECT_EQ(object->GetX(), 10 + c.dx);
            EXPECT_EQ(object->GetY(), 20 + c.dy);
        }
    }});
    GameWork::Est::GetInstance().m_illustEffect = illustBefore;
    ASSERT_NE(event, nullptr);
}

// Needs no board, as the paths depend only on the number and the illustration option. The cases
// sit at the borders: 41 is the last EVBG number, 42 the first VLBG one, and 255 has no name,
// which leaves just the suffix.
TEST(EventPaths, BackgroundNamesAndFoldersByNumber) {
    struct Case {
        int bgNo;
        const char* layer00;
        const char* layer01;
    };
    const Case cases[] = {
        {1, "/Event/EVBG/EVBG00_00.mpd", "/Event/EVBG/EVBG00_01.mpd"},
        {41, "/Event/EVBG/EVBGXX_00.mpd", "/Event/EVBG/EVBGXX_01.mpd"},
        {42, "/Event/VLBG/VLBG00_00.mpd", "/Event/VLBG/VLBG00_01.mpd"},
        {53, "/Event/VLBG/VLBG11_00.mpd", "/Event/VLBG/VLBG11_01.mpd"},
        {255, "/Event/VLBG/_00.mpd", "/Event/VLBG/_01.mpd"},
    };
    const auto illustBefore = GameWork::Est::GetInstance().m_illustEffect;
    GameWork::Est::GetInstance().m_illustEffect = GameWork::Est::IllustClassic;
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(Event::MakeEventBGPath00(c.bgNo)), c.layer00);
        EXPECT_EQ(std::string(Event::MakeEventBGPath01(c.bgNo)), c.layer01);
    }
    // With high illustrations the background's file name gets the prefix H_ and its folder stays
    // the same. The event file paths checked next carry no prefix under the same option when both
    // last arguments are false.
    GameWork::Est::GetInstance().m_illustEffect = GameWork::Est::IllustHigh;
    EXPECT_EQ(std::string(Event::MakeEventBGPath00(41)), "/Event/EVBG/H_EVBGXX_00.mpd");
    // The folder does not repeat the event number: event 5 lies in EV11PI, event 42 in EV60PI, and
    // event 0 in a folder with a word in place of the number.
    EXPECT_EQ(std::string(Event::MakeEventPath(5, "I_KAIHO.mpd", false, false)),
              "/Event/EV/EV11PI/I_KAIHO.mpd");
    EXPECT_EQ(std::string(Event::MakeEventPath(0, "x", false, false)), "/Event/EV/EVRankPI/x");
    EXPECT_EQ(std::string(Event::MakeEventPath(42, "x", false, false)), "/Event/EV/EV60PI/x");
    GameWork::Est::GetInstance().m_illustEffect = illustBefore;
}

// Covers both earlier states, because the event has to put back what it found and not simply clear
// the bit when it goes.
TEST_F(EventBehaviourTest, InputFlagIsHeldFromJoiningMainUntilTheEventGoes) {
    for (const bool setBefore : {false, true}) {
        SCOPED_TRACE(setBefore ? "bit set before" : "bit clear before");
        // The argument works the other way round from the bit: SetFlag20(false) sets it and
        // SetFlag20(true) clears it, hence the negation.
        Game::SetFlag20(!setBefore);
        auto event = QXFramework::Behaviour::Create<StepEvent>(12, std::vector<StepEvent::Step>{});
        EXPECT_EQ((Game::GameFlags & Game::Flag::kWaitingForInput) != 0, setBefore)
            << "construction (perhaps on the loader thread) leaves the bit alone";
        event->HoldInputFlag();
        // The second hold finds the bit already set by the first. It must not take that for the
        // earlier state, or the bit would stay set after the event has gone.
        event->HoldInputFlag();
        EXPECT_NE(Game::GameFlags & Game::Flag::kWaitingForInput, 0u);
        // Drops the only reference, so the event is destroyed here and the bit returns to its
        // earlier state.
        event.reset();
        EXPECT_EQ((Game::GameFlags & Game::Flag::kWaitingForInput) != 0, setBefore);
    }
    Game::SetFlag20(true);

    UseRecord(OneHuman());
    bool heldDuringScript = false;
    ASSERT_NE(
        Run({[&](StepEvent&) { heldDuringScript = (Game::GameFlags & Game::Flag::kWaitingForInput) != 0; }}),
        nullptr);
    EXPECT_TRUE(heldDuringScript);
}

TEST_F(EventBehaviourTest, SharedInputOfflineAndTheAllComputerTest) {
    UseRecord(OneHuman());
    EXPECT_FALSE(Event::AllPlayersCpu());
    // The record has a human as player 0 and a computer as player 1, so this one change leaves
    // computers only.
    GameWork::GetPlayerParam(0).com = 1;
    EXPECT_TRUE(Event::AllPlayersCpu());
    GameWork::PlayerVector().clear();
    EXPECT_TRUE(Event::AllPlayersCpu()) << "true for no players";

    // The player list was emptied above, so the record is set up again before player 1 is used.
    UseRecord(OneHuman());
    // Player 1 is the computer. Beginning the shared input must clear its com so that a person can
    // operate the screen, and ending it must make it a computer again.
    GameWork::World().currentPlayer = 1;
    Event::BeginCommonInput();
    EXPECT_EQ(Game::InputState, 3);
    EXPECT_EQ(GameWork::GetPlayerParam(1).com, 0u) << "a human drives the shared screen";
    Event::EndCommonInput();
    EXPECT_EQ(Game::InputState, 0);
    EXPECT_NE(GameWork::GetPlayerParam(1).com, 0u);
    Event::BeginLocalSharedInput();
    EXPECT_EQ(Game::InputState, 3);
    Event::EndLocalSharedInput();
    EXPECT_EQ(Game::InputState, 0);
}

// Online, the begin call changes the acting player from 1 to 0 and leaves InputState alone, and
// the end call changes it back to 1. The two belong together, as the begin call has to keep the
// player that the end call restores.
TEST_F(EventBehaviourTest, CommonInputOnlineHandsTheScreenToTheRoomOwnersPlayer) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    // The game's side made the room: its player 0 operates; the peer's player 1 acts.
    UseRecord(online.Record().CurrentPlayer(1));
    Event::BeginCommonInput();
    EXPECT_EQ(GameWork::World().currentPlayer, 0);
    EXPECT_EQ(Game::InputState, 0) << "online there is no shared input";
    Event::EndCommonInput();
    EXPECT_EQ(GameWork::World().currentPlayer, 1);

    // Only computers: nobody operates.
    GameWork::GetPlayerParam(0).com = 1;
    // With both players run by the computer there is no one to hand the screen to, so player 1
    // must stay the acting player through the begin and the end.
    GameWork::GetPlayerParam(1).com = 1;
    Event::BeginCommonInput();
    EXPECT_EQ(GameWork::World().currentPlayer, 1);
    Event::EndCommonInput();
    EXPECT_EQ(GameWork::World().currentPlayer, 1);

    // The story events' shared input is for one machine only.
    Event::BeginLocalSharedInput();
    // Offline the same call gives 3; here the state must stay 0.
    EXPECT_EQ(Game::InputState, 0);
    Event::EndLocalSharedInput();
}

} // namespace EventBehaviourTestLocal
