// The scenario direction after a story monster, pushed on a battle held on the board and stepped in
// the running game loop: in English the scenario movie plays under a draw hook of the battle's Main
// and input is taken after 180 frames; in Japanese the title model plays instead and input waits
// for the end of its animation; the winner's press, or a computer winner's own virtual press, ends
// the direction. The fireworks rise and burst meanwhile without touching the game's generator.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoScenarioMain.h"
#include "battle/aftermath/CoScenarioMainEn.h"
#include "battle/aftermath/Fireworks.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/load/ReadId.h"
#include "battle/load/SceneLoaders.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/S3DObject.h"
#include "framework/display/S2DObject.h"
#include "kernel/app/Application.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/movie/CMovie.h"
#include "kernel/movie/Movie.h"
#include "support/HangGuard.h"
#include "support/HeldBattle.h"
#include "support/NoGraphicsDevice.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace ScenarioTestLocal {

using Battle::CoScenarioMain;
using Battle::CoScenarioMainEn;

constexpr int kDecidePad = 4;
constexpr int kInputDelay = CoScenarioMainEn::kInputDelay;

// The game's language for the life of the scope.
class LanguageScope {
public:
    explicit LanguageScope(int language) : m_before(CurrentLanguage) { CurrentLanguage = language; }
    ~LanguageScope() { CurrentLanguage = m_before; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    int m_before;
};

// The data folder with "/Scenario.ogv" taken away or replaced by a few junk bytes: every other
// entry links to the real one. The program folder is the copy for the life of the scope.
class ChangedMovie {
public:
    explicit ChangedMovie(bool damaged) : m_before(Kernel::GetProgramFolder()) {
        Mirror(std::filesystem::path(m_before), m_dir.Path(), "");
        if (damaged) std::ofstream(m_dir.Path().string() + kMovie, std::ios::binary) << "not a movie";
        Kernel::SetProgramFolder(m_dir.Folder());
    }
    ~ChangedMovie() { Kernel::SetProgramFolder(m_before); }
    ChangedMovie(const ChangedMovie&) = delete;
    ChangedMovie& operator=(const ChangedMovie&) = delete;

private:
    static constexpr const char* kMovie = "/GameData/app/Scenario.ogv";

    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::string& at) {
        std::filesystem::create_directories(to);
        const std::string movie = kMovie;
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = at + "/" + entry.path().filename().string();
            if (name == movie) continue;
            if (entry.is_directory() && movie.rfind(name + "/", 0) == 0)
                Mirror(entry.path(), to / entry.path().filename(), name);
            else
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
        }
    }

    TestSupport::TempDir m_dir;
    std::string m_before;
};

CRandom::State RandomState() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s;
}

bool SameState(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

// What the fireworks showed, looked at between frames.
struct FireworksSeen {
    int rocketFrames = 0;    // frames with at least one rising rocket
    int burstFrames = 0;     // frames with at least one burst
    int mostAtOnce = 0;      // the most rockets and bursts shown in one frame
    bool rocketsRose = true; // every rocket seen twice was higher the second time
    bool frontLayer = true;  // every rocket and burst is drawn in Main's front layer
    std::vector<int> lastY = std::vector<int>(Battle::kRocketSlots, 0);
    std::vector<bool> wasRocket = std::vector<bool>(Battle::kRocketSlots, false);

    void Look(const std::shared_ptr<Battle::BattleBehaviour>& b) {
        int shown = 0;
        bool rocket = false, burst = false;
        for (int k = 0; k < Battle::kRocketSlots; ++k) {
            auto object = std::dynamic_pointer_cast<QXFramework::S2DObject>(
                b->GetObject(Battle::kFirstRocketSprite + k));
            const bool isRocket = object && object->GetSequence() == 2;
            if (object) {
                ++shown;
                frontLayer = frontLayer &&
                             b->GetMain()->GetObjectPriority(object) == QXFramework::Main::kFrontPriority;
            }
            if (isRocket && wasRocket[std::size_t(k)])
                rocketsRose = rocketsRose && object->GetY() < lastY[std::size_t(k)];
            if (isRocket) lastY[std::size_t(k)] = object->GetY();
            wasRocket[std::size_t(k)] = isRocket;
            rocket = rocket || isRocket;
            burst = burst || (object && !isRocket);
        }
        rocketFrames += rocket ? 1 : 0;
        burstFrames += burst ? 1 : 0;
        mostAtOnce = std::max(mostAtOnce, shown);
    }
};

class BattleAftermathScenario : public BattleAftermath {
protected:
    void TearDown() override {
        if (m_held)
            if (auto b = m_held->Behaviour()) Battle::StopFireworks(b);
        BattleAftermath::TearDown();
        m_held.reset();
    }

    // Player 0 (the winner, slot 0) is the human of pad 4 or a computer; it is the acting player.
    std::shared_ptr<Battle::BattleBehaviour> StartHeld(bool computerWinner) {
        TestSupport::BoardRecord board;
        if (computerWinner)
            board.Computer().Computer();
        else
            board.Human(kDecidePad).Computer();
        UseRecord(board.CurrentPlayer(0));
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        m_held.reset();
        m_held.emplace();
        auto b = m_held->Start([this](const auto& scene) { return Enter(scene); });
        if (!b) return b;
        Game::UpdateCpuInputFlag(0);
        Game::SelectActingPad();
        // The aftermath's fireworks sprites (entries 3 and 4) and title model (entry 14), as the
        // aftermath installs them from the battle's loader 8.
        Battle::StartMojiRead();
        if (!TestSupport::FrameWatchdog().RunUntil(
                [] { return Battle::BattleBehaviour::IsReadDone(Battle::ReadId::Moji); }, 200,
                "the aftermath's resources"))
            return nullptr;
        Battle::BattleResources& r = Battle::Resources();
        Battle::PutSpriteEntry(*b, 3, r.flowerSprites[0]);
        Battle::PutSpriteEntry(*b, 4, r.flowerSprites[1]);
        Battle::PutSpriteEntry(*b, 5, r.levelSprite);
        Battle::PutModelEntry(*b, 14, r.textModel);
        return b;
    }

    // Pushes the direction for the winner in slot 0; the pushed sequence.
    std::shared_ptr<QXFramework::Behaviour::Co> Push(const std::shared_ptr<Battle::BattleBehaviour>& b) {
        EXPECT_TRUE(Battle::CoBedMain::ScenarioMain(b, 0));
        return b->GetCoroutines().Top();
    }

    // Frames until the held battle's hold is on top again (at most budget); -1 when it is not.
    int FramesToEnd(const std::shared_ptr<Battle::BattleBehaviour>& b, int budget,
                    FireworksSeen* seen = nullptr) {
        for (int frame = 1; frame <= budget; ++frame) {
            GameHarness::Frame();
            if (seen) seen->Look(b);
            if (m_held->BackToHold()) return frame;
        }
        return -1;
    }

    // What a finished direction must have left: no fireworks callbacks, no rockets or bursts.
    static void ExpectNothingLeft(const std::shared_ptr<Battle::BattleBehaviour>& b) {
        const auto& callbacks = b->FrameCallbacks();
        EXPECT_EQ(std::count(callbacks.begin(), callbacks.end(), &Battle::LaunchFireworks), 0);
        EXPECT_EQ(std::count(callbacks.begin(), callbacks.end(), &Battle::MoveFireworks), 0);
        for (int k = 0; k < Battle::kRocketSlots; ++k)
            EXPECT_EQ(b->GetObject(Battle::kFirstRocketSprite + k), nullptr)
                << "sprite " << Battle::kFirstRocketSprite + k;
    }

    // A battle between players 0 and 1, made anew by each StartHeld.
    std::optional<TestSupport::HeldBattle> m_held;
};

// English: the sequence makes its own movie player and opens the generated movie, whose frames the
// draw hook draws; a press held from the start is taken only once 180 frames have passed. At the
// end the hook is gone, the player deleted, the fireworks stopped, and the game's generator is where
// it was: the fireworks (which rose and burst, at most four at once) draw only from rand().
TEST_F(BattleAftermathScenario, InEnglishTheMovieOpensAndTheWinnersPressEndsItAfter180Frames) {
    LanguageScope english(1);
    auto b = StartHeld(false);
    ASSERT_TRUE(b);
    const std::size_t hooksBefore = b->GetMain()->GetMidDrawHooks().Size();
    const CRandom::State random = RandomState();

    std::weak_ptr<CoScenarioMainEn> scenario = std::dynamic_pointer_cast<CoScenarioMainEn>(Push(b));
    ASSERT_FALSE(scenario.expired()) << "the movie form in English";
    ASSERT_NE(Kernel::g_Movie, nullptr) << "the sequence made a movie player";

    Hold({{kDecidePad, 0x10}});
    FireworksSeen seen;
    GameHarness::Frame();
    seen.Look(b);
    ASSERT_FALSE(scenario.expired()) << "the direction runs on after its first frame";
    ASSERT_NE(scenario.lock()->Movie(), nullptr);
    EXPECT_EQ(Kernel::g_Movie->OpenCount(), 1u);
    EXPECT_EQ(b->GetMain()->GetMidDrawHooks().Size(), hooksBefore + 1) << "the draw hook";
    // The press is held all along: the first 180 frames do not take it.
    const int end = FramesToEnd(b, 400, &seen);
    EXPECT_EQ(end, kInputDelay + 1);

    EXPECT_TRUE(scenario.expired());
    EXPECT_EQ(Kernel::g_Movie, nullptr) << "the player went with the sequence";
    EXPECT_EQ(b->GetMain()->GetMidDrawHooks().Size(), hooksBefore);
    ExpectNothingLeft(b);
    EXPECT_TRUE(SameState(RandomState(), random)) << "nothing drew from the game's generator";
    EXPECT_GT(seen.rocketFrames, 0);
    EXPECT_GT(seen.burstFrames, 0);
    EXPECT_TRUE(seen.rocketsRose);
    EXPECT_TRUE(seen.frontLayer);
    EXPECT_LE(seen.mostAtOnce, Battle::kRocketSlots);
}

// Japanese: no movie player is made; the title model of entry 14 plays animation 47 once (a motion
// of several frames) in front of the stage, and the press held from the start is taken only once
// that animation has ended.
TEST_F(BattleAftermathScenario, InJapaneseTheTitleModelPlaysAndInputWaitsForItsEnd) {
    LanguageScope japanese(0);
    auto b = StartHeld(false);
    ASSERT_TRUE(b);
    const Kernel::CMovie* playerBefore = Kernel::g_Movie;
    const std::size_t openBefore = playerBefore ? Kernel::g_Movie->OpenCount() : 0;
    const CRandom::State random = RandomState();

    std::weak_ptr<CoScenarioMain> scenario = std::dynamic_pointer_cast<CoScenarioMain>(Push(b));
    ASSERT_FALSE(scenario.expired()) << "the title form in Japanese";
    Hold({{kDecidePad, 0x10}});
    GameHarness::Frame();
    ASSERT_FALSE(scenario.expired()) << "the direction runs on after its first frame";
    const std::shared_ptr<QXFramework::S3DObject> title = scenario.lock()->Title();
    ASSERT_NE(title, nullptr) << "the title model of entry 14";
    EXPECT_TRUE(b->GetMain()->FindRegistered3D(title));
    EXPECT_EQ(title->colour, (QXFramework::S3DObject::Vector{0.7998f, 0.7998f, 0.7998f, 1.0f}));
    EXPECT_EQ(title->GetLight(1).colour, (QXFramework::S3DObject::Vector{0.498f, 0.498f, 1.0f, 1.0f}));

    int animationFrames = 1;
    while (!Battle::IsAnimeFinished(title) && animationFrames < 2000) {
        ASSERT_FALSE(m_held->BackToHold()) << "input was taken before the title's animation ended";
        GameHarness::Frame();
        ++animationFrames;
    }
    ASSERT_TRUE(Battle::IsAnimeFinished(title));
    EXPECT_GT(animationFrames, 5) << "animation 47 of the title model is a motion of several frames";
    EXPECT_GE(FramesToEnd(b, 5), 0) << "the press is taken once the animation has ended";

    EXPECT_TRUE(scenario.expired());
    EXPECT_EQ(Kernel::g_Movie, playerBefore) << "no movie player was made";
    if (Kernel::g_Movie) {
        EXPECT_EQ(Kernel::g_Movie->OpenCount(), openBefore);
    }
    ExpectNothingLeft(b);
    EXPECT_TRUE(SameState(RandomState(), random));
}

// A computer winner ends the direction by itself: its virtual decide press comes 120 frames (at
// the battle's speed) after input is first taken, in both forms.
TEST_F(BattleAftermathScenario, AComputerWinnerEndsTheDirectionByItsOwnPress) {
    for (const int language : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        LanguageScope scope(language);
        auto b = StartHeld(true);
        ASSERT_TRUE(b);
        ASSERT_NE(Game::AutoInputFlag, 0) << "the winner's input is the computer's";
        const CRandom::State random = RandomState();
        std::weak_ptr<QXFramework::Behaviour::Co> scenario = Push(b);
        // The frame in which input is first taken: after the 180 frames, or the frame after the one
        // whose drawing ended the title's animation.
        int inputFrame = kInputDelay + 1, end = -1;
        bool titleEnded = false;
        for (int frame = 1; frame <= 2000 && end < 0; ++frame) {
            GameHarness::Frame();
            if (auto jp = std::dynamic_pointer_cast<CoScenarioMain>(scenario.lock()))
                if (!titleEnded && Battle::IsAnimeFinished(jp->Title())) {
                    titleEnded = true;
                    inputFrame = frame + 1;
                }
            if (m_held->BackToHold()) end = frame;
        }
        ASSERT_GT(end, 0) << "the direction ended";
        const int expected = 120 / Battle::FrameDivisor();
        EXPECT_GE(end - inputFrame, expected - 2) << "input from frame " << inputFrame << ", end " << end;
        EXPECT_LE(end - inputFrame, expected + 3) << "input from frame " << inputFrame << ", end " << end;
        EXPECT_TRUE(scenario.expired());
        ExpectNothingLeft(b);
        EXPECT_TRUE(SameState(RandomState(), random));
        LeaveBoard();
    }
}

// A missing or damaged "/Scenario.ogv", or no graphics device at all: no frame is drawn, and the
// direction still ends on the press after 180 frames and leaves nothing behind. The generated
// movie on the same (null) device draws its frames, which shows the count is not idle.
TEST_F(BattleAftermathScenario, WithoutAPlayableMovieNoFrameIsDrawnAndTheDirectionStillEnds) {
    struct Case {
        const char* name;
        bool missing, damaged, noDevice;
        bool drawn;
    };
    const Case cases[] = {{"the generated movie", false, false, false, true},
                          {"a missing movie", true, false, false, false},
                          {"a damaged movie", false, true, false, false},
                          {"no graphics device", false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageScope english(1);
        auto b = StartHeld(false);
        ASSERT_TRUE(b);
        std::optional<ChangedMovie> files;
        if (c.missing || c.damaged) files.emplace(c.damaged);
        std::optional<TestSupport::NoGraphicsDevice> noDevice;
        if (c.noDevice) noDevice.emplace();

        std::shared_ptr<CoScenarioMainEn> scenario = std::dynamic_pointer_cast<CoScenarioMainEn>(Push(b));
        ASSERT_TRUE(scenario);
        // Time for the movie's threads to read, decode and present, frame by frame (the direction
        // waits for the press after its first 180 frames): the playable movie is waited for until
        // it draws (only a hang takes the guard's time), the others for the direction's 180 frames.
        const auto until = std::chrono::steady_clock::now() + TestSupport::kHangGuard;
        const auto waiting = [&](int frame) {
            return c.drawn ? std::chrono::steady_clock::now() < until : frame < kInputDelay;
        };
        int frame = 0;
        for (; waiting(frame) && scenario->DrawnFrames() == 0; ++frame) {
            GameHarness::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (; frame < kInputDelay; ++frame)
            GameHarness::Frame();
        EXPECT_EQ(scenario->DrawnFrames() > 0, c.drawn) << scenario->DrawnFrames() << " frames drawn";
        Hold({{kDecidePad, 0x10}});
        EXPECT_GT(FramesToEnd(b, 10), 0) << "the press ended the direction";
        scenario.reset();
        EXPECT_EQ(Kernel::g_Movie, nullptr) << "the player went with the sequence";
        ExpectNothingLeft(b);
        GameHarness::beforeFrame = nullptr;
        noDevice.reset();
        LeaveBoard();
    }
}

// On the OpenGL renderer (llvmpipe): the frames of the generated movie are drawn over the
// darkened stage in the picture's top left corner, at their size: the bars across the top of the
// movie's picture show in their colours in the captured frame, not the clear colour.
class BattleAftermathScenarioRender : public BattleAftermathScenario {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
};

TEST_F(BattleAftermathScenarioRender, TheMoviesFramesAreDrawnOverTheStage) {
    LanguageScope english(1);
    auto b = StartHeld(false);
    ASSERT_TRUE(b);
    std::shared_ptr<CoScenarioMainEn> scenario = std::dynamic_pointer_cast<CoScenarioMainEn>(Push(b));
    ASSERT_TRUE(scenario);
    // Until a few movie frames have been drawn (the decoder runs on its own threads).
    for (const auto until = std::chrono::steady_clock::now() + TestSupport::kHangGuard;
         scenario->DrawnFrames() < 3 && std::chrono::steady_clock::now() < until;) {
        GameHarness::Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(scenario->DrawnFrames(), 3);
    std::vector<std::uint8_t> picture;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&picture, &size);
    GameHarness::Frame();
    ASSERT_EQ(size.width, 1280u);
    ASSERT_EQ(size.height, 720u);
    ASSERT_EQ(picture.size(), std::size_t(size.width) * size.height * 4);

    // The bars are the top quarter of the 320 x 180 picture, each a sixth of its width.
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (std::size_t(y) * size.width + std::size_t(x)) * 4;
        return std::array<int, 3>{picture[at], picture[at + 1], picture[at + 2]};
    };
    const auto near = [](std::array<int, 3> seen, std::array<int, 3> want) {
        for (std::size_t i = 0; i < 3; ++i)
            if (std::abs(seen[i] - want[i]) > 40) return false;
        return true;
    };
    const std::array<std::array<int, 3>, 5> bars{
        {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int x = int(i) * 320 / 6 + 320 / 12;
        const auto seen = pixel(x, 20);
        EXPECT_TRUE(near(seen, bars[i]))
            << "bar " << i << " at x " << x << ": " << seen[0] << ' ' << seen[1] << ' ' << seen[2];
    }
    Hold({{kDecidePad, 0x10}});
    EXPECT_GT(FramesToEnd(b, kInputDelay + 10), 0);
    scenario.reset();
    EXPECT_EQ(Kernel::g_Movie, nullptr);
}

} // namespace ScenarioTestLocal
