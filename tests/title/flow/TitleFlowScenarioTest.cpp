// The setup's scenarios through the real title loop: from the press-start prompt through the menu,
// the play style and the new-or-continue menu into a new game (the totals, the help question, the
// level with a visit to the secret rules, the player count, the play order, a controller claim, the
// stand-ins) or a continued one (the load screen), and on to the board game. A person at the keyboard follows a plan of presses, each
// given when its screen waits for it, answers the questions in turn and passes every key wait. Each
// test keeps its saves in a folder of its own.
#include "title/shell/TitleFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "framework/text/CStringBase.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "framework/display/S2DObject.h"
#include "game/TurnCycleFixture.h"
#include "game/fileio/CoFileIO.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/CoCommandKeyWait.h"
#include "support/BoardRecord.h"
#include "support/BoardScene.h"
#include "title/IdSource.h"
#include "title/flow/ContinueStand.h"
#include "title/flow/FlowTexts.h"
#include "title/flow/IntSel.h"
#include "title/flow/StartStand.h"
#include "title/flow/StdSel.h"
#include "title/flow/TitleFlowHost.h"
#include "title/screens/ChrSel.h"
#include "title/screens/ComSel.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/LvSel.h"
#include "title/screens/NumSel.h"
#include "title/screens/SplSel.h"
#include "title/screens/SplTrn.h"
#include "title/screens/SttChk.h"
#include "title/flow/NameEntryGives.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace TitleFlowScenarioTestLocal {

namespace fs = std::filesystem;
using Title::TitleExec;
using Title::TitleGo;

constexpr int kKeyboard = 4;
constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20, kSecret = 0x80, kClaim = 0x300;

// Fixed machine ids: the bytes count up from 0xA0 plus the number of ids made before.
class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i) id[i] = static_cast<std::uint8_t>(0xA0 + i + m_made);
        ++m_made;
        return true;
    }
    int m_made = 0;
};

std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<Window::CWindowMessage> Message() {
    return Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
}

// Whether the message window shows the text of id.
bool Shows(TextID id) {
    const auto message = Message();
    if (!message || !message->GetTextObject()) return false;
    const String::CStringBase expected(std::string_view(GetText(id)), 0, 0, nullptr, nullptr);
    const auto& shown = message->GetTextObject()->GetTokens();
    const auto& want = expected.GetTokens();
    return !want.empty() && shown.size() >= want.size() && std::equal(want.begin(), want.end(), shown.begin());
}

Title::TitleMain* CurrentTitle() {
    return dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current());
}

template <class T> std::shared_ptr<T> TitleBehaviour() {
    if (Title::TitleMain* title = CurrentTitle())
        for (const auto& behaviour : title->GetMain().GetBehaviours())
            if (auto found = std::dynamic_pointer_cast<T>(behaviour)) return found;
    return nullptr;
}

std::shared_ptr<TitleExec> Menu() {
    return TitleBehaviour<TitleExec>();
}

// The step the setup's script waits on, when it is a T.
template <class T> std::shared_ptr<T> SetupTop() {
    const auto go = TitleBehaviour<TitleGo>();
    if (!go || go->GetCoroutines().Empty()) return nullptr;
    return std::dynamic_pointer_cast<T>(go->GetCoroutines().Top());
}

// A screen of the setup that waits for a press.
template <class T> std::function<bool()> Choosing() {
    return [] {
        const auto screen = SetupTop<T>();
        return screen && screen->IsChoosing();
    };
}

// The coroutine of type T on the setup behaviour's stack, wherever it stands.
template <class T> std::shared_ptr<T> OnSetupStack() {
    const auto go = TitleBehaviour<TitleGo>();
    if (!go) return nullptr;
    for (std::size_t i = 0; i < go->GetCoroutines().Size(); ++i)
        if (auto found = std::dynamic_pointer_cast<T>(go->GetCoroutines().At(i))) return found;
    return nullptr;
}

// The step markers of the new game that stand on the setup's screen.
int StepMarkers() {
    const auto go = TitleBehaviour<TitleGo>();
    int found = 0;
    for (int id = 410; id <= 415; ++id)
        if (go && go->GetObject(id)) ++found;
    return found;
}

// The lit step markers (the indicator's step + 1).
int LitMarkers() {
    const auto go = TitleBehaviour<TitleGo>();
    int lit = 0;
    for (int id = 410; id <= 415; ++id) {
        const auto marker = go ? std::dynamic_pointer_cast<QXFramework::S2DObject>(go->GetObject(id)) : nullptr;
        if (marker && marker->GetSequence() == 2) ++lit;
    }
    return lit;
}

std::size_t TitleDrawHooks() {
    Title::TitleMain* title = CurrentTitle();
    return title ? title->GetMain().GetPostDrawHooks().Size() : 0;
}

// A person at the keyboard of the title: follows a plan of presses, each given in the first frame
// in which its screen waits for it, answers the questions in turn and passes every key wait. Its
// saves go to a folder of the test's own.
class Person {
public:
    // One press of the plan.
    struct Press {
        std::function<bool()> ready;
        std::uint32_t button;
        const char* what;
        // When set, the press is given again whenever its screen waits (a press can be lost while a
        // window opens) until taken() holds.
        std::function<bool()> taken;
    };

    Person() {
        m_folder = SaveData::Service::FullPath("") + "title-flow-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        fs::remove_all(m_folder);
        m_root.emplace(m_folder);
        m_speed = GameWork::EstInstance().m_msgSpeed;
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
        GameHarness::beforeFrame = [this] { Act(); };
    }
    ~Person() {
        GameHarness::beforeFrame = nullptr;
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        SetPadWatch(false);
        ClearPadLostFlags();
        GameWork::EstInstance().m_msgSpeed = m_speed;
        m_root.reset();
        fs::remove_all(m_folder);
    }
    Person(const Person&) = delete;
    Person& operator=(const Person&) = delete;

    static fs::path TotalPath() { return SaveData::Service::FullPath(SaveData::Service::MakeFilePath("Total")); }

    void Then(std::function<bool()> ready, std::uint32_t button, const char* what) {
        plan.push_back({std::move(ready), button, what, nullptr});
    }
    // A press that is repeated until taken() holds.
    void ThenUntil(std::function<bool()> ready, std::uint32_t button, const char* what,
                   std::function<bool()> taken) {
        plan.push_back({std::move(ready), button, what, std::move(taken)});
    }
    // From a new title to the new-or-continue menu's entry (0 new game, 1 continue).
    void ToKind(int kind) {
        Then([] { return Menu() && Menu()->InPressStart(); }, kDecide, "the prompt");
        Then([] { return Menu() && Menu()->InMenu() && Menu()->Cursor() == 0; }, kDecide, "the menu");
        Then(Choosing<TitleGo::IntSel>(), kDecide, "this machine");
        if (kind == 1) Then(Choosing<TitleGo::StdSel>(), kDown, "down to continue");
        Then(Choosing<TitleGo::StdSel>(), kDecide, kind == 0 ? "new game" : "continue");
    }
    // Stops the play order's roulette and claims the keyboard for the one human player.
    void OrderAndController() {
        ThenUntil(Choosing<TitleGo::SplTrn>(), kDecide, "the play order",
                  [] { return OnSetupStack<Game::CoPadSelect>() != nullptr; });
        ThenUntil(Choosing<Game::CoPadSelect>(), kClaim, "the keyboard as the controller",
                  [] { return OnSetupStack<TitleGo::ChrSel>() != nullptr; });
    }
    // The first character in its first colour with every point on attack.
    void ToCheck() {
        Then(Choosing<TitleGo::ChrSel>(), kDecide, "the first character");
        for (int left = 5; left > 0; --left)
            Then(
                [left] {
                    const auto screen = OnSetupStack<TitleGo::ChrSel>();
                    return screen && screen->IsSpendingPoints() && screen->GetPointsLeft() == left &&
                           SetupTop<Game::CoCommandKeyWait>();
                },
                kDecide, "a point");
        ThenUntil(
            [] {
                const auto screen = OnSetupStack<TitleGo::ComSel>();
                return screen && screen->IsChoosing();
            },
            kDecide, "the computer types as they are", [] { return OnSetupStack<TitleGo::SttChk>() != nullptr; });
    }
    // Runs frames until the plan is used up and done() holds.
    bool Play(const std::function<bool()>& done, int budget, const std::string& what) {
        const bool ok =
            TestSupport::FrameWatchdog().RunUntil([&] { return plan.empty() && done(); }, budget, what);
        if (!ok && !plan.empty()) ADD_FAILURE() << "next press not given: " << plan.front().what;
        return ok;
    }
    // Runs until the title loop has asked for the board and then until the board runs. The fade in
    // asked for, and the frames from the request to the board; -1 when it does not come.
    int ToBoard(int& fadeIn) {
        // The whole new game: the character choice alone takes up to about 2000 frames with three
        // computer players, depending on their draws.
        if (!Play([] { return ModeManager::GetInstance().IsSwitchPending() && !Game::GameMain::Current(); }, 8000,
                  "the board's request"))
            return -1;
        fadeIn = ModeManager::GetInstance().m_fadeInFrames;
        int frames = 0;
        const bool entered = TestSupport::FrameWatchdog().RunUntil(
            [&] {
                ++frames;
                return Game::GameMain::Current() != nullptr;
            },
            200, "the board");
        SetPadWatch(false);
        ClearPadLostFlags();
        return entered ? frames : -1;
    }

    std::deque<Press> plan;
    // The answers to the questions in turn: 0 yes, 1 no (yes once the list runs out).
    std::deque<int> answers;
    // For each question as it came up: whether "Total" existed then.
    std::vector<bool> totalAtQuestion;
    // Sees every frame before the person acts.
    std::function<void()> watch;

private:
    void Act() {
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words = Gamepad::Words{};
        if (watch) watch();
        // A new press every other frame.
        if (++m_frame % 2) return;
        std::uint32_t button = 0;
        const auto message = Message();
        if (message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
            // A question counts once, however many frames it takes to answer; a new question can reuse
            // the text object of the one before, so its text tells them apart too.
            const void* question = message->GetTextObject();
            const String::CStringBase::Tokens& text = message->GetTextObject()->GetTokens();
            if (question != m_lastQuestion || text != m_lastQuestionText) {
                m_lastQuestionText = text;
                totalAtQuestion.push_back(SaveData::TotalExists());
                m_answer = answers.empty() ? 0 : answers.front();
                if (!answers.empty()) answers.pop_front();
            }
            m_lastQuestion = question;
            button = message->GetQuestion()->GetChoice().GetCursor() == m_answer ? kDecide : kDown;
        } else if (message && message->GetTextObject() && message->GetTextObject()->NextIsKeyWait()) {
            button = kDecide;
        } else if (!plan.empty()) {
            Press& next = plan.front();
            if (next.taken && next.taken()) {
                plan.pop_front();
            } else if (next.ready()) {
                button = next.button;
                if (!next.taken) plan.pop_front();
            }
        }
        words.hold = words.trigger = words.repeat = button;
    }

    int m_frame = 0;
    const void* m_lastQuestion = nullptr;
    String::CStringBase::Tokens m_lastQuestionText;
    int m_answer = 0;
    std::string m_folder;
    std::optional<SaveData::Service::RootScope> m_root;
    GameWork::Est::Speed m_speed{};
};

using TitleFlow = TitleTest;

// The board mode that the setup starts: a scene that only idles.
struct IdleBoard {
    std::shared_ptr<TestSupport::BoardScene> scene = TestSupport::BoardScene::Idle();
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first{
        Game::GameMain::firstBehaviour, [scene = scene]() -> QXFramework::Behaviour::Ptr { return scene; }};
};

TEST_F(TitleFlow, ANewGameMakesTotalBeforeTheHelpQuestionVisitsTheRulesAndStartsTheBoardAndASecondLoadsTotal) {
    FixedIds ids;
    Utility::Service<Title::IdSource>::Scope boundIds(ids);
    Person person;
    IdleBoard board;
    TitleFlowTest::NameEntryGives names{"Ann"};
    std::vector<char> written;
    for (const bool firstGame : {true, false}) {
        SCOPED_TRACE(firstGame ? "first new game" : "second new game");
        ASSERT_EQ(SaveData::TotalExists(), !firstGame);
        person.totalAtQuestion.clear();
        // Help mode: yes the first time, no the second.
        person.answers = {firstGame ? 0 : 1};
        ASSERT_NE(EnterTitle(), nullptr);
        person.ToKind(0);
        // The second level, with a visit to the secret rules on the way (left unchanged).
        person.Then(Choosing<TitleGo::LvSel>(), kDown, "the second level");
        person.Then(Choosing<TitleGo::LvSel>(), kSecret, "the secret rules");
        person.Then(Choosing<TitleGo::HiddenTaste>(), kCancel, "out of the rules");
        person.Then(Choosing<TitleGo::LvSel>(), kDecide, "the level");
        person.Then(Choosing<TitleGo::NumSel>(), kDecide, "the player count");
        // A new player on the first place the first time; the second time he is there to pick.
        // The screen places its cursor in the first frame it reads the pad; the press comes after.
        person.Then(
            [waited = 0]() mutable {
                waited = Choosing<TitleGo::SplSel>()() ? waited + 1 : 0;
                return waited > 1;
            },
            kDecide, "the first saved player");
        person.OrderAndController();
        person.ToCheck();
        int fadeIn = -1;
        const int frames = person.ToBoard(fadeIn);
        ASSERT_GE(frames, 0);
        // The board of a new game, 16 frames of fade out and 16 of fade in.
        EXPECT_EQ(Game::CurrentGameMode, 0);
        EXPECT_EQ(fadeIn, 16);
        EXPECT_GE(frames, 16);
        EXPECT_LE(frames, 18);
        EXPECT_EQ(TitleGo::StartStand::s_result, 0);
        EXPECT_EQ(TitleGo::s_startGame, 1);
        // "Total" stood before the questions: the help question, the question on the seats, the
        // controllers' confirmation and the character's "Is this okay?".
        EXPECT_EQ(person.totalAtQuestion, (std::vector<bool>{true, true, true, true}));
        EXPECT_EQ(names.opened, 1) << "only the first game names a player";
        // One id made, for the first game; it is the machine's in the file and in the totals.
        EXPECT_EQ(ids.m_made, 1);
        const SaveData::TOTAL& total = GameWork::Ttl::GetInstance().Total();
        EXPECT_EQ(total.nTId[0], 0xA0);
        EXPECT_EQ(total.nTId[15], 0xA0 + 15);
        if (firstGame) written = ReadBytes(Person::TotalPath());
        else EXPECT_EQ(ReadBytes(Person::TotalPath()), written) << "a loaded Total is not written again";
        EXPECT_FALSE(written.empty());
        // Yes to help is 0 and 0, no is 1 and 1.
        EXPECT_EQ(static_cast<int>(GameWork::EstInstance().GetHelp()), firstGame ? 0 : 1);
        EXPECT_EQ(GameWork::EstInstance().GetBattleHelp(), !firstGame);
        EXPECT_EQ(GameWork::World().gameLevel, 1);
        // One seat, wherever the order put it, is this machine's player, on the keyboard it claimed.
        const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
        ASSERT_FALSE(players.empty());
        const auto human = std::find_if(players.begin(), players.end(),
                                        [](const GameWork::Player& p) { return p.m_param.com == 0; });
        ASSERT_NE(human, players.end());
        EXPECT_EQ(std::count_if(players.begin(), players.end(),
                                [](const GameWork::Player& p) { return p.m_param.com == 0; }),
                  1);
        EXPECT_EQ(human->m_param.pad_slot, kKeyboard);
    }
}

TEST_F(TitleFlow, CancellingTheNewGameStepsBackScreenByScreenAndLeavesNothingOnScreen) {
    Person person;
    ASSERT_NE(EnterTitle(), nullptr);
    std::size_t hooksAtMenu = 99, hooksAfter = 99;
    int markersAfter = -1;
    std::vector<int> lit;
    const auto noting = [&lit](std::function<bool()> ready) {
        return [&lit, ready] {
            if (!ready()) return false;
            lit.push_back(LitMarkers());
            return true;
        };
    };
    person.Then([] { return Menu() && Menu()->InPressStart(); }, kDecide, "the prompt");
    person.Then([] { return Menu() && Menu()->InMenu(); }, kDecide, "the menu");
    person.Then(Choosing<TitleGo::IntSel>(), kDecide, "this machine");
    person.Then(
        [&] {
            if (!Choosing<TitleGo::StdSel>()()) return false;
            hooksAtMenu = TitleDrawHooks();
            return true;
        },
        kDecide, "new game");
    person.Then(noting(Choosing<TitleGo::LvSel>()), kDecide, "the level");
    // Cancel on the player count: the level again, the indicator back at its first step.
    person.Then(noting(Choosing<TitleGo::NumSel>()), kCancel, "cancel the player count");
    // Cancel on the level: the new-or-continue menu, with no markers and no labels left.
    person.Then(noting(Choosing<TitleGo::LvSel>()), kCancel, "cancel the level");
    person.Then(
        [&] {
            if (!Choosing<TitleGo::StdSel>()()) return false;
            hooksAfter = TitleDrawHooks();
            markersAfter = StepMarkers();
            return true;
        },
        kCancel, "cancel the new-or-continue menu");
    // Cancel on the play style leaves the setup for the title's menu.
    person.Then(Choosing<TitleGo::IntSel>(), kCancel, "cancel the play style");
    ASSERT_TRUE(person.Play([] { return !TitleBehaviour<TitleGo>() && Menu() && Menu()->InMenu(); }, 3000,
                            "the title's menu after the setup"));
    EXPECT_EQ(lit, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(TitleGo::StartStand::s_result, -1);
    EXPECT_EQ(markersAfter, 0);
    EXPECT_EQ(hooksAfter, hooksAtMenu) << "the step labels' drawer is gone";
    EXPECT_EQ(TitleGo::s_startGame, 0);
    EXPECT_FALSE(ModeManager::GetInstance().IsSwitchPending());
}

TEST_F(TitleFlow, ContinuingBacksOutOfTheLoadScreenToTheMenuThenLoadsAutoAndResumesTheSavedTurn) {
    Person person;
    TurnTest::AutoSlotScope autoSlot;
    {
        // The saved game: the second player's turn on day 3 of week 2, written by the game's own save.
        TestSupport::BoardRecord saved;
        saved.Computer().Computer().Computer().Calendar(2, 3).CurrentPlayer(1).VillainWaits();
        TestSupport::BoardRecord::Scope record(saved);
        SaveData::SaveGame(SaveData::kSlotAuto);
        SaveData::Service::Instance().Finish();
        ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    }
    TurnTest::StepLog log;
    ASSERT_NE(EnterTitle(), nullptr);
    // The load screens the continue opens.
    std::shared_ptr<Game::CoFileIO> screen;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope screens(
        Game::Makers::fileIO, [&screen, make = Game::Makers::fileIO.Get()](int mode) {
            EXPECT_EQ(mode, 1) << "the load screen";
            screen = make(mode);
            return screen;
        });
    // The list waits for a key (its arrows stand, its selection runs right above the screen) with
    // its cursor on "Auto", the newest save.
    const auto atList = [&screen] {
        const auto go = TitleBehaviour<TitleGo>();
        if (!go || !screen || screen->GetResumePoint() == QXFramework::Behaviour::Co::kFinished) return false;
        auto& stack = go->GetCoroutines();
        return stack.Size() >= 2 && stack.At(stack.Size() - 2) == screen && go->GetObject(Game::CoFileIO::kUpArrow) &&
               screen->list.cursor == SaveData::kSlotAuto;
    };
    person.ToKind(1);
    person.Then(atList, kCancel, "out of the load screen");
    person.Then(Choosing<TitleGo::StdSel>(), kDown, "down to continue again");
    person.Then(Choosing<TitleGo::StdSel>(), kDecide, "continue again");
    person.Then(atList, kDecide, "load Auto");
    int fadeIn = -1;
    const int frames = person.ToBoard(fadeIn);
    ASSERT_GE(frames, 0);
    EXPECT_EQ(TitleGo::ContinueStand::s_result, TitleGo::ContinueStand::kStart);
    // The continued game: mode 1, 16 frames of fade out and none in.
    EXPECT_EQ(Game::CurrentGameMode, 1);
    EXPECT_EQ(fadeIn, 0);
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 18);
    EXPECT_TRUE(Fade::GetInstance().IsFinished()) << "no fade in after the switch";
    EXPECT_EQ(GameWork::World().turn.day, 3);
    EXPECT_EQ(GameWork::World().currentPlayer, 1);
    ASSERT_EQ(GameWork::GetPlayerCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(GameWork::GetPlayerParam(i).com, 0u) << "seat " << i << " stays a computer";
    // The turn cycle goes on with the saved player's turn on the saved day.
    TurnTest::AutoSlotScope::Remove();
    ASSERT_TRUE(TurnTest::Play([&] { return log.Has("menu 1"); }, 600, "the resumed turn"));
    ASSERT_FALSE(log.entries.empty());
    EXPECT_NE(std::find(log.entries.begin(), log.entries.end(), "init 1 3"), log.entries.end());
    EXPECT_FALSE(log.Has("init 0 3"));
}

TEST_F(TitleFlow, ContinueWithADamagedTotalAsksFirstAndYesRewritesItBesideABackup) {
    Person person;
    const std::vector<char> damaged(4096, 'x');
    fs::create_directories(Person::TotalPath().parent_path());
    {
        std::ofstream out(Person::TotalPath(), std::ios::binary | std::ios::trunc);
        out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
    }
    const fs::path backup = fs::path(Person::TotalPath()).replace_filename("Total.bak");
    std::shared_ptr<Game::CoFileIO> screen;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope screens(
        Game::Makers::fileIO, [&screen, make = Game::Makers::fileIO.Get()](int mode) {
            screen = make(mode);
            return screen;
        });
    // No to the reinitialise question, then Yes.
    person.answers = {1, 0};
    bool untouchedAfterNo = false, backupAfterNo = true;
    ASSERT_NE(EnterTitle(), nullptr);
    person.ToKind(1);
    // No: back at the new-or-continue menu, the file as it was and no backup.
    person.Then(
        [&] {
            if (!Choosing<TitleGo::StdSel>()()) return false;
            untouchedAfterNo = ReadBytes(Person::TotalPath()) == damaged;
            backupAfterNo = fs::exists(backup);
            return true;
        },
        kDown, "down to continue again");
    person.Then(Choosing<TitleGo::StdSel>(), kDecide, "continue again");
    // Yes: the rewritten totals load, and the load screen (with no saves) opens; out of it.
    person.Then(
        [&screen] {
            const auto go = TitleBehaviour<TitleGo>();
            if (!go || !screen || screen->GetResumePoint() == QXFramework::Behaviour::Co::kFinished) return false;
            auto& stack = go->GetCoroutines();
            return stack.Size() >= 2 && stack.At(stack.Size() - 2) == screen &&
                   go->GetObject(Game::CoFileIO::kUpArrow);
        },
        kCancel, "out of the load screen");
    person.Then(Choosing<TitleGo::StdSel>(), kCancel, "cancel the new-or-continue menu");
    person.Then(Choosing<TitleGo::IntSel>(), kCancel, "cancel the play style");
    ASSERT_TRUE(person.Play([] { return !TitleBehaviour<TitleGo>() && Menu() && Menu()->InMenu(); }, 4000,
                            "the title's menu"));
    EXPECT_EQ(person.totalAtQuestion.size(), 2u) << "asked twice";
    EXPECT_TRUE(untouchedAfterNo);
    EXPECT_FALSE(backupAfterNo);
    EXPECT_EQ(ReadBytes(backup), damaged);
    const std::vector<char> rewritten = ReadBytes(Person::TotalPath());
    EXPECT_FALSE(rewritten.empty());
    EXPECT_NE(rewritten, damaged);
    EXPECT_EQ(TitleGo::s_startGame, 0);
}

TEST_F(TitleFlow, SeatsWhoseTotalsCannotBeWrittenAreReportedAndTheTitleComesBack) {
    Person person;
    TitleFlowTest::NameEntryGives names{"Ann"};
    bool shown = false;
    person.watch = [&shown] { shown = shown || Shows(3890); };
    // No help; then yes to the seats.
    person.answers = {1};
    ASSERT_NE(EnterTitle(), nullptr);
    person.ToKind(0);
    person.Then(Choosing<TitleGo::LvSel>(), kDecide, "the level");
    person.Then(Choosing<TitleGo::NumSel>(), kDecide, "the player count");
    person.Then(
        [] {
            if (!Choosing<TitleGo::SplSel>()()) return false;
            // "Total" has been read; a folder in its place makes the next write fail.
            fs::remove(Person::TotalPath());
            fs::create_directories(Person::TotalPath() / "kept");
            return true;
        },
        kDecide, "a new player");
    ASSERT_TRUE(person.Play([] { return !TitleBehaviour<TitleGo>() && Menu() && Menu()->InMenu(); }, 4000,
                            "the title's menu after the notice"));
    EXPECT_EQ(names.opened, 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(TitleGo::StartStand::s_result, 1);
    EXPECT_EQ(TitleGo::s_startGame, 0);
    EXPECT_FALSE(ModeManager::GetInstance().IsSwitchPending());
}

TEST_F(TitleFlow, AnUnreadableTotalIsReportedAndTheTitleComesBackWithNothingErased) {
    for (const int kind : {1, 0}) {
        SCOPED_TRACE(kind == 1 ? "continue" : "new game");
        Person person;
        // A folder where the file should be: it exists but cannot be read.
        fs::create_directories(Person::TotalPath() / "kept");
        bool shown = false;
        person.watch = [&shown] { shown = shown || Shows(Title::FlowTexts::kUnreadable); };
        ASSERT_NE(EnterTitle(), nullptr);
        person.ToKind(kind);
        ASSERT_TRUE(person.Play([] { return !TitleBehaviour<TitleGo>() && Menu() && Menu()->InMenu(); }, 3000,
                                "the title's menu after the message"));
        EXPECT_TRUE(shown);
        EXPECT_EQ(TitleGo::s_startGame, 0);
        EXPECT_TRUE(fs::is_directory(Person::TotalPath() / "kept"));
        EXPECT_FALSE(fs::exists(fs::path(Person::TotalPath()).replace_filename("Total.bak")));
        EXPECT_FALSE(ModeManager::GetInstance().IsSwitchPending());
    }
}

} // namespace TitleFlowScenarioTestLocal
