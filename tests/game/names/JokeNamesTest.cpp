// Joke names: how a name is cut from its list, how a name given in one language reads in another,
// and the renaming coroutine run from a board scene in the board mode, where a human picks one of
// four names at the keyboard, cancels, or a computer picks its preset.
#include "game/BoardModeFixture.h"

#include "foundation/core/Service.h"
#include "foundation/records/IGameTables.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/mode/CpuKeys.h"
#include "game/names/CoNameTrick.h"
#include "game/script/CoMakers.h"
#include "game/script/KeyWait.h"
#include "support/ScopedValue.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace JokeNamesTestLocal {

using Game::CoNameTrick;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using TestSupport::ScopedValue;

constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
constexpr int kJapanese = 0, kEnglish = 1, kChinese = 2;
const std::string kSpace = "\xE3\x80\x80";

std::vector<std::string> Names(int language) {
    std::vector<std::string> names;
    for (int i = 0; i < CoNameTrick::kNames; ++i)
        names.push_back(CoNameTrick::JokeNameOf(GetTextLang(CoNameTrick::kListText, language), i));
    return names;
}

int Characters(std::string_view text) {
    int count = 0;
    for (std::string c; !(c = CoNameTrick::TakeFirstChar(text)).empty(); ++count)
        text.remove_prefix(c.size());
    return count;
}

// A list of four names, the last one cut short, with a lead byte whose character the text ends in.
TEST(JokeNames, ANameIsCutAtItsTrailingIdeographicSpacesOnly) {
    const std::string list = "ＡＢ" + kSpace + "ＣＤ" + kSpace + kSpace + kSpace + // inner space kept
                             "ＥＦＧＨＩＪＫＬ" +                                   // eight characters
                             "Ｘ" + kSpace + kSpace + kSpace + kSpace + kSpace + kSpace + kSpace +
                             "ab\xEF\xBC"; // short, cut in a character
    struct Case {
        int n;
        std::string expected;
    } const cases[] = {
        {0, "ＡＢ" + kSpace + "ＣＤ"},
        {1, "ＥＦＧＨＩＪＫＬ"},
        {2, "Ｘ"},
        {3, "ab\xEF\xBC"},
        {4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoNameTrick::JokeNameOf(list, c.n), c.expected) << "name " << c.n;
    EXPECT_EQ(CoNameTrick::TakeFirstChar(""), "");
    EXPECT_EQ(CoNameTrick::TakeFirstChar("\xF0\x9F\x98\x80z"), "\xF0\x9F\x98\x80");
}

// Both lists hold 100 names of eight characters; the Japanese name 9 is one character, and some
// English names keep an inner space.
TEST(JokeNames, TheListsOfBothLanguagesHoldAHundredNamesOfEightCharacters) {
    for (const int language : {kJapanese, kEnglish}) {
        EXPECT_EQ(Characters(GetTextLang(CoNameTrick::kListText, language)),
                  CoNameTrick::kNames * CoNameTrick::kNameChars)
            << "language " << language;
        for (const std::string& name : Names(language)) {
            EXPECT_FALSE(name.empty()) << "language " << language;
            EXPECT_LE(Characters(name), CoNameTrick::kNameChars) << name;
        }
    }
    EXPECT_EQ(Names(kJapanese)[9].size(), 3u);
    const ScopedValue<int> language(CurrentLanguage, kJapanese);
    EXPECT_EQ(CoNameTrick::GetJokeName(9), Names(kJapanese)[9]);
    const std::vector<std::string> english = Names(kEnglish);
    EXPECT_TRUE(std::any_of(english.begin(), english.end(),
                            [](const std::string& n) { return n.find(kSpace) != std::string::npos; }));
}

TEST(JokeNames, LocalizeNameTranslatesFromTheFirstLanguageThatHoldsTheName) {
    const std::vector<std::string> ja = Names(kJapanese), en = Names(kEnglish);
    // The lists share one name at different places (a full-width word in the Japanese list).
    std::optional<std::pair<int, int>> shared;
    for (int i = 0; i < CoNameTrick::kNames && !shared; ++i)
        for (int j = 0; j < CoNameTrick::kNames; ++j)
            if (i != j && ja[std::size_t(i)] == en[std::size_t(j)]) shared = {i, j};
    ASSERT_TRUE(shared) << "the lists keep one name in common";
    const auto [jaAt, enAt] = *shared;
    const std::string common = ja[std::size_t(jaAt)];
    ASSERT_NE(ja[std::size_t(enAt)], common);
    struct Case {
        const char* what;
        int language;
        std::string name;
        std::string expected;
    } const cases[] = {
        {"Japanese name in English", kEnglish, ja[3], en[3]},
        {"English name in Japanese", kJapanese, en[70], ja[70]},
        {"own language's name stays", kEnglish, en[3], en[3]},
        {"no joke name", kEnglish, "Player 1", "Player 1"},
        {"empty name", kEnglish, "", ""},
        {"a padded name is no joke name", kJapanese, en[0] + kSpace + kSpace, en[0] + kSpace + kSpace},
        {"shared name in English: the Japanese place wins over its own", kEnglish, common, en[std::size_t(jaAt)]},
        // Language 2 has no list of its own and reads the Japanese one.
        {"shared name in language 2: from the Japanese place", kChinese, common, ja[std::size_t(jaAt)]},
        {"English name in language 2", kChinese, en[40], ja[40]},
    };
    for (const Case& c : cases) {
        const ScopedValue<int> language(CurrentLanguage, c.language);
        EXPECT_EQ(CoNameTrick::LocalizeName(c.name), c.expected) << c.what;
    }
}

// The next count draws of the game's generator, which is left as it was.
std::vector<std::uint32_t> PeekDraws(int count) {
    CRandom::State saved{};
    CRandom::GetInstance()->GetState(saved);
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(CRandom::Rand());
    CRandom::GetInstance()->SetState(saved);
    return draws;
}

// The first four different numbers of draws (mod 100) and how many draws they took.
std::pair<std::vector<int>, int> FourDifferent(const std::vector<std::uint32_t>& draws) {
    std::vector<int> taken;
    int used = 0;
    while (taken.size() < 4) {
        const int n = int(draws[std::size_t(used++)] % 100);
        if (std::find(taken.begin(), taken.end(), n) == taken.end()) taken.push_back(n);
    }
    return {taken, used};
}

class JokeNameChoice : public BoardModeTest {
protected:
    void TearDown() override {
        BoardModeTest::TearDown();
        QXFramework::Main::ClearWindows();
        Game::ClearComKeyQueue();
        Game::AutoChoice = -1;
        Game::AutoChoicePending = 0;
        Game::AutoInputFlag = 0;
    }

    // Puts the generator where its first four numbers (mod 100) hold a repeat.
    static void SeedWithARepeat() {
        for (std::int32_t seed = 1;; ++seed) {
            CRandom::GetInstance()->SetState(CRandom::State{1, seed});
            if (FourDifferent(PeekDraws(20)).second > 4) return;
        }
    }

    // Runs the renaming from a board scene until it has ended; atStart runs just before it is made,
    // and the pad script every frame.
    std::shared_ptr<CoNameTrick> Run(bool ask, bool computer, const std::function<void()>& atStart,
                                     std::function<std::uint32_t()> pad = {}) {
        std::shared_ptr<CoNameTrick> trick;
        UseRecord(computer ? BoardRecord().Human(4).Computer().CurrentPlayer(1) : BoardRecord().Human(4).Computer());
        auto scene = BoardScene::Steps({
            [computer](BoardScene& s) {
                Game::SelectActingPad();
                Game::AutoInputFlag = computer ? 1 : 0;
                if (!computer) return;
                // The board's update feeds a computer's presses to the windows; here the scene does.
                s.SetDrawHooks(nullptr, [](QXFramework::Behaviour::Ptr) { Game::CpuKeyUpdate(); },
                               s.shared_from_this());
            },
            [&trick, &atStart, ask](BoardScene& s) {
                atStart();
                trick = s.NameTrick(ask);
            },
        });
        if (!Enter(scene)) return nullptr;
        GameHarness::beforeFrame = [pad] {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words = Gamepad::Words{};
            if (pad) words.hold = words.trigger = words.repeat = pad();
        };
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 1500, "the joke-name choice");
        GameHarness::beforeFrame = nullptr;
        return scene->Finished() ? trick : nullptr;
    }
    // Presses down on every other frame until the list's cursor is on row, then decide (or the
    // given button) on every other frame.
    static std::function<std::uint32_t()> PickRow(int row, std::uint32_t leave = kDecide) {
        return [row, leave, frame = 0]() mutable -> std::uint32_t {
            if (frame++ % 2) return 0;
            if (!QXFramework::Main::GetWindow(CoNameTrick::kSlot)) return 0;
            return Game::GameBehaviour::GetSelCursor(CoNameTrick::kSlot) < row ? kDown : leave;
        };
    }
};

TEST_F(JokeNameChoice, AHumanPicksOneOfFourDifferentNamesAndTheComputersPresetIsDrawnToo) {
    std::vector<std::uint32_t> draws;
    auto trick = Run(
        true, false,
        [&] {
            SeedWithARepeat();
            draws = PeekDraws(20);
        },
        PickRow(2));
    ASSERT_NE(trick, nullptr);
    const auto [numbers, used] = FourDifferent(draws);
    ASSERT_EQ(trick->GetDrawn(), (std::array<int, 4>{numbers[0], numbers[1], numbers[2], numbers[3]}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(trick->GetOffered()[std::size_t(i)], CoNameTrick::GetJokeName(numbers[std::size_t(i)]));
    EXPECT_EQ(Game::NameTrickChosen, 1);
    EXPECT_EQ(Game::NameTrickName, CoNameTrick::GetJokeName(numbers[2]));
    // The redrawn repeat and the computer's preset were drawn, nothing more.
    EXPECT_EQ(PeekDraws(1)[0], draws[std::size_t(used + 1)]);
    EXPECT_EQ(QXFramework::Main::GetWindow(CoNameTrick::kSlot), nullptr) << "the list window is emptied";
}

TEST_F(JokeNameChoice, CancellingGivesNoName) {
    ASSERT_NE(Run(true, false, [] {}, PickRow(1, kCancel)), nullptr);
    EXPECT_EQ(Game::NameTrickChosen, 0);
    EXPECT_EQ(Game::NameTrickName, "");
    EXPECT_EQ(QXFramework::Main::GetWindow(CoNameTrick::kSlot), nullptr);
}

TEST_F(JokeNameChoice, AComputerTakesThePresetRowAndWithoutAskingOneNameIsDrawn) {
    std::vector<std::uint32_t> draws;
    const auto peek = [&] {
        SeedWithARepeat();
        draws = PeekDraws(20);
    };
    ASSERT_NE(Run(true, true, peek), nullptr);
    const auto [numbers, used] = FourDifferent(draws);
    const int preset = int(draws[std::size_t(used)] % 4);
    EXPECT_EQ(Game::NameTrickChosen, 1);
    EXPECT_EQ(Game::NameTrickName, CoNameTrick::GetJokeName(numbers[std::size_t(preset)]));
    LeaveBoard();

    ASSERT_NE(Run(false, false, peek), nullptr);
    EXPECT_EQ(Game::NameTrickChosen, 1);
    EXPECT_EQ(Game::NameTrickName, CoNameTrick::GetJokeName(int(draws[0] % 100)));
    EXPECT_EQ(PeekDraws(1)[0], draws[1]) << "one draw";
}

// The save-slot summaries read the player names through the installed tables.
TEST_F(JokeNameChoice, TheInstalledTablesReadTrickNamesInTheCurrentLanguage) {
    const ScopedValue<int> language(CurrentLanguage, kEnglish);
    EXPECT_EQ(Utility::Service<GameWork::IGameTables>::Get().LocalizeTrickName(Names(kJapanese)[5]),
              Names(kEnglish)[5]);
}

} // namespace JokeNamesTestLocal
