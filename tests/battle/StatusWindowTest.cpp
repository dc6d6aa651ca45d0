// The fighters' status windows in a real battle among a computer player and a monster, started as
// the board starts it and run through the real game loop, on the null device and on the OpenGL
// renderer (llvmpipe under the offscreen video driver): both windows stand on the screen with the
// fighter's level, name, HP meter and HP digits of the records, inside their frames, the draw
// record counts them alike on both devices, and the renderer's picture shows them.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleMakers.h"
#include "battle/flow/BattleScene.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/BattleGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/Behaviour.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/PanelDrawRecord.h"
#include "framework/window/VariousWindow.h"
#include "game/mode/CpuKeys.h"
#include "game/script/CoMakers.h"
#include "game/square/DispatchServices.h"
#include "game/standins/EndsAtFirstStep.h"
#include "kernel/graphics/Graphics.h"
#include "support/PngFile.h"
#include "support/FramePixels.h"


#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace StatusWindowTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// Enemy record r fights as fighter 4 + r, so Enemy(0) is the fighter 4 in the lists handed to the
// battle.
GameWork::EnemyParam& Enemy(int record) {
    return GameWork::World().enemies[record].m_param;
}

// What a status window holds, as a person reads it.
struct WindowView {
    // Stays -1 when the slot has no window, which matches none of the styles the tests expect.
    int style = -1;
    std::vector<std::string> texts;
    std::vector<std::string> numbers;
    std::size_t objects = 0;
    // The window's box on the screen in pixels, its top left corner with the movement's offsets
    // added.
    int x = 0, y = 0, width = 0, height = 0;
};

// Brackets each part, so that an empty string or a space at an end shows in a failure message: "a"
// and "" give "[a][]".
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += "[" + p + "]";
    return out;
}

// Copies what the window holds at this moment, so the result stays valid when the battle later
// changes or closes the window. A slot without a window gives the default view.
WindowView View(int slot) {
    WindowView view;
    const auto window = QXFramework::Behaviour::GetVariousWindow(slot);
    if (!window) return view;
    view.style = window->GetStyle();
    for (const auto& t : window->GetTexts())
        view.texts.push_back(String::TextLayoutReport::Excerpt(*t.text, 200));
    for (const auto& g : window->GetGlyphTexts()) {
        std::string digits = String::TextLayoutReport::Excerpt(*g.text, 20);
        // Takes off the padding in front, so "  40" becomes "40" and compares equal to
        // std::to_string. A text of nothing but spaces becomes empty, since erase then gets npos
        // as its count.
        digits.erase(0, digits.find_first_not_of(' '));
        view.numbers.push_back(digits);
    }
    view.objects = window->GetObjects().size();
    // A window without a movement keeps the position 0, 0.
    if (auto* move = window->GetMove()) {
        const auto offsets = move->GetOffsets();
        // The offset is added before the fraction is cut off: 100 and 20.5 give 120.
        view.x = int(float(move->Position()[0]) + offsets[0]);
        view.y = int(float(move->Position()[1]) + offsets[1]);
    }
    view.width = int(window->GetWidth());
    view.height = int(window->GetHeight());
    return view;
}

// An open window alone is not enough: window 1 also serves the opponent question, with style 0.
// Either status style passes in either slot here; ExpectWindow checks which side has which.
bool BothStatusWindowsOpen() {
    for (int slot : {1, 2}) {
        const auto window = QXFramework::Behaviour::GetVariousWindow(slot);
        if (!window || (window->GetStyle() != 4 && window->GetStyle() != 6) ||
            !QXFramework::Behaviour::IsWindowOpen(slot))
            return false;
    }
    return true;
}

// What one run of Fight() leaves behind. It holds copies, because the game they came from has been
// stopped by the time the test reads them.
struct Seen {
    // The draw record of every frame: panels, status panels, meters, numbers.
    std::vector<std::array<int, 4>> frames;
    // Text layout faults of frames that drew a status window.
    std::vector<std::string> faults;
    // Also the sign that the run got anywhere: it stays 0 if the game or the board did not start,
    // and the test asks for at least 2.
    int framesWithBoth = 0;
    WindowView side0, side1;
    std::vector<std::uint8_t> picture;
    Kernel::Graphics::Size size{};
    std::string name0, name1;
    // The records' values from the same frame as side0 and side1; later blows change the records
    // but not this pair of snapshots.
    int hp0 = 0, maxHp0 = 0, hp1 = 0, maxHp1 = 0;
};

bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba,
              const Kernel::Graphics::Size& size) {
    return TestSupport::WritePng(path, rgba, size.width, size.height);
}

// Each test starts and stops the game itself, since the device is chosen at the start and one test
// needs both devices in turn. The fixture gives them the records, the run of a whole battle and
// the checks of one window.
class StatusWindows : public BoardModeTest {
protected:
    // Left empty so that no game is running for the suite when a test starts its own.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

    // Runs after the game has started and before the board is entered. UseRecord comes first,
    // because the options, the monster and the name are then written over the record it puts in
    // place. Both runs get the same seed, on which the comparison of their frames rests.
    void SetUpRecords() {
        BoardRecord board;
        board.Computer(3).Computer(1).Computer(1).Computer(1).Seed(5);
        UseRecord(board);
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
        Enemy(0).rank = 1;
        GameWork::GetPlayerParam(0).p.name = "Ann";
        GameWork::GetPlayerParam(0).union_p = -1;
    }

    // Plays one battle between player 0 and the monster on the given device, from starting the
    // game to stopping it. A board scene starts the battle, while observe looks at every frame and
    // takes the snapshot and the picture once both windows stand. If the game does not start, the
    // empty Seen makes the caller's checks fail.
    Seen Fight(TestSupport::Device device) {
        Seen seen;
        if (!TestSupport::StartGame(device)) return seen;
        SetUpRecords();
        {
            // Fixes the stage at 0 for both runs. It has to be in place before the scene's step
            // preloads the battle.
            Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
            // go holds the scene back until Enter has succeeded; started tells the step that
            // begins the battle from the one that follows it.
            bool go = false, started = false, asked = false;
            // The step runs in three phases: it waits for go, starts the battle once, and when it
            // is called again after the battle it marks the scene finished, which ends the loop in
            // observe.
            auto scene = BoardScene::Make([&](BoardScene& s, const QXFramework::Behaviour::Ptr&) {
                if (!go) return true;
                if (!started) {
                    started = true;
                    // Player 0 attacks fighter 4, which is enemy record 0.
                    const std::int32_t fighters[2] = {0, 4};
                    Game::PointPadAt(0);
                    // A computer's turn reads the automatic presses; this sets the input for
                    // player 0 before the battle asks for any.
                    Game::UpdateCpuInputFlag(0);
                    Battle::PreloadBattleScene(2, fighters);
                    Battle::BtStartBattle(s, 2, fighters);
                    return true;
                }
                s.SetFinished();
                return true;
            });
            GameHarness::beforeFrame = [] { Kernel::Graphics::DrawNextFrame(); };
            if (Enter(scene)) {
                go = true;
                const auto observe = [&] {
                    const QXFramework::PanelDrawRecord::Counts& c = QXFramework::PanelDrawRecord::Frame();
                    // Counting starts with the battle and not with the board, so that both
                    // devices' lists begin at the same point and can be compared entry by entry.
                    if (started) seen.frames.push_back({c.panels, c.statusPanels, c.meters, c.numbers});
                    // Layout faults are gathered just from frames that drew a status window and
                    // from panel windows, so other texts of the board do not fail this test.
                    if (c.statusPanels > 0)
                        for (const auto& fault : String::TextLayoutReport::Faults())
                            if (fault.owner == std::string("panel window")) seen.faults.push_back(fault.text);
                    if (BothStatusWindowsOpen()) {
                        ++seen.framesWithBoth;
                        // The second frame with both open: both have come to rest.
                        if (seen.framesWithBoth == 2 && !asked) {
                            asked = true;
                            // Names and hit points are read in the same frame as the two views,
                            // before another blow can part the digits from the records.
                            seen.name0 = GameWork::GetPlayerParam(0).p.name;
                            seen.name1 = Enemy(0).p.name;
                            seen.hp0 = GameWork::GetPlayerParam(0).p.hp;
                            seen.maxHp0 = GameWork::GetPlayerParam(0).p.max_hp;
                            seen.hp1 = Enemy(0).p.hp;
                            seen.maxHp1 = Enemy(0).p.max_hp;
                            seen.side0 = View(1);
                            seen.side1 = View(2);
                            // The picture arrives with the next present, after this function has
                            // returned, so it is written through pointers to seen.
                            Kernel::Graphics::CaptureNextPresent(&seen.picture, &seen.size);
                        }
                    }
                    return scene->Finished();
                };
                TestSupport::FrameWatchdog().RunUntil(observe, 8000, "the battle");
            } else {
                // ASSERT macros cannot be used here, as the function returns a value; the failure
                // is noted and the clean-up below still runs.
                ADD_FAILURE() << "the board did not start";
            }
            GameHarness::beforeFrame = nullptr;
            // Withdraws a capture that has not been served, because its pointers lead into seen,
            // which belongs to this call.
            Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
            LeaveBoard();
        }
        // The record is let go before the game stops; the next call of Fight() sets up a new one
        // with UseRecord.
        record.reset();
        TestSupport::StopGame();
        return seen;
    }

    // Compares one window with the record values of its snapshot. The style tells the sides apart:
    // 4 for side 0 and 6 for side 1.
    static void ExpectWindow(const WindowView& view, const std::string& name, int hp, int maxHp, int style) {
        SCOPED_TRACE(name);
        EXPECT_EQ(view.style, style);
        // The level, the name and the HP label share one text; with no text at all, view.texts[0]
        // below would be out of range.
        ASSERT_EQ(view.texts.size(), 1u) << Joined(view.texts);
        EXPECT_NE(view.texts[0].find("Lv"), std::string::npos) << view.texts[0];
        EXPECT_NE(view.texts[0].find(name), std::string::npos) << view.texts[0];
        EXPECT_NE(view.texts[0].find("HP"), std::string::npos) << view.texts[0];
        // The order counts: current hit points first, then the maximum. 35 of 40 must read "35",
        // "40".
        EXPECT_EQ(view.numbers, (std::vector<std::string>{std::to_string(hp), std::to_string(maxHp)}))
            << "the HP digits of the record";
        EXPECT_EQ(view.objects, 1u) << "the icon";
        // Inside the screen.
        EXPECT_GE(view.x, 0);
        EXPECT_LE(view.x + view.width, 1280);
        EXPECT_GE(view.y, 0);
        EXPECT_LE(view.y + view.height, 720);
    }
};

TEST_F(StatusWindows, BothFightersWindowsShowTheirNamesAndHpInsideTheirFramesOnBothDevices) {
    // The two battles run one after the other, each in a game of its own, since Fight() stops the
    // game before it returns.
    const Seen headless = Fight(TestSupport::Device::Null);
    const Seen rendered = Fight(TestSupport::Device::Real);
    for (const Seen* seen : {&headless, &rendered}) {
        SCOPED_TRACE(seen == &headless ? "null device" : "renderer");
        // With fewer than two such frames the snapshot was never taken, and the checks below would
        // compare empty views.
        ASSERT_GE(seen->framesWithBoth, 2) << "both status windows were open";
        ExpectWindow(seen->side0, seen->name0, seen->hp0, seen->maxHp0, 4);
        ExpectWindow(seen->side1, seen->name1, seen->hp1, seen->maxHp1, 6);
        EXPECT_TRUE(seen->faults.empty()) << Joined(seen->faults);
        int most = 0, meters = 0;
        for (const auto& f : seen->frames) {
            // Entry 1 of a frame is its count of status panels and entry 2 its count of meters, in
            // the order in which observe stores them.
            most = std::max(most, f[1]);
            meters = std::max(meters, f[2]);
        }
        EXPECT_EQ(most, 2) << "two status windows at most, the fighters'";
        EXPECT_EQ(meters, 2) << "one HP meter each";
    }
    // Compares the length as well as each frame's four counts, so a battle that takes one frame
    // longer on one device fails too.
    EXPECT_EQ(headless.frames, rendered.frames) << "the same windows in the same frames on both devices";

    // The pixel index below is built with a width of 1280, so any other size has to stop the test
    // first.
    ASSERT_EQ(rendered.size.width, 1280u);
    ASSERT_EQ(rendered.size.height, 720u);
    const std::filesystem::path out = std::filesystem::current_path() / "battle-status-windows.png";
    EXPECT_TRUE(WritePng(out, rendered.picture, rendered.size)) << out;
    RecordProperty("picture", out.string());
    // The windows' insides are drawn: several colours within each window's box.
    for (const WindowView* view : {&rendered.side0, &rendered.side1}) {
        // Samples every third pixel, 8 pixels in from each edge, so that the frame's border adds
        // no colours. An inside filled with one flat colour would give a set of one, below the 4
        // asked for.
        std::set<std::uint32_t> colours;
        for (int y = view->y + 8; y < view->y + view->height - 8; y += 3)
            for (int x = view->x + 8; x < view->x + view->width - 8; x += 3) {
                // Four bytes per pixel, row by row: x 10 and y 2 give (2 * 1280 + 10) * 4 = 10280.
                const std::size_t at = (std::size_t(y) * 1280u + std::size_t(x)) * 4;
                // Packs red, green and blue into one number and leaves the alpha byte out, so a
                // change of alpha alone is not a new colour.
                colours.insert(rendered.picture[at] | rendered.picture[at + 1] << 8 |
                               rendered.picture[at + 2] << 16);
            }
        EXPECT_GE(colours.size(), 4u) << "the window at " << view->x << "," << view->y << " is drawn";
    }
}

// The battle behaviour of the running game, or null.
std::shared_ptr<Battle::BattleBehaviour> RunningBattle() {
    // Without a running game there are no behaviours to search.
    if (!Game::GameMain::Current()) return nullptr;
    for (const auto& behaviour : Game::GameMain::Current()->GetMain().GetBehaviours())
        if (auto battle = std::dynamic_pointer_cast<Battle::BattleBehaviour>(behaviour)) return battle;
    return nullptr;
}

// The participants' faces (script ids 192 + i) as they stand in one frame.
struct Faces {
    // Index 0 is the attacker and 1 to 3 are the candidates, in the order of the fighter list. An
    // absent face keeps zeros, so present has to be checked before the rest is read.
    int present = 0;
    std::array<float, 4> scale{};
    std::array<int, 4> visible{};
    // Where each face stands on the 1280 x 720 screen.
    std::array<std::array<int, 2>, 4> at{};
};

// Looks the faces up anew in each frame, because they come and go with the battle. Before the
// battle exists and after it has ended the result is all zeros.
Faces FacesNow() {
    Faces faces;
    const auto battle = RunningBattle();
    if (!battle) return faces;
    for (int i = 0; i < 4; ++i)
        if (auto* icon = dynamic_cast<QXFramework::Object2DBase*>(battle->GetObject(192 + i).get())) {
            ++faces.present;
            faces.scale[std::size_t(i)] = icon->GetScaleX();
            faces.visible[std::size_t(i)] = icon->GetVisible();
            // The screen position is read from sprites; an icon of another kind still counts as
            // present but stays at 0, 0.
            if (auto* sprite = dynamic_cast<QXFramework::S2DObject*>(icon))
                faces.at[std::size_t(i)] = {int(sprite->GetScreenX()), int(sprite->GetScreenY())};
        }
    return faces;
}

// The mean of the red, green and blue values in a square of side 2 x half around a point of a frame.
double Brightness(const std::vector<std::uint8_t>& rgba, const Kernel::Graphics::Size& size,
                  const std::array<int, 2>& at, int half) {
    // With half 10 the square has 21 x 21 = 441 pixels and n reaches 1323; a pixel of 10, 20, 30
    // adds 60 to the sum and 3 to n, a mean of 20.
    double sum = 0;
    int n = 0;
    // The square is cut to the frame: around x 5 with half 10 the columns run from 0 to 15. If
    // nothing of it lies inside, n stays 0 and the result is 0.
    for (int y = std::max(0, at[1] - half); y <= std::min(int(size.height) - 1, at[1] + half); ++y)
        for (int x = std::max(0, at[0] - half); x <= std::min(int(size.width) - 1, at[0] + half); ++x) {
            const std::size_t i = (std::size_t(y) * size.width + std::size_t(x)) * 4;
            sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
            n += 3;
        }
    return n ? sum / n : 0.0;
}

// A missing window gives 0, which differs from both tints the test expects, as those have an alpha
// of FF.
std::uint32_t Tint(int slot) {
    const auto window = QXFramework::Behaviour::GetVariousWindow(slot);
    return window ? window->tintColor : 0;
}

// A human attacker (pad 4) with three monster candidates, on the renderer: the faces fall in,
// the question is asked, down moves the cursor to the second candidate and decide takes it.
TEST_F(StatusWindows, TheCandidatesFacesAndWindowsStandAtTheChoiceGreyOutAndGoWithTheClash) {
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    UseRecord(BoardRecord().Human(4).Computer().Computer().Computer());
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    GameWork::EstInstance().m_help = GameWork::Est::Off;
    const int at[2] = {5, 5};
    // Records 0 to 2 become the fighters 4 to 6, each made from a different monster.
    for (int record = 0; record < 3; ++record)
        GameWork::EnemyParam::InitFromMonster(12 + record, &Enemy(record), 0, at);
    GameWork::GetPlayerParam(0).union_p = -1;
    {
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
            std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope messages{
            Game::Makers::messageWait,
            [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                // Messages end at once and wait for no press, so the pad below has nothing but the
                // question to answer.
                return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
            }};
        const std::int32_t fighters[4] = {0, 4, 5, 6};
        // As the board's battle entry does: the stage and the first loaders first.
        auto scene = BoardScene::Steps({[&](BoardScene& s) {
            Battle::PreloadBattleScene(4, fighters);
            Battle::BtStartBattle(s, 4, fighters);
        }});
        // The pad: nothing until the question has stood ten frames, then down, then decide.
        int askedFrames = 0;
        // Ends the counting once decide has been pressed, so that a later plain window in slot 1
        // gets no presses.
        bool chose = false;
        GameHarness::beforeFrame = [&] {
            Kernel::Graphics::DrawNextFrame();
            Gamepad::Words& words = GamepadInstance().Slot(4);
            std::uint32_t buttons = 0;
            const auto question = QXFramework::Behaviour::GetVariousWindow(1);
            // Style 0 tells the question from the status window that stands in slot 1 later.
            if (!chose && question && question->GetStyle() == 0 && QXFramework::Behaviour::IsWindowOpen(1)) {
                ++askedFrames;
                // The pictures are asked for at counts 10 and 20, so down at 12 and decide at 24
                // leave each state several frames to settle and to be captured before the next
                // press.
                if (askedFrames == 12) buttons = 2;
                if (askedFrames == 24) buttons = 0x10, chose = true;
            }
            // Written in every frame, so a press lasts a single frame and the zero of the next one
            // releases it.
            words.hold = words.trigger = words.repeat = buttons;
        };
        ASSERT_TRUE(Enter(scene));
        std::vector<std::uint8_t> asked, moved;
        Kernel::Graphics::Size size{};
        Faces atQuestion, afterDown;
        std::array<std::uint32_t, 3> tintsAtQuestion{}, tintsAfterDown{};
        std::vector<std::string> faults;
        bool clashed = false, windowsAtQuestion = false;
        int mostFaces = 0;
        // Runs once per frame. It keeps the state before and after the down press and ends the run
        // at the clash, or at the end of the scene if no clash was seen.
        const auto observe = [&] {
            const Faces faces = FacesNow();
            mostFaces = std::max(mostFaces, faces.present);
            for (const auto& fault : String::TextLayoutReport::Faults())
                if (fault.owner == std::string("panel window")) faults.push_back(fault.text);
            // The empty check prevents a second snapshot if the count should stand at 10 for
            // longer than the picture takes to arrive.
            if (askedFrames == 10 && asked.empty()) {
                atQuestion = faces;
                windowsAtQuestion = true;
                // Windows 2 to 5 belong to the four participants while window 1 holds the
                // question; the candidates have 3 to 5, so candidate c is tinted through window 3
                // + c.
                for (int slot = 2; slot <= 5; ++slot)
                    windowsAtQuestion = windowsAtQuestion && QXFramework::Behaviour::IsWindowOpen(slot);
                for (int c = 0; c < 3; ++c)
                    tintsAtQuestion[std::size_t(c)] = Tint(3 + c);
                Kernel::Graphics::CaptureNextPresent(&asked, &size);
            }
            if (askedFrames == 20 && moved.empty()) {
                afterDown = faces;
                for (int c = 0; c < 3; ++c)
                    tintsAfterDown[std::size_t(c)] = Tint(3 + c);
                Kernel::Graphics::CaptureNextPresent(&moved, &size);
            }
            // Position 2 in the fighter list is fighter 5, the second candidate. Having no faces
            // is also the state before they fall in, which is why chose has to be set as well.
            if (chose && Battle::ChosenOpponent == 2 && faces.present == 0) clashed = true;
            return clashed || scene->Finished();
        };
        EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil(observe, 3000, "the clash"));
        // The hook refers to local variables of this block and must be gone before they are.
        GameHarness::beforeFrame = nullptr;

        EXPECT_EQ(mostFaces, 4) << "the attacker's face and the three candidates'";
        EXPECT_EQ(atQuestion.present, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(atQuestion.scale[std::size_t(i)], 1.0f)
                << "face " << i << " has come to its size";
        EXPECT_TRUE(windowsAtQuestion) << "every participant's status window stands";
        // The first candidate chosen, the others grey with their faces dimmed; after down the second.
        EXPECT_EQ(tintsAtQuestion, (std::array<std::uint32_t, 3>{0xFFFFFFFFu, 0xFF7F7F7Fu, 0xFF7F7F7Fu}));
        // Bit 2 of the visible value goes with the dimmed face: it is clear for the candidate
        // under the cursor and set for the others.
        EXPECT_EQ(atQuestion.visible[1] & 2, 0);
        EXPECT_EQ(atQuestion.visible[2] & 2, 2);
        EXPECT_EQ(tintsAfterDown, (std::array<std::uint32_t, 3>{0xFF7F7F7Fu, 0xFFFFFFFFu, 0xFF7F7F7Fu}));
        EXPECT_EQ(afterDown.visible[1] & 2, 2);
        EXPECT_EQ(afterDown.visible[2] & 2, 0);
        EXPECT_TRUE(clashed) << "the clash took the faces away";
        EXPECT_TRUE(faults.empty()) << Joined(faults);
        // The comparison of pixels below covers 1280 x 720.
        ASSERT_EQ(size.width, 1280u);
        EXPECT_TRUE(WritePng(std::filesystem::current_path() / "battle-opponent-choice.png", asked, size));
        EXPECT_TRUE(
            WritePng(std::filesystem::current_path() / "battle-opponent-choice-down.png", moved, size));
        EXPECT_GT(TestSupport::ChangedPixels(asked, moved, size, 0, 0, 1280, 720), 1000)
            << "the grey-out moved with the cursor";
        // The faces grey out with their windows: the first candidate's face is darker once the
        // cursor has left it, the second's lighter once the cursor is on it.
        constexpr int kFaceHalf = 10;
        // The margin is 20 on the scale of 0 to 255, so that small differences do not count: 150
        // against 120 passes, 135 against 120 does not.
        EXPECT_GT(Brightness(asked, size, atQuestion.at[1], kFaceHalf),
                  Brightness(moved, size, afterDown.at[1], kFaceHalf) + 20.0)
            << "the first candidate's face does not dim";
        // The opposite direction to the check above. A picture that grew darker as a whole would
        // pass the first and fail here.
        EXPECT_GT(Brightness(moved, size, afterDown.at[2], kFaceHalf),
                  Brightness(asked, size, atQuestion.at[2], kFaceHalf) + 20.0)
            << "the second candidate's face does not light up";
        // The rest of the battle is not this test's: the game ends from the coin toss.
        LeaveBoard();
    }
    // The same order as at the end of Fight(): the board is left, the record let go, and then the
    // game stopped.
    record.reset();
    TestSupport::StopGame();
}

} // namespace StatusWindowTestLocal
