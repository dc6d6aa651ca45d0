// The group password entry as the setup starts it (TitleGo::StartPassIn) in the running game: the
// keyboard's presses reach the grid one per frame while it reads the pad.
#include "title/screens/SetupScreenFixture.h"

#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/text/CStringBase.h"
#include "framework/window/VariousWindow.h"
#include "game/names/CharGridState.h"
#include "game/names/CoPassIn.h"
#include "net/Coroutine.h"
#include "net/QXMatching.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"
#include "support/ScopedValue.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PasswordEntryTestLocal {

using Game::CharGridState;
using Game::CoPassIn;
using TitleScreensTest::kCancel;
using TitleScreensTest::kDecide;
using TitleScreensTest::kDown;
using TitleScreensTest::kLeft;
using TitleScreensTest::kRight;
using TitleScreensTest::kUp;

constexpr std::uint32_t kToDone = 0x8000;
constexpr int kDecideSE = 57, kCancelSE = 58, kRefuseSE = 60;
constexpr TextID kMenuGreyed = 3930, kMenuDone = 3931;

// The game's matching layer opened on an in-process lobby, closed again at the end.
class OpenLayer {
public:
    OpenLayer() {
        hub.Adopt(static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService());
        net::QXMatchingInstance().Open(script, net::QXMatching::Type::Type1);
        Settle();
    }
    ~OpenLayer() {
        net::QXMatching& matching = net::QXMatchingInstance();
        script->Clear();
        if (matching.IsOpened() || matching.IsConnectionLost()) matching.Close(script);
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 200 && !script->Empty(); ++i) {
            script->Run();
            GameHarness::Frame();
        }
    }

    net::STEAM::LocalHub hub;
    std::shared_ptr<net::CoroutineStack> script = std::make_shared<net::CoroutineStack>();
};

class PasswordEntry : public TitleScreensTest::SetupScreens {
protected:
    void SetUp() override {
        SetupScreens::SetUp();
        CurrentLanguage = 1;
        CoPassIn::ClearPasswords();
        CoPassIn::Result = 99;
    }
    void TearDown() override {
        CoPassIn::ClearPasswords();
        SetupScreens::TearDown();
    }

    // Starts the entry with an initial password and runs until it reads the pad.
    bool Start(const std::string& initial) {
        entry.reset();
        if (!Run([this, initial](TitleScreensTest::ScreenHost& host) { entry = host.StartPassIn(initial); })) return false;
        reading = [this] { return entry && Host().GetCoroutines().Top() == entry && entry->ReadsPadNext(); };
        return RunUntil([this] { return reading(); });
    }
    bool Running() const { return entry && entry->GetResumePoint() != CoPassIn::kFinished; }

    // Walks the grid cursor, one press at a time, onto a column and row.
    void MoveTo(int column, int row) {
        const CharGridState& g = CoPassIn::Grid;
        for (int step = 0; step < 40 && (g.column != column || g.row != row); ++step) {
            if (column > 0 && g.column == 0) Do({kRight});
            else if (row != g.row) Do({row < g.row ? kUp : kDown});
            else Do({column < g.column ? kLeft : kRight});
        }
        ASSERT_EQ(g.column, column);
        ASSERT_EQ(g.row, row);
    }
    // Enters the character of cell index (0-9) of a row.
    void Type(int row, int index) {
        MoveTo(CharGridState::kCharColumns[static_cast<std::size_t>(index)], row);
        Do({kDecide});
    }
    // Presses that end the entry.
    void Leave(std::initializer_list<std::uint32_t> presses) {
        Press(presses);
        ASSERT_TRUE(RunUntil([this] { return !Running(); }));
    }
    // Whether the grid window holds the menu text of id and the grid text, and nothing else.
    static bool MenuShows(TextID id) {
        const auto window = QXFramework::Behaviour::GetVariousWindow(2);
        if (!window || window->GetTexts().size() != 2) return false;
        const String::CStringBase menu(std::string_view(GetText(id)), 0, 0, nullptr, nullptr);
        const String::CStringBase grid(std::string_view(GetText(CoPassIn::kGridText)), 0, 0, nullptr, nullptr);
        return window->GetTexts()[0].text->GetTokens() == menu.GetTokens() &&
               window->GetTexts()[1].text->GetTokens() == grid.GetTokens();
    }

    std::shared_ptr<CoPassIn> entry;
};

TEST_F(PasswordEntry, TheGridOffersTheDigitsAndTheCapitalsButIJAndOInEveryLanguage) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        CurrentLanguage = language;
        std::string offered;
        for (int row = 0; row < CharGridState::kRows; ++row)
            for (const int column : CharGridState::kCharColumns) {
                const std::string cell = CoPassIn::CellChar(row, column);
                ASSERT_FALSE(cell.empty()) << "row " << row << " column " << column;
                if (cell != "　") offered += cell;
            }
        EXPECT_EQ(offered, "ＡＢＣＤＥＦＧＨＫＬＭＮＰＱＲＳＴＵＶＷＸＹＺ０１２３４５６７８９");
        EXPECT_TRUE(CoPassIn::CellChar(0, CharGridState::kMenuColumn).empty());
    }
}

TEST_F(PasswordEntry, DoneTakesThreeToEightCharactersAndTheAsciiFormKeepsOnlyDigitsAndCapitals) {
    struct Case {
        const char* edited;
        const char* initial;
        int checked;
        const char* ascii; // of the accepted password afterwards
    };
    const char* kBefore = "ＱＱＱ";
    for (const Case& c : std::vector<Case>{
             {"", "", -1, "QQQ"},
             {"ＡＢ", "", -1, "QQQ"},
             {"ＡＢＣ", "", 1, "ABC"},
             {"ＡＢＣ", "ＡＢＣ", 0, "ABC"},
             {"ＡＢＣ", "ＡＢＣＤ", 1, "ABC"},
             {"Ａ９Ｚ０Ｍ５ＮＰ", "ＡＢＣ", 1, "A9Z0M5NP"},
             {"Ａ９Ｚ０Ｍ５ＮＰＱ", "", -1, "QQQ"},
             // Characters the grid cannot give count for the length but have no ASCII form.
             {"ａＢ＋Ｃ", "", 1, "BC"},
             {"abc", "", 1, ""},
         }) {
        SCOPED_TRACE(c.edited);
        CoPassIn::InitialPassword = c.initial;
        CoPassIn::EditedPassword = c.edited;
        CoPassIn::AcceptedPassword = kBefore;
        sounds.played.clear();
        EXPECT_EQ(CoPassIn::CheckPassword(), c.checked);
        EXPECT_EQ(CoPassIn::AcceptedPassword, c.checked < 0 ? std::string(kBefore) : std::string(c.edited));
        EXPECT_EQ(Count(kRefuseSE), c.checked < 0 ? 1 : 0);
        EXPECT_EQ(CoPassIn::GetPasswordAscii(), c.ascii);
    }
}

TEST_F(PasswordEntry, TypedCharactersAreAcceptedByDoneFromTheThirdOnAndTheFlowClearsThem) {
    ASSERT_TRUE(Start(""));
    EXPECT_TRUE(MenuShows(kMenuGreyed));
    Type(0, 0);
    Type(6, 9);
    EXPECT_EQ(CoPassIn::EditedPassword, "Ａ９");
    EXPECT_TRUE(MenuShows(kMenuGreyed));
    // The first press puts the cursor on Done, the second is Done: refused with two characters.
    Do({kToDone, kToDone});
    EXPECT_TRUE(Running());
    EXPECT_EQ(Count(kRefuseSE), 1);
    EXPECT_TRUE(CoPassIn::AcceptedPassword.empty());
    Type(1, 2);
    EXPECT_EQ(CoPassIn::EditedPassword, "Ａ９Ｈ");
    EXPECT_TRUE(MenuShows(kMenuDone));
    Leave({kToDone, kToDone});
    EXPECT_EQ(CoPassIn::Result, 1);
    EXPECT_EQ(CoPassIn::AcceptedPassword, "Ａ９Ｈ");
    EXPECT_EQ(CoPassIn::GetPasswordAscii(), "A9H");
    EXPECT_EQ(QXFramework::Main::GetWindow(2), nullptr) << "the grid window goes with the entry";

    CoPassIn::ClearPasswords();
    EXPECT_TRUE(CoPassIn::InitialPassword.empty());
    EXPECT_TRUE(CoPassIn::EditedPassword.empty());
    EXPECT_TRUE(CoPassIn::AcceptedPassword.empty());
    EXPECT_EQ(CoPassIn::GetPasswordAscii(), "");
}

TEST_F(PasswordEntry, TheResultTellsAChangedPasswordFromTheSameOneAndALeaveWithOrWithoutOne) {
    struct Case {
        const char* what;
        const char* initial;
        std::vector<std::uint32_t> presses; // after the cursor stands on Back for the Back cases
        bool onBack;
        int result;
        const char* accepted;
    };
    for (const Case& c : std::vector<Case>{
             {"the initial password again", "ＡＢＣ", {kToDone, kToDone}, false, 0, "ＡＢＣ"},
             {"cancel with no password", "", {kCancel}, false, 0, ""},
             // Cancel first deletes the character under the text cursor, one by one.
             {"cancel from a standing password", "ＡＢＣ", {kCancel, kCancel, kCancel, kCancel}, false, -1, "ＡＢＣ"},
             {"Back with no password", "", {kDecide}, true, 0, ""},
             {"Back from a standing password", "ＡＢ", {kDecide, kDecide, kDecide}, true, -1, "ＡＢ"},
         }) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start(c.initial));
        if (c.onBack) MoveTo(CharGridState::kMenuColumn, CharGridState::kBackRow);
        std::vector<std::uint32_t> presses = c.presses;
        const std::uint32_t last = presses.back();
        presses.pop_back();
        for (const std::uint32_t press : presses)
            Do({press});
        EXPECT_TRUE(Running());
        if (!presses.empty() && last != kToDone) {
            EXPECT_TRUE(CoPassIn::EditedPassword.empty());
        }
        Leave({last});
        EXPECT_EQ(CoPassIn::Result, c.result);
        EXPECT_EQ(CoPassIn::AcceptedPassword, c.accepted);
    }
}

TEST_F(PasswordEntry, CancelDeletesUnderTheTextCursorAndEmptyCellsAndGreyedSetsEnterNothing) {
    ASSERT_TRUE(Start("ＡＢＣ"));
    // The text cursor starts on the first character: cancel deletes it and the cursor stays.
    Do({kCancel});
    EXPECT_EQ(CoPassIn::EditedPassword, "ＢＣ");
    EXPECT_EQ(CoPassIn::Grid.textCursor, 0);
    Do({0x200, 0x200});
    EXPECT_EQ(CoPassIn::Grid.textCursor, 2);
    // Past the last character it only steps back; the next cancel deletes the last one.
    Do({kCancel});
    EXPECT_EQ(CoPassIn::EditedPassword, "ＢＣ");
    Do({kCancel});
    EXPECT_EQ(CoPassIn::EditedPassword, "Ｂ");

    sounds.played.clear();
    Type(7, 0);
    Type(5, 1);
    Type(1, 3);
    EXPECT_EQ(CoPassIn::EditedPassword, "Ｂ");
    EXPECT_EQ(Count(kCancelSE), 3);
    EXPECT_EQ(Count(kDecideSE), 0);

    // English: the capitals (first item) can be chosen, the small letters are greyed.
    for (const auto& [row, sound] : std::vector<std::pair<int, int>>{{0, kDecideSE}, {1, kCancelSE}}) {
        MoveTo(CharGridState::kMenuColumn, row);
        sounds.played.clear();
        Do({kDecide});
        EXPECT_EQ(Count(sound), 1) << "set item " << row;
    }
    EXPECT_EQ(CoPassIn::EditedPassword, "Ｂ");
    EXPECT_TRUE(Running());
    Leave({kCancel, kCancel});
}

TEST_F(PasswordEntry, InJapaneseOnlyTheThirdSetItemCanBeChosen) {
    CurrentLanguage = 0;
    ASSERT_TRUE(Start(""));
    EXPECT_EQ(CoPassIn::Grid.itemCount, 3);
    for (const auto& [row, sound] : std::vector<std::pair<int, int>>{{0, kCancelSE}, {1, kCancelSE}, {2, kDecideSE}}) {
        MoveTo(CharGridState::kMenuColumn, row);
        sounds.played.clear();
        Do({kDecide});
        EXPECT_EQ(Count(sound), 1) << "set item " << row;
    }
    EXPECT_TRUE(CoPassIn::EditedPassword.empty());
    Leave({kCancel});
}

TEST_F(PasswordEntry, ALostConnectionEndsTheEntryOnlyWhileTheLayerIsOpen) {
    net::QXMatching& matching = net::QXMatchingInstance();
    {
        // A lost flag on a closed layer is left over from before: the entry goes on.
        ASSERT_FALSE(matching.IsOpened());
        ASSERT_TRUE(Start("ＡＢＣ"));
        matching.MarkConnectionLost();
        EXPECT_FALSE(RunUntil([this] { return !Running(); }, 30));
        EXPECT_FALSE(matching.Close(nullptr)) << "a closed, lost layer is reset at once";
        Leave({kCancel, kCancel, kCancel, kCancel});
    }
    for (const char* initial : {"ＡＢＣ", ""}) {
        SCOPED_TRACE(initial);
        OpenLayer layer;
        ASSERT_TRUE(matching.IsOpened());
        ASSERT_TRUE(Start(initial));
        Type(0, 4);
        matching.MarkConnectionLost();
        ASSERT_TRUE(RunUntil([this] { return !Running(); }, 30));
        EXPECT_EQ(CoPassIn::Result, *initial ? -1 : 0);
        EXPECT_EQ(CoPassIn::AcceptedPassword, initial);
    }
}

} // namespace PasswordEntryTestLocal
