// The player count in the running game loop: the results on decide and cancel, the grid walk with
// its clamped columns, presses ignored in a frame in which the cursor moves, and the label windows
// and icons on their places per language and play mode.
#include "title/screens/NumSel.h"

#include "framework/display/S2DObject.h"
#include "title/screens/CompositionTable.h"
#include "title/screens/SetupScreenFixture.h"

namespace NumSelTestLocal {

using namespace TitleScreensTest;
using Title::TitleGo;
namespace C = Title::CompositionTable;

// The chosen composition lives in static members of NumSel, so the tests can still read it after
// the screen has returned.
class PlayerCount : public SetupScreens {
protected:
    void SetUp() override {
        // The base fixture is set up first; the counts below are then overwritten because they are
        // static and would otherwise carry over from an earlier test.
        SetupScreens::SetUp();
        // Counts that no composition has, to see what a screen leaves alone.
        TitleGo::NumSel::s_humans = TitleGo::NumSel::s_total = 9;
        TitleGo::NumSel::s_localHumans = TitleGo::NumSel::s_guests = 9;
    }
    void Open(int playMode) {
        // The setup behaviour sets no play mode when it is made; its branch sets it.
        ASSERT_NE(Run([this, playMode](ScreenHost& host) {
                      TitleGo::s_playMode = playMode;
                      screen = host.StartNumSel();
                  }),
                  nullptr);
        // The screen takes a press when it is the top coroutine and is choosing. The null and
        // empty checks come first so that Top() is not asked of an empty stack.
        reading = [this] {
            return screen && !Host().GetCoroutines().Empty() && Host().GetCoroutines().Top() == screen &&
                   screen->IsChoosing();
        };
        ASSERT_TRUE(RunUntil(reading)) << "the player count never took input";
    }
    // Gives 0 when object 242 + index is missing or is no sprite. The colours compared below all
    // have a full alpha byte, so a missing icon fails the expectation instead of crashing.
    std::uint32_t IconColour(int index) {
        auto icon = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242 + index));
        return icon ? icon->GetColor() : 0;
    }

    std::shared_ptr<TitleGo::NumSel> screen;
};

TEST_F(PlayerCount, DecidingAtOnceTakesTheFirstComposition) {
    // Set to a value other than -1 so that the check after Open proves that opening the screen
    // writes the result.
    TitleGo::NumSel::s_result = 0;
    Open(0);
    EXPECT_EQ(TitleGo::NumSel::s_result, -1) << "made with -1";
    EXPECT_EQ(screen->GetCount(), 7);
    EXPECT_EQ(TitleGo::NumSel::s_index, 0);
    // The icon under the cursor is drawn in full white and the others at about half brightness,
    // which is how the tests see the selection.
    EXPECT_EQ(IconColour(0), 0xFFFFFFFFu);
    EXPECT_EQ(IconColour(1), 0xFF7F7F7Fu);
    EXPECT_TRUE(Showing(4121));
    Finish({kDecide});
    EXPECT_EQ(TitleGo::NumSel::s_result, 0);
    EXPECT_EQ(TitleGo::NumSel::s_index, 0);
    EXPECT_EQ(TitleGo::NumSel::s_humans, 1);
    EXPECT_EQ(TitleGo::NumSel::s_total, 3);
    EXPECT_EQ(TitleGo::NumSel::s_localHumans, 1);
    EXPECT_EQ(TitleGo::NumSel::s_guests, 0);
    EXPECT_EQ(Count(57), 1);
    // The windows slid out to the left and were released; the icons are hidden.
    auto icon = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242 + 4));
    ASSERT_NE(icon, nullptr);
    // Index 4 is the second place of the lower row, which holds indices 3 to 6, so its resting
    // place is ColumnX(1); the slide takes it 512 to the left.
    EXPECT_EQ(icon->GetX(), C::ColumnX(1) - 512);
    EXPECT_EQ(icon->GetVisible(), 0);
    // Label windows use slot index + 1, so slot 1 belongs to the first composition.
    EXPECT_EQ(QXFramework::Main::GetWindow(1), nullptr);
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function);
}

// Seven places in two rows: indices 0 to 2 above, 3 to 6 below. Left and right wrap inside a row,
// while up and down keep the column where the other row has it.
TEST_F(PlayerCount, TheLocalGridWrapsAlongRowsAndClampsColumns) {
    Open(0);
    Do({kRight, kRight});
    EXPECT_EQ(TitleGo::NumSel::s_index, 2);
    // Column 2 of the upper row leads to column 2 of the lower one: 3 + 2 = 5.
    Do({kDown});
    EXPECT_EQ(TitleGo::NumSel::s_index, 5);
    Do({kRight});
    EXPECT_EQ(TitleGo::NumSel::s_index, 6);
    Do({kUp});
    EXPECT_EQ(TitleGo::NumSel::s_index, 2) << "the column is clamped to the upper row's last";
    // Down goes from 2 to 5, then left gives 4, 3 and, by wrapping, 6.
    Do({kDown, kLeft, kLeft, kLeft});
    EXPECT_EQ(TitleGo::NumSel::s_index, 6) << "left on column 0 of the lower row";
    Do({kRight});
    EXPECT_EQ(TitleGo::NumSel::s_index, 3) << "right on index 6";
    EXPECT_EQ(IconColour(3), 0xFFFFFFFFu);
    EXPECT_EQ(IconColour(6), 0xFF7F7F7Fu);
    EXPECT_TRUE(Showing(4124));
    auto cursor = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(4));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetX(), -112);
    EXPECT_EQ(cursor->GetY(), 24);
    // Taken after the walk, so the difference below covers the single left press; the decide that
    // follows must not add to this count.
    const int moves = Count(56);
    Do({kLeft});
    Finish({kDecide});
    EXPECT_EQ(Count(56), moves + 1);
    EXPECT_EQ(TitleGo::NumSel::s_index, 6);
    EXPECT_EQ(TitleGo::NumSel::s_humans, 4);
    EXPECT_EQ(TitleGo::NumSel::s_total, 4);
}

// With eight places both rows have four columns, so up from index 7 returns to 3 without the clamp
// of the local grid.
TEST_F(PlayerCount, TheOnlineGridHasFourColumnsInBothRows) {
    Open(1);
    EXPECT_EQ(screen->GetCount(), 8);
    Do({kLeft});
    EXPECT_EQ(TitleGo::NumSel::s_index, 3);
    Do({kDown});
    EXPECT_EQ(TitleGo::NumSel::s_index, 7);
    Do({kUp});
    EXPECT_EQ(TitleGo::NumSel::s_index, 3);
    Finish({kDecide});
    EXPECT_EQ(TitleGo::NumSel::s_humans, 4);
    EXPECT_EQ(TitleGo::NumSel::s_total, 4);
    EXPECT_EQ(TitleGo::NumSel::s_localHumans, 3);
    EXPECT_EQ(TitleGo::NumSel::s_guests, 2);
}

TEST_F(PlayerCount, CancelKeepsTheCountsAndTheLastCursorPlace) {
    Open(0);
    Do({kDown});
    Finish({kCancel});
    // The result is -1 from the moment the screen opens, so the untouched counts and the cancel
    // count below are what show that nothing was taken.
    EXPECT_EQ(TitleGo::NumSel::s_result, -1);
    EXPECT_EQ(TitleGo::NumSel::s_index, 3);
    EXPECT_EQ(TitleGo::NumSel::s_humans, 9);
    EXPECT_EQ(TitleGo::NumSel::s_total, 9);
    EXPECT_EQ(TitleGo::NumSel::s_localHumans, 9);
    EXPECT_EQ(TitleGo::NumSel::s_guests, 9);
    EXPECT_EQ(Count(58), 1);
}

TEST_F(PlayerCount, DecideAndCancelAreIgnoredInAFrameInWhichTheCursorMoves) {
    Open(0);
    // Both bits are in one press and so reach the screen in the same frame; two list entries would
    // be two separate presses.
    Do({kDown | kDecide});
    EXPECT_EQ(TitleGo::NumSel::s_index, 3);
    Do({kRight | kCancel});
    EXPECT_EQ(TitleGo::NumSel::s_index, 4);
    EXPECT_FALSE(Host().returned);
    // Neither the decide count nor the cancel count has risen, so the ignored buttons left no
    // trace.
    EXPECT_EQ(Count(57) + Count(58), 0);
    Finish({kDecide});
    EXPECT_EQ(TitleGo::NumSel::s_index, 4);
}

TEST_F(PlayerCount, LabelWindowsAndIconsEndOnTheirPlacesPerLanguage) {
    for (const int language : {0, 1}) {
        for (const int mode : {0, 1}) {
            // Set before Open, because the labels and their frames are laid out for the language
            // in force when the screen is built.
            CurrentLanguage = language;
            Open(mode);
            for (int i = 0; i < C::Count(mode); ++i) {
                const C::Cell cell = C::CellOf(mode, i);
                const int x = C::ColumnX(cell.column), y = C::RowY(cell.row);
                auto icon = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242 + i));
                ASSERT_NE(icon, nullptr);
                EXPECT_EQ(icon->GetX(), x);
                EXPECT_EQ(icon->GetY(), y);
                // Window positions read back in layout units; a label showing its English stand-in
                // takes the English frame.
                const int offset = C::FrameOf(LayoutLanguage(C::At(mode, i).label, language), mode, i).offset;
                const auto at = QXFramework::Behaviour::WindowGetPosition(i + 1);
                // Repeats the conversion in float and cuts toward zero. For x + offset = 10: 190 /
                // 3 - 160 is about -96.67, which becomes -96. The height is whole: y = 24 gives
                // 372 / 3 = 124.
                EXPECT_EQ(at[0], int(float(3 * (x + offset) + 160) / 3.0f - 160.0f))
                    << language << " " << mode << " " << i;
                EXPECT_EQ(at[1], (3 * y + 300) / 3) << language << " " << mode << " " << i;
            }
            EXPECT_EQ(C::FrameOf(language, 0, 2).offset, language == 1 ? 130 : 144);
            // The screen has to end before the next pass opens another one with a new language or
            // mode.
            Finish({kCancel});
        }
    }
}

} // namespace NumSelTestLocal
