// The computer players' types in the running game loop: left and right switch the type of the row
// under the cursor, back puts the starting types back, decide writes them into the player records;
// the help text follows the cursor and the type, and a game without computer players has no screen.
#include "title/screens/ComSel.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "support/BoardRecord.h"
#include "support/InputModeScope.h"
#include "support/ScopedValue.h"
#include "title/screens/SetupScreenFixture.h"

namespace ComSelTestLocal {

using namespace TitleScreensTest;
using ComType = GameWork::PlayerParam::ComType;
using Title::TitleGo;

constexpr int kList = TitleGo::ComSel::kWindow;
constexpr int kIntro = 812, kHelpA = 813, kHelpB = 814;

class ComputerTypes : public SetupScreens {
protected:
    void Open() {
        ASSERT_NE(Run([this](ScreenHost& host) { screen = host.StartComSel(nullptr); }), nullptr);
        reading = [this] { return screen && screen->IsChoosing(); };
        ASSERT_TRUE(RunUntil(reading)) << "the type list never took input";
    }
    // Presses one button once the list reads the pad, and runs until done holds.
    ::testing::AssertionResult Step(std::uint32_t button, const std::function<bool()>& done) {
        Press({button});
        if (RunUntil([&] { return PressesDone() && done(); })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "press " << button << " had no effect";
    }
    std::vector<int> Types() const {
        std::vector<int> types;
        for (int r = 0; r < screen->GetCount(); ++r)
            types.push_back(screen->GetType(r));
        return types;
    }
    static std::vector<ComType> Written() {
        std::vector<ComType> types;
        for (const GameWork::Player& player : GameWork::PlayerVector())
            if (player.m_param.com != 0) types.push_back(player.m_param.comType);
        return types;
    }

    std::shared_ptr<TitleGo::ComSel> screen;
    // The screen hands the input to player 0, here a computer player: automatic input stays on.
    // The screen leaves the pad's input mode at 0; the other screens' tests run in the title's mode.
    TestSupport::InputModeScope m_inputMode;
    TestSupport::ScopedValue<std::int32_t> m_autoInput{Game::AutoInputFlag, Game::AutoInputFlag};
};

TEST_F(ComputerTypes, SidesSwitchTheRowBackRestoresTheStartingTypesAndDecideWritesThem) {
    TestSupport::BoardRecord board;
    board.Computer(1, ComType::Normal, 2).Human(4, 3).Computer(2, ComType::Cautious, 5);
    TestSupport::BoardRecord::Scope record(board);
    GameWork::World().currentPlayer = 2;
    Open();
    ASSERT_EQ(screen->GetCount(), 2);
    EXPECT_EQ(GameWork::World().currentPlayer, 1) << "the list is worked by the machine's human player";
    EXPECT_EQ(Types(), (std::vector{1, 0}));
    EXPECT_TRUE(Showing(kHelpB)) << "the help of the first row's type is written at once";

    ASSERT_TRUE(Step(kRight, [&] { return Types() == std::vector{0, 0}; }));
    ASSERT_TRUE(RunUntil([] { return Showing(kHelpA); })) << "the help follows a type change";
    ASSERT_TRUE(Step(kDown, [&] { return screen->GetCursor() == 1; }));
    ASSERT_TRUE(Step(kLeft, [&] { return Types() == std::vector{0, 1}; }));
    ASSERT_TRUE(RunUntil([] { return Showing(kHelpB); }));
    ASSERT_TRUE(Step(kCancel, [&] { return Types() == std::vector{1, 0}; })) << "back restores the entry types";
    ASSERT_TRUE(RunUntil([] { return Showing(kHelpA); })) << "the help follows the restored type under the cursor";
    EXPECT_EQ(Written(), (std::vector{ComType::Normal, ComType::Cautious})) << "nothing written before decide";

    ASSERT_TRUE(Step(kUp, [&] { return screen->GetCursor() == 0; }));
    ASSERT_TRUE(Step(kLeft, [&] { return Types() == std::vector{0, 0}; }));
    Press({kDecide});
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(Written(), (std::vector{ComType::Cautious, ComType::Cautious}));
    EXPECT_EQ(GameWork::World().currentPlayer, 0);
    EXPECT_EQ(QXFramework::Main::GetWindow(kList), nullptr) << "the list is closed";
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function) << "the help hook is taken down";
}

TEST_F(ComputerTypes, AGameWithoutComputerPlayersHasNoScreen) {
    TestSupport::BoardRecord board;
    board.Human(4, 3).Human(1, 0);
    TestSupport::BoardRecord::Scope record(board);
    ASSERT_NE(Run([this](ScreenHost& host) { screen = host.StartComSel(nullptr); }), nullptr);
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(screen->GetCount(), 0);
    EXPECT_FALSE(Showing(kIntro)) << "no message";
    EXPECT_EQ(QXFramework::Main::GetWindow(kList), nullptr);
}

} // namespace ComSelTestLocal
