// The options screen played through the real game loop, on the board and on the title: its menus
// and help lines, each page's values with their wraps and bounds landing in the options and the
// machine's settings at once, "No" to "Keep these changes?" putting a page back, the sub-screens,
// the restore, the save, the return to the title, the instruction pages and the secret rules.
#include "game/options/OptionsFixture.h"

#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/save/SaveDataService.h"
#include "game/fileio/CoFileIO.h"
#include "game/menu/MenuWords.h"
#include "game/message/MessageWords.h"
#include "game/options/CoSettingBgObj.h"
#include "game/options/SettingResources.h"
#include "gamework/goods/GoodsHelp.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/app/Application.h"
#include "kernel/sound/CSound.h"
#include "title/shell/TitleExec.h"

#include <cmath>
#include <filesystem>

namespace OptionsScreenTestLocal {

using namespace OptionsTest;
namespace S = Kernel::Settings;

using OptionsScreen = OptionsFixture;

// The help texts of the help log since mark, of one help mode.
std::vector<TextID> HelpTexts(const HelpLog& log, std::size_t mark, int mode) {
    // Consecutive repeats count once, while a text that comes back after a different one is listed
    // again: 2942, 2942, 2943, 2942 gives 2942, 2943, 2942. Entries of another mode are passed
    // over, so they do not split a run of the same text.
    std::vector<TextID> texts;
    for (std::size_t i = mark; i < log.shown.size(); ++i)
        if (log.shown[i].mode == mode && (texts.empty() || texts.back() != log.shown[i].text))
            texts.push_back(log.shown[i].text);
    return texts;
}

// The window slots that hold a window, open or closed.
std::vector<int> HeldSlots() {
    // Slots come out in ascending order, so two results can be compared as whole lists to see
    // whether a window was left behind or lost.
    std::vector<int> held;
    for (int slot = 0; slot < QXFramework::Main::kWindowSlots; ++slot)
        if (QXFramework::Main::GetWindow(slot)) held.push_back(slot);
    return held;
}

// Without a sound object the answer is -1, which lies far from the volumes the tests expect, so
// those checks fail instead of passing by accident.
float GroupVolume(int group) {
    return Kernel::g_Sound ? Kernel::g_Sound->GetGroupVolume(group) : -1.0f;
}

// One down press less than there are rows walks the whole menu, so the help log since the mark
// must list the rows' texts from top to bottom. Cancel then closes the screen with result 0.
TEST_F(OptionsScreen, TheBoardMenuHasItsRowsAndEachRowItsHelpLine) {
    struct Case {
        const char* name;
        int itemUsed;
        TextID text;
        std::vector<TextID> help;
    };
    // An item used this turn takes away the row with help 2949, leaving seven rows instead of
    // eight, and the last row's help changes from 2955 to 2956. Tests that count down presses to
    // reach a row rely on the eight-row form.
    const Case cases[] = {
        {"Save shown", 0, 2626, {2942, 2943, 2944, 4245, 2946, 2948, 2949, 2955}},
        {"an item used this turn", 1, 2627, {2942, 2943, 2944, 4245, 2946, 2948, 2956}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedValue<std::int32_t> used(Game::ItemUsedThisTurn, c.itemUsed);
        // The log keeps growing over both rounds, so the mark has to be taken before the screen
        // opens; otherwise the second round would also list the first round's texts.
        const std::size_t mark = m_help.shown.size();
        int rows = 0;
        bool shows = false;
        std::deque<Press> plan;
        plan.push_back({0, [&] {
                            // The window can only be read while the screen stands, so the look
                            // stores its findings in locals that are checked after the run.
                            rows = QXFramework::Behaviour::GetVariousWindow(4)->rowCount;
                            shows = WindowShows(4, c.text);
                        }});
        // Starts at 1 because the first row shows its help on opening, without a press: eight help
        // lines need seven downs.
        for (std::size_t r = 1; r < c.help.size(); ++r)
            plan.push_back(kDown);
        plan.push_back(kCancel);
        const Run run = OpenOnBoard(plan);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.left, 0u);
        EXPECT_EQ(rows, int(c.help.size()));
        EXPECT_TRUE(shows);
        EXPECT_EQ(HelpTexts(m_help, mark, GameWork::GoodsHelp::kSettingsMenu), c.help);
        EXPECT_EQ(Game::SettingResult, 0);
        LeaveBoard();
    }
}

TEST_F(OptionsScreen, TheTitleMenuHasThreeRowsUnderItsVeilAndTheirHelpLines) {
    const std::size_t mark = m_help.shown.size();
    bool shows = false, veil = false;
    // Kept as a plain address, because the screen is gone when it is used again at the end; there
    // it only serves as the key to look up the veil and is never dereferenced.
    const void* screen = nullptr;
    std::deque<Press> plan = {{kDown,
                               [&] {
                                   shows = WindowShows(4, 4244) &&
                                           QXFramework::Behaviour::GetVariousWindow(4)->rowCount == 3;
                                   screen = Game::SettingInstance;
                                   // The veil is registered with the title's main object under the
                                   // screen's address and number 1, and the same pair is looked up
                                   // again once the screen has ended.
                                   veil = TitleExec()->GetMain()->HasObject(screen, 1);
                               }},
                              kDown,
                              kDecide, // Controls on the title: Keyboard Settings first
                              kDecide,
                              kCancel,
                              kCancel};
    const Run run = OpenOnTitle(plan);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.left, 0u);
    EXPECT_TRUE(shows);
    EXPECT_TRUE(veil);
    EXPECT_TRUE(m_keyConfigSeen) << "Keyboard Settings opens the key configuration on the title too";
    // The title has the board's rows without the one for Switch (2944). Coming back from Controls
    // puts the cursor on the third row again; a second 4245 in the log would be folded into the
    // first by HelpTexts.
    EXPECT_EQ(HelpTexts(m_help, mark, GameWork::GoodsHelp::kSettingsMenuE),
              (std::vector<TextID>{2942, 2943, 4245}));
    EXPECT_EQ(HelpTexts(m_help, mark, GameWork::GoodsHelp::kKeyboardSettings), (std::vector<TextID>{4232}));
    EXPECT_FALSE(TitleExec()->GetMain()->HasObject(screen, 1)) << "the veil goes with the screen";
}

// The start values sit at the ends of their ranges, so that a single press already shows the wrap.
// By the time the page is cancelled all eight values differ from those it found, so an entry that
// "No" forgot to put back would be noticed.
TEST_F(OptionsScreen, ConfigRowsStepWithWrapsIntoTheOptionsAndTheSettingsAndNoPutsThemBack) {
    S::MsgSpeed = 2;
    S::MoveSpeed = 0;
    S::DoubleSpd = 0;
    S::DotEffect = 0;
    S::IllustEffect = 1;
    S::ModelEffect = 2;
    S::RememberWindow = 1;
    S::ScreenMode = 0;
    // Both automatic steps share one interval that shrinks by 6 frames per speed level: speed 0
    // gives 18, speed 1 gives 12, speed 2 gives 6.
    const auto intervals = [](std::int32_t frames) {
        return Game::AutoCursorInterval == frames && Game::AutoMoneyInterval == frames;
    };
    GameWork::Est& est = GameWork::EstInstance();
    std::vector<std::string> seen;
    // Looks are noted under their label and judged after the run, so a wrong one does not stop the
    // presses that follow, and the failure names the step.
    const auto look = [&](const char* what, bool ok) {
        seen.push_back(std::string(what) + (ok ? "" : " WRONG"));
    };
    // A look sees what the presses before it did, not its own press. The right press changes the
    // text speed from 2 to 0, for instance, and it is the look of the following left press that
    // finds the 0.
    std::deque<Press> plan = {
        kDecide, // Config
        {kRight,
         [&] {
             // The page took the settings into the options when it opened.
             look("opened",
                  est.m_msgSpeed == 2 && est.m_moveSpeed == 0 && est.m_modeleffect == 2 && intervals(6));
         }},
        {kLeft,
         [&] {
             look("text speed right from 2 wraps to 0",
                  est.m_msgSpeed == 0 && S::MsgSpeed == 0 && intervals(18));
         }},
        {kLeft,
         [&] { look("left from 0 wraps to 2", est.m_msgSpeed == 2 && S::MsgSpeed == 2 && intervals(6)); }},
        {kDown, [&] { look("left from 2 to 1", est.m_msgSpeed == 1 && intervals(12)); }},
        {kLeft},
        {kDown, [&] { look("movement left from 0 wraps to 2", est.m_moveSpeed == 2 && S::MoveSpeed == 2); }},
        {kRight},
        {kDown, [&] { look("the multiplier toggles", est.m_doublespd == 1 && S::DoubleSpd == 1); }},
        {kLeft},
        {kDown,
         [&] {
             // The dot effect has a third place to reach beside the options and the settings: the
             // texture class keeps its own copy, which has to follow at once and also go back on
             // "No".
             look("dot left from 0 wraps to 2",
                  est.m_doteffect == 2 && S::DotEffect == 2 && QX2D::Texture::GetDotEffect() == 2);
         }},
        {kRight},
        {kDown, [&] { look("portrait toggles", est.m_illustEffect == 0 && S::IllustEffect == 0); }},
        {kRight},
        {kDown, [&] { look("3D right from 2 wraps to 0", est.m_modeleffect == 0 && S::ModelEffect == 0); }},
        {kRight},
        {kDown, [&] { look("screen size Default (1) remembers nothing", S::RememberWindow == 0); }},
        {kRight},
        {kCancel, [&] { look("full screen on at once", S::ScreenMode == 1); }},
        kCancel,
    };
    // The single answer goes to "Keep these changes?" when the page is cancelled; the last cancel
    // then closes the menu itself.
    const Run run = OpenOnBoard(plan, {false});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.left, 0u);
    for (const std::string& s : seen)
        EXPECT_EQ(s.find("WRONG"), std::string::npos) << s;
    // "No" to keep: the eight values the page found, in both stores, and the window back.
    EXPECT_EQ(est.m_msgSpeed, 2);
    EXPECT_TRUE(intervals(6)) << "the automatic steps follow the message speed put back";
    EXPECT_EQ(est.m_moveSpeed, 0);
    EXPECT_EQ(est.m_doublespd, 0);
    EXPECT_EQ(est.m_doteffect, 0);
    EXPECT_EQ(QX2D::Texture::GetDotEffect(), 0);
    EXPECT_EQ(est.m_illustEffect, 1);
    EXPECT_EQ(est.m_modeleffect, 2);
    // Order matters here, as the two arrays are compared position by position. The extra
    // parentheses keep the commas in the braces from being read as separators of the macro's
    // arguments.
    EXPECT_EQ((std::array{S::MsgSpeed, S::MoveSpeed, S::DoubleSpd, S::DotEffect, S::IllustEffect,
                          S::ModelEffect, S::RememberWindow, S::ScreenMode}),
              (std::array{2, 0, 0, 0, 1, 2, 1, 0}));
}

TEST_F(OptionsScreen, MusicVolumesStopAtTheirBoundsAndReachTheSoundGroups) {
    GameWork::Est& est = GameWork::EstInstance();
    // Runs with the first press, before the Music page is opened, so these are the values the page
    // finds and "No" must put back. Effects start at the upper bound and battle music at the first
    // choice, to test the stop and the wrap.
    const auto start = [&est] {
        est.SetSeVolume(1.0f);
        est.SetBgmVolume(0.6f);
        est.SetVoiceVolume(0.6f);
        est.SetBattleBgm(0);
        est.SetVoiceLanguage(0);
    };
    std::vector<std::string> wrong;
    // Only failed labels are kept, so the comparison with an empty list at the end prints exactly
    // the steps that went wrong.
    const auto expect = [&](const char* what, bool ok) {
        if (!ok) wrong.push_back(what);
    };
    std::deque<Press> plan = {{kDown, start},
                              kDecide, // Music
                              {kRight}};
    plan.push_back({kLeft, [&] {
                        // Steps of 0.1 leave small rounding errors in a float, so the volume is
                        // compared in whole tenths.
                        expect("right at 1.0 does nothing", std::lround(est.m_SeVolume * 10) == 10);
                        // A group's volume is the option times a fixed factor: 0.7 for groups 0
                        // and 1, 0.6 for group 2. An option of 1.0 therefore gives 0.7 here, and a
                        // BGM option of 0.7 gives 0.49 further down.
                        expect("group 1 at 1.0 x 0.7", std::fabs(GroupVolume(1) - 0.7f) < 1e-4f);
                    }});
    // Together with the left press before the loop this makes eleven. Ten go from 1.0 to 0, and
    // the eleventh must stay at 0 instead of wrapping or going negative.
    for (int i = 0; i < 10; ++i)
        plan.push_back(kLeft);
    plan.push_back({kDown, [&] {
                        expect("ten lefts and one more give 0", std::lround(est.m_SeVolume * 10) == 0);
                        expect("the setting follows", std::lround(S::SeVolume * 10) == 0);
                        expect("the window shows 0",
                               WindowShows(5, 2586, {QXFramework::String_Arg::FromNumber(0)}));
                    }});
    plan.push_back(kRight);
    plan.push_back({kDown, [&] {
                        expect("BGM 0.7",
                               std::lround(est.m_BgmVolume * 10) == 7 && std::lround(S::BgmVolume * 10) == 7);
                        expect("group 0 at 0.7 x 0.7", std::fabs(GroupVolume(0) - 0.49f) < 1e-3f);
                    }});
    plan.push_back(kLeft);
    // One left press took the voice from 0.6 to 0.5, and 0.5 times the voice factor 0.6 gives 0.3.
    plan.push_back({kDown, [&] { expect("voice 0.5 x 0.6", std::fabs(GroupVolume(2) - 0.3f) < 1e-3f); }});
    plan.push_back(kLeft);
    // Unlike the volumes, battle music runs in a ring of the choices 0 to 6, so left from 0 and
    // right from 6 meet.
    plan.push_back(
        {kRight,
         [&] { expect("battle music left from 0 wraps to 6", est.m_battlebgm == 6 && S::BattleBgm == 6); }});
    plan.push_back({kDown, [&] { expect("right from 6 wraps to 0", est.m_battlebgm == 0); }});
    plan.push_back(kRight);
    plan.push_back({kCancel, [&] {
                        expect("voice language toggles", est.m_voiceLanguage == 1 && S::VoiceLanguage == 1);
                    }});
    plan.push_back(kCancel);
    const Run run = OpenOnBoard(plan, {false});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.left, 0u);
    EXPECT_EQ(wrong, std::vector<std::string>{});
    // "No": the five values back, applied.
    EXPECT_FLOAT_EQ(est.m_SeVolume, 1.0f);
    EXPECT_FLOAT_EQ(est.m_BgmVolume, 0.6f);
    EXPECT_FLOAT_EQ(S::VoiceVolume, 0.6f);
    // The group stood at 0 after the eleven lefts, so 0.7 proves that "No" sends the old volume on
    // to the sound object and does not just put the number back.
    EXPECT_NEAR(GroupVolume(1), 0.7f, 1e-4f);
    EXPECT_EQ(est.m_voiceLanguage, 0u);
    EXPECT_EQ(S::VoiceLanguage, 0);
}

// The page's rows are the two sub-screens, the swap and the glyph style. Swap and style must act
// while the page is still open, and both must survive the visit to the sub-screens before "No"
// undoes them.
TEST_F(OptionsScreen, ControlsSwapAndGlyphsChangeAtOnceAndBothSubScreensComeBack) {
    S::ExchangeAB = 0;
    QX2D::UIPad::GetInstance().SetForcedStyle(0);
    // Filled in by the press after Keyboard Settings was decided, which shows that the key
    // configuration came up at that point and that the page took presses again afterwards.
    bool keyConfigOpened = false;
    std::deque<Press> plan = {kDown,
                              kDown,
                              kDown,
                              kDecide, // Controls
                              kDecide, // Controller Settings: asked, "No"
                              kDown,
                              {kDecide}, // Keyboard Settings
                              {kDown, [&] { keyConfigOpened = m_keyConfigSeen; }},
                              kRight,
                              {kDown, [] {}},
                              kLeft,
                              {kCancel,
                               [&] {
                                   EXPECT_EQ(S::ExchangeAB, 1);
                                   // The style started at 0 and one left press wraps it to the
                                   // last choice, 5; the setting and the pad object must agree on
                                   // it.
                                   EXPECT_EQ(S::ButtonType, 5);
                                   EXPECT_EQ(QX2D::UIPad::GetInstance().GetForcedStyle(), 5);
                               }},
                              kCancel};
    // Two questions come up in this order: the one of Controller Settings, then "Keep these
    // changes?". Both are answered "No".
    const Run run = OpenOnBoard(plan, {false, false});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.left, 0u);
    EXPECT_TRUE(keyConfigOpened);
    // "No": the swap and the glyph style as they were.
    EXPECT_EQ(S::ExchangeAB, 0);
    EXPECT_EQ(QX2D::UIPad::GetInstance().GetForcedStyle(), 0);
}

TEST_F(OptionsScreen, SwitchAppliesItsRulesAndAskedForControllersOnlyWithAnotherHuman) {
    GameWork::PlayerParam& person = GameWork::GetPlayerParam(0);
    GameWork::PlayerParam& computer = GameWork::GetPlayerParam(1);
    // Human to CPU and back inside one visit changes nothing; the computer (type B) to human with a
    // person already there asks for the controllers ("Change to a different controller?", answered No).
    computer.comType = GameWork::PlayerParam::ComType::Normal;
    // No pad at the start, so that the pad 0 found afterwards can only come from the change to
    // human.
    computer.pad_slot = -1;
    std::deque<Press> plan = {kDown, kDown, kDecide, kRight, kLeft, kDown, kRight, kDecide, kCancel};
    Run run = OpenOnBoard(plan, {false});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(person.com, 0u);
    EXPECT_EQ(computer.com, 0u);
    EXPECT_EQ(computer.pad_slot, 0) << "a person without a pad gets pad 0";
    EXPECT_TRUE(m_padSelectSeen);
    LeaveBoard();

    // The person's seat to CPU Type B: com 2, comType 1, becameCom; the screen ends by the computer's
    // queued cancel (the takeover).
    m_padSelectSeen = false;
    // Left from human wraps to the last choice, CPU Type B. No cancel is planned, because the
    // screen has to close by itself.
    plan = {kDown, kDown, kDecide, kLeft, kDecide};
    run = OpenOnBoard(plan);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(person.com, 2u);
    EXPECT_EQ(person.comType, GameWork::PlayerParam::ComType::Normal);
    EXPECT_TRUE(person.becameCom);
    EXPECT_EQ(Game::CpuTakeover, 1);
    EXPECT_FALSE(m_padSelectSeen);
    // The flag is global and nothing has used it up here, so it is cleared by hand; otherwise a
    // later test would start with a takeover pending.
    Game::CpuTakeover = 0;
}

TEST_F(OptionsScreen, HelpModeFollowsTheCursorEvenOnAKeptCancel) {
    std::deque<Press> plan = {{kDown, [] { GameWork::EstInstance().SetHelp(0); }},
                              kDown,
                              kDown,
                              kDown,
                              kDown,
                              kDecide,
                              kDown,
                              kCancel,
                              kCancel};
    const Run run = OpenOnBoard(plan, {true});
    ASSERT_TRUE(run.ended);
    // Five downs reach the Help Mode row, and inside it a single down moves from 0 to Off. There
    // is no decide on the choice, so moving the cursor alone must have stored it.
    EXPECT_EQ(GameWork::EstInstance().m_help, GameWork::Est::Off);
}

TEST_F(OptionsScreen, RestoreToDefaultResetsEveryOptionButHelpAndTheMachinesControls) {
    GameWork::Est& est = GameWork::EstInstance();
    // Each option set here differs from its default, so one that the restore missed would show:
    // text speed 0 against 1, effects volume 0.2 against 0.6, battle music 4 against 0. Help Mode
    // and the button swap are set to see that they stay.
    const auto start = [&est] {
        est.SetMsgSpeed(0);
        est.SetMoveSpeed(2);
        est.SetDoubleSpeed(1);
        est.SetSeVolume(0.2f);
        est.SetBattleBgm(4);
        est.SetDotEffect(2);
        est.SetHelp(1);
        S::ExchangeAB = 1;
    };
    // "No" first (the default answer), then Yes.
    std::deque<Press> plan = {{kRestore, start},
                              {kRestore,
                               [&est] {
                                   EXPECT_EQ(est.m_msgSpeed, 0) << "No changes nothing";
                                   EXPECT_EQ(est.m_battlebgm, 4u);
                               }},
                              kCancel};
    // The answers are used in order, one for each press of restore. The look between them checks
    // the state after "No" before "Yes" overwrites it.
    const Run run = OpenOnBoard(plan, {false, true});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.left, 0u);
    EXPECT_EQ(est.m_msgSpeed, 1);
    EXPECT_EQ(est.m_moveSpeed, 1);
    EXPECT_EQ(est.m_doublespd, 0);
    EXPECT_FLOAT_EQ(est.m_SeVolume, 0.6f);
    EXPECT_EQ(est.m_battlebgm, 0u);
    EXPECT_EQ(est.m_doteffect, 0);
    EXPECT_EQ(est.m_help, GameWork::Est::Off) << "Help Mode is not an option the restore touches";
    EXPECT_EQ(S::ExchangeAB, 1);
    EXPECT_EQ((std::array{S::MsgSpeed, S::MoveSpeed, S::DoubleSpd, S::BattleBgm}), (std::array{1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(S::SeVolume, 0.6f);
}

TEST_F(OptionsScreen, SaveWritesTheGameWithLoadflOneAndPutsZeroBack) {
    namespace fs = std::filesystem;
    // Worked out before the root is switched, so the test's folder lies under the ordinary save
    // root; after the switch FullPath resolves inside that folder.
    const std::string folder = SaveData::Service::FullPath("") + "options-save/";
    // Clears what a run that stopped at a failed assertion may have left behind, since such a run
    // does not reach the removal at the end. A leftover file would make the check for the saved
    // game pass wrongly.
    fs::remove_all(folder);
    SaveData::Service::RootScope root(folder);
    TestSupport::ScopedValue<std::array<int, Game::CoFileIO::RememberedCount>> remembered{
        Game::CoFileIO::RememberedSlots, {-1, -1, -1, -1, -1, -1}};
    std::deque<Press> plan = {kDown,
                              kDown,
                              kDown,
                              kDown,
                              kDown,
                              kDown,
                              kDecide, // Save
                              kDecide, // the first slot
                              {kCancel, [] { EXPECT_EQ(Game::MenuWork::Get().cursor[1], 6); }}};
    const Run run = OpenOnBoard(plan, {true}, 6000);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.left, 0u);
    // Has to be checked before the load below, which replaces the world record with the saved one.
    // The flag is 1 in the file and 0 in the running game.
    EXPECT_EQ(GameWork::World().turn.loadfl, 0);
    ASSERT_TRUE(
        fs::is_regular_file(SaveData::Service::FullPath(SaveData::Service::MakeSlotPath(1, "GameData"))));
    SaveData::LoadGame(1);
    // The load must be finished before its status and the loaded record are read.
    SaveData::Service::Instance().Finish();
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk);
    EXPECT_EQ(GameWork::World().turn.loadfl, 1) << "the saved game says it was saved from the options";
    fs::remove_all(folder);
}

TEST_F(OptionsScreen, TheTitleQuestionEndsTheGameOnYesAndGoesBackOnNo) {
    std::deque<Press> plan = {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDecide, kDecide};
    const Run run = OpenOnBoard(plan, {false, true});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.left, 0u);
    // The first question is answered "No" and leads back to the menu, where the second decide asks
    // again; two entries prove that "No" did not end the screen.
    ASSERT_EQ(run.questions.size(), 2u);
    for (const auto& question : run.questions)
        EXPECT_TRUE(EndsWith(question, 2792))
            << "the message window asks whether to return to the title screen";
    // An ordinary close leaves 0 here; -1 tells the caller that the game is to end.
    EXPECT_EQ(Game::SettingResult, -1);
    EXPECT_FALSE(QXFramework::Behaviour::GetDrawHook1()) << "the board's hook goes with the game";
    EXPECT_FALSE(QXFramework::Main::GetWindow(Game::CoSetting::kTag)) << "the secret rules' tag is freed";
}

// Each row of the Advantage page names its player and, in brackets, whether the advantage is on;
// the last row of the list is looked at, with its player's advantage on and off.
TEST_F(OptionsScreen, TheAdvantagePageNamesEachPlayersAdvantage) {
    GameWork::Pev& rules = GameWork::PevInstance();
    // The page covers at most four players: with two players the last row is 1, with six it would
    // be 3. No players would give -1, which the assertion below stops before it is used as an
    // index.
    const int last = std::min(GameWork::GetPlayerCount(), 4) - 1;
    ASSERT_GE(last, 0);
    const int kept = rules.GetHandicap(last);
    // Pairs the stored advantage with the text of the word expected in brackets: 0 with 2689, 1
    // with 2711.
    for (const auto& [handicap, word] : {std::pair{0, 2689}, std::pair{1, 2711}}) {
        SCOPED_TRACE(word);
        rules.SetHandicap(last, handicap);
        bool shows = false;
        std::deque<Press> plan = {kDown, kDown, kDown, kDown, kDecide};
        // The word is copied into the lambda under its own name, because a name from a structured
        // binding cannot be captured by plain reference in C++17.
        plan.push_back({kCancel, [&, word = word] {
                            const auto list = QXFramework::Behaviour::GetSelectWindow(5);
                            shows = list && list->GetChoice() && list->GetChoice()->GetText() &&
                                    EndsWith(list->GetChoice()->GetText()->GetTokens(), 2687,
                                             {QXFramework::String_Arg(GameWork::GetPlayerParam(last).p.name),
                                              QXFramework::String_Arg(TextID(word), "")});
                        }});
        plan.push_back(kCancel);
        const Run run = OpenOnBoard(plan);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.left, 0u);
        EXPECT_TRUE(shows) << "the row reads the player's name and the word in brackets";
        LeaveBoard();
    }
    // The rules record is shared, so the advantage found at the start is put back after both
    // rounds.
    rules.SetHandicap(last, kept);
}

TEST_F(OptionsScreen, InstructionPagesWrapBetweenTheFirstAndTheLastAndKeepTheirPage) {
    std::vector<int> pages;
    const auto page = [&] { pages.push_back(Game::SettingInstance->Viewer()->Page()); };
    std::deque<Press> plan = {{kInstructions}, {kLeft, page},   {kRight, page},  {kRight, page},
                              {kCancel, page}, {kInstructions}, {kCancel, page}, {kCancel}};
    const Run run = OpenOnBoard(plan);
    ASSERT_TRUE(run.ended);
    // Left from page 0 wraps to 33, right from there returns to 0, and one more right gives 1.
    // After closing and opening again the viewer is still on 1, not back on the first page.
    EXPECT_EQ(pages, (std::vector<int>{0, 33, 0, 1, 1}));
    for (int i = 0; i < Game::SettingResources::kPages; ++i)
        EXPECT_NE(Game::SettingResources::Texture(i), nullptr) << "page " << i + 1;
}

TEST_F(OptionsScreen, SecretRulesRingTheWeekLimitAndShowEachChoice) {
    GameWork::Pev& rules = GameWork::PevInstance();
    rules.m_PlayWeek = 0;
    rules.m_WeekEvent = GameWork::Pev::WeekEvent(3);
    std::vector<int> weeks;
    bool medium = false;
    // Reads the stored rule, not the number on display, so a week that was only picked and not
    // confirmed does not show up.
    const auto week = [&] { weeks.push_back(rules.m_PlayWeek); };
    // In week 7: None -> right 7, left None, left 999; decide, "No" puts None back; then right 7,
    // decide, "Yes" writes 7. Page 2 shows the weekly events' middle choice for a stored 3.
    std::deque<Press> plan = {
        kSecret,
        kDecide,
        kRight,
        kLeft,
        kLeft,
        kDecide,
        {kDecide, week},
        kRight,
        kDecide,
        {kNextPage, week},
        {kDecide, [&] { medium = WindowShows(5, 2753); }},
        kPrevPage,
        kPrevPage,
        {kSecret, [&] { EXPECT_TRUE(WindowShows(5, 2778)) << "page 0 back to page 2"; }},
        kCancel};
    const Run run = OpenOnBoard(plan, {false, true});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.left, 0u);
    // The first look comes after 999 was refused and finds 0; the second comes after 7 was
    // confirmed.
    EXPECT_EQ(weeks, (std::vector<int>{0, 7}));
    EXPECT_TRUE(medium);
    EXPECT_EQ(rules.m_PlayWeek, 7);
}

// All four openings share one scene, so anything a screen fails to release would add up from round
// to round. The test drives the frames itself for that reason, and both baselines are taken after
// the scene is entered but before the first screen exists.
TEST_F(OptionsScreen, ManyOpeningsLeaveTheSpriteListAndTheWindowsAsBefore) {
    std::size_t before = 0;
    auto scene = TestSupport::BoardScene::Idle();
    ASSERT_TRUE(Enter(scene));
    before = scene->SpriteAnimeCount();
    const std::vector<int> held = HeldSlots();
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<Game::CoSetting> screen = Game::CoSetting::Create(Game::CoSetting::kBoard);
        scene->StartCo(screen);
        int frame = 0, settled = 0;
        Run run;
        run.screen = screen;
        std::deque<Press> plan = {kDecide, kCancel, kInstructions, kCancel, kCancel};
        std::deque<bool> answers;
        // The hook refers to locals of this round, so it is taken away again before they go out of
        // scope.
        GameHarness::beforeFrame = [&] {
            Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
            w = Gamepad::Words{};
            // Presses fall on even frames only; the words were just cleared, so a frame without
            // buttons lies between two presses and the same button twice reads as two presses.
            if (++frame % 2 == 0) w.hold = w.trigger = w.repeat = Choose(*scene, run, plan, answers, settled);
        };
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
            [&] { return screen->GetResumePoint() == Game::CoSetting::kFinished; }, 3000, "the screen"));
        GameHarness::beforeFrame = nullptr;
        // Both references held here must go before the counts are compared, since a screen kept
        // alive by the test could still hold its sprites.
        run.screen.reset();
        screen.reset();
        EXPECT_EQ(scene->SpriteAnimeCount(), before) << "opening " << i;
        for (int slot : {0, 4, 5, 6, 9, 14, 15})
            EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(slot))
                << "window " << slot << ", opening " << i;
        // Closed windows are freed too, the secret rules' tag among them.
        EXPECT_EQ(HeldSlots(), held) << "opening " << i;
        EXPECT_EQ(Game::SettingInstance, nullptr);
    }
}

} // namespace OptionsScreenTestLocal

namespace OptionsScreenTestLocal {

TEST_F(OptionsScreen, MissingInstructionPagesStayEmptyAndThePagesStillTurn) {
    // The language folder "ko" holds no pages: every page file is missing.
    Game::SettingResources::Release();
    // Set after the release above, so that pages already loaded for another language cannot stand
    // in for the missing ones.
    TestSupport::ScopedValue<int> language{::CurrentLanguage, 4};
    std::vector<int> pages;
    const auto page = [&] { pages.push_back(Game::SettingInstance->Viewer()->Page()); };
    std::deque<Press> plan = {{kInstructions}, {kRight, page}, {kLeft, page}, {kCancel, page}, kCancel};
    const Run run = OpenOnBoard(plan);
    ASSERT_TRUE(run.ended);
    // The page number moves from 0 to 1 and back although no page has a picture, so turning does
    // not depend on a loaded texture.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 0}));
    for (int i = 0; i < Game::SettingResources::kPages; ++i)
        EXPECT_EQ(Game::SettingResources::Texture(i), nullptr) << "page " << i + 1;
    EXPECT_NE(Game::SettingResources::Texture(Game::SettingResources::kBadge), nullptr)
        << "the badges are shared";
    // The next screen of another language reads its own pages.
    Game::SettingResources::Release();
}

} // namespace OptionsScreenTestLocal
