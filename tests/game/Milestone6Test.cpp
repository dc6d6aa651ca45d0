// The tour of every screen: the whole program on the null devices, started as a person starts it,
// with an empty save folder, a fixed seed and fixed ids, and a lobby on loopback in this process
// with a second machine of its own. Only the person's pad presses and keys drive the program. A
// table of steps walks every screen and menu: each opens its screen, checks that it is open (its
// coroutine or behaviour and its windows), closes it and checks that it has gone, its windows
// freed and the sprite lists and objects back to what the screen before it held. The run ends on
// the title menu under the frame watchdog, holding no window slot beyond the menu's own and with
// no file reported missing. The tour is played in English and in Japanese, the language taken from
// the locale as the program takes it. With MASU_TOUR_FRAMES naming a folder, the tour runs on the
// real renderer and writes there the frame in which each screen was found open, for a person to
// look at.
#include "game/tour/BoardSteps.h"
#include "game/tour/OnlineSteps.h"
#include "game/tour/SecondMachine.h"
#include "game/tour/TitleSteps.h"
#include "game/tour/TourFrame.h"

#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "framework/text/TextLayoutReport.h"
#include "game/script/KeyWait.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"
#include "support/GameRun.h"
#include "support/PngFile.h"
#include "support/ScopedEnv.h"
#include "support/ScopedValue.h"
#include "support/ScriptedTextInputDialog.h"
#include "support/SettingsKeeper.h"
#include "title/IdSource.h"
#include "title/flow/EntryMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Milestone6TestLocal {

namespace fs = std::filesystem;

constexpr std::int32_t kSeed = 20261906;

// Fixed machine and game ids: the bytes count up from 0xB0 plus the number of ids made before.
class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i)
            id[i] = static_cast<std::uint8_t>(0xB0 + i + m_made);
        ++m_made;
        return true;
    }

private:
    int m_made = 0;
};

// Under the sanitizers a report that ends the process must reach the log, not a capture: there the
// files reported missing are left to the gcc pass.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCaptureErrors = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCaptureErrors = false;
#else
constexpr bool kCaptureErrors = true;
#endif
#else
constexpr bool kCaptureErrors = true;
#endif

// What the program writes to standard error while it runs (where a file that is missing or cannot be
// read is reported), written through again when the capture ends.
class ReportedErrors {
public:
    ReportedErrors() : m_taken(!kCaptureErrors) {
        if (kCaptureErrors) testing::internal::CaptureStderr();
    }
    ~ReportedErrors() { Take(); }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;

    const std::string& Take() {
        if (!m_taken) {
            m_text = testing::internal::GetCapturedStderr();
            m_taken = true;
            std::fputs(m_text.c_str(), stderr);
        }
        return m_text;
    }

private:
    std::string m_text;
    bool m_taken;
};

// What the text layout report may still say of a screen of the tour while its mend is in other
// hands: the language (its game language number; -1 for every one), the screen (the tour's step;
// nullptr for every screen), the text beneath and what lies over it (another text, the first text
// of the covering window, "" for a sprite or a window without text), or a text out of its window
// (over nullptr). Texts are matched by their beginning.
struct Allowed {
    int language;
    const char* screen;
    const char* text;
    const char* over;
};
// None today: every screen of the tour keeps its texts in place, apart and uncovered, in English
// and in Japanese.
constexpr std::array<Allowed, 0> kAllowed{};

bool IsAllowed(const std::string& screen, const std::string& text, const char* over, bool outOfPlace) {
    return std::any_of(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed& a) {
        return (a.language < 0 || a.language == CurrentLanguage) && (!a.screen || screen == a.screen) &&
               text.rfind(a.text, 0) == 0 &&
               (outOfPlace ? a.over == nullptr
                           : a.over != nullptr && std::string(over).rfind(a.over, 0) == 0);
    });
}

// A language of the tour: the locale the program is started in and the game language it gives.
struct Language {
    const char* name;
    const char* locale;
    int number;
};
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

// Writes the frame in which a step found its screen open as <folder>/<language>-<nn>-<step>.png:
// the frames that may bring a step's screen are captured, and the last one is written when the
// screen is found open. No frame is run for the picture, so the tour takes the course it takes
// without pictures.
class FrameFolder {
public:
    FrameFolder(const char* folder, const char* language)
        : m_folder(folder ? folder : ""), m_language(language) {
        if (!m_folder.empty()) fs::create_directories(m_folder);
    }
    bool On() const { return !m_folder.empty(); }
    void Watch(bool on) {
        m_watching = on;
        m_pixels.clear();
        if (!on) Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
    }
    // Before each frame: the frame is captured while a step's screen is awaited.
    void BeforeFrame() {
        if (m_watching) Kernel::Graphics::CaptureNextPresent(&m_pixels, &m_size);
    }
    void Write(const std::string& step) {
        m_watching = false;
        Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
        if (m_pixels.empty()) {
            std::printf("[ tour     ] %s was open before a watched frame: no picture\n", step.c_str());
            return;
        }
        const std::vector<std::uint8_t> pixels = std::move(m_pixels);
        m_pixels.clear();
        const Kernel::Graphics::Size size = m_size;
        std::string name = step;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '-');
        char number[8];
        std::snprintf(number, sizeof number, "%02d", m_written++);
        TestSupport::WritePng(m_folder / (std::string(m_language) + "-" + number + "-" + name + ".png"),
                              pixels, size.width, size.height);
    }

private:
    fs::path m_folder;
    const char* m_language;
    int m_written = 0;
    bool m_watching = false;
    std::vector<std::uint8_t> m_pixels;
    Kernel::Graphics::Size m_size{};
};

class Milestone6 : public ::testing::TestWithParam<Language> {
protected:
    // The lobby comes first: the game's online layer reads its address when online play opens.
    static void SetUpTestSuite() {
        s_lobby = new Tour::Lobby;
        ASSERT_TRUE(s_lobby->Listening()) << s_lobby->Error();
    }
    static void TearDownTestSuite() {
        delete s_lobby;
        s_lobby = nullptr;
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        Tour::parked = nullptr;
        TestSupport::StopGame();
    }
    static inline Tour::Lobby* s_lobby = nullptr;
};

TEST_P(Milestone6, EveryScreenOpensAndClosesAndTheRunEndsOnTheTitleMenuHoldingNothingMore) {
    const auto started = std::chrono::steady_clock::now();
    ReportedErrors reported;
    // The program's language comes from the locale; the language before is given back at the end.
    const TestSupport::ScopedEnv locale("LC_ALL", GetParam().locale);
    TestSupport::ScopedValue<int> language(CurrentLanguage, CurrentLanguage);
    FrameFolder frames(std::getenv("MASU_TOUR_FRAMES"), GetParam().name);
    ASSERT_TRUE(TestSupport::StartGame(frames.On() ? TestSupport::Device::Real : TestSupport::Device::Null));
    ASSERT_EQ(CurrentLanguage, GetParam().number);
    // An empty save folder of the tour's own in the test process's folder.
    const std::string folder = SaveData::Service::FullPath("") + "tour/";
    fs::remove_all(folder);
    SaveData::Service::RootScope saves(folder);
    FixedIds ids;
    Utility::Service<Title::IdSource>::Scope boundIds(ids);
    CRandom::GetInstance()->SetState({1, kSeed});
    // The person's options on this machine, as Setting.ini keeps them: fast messages and moves. The
    // settings, and the menus' automatic cursor waits that loading a game sets from them, are given
    // back when the tour ends.
    TestSupport::SettingsKeeper settings;
    TestSupport::ScopedValue<std::int32_t> cursorInterval(Game::AutoCursorInterval, Game::AutoCursorInterval);
    TestSupport::ScopedValue<std::int32_t> moneyInterval(Game::AutoMoneyInterval, Game::AutoMoneyInterval);
    GameWork::Est& options = GameWork::EstInstance();
    options.m_msgSpeed = GameWork::Est::SpeedFast;
    options.m_moveSpeed = GameWork::Est::SpeedFast;
    options.m_doublespd = GameWork::Est::DoubleOn;
    GameWork::StoreOptionsInSettings(options);

    TestSupport::ScriptedTextInputDialog dialog;
    dialog.Ok(Tour::TypedName());
    std::optional<Tour::SecondMachine> second;
    second.emplace(s_lobby->address);
    // The entry menus (play style, new or continue, the group menu) slide their plates off the
    // screen as they close and leave them there for the next entry menu; the Data screen slides the
    // face out at the end of an item and removes it when the screen ends.
    Tour::parked = [](const std::string& type, int id) {
        const int plate = id - QXFramework::Behaviour::kSpriteBand - Title::EntryMenu::kFirstPlate;
        if (type == "Title::TitleGo") return plate >= 0 && plate < 3;
        return type == "Game::MainLoop" &&
               id == QXFramework::Behaviour::kSpriteBand + Game::CoData::kFaceObject &&
               Tour::DataScreen() != nullptr;
    };
    Tour::Hand hand([&second, &frames] {
        if (second) second->Frame();
        frames.BeforeFrame();
        // The loopback and the lobby's thread get a moment every frame.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    Tour::Runner runner(hand);
    if (frames.On()) {
        runner.watch = [&frames](bool on) { frames.Watch(on); };
        runner.look = [&frames](const std::string& step) { frames.Write(step); };
    }
    Tour::BoardPerson person;
    std::vector<Tour::Step> steps;
    for (auto part : {Tour::TitleSteps(), Tour::LoadScreenSteps(), Tour::OnlineSteps(*second),
                      Tour::NewGameSteps(dialog), Tour::BoardSteps(person)})
        for (Tour::Step& step : part)
            steps.push_back(std::move(step));
    const bool toured = runner.Run(steps);
    std::printf("[ tour     ] %d of %zu steps, %llu frames, %d presses, %.1f s\n", runner.StepsDone(),
                steps.size(), static_cast<unsigned long long>(hand.frames), hand.presses,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // Every screen, in the frame it was found open in, keeps its texts inside their windows, apart
    // from each other and uncovered.
    for (const Tour::Runner::Seen& seen : runner.Looks()) {
        for (const String::TextLayoutReport::Fault& fault : seen.faults)
            EXPECT_TRUE(IsAllowed(seen.step, fault.text, nullptr, true))
                << seen.step << ": \"" << fault.text << "\" out of its " << fault.owner << " at ("
                << fault.bounds.x << ", " << fault.bounds.y << ", " << fault.bounds.width << " x "
                << fault.bounds.height << ") (" << fault.count << " glyphs, the first at (" << fault.glyph.x
                << ", " << fault.glyph.y << ", " << fault.glyph.width << " x " << fault.glyph.height << "))";
        for (const String::TextLayoutReport::Overlap& overlap : seen.overlaps)
            EXPECT_TRUE(IsAllowed(seen.step, overlap.text, overlap.other.c_str(), false))
                << seen.step << ": " << String::TextLayoutReport::DescribeOverlaps({overlap});
    }
    // An allowance no screen needs any more is said, so that it can go.
    for (const Allowed& a : kAllowed)
        if ((a.language < 0 || a.language == CurrentLanguage) &&
            std::none_of(runner.Looks().begin(), runner.Looks().end(), [&a](const Tour::Runner::Seen& seen) {
                const auto named = [&](const std::string& text, const char* over, bool out) {
                    return (!a.screen || seen.step == a.screen) && IsAllowed(seen.step, text, over, out);
                };
                return std::any_of(seen.faults.begin(), seen.faults.end(),
                                   [&](const auto& f) { return named(f.text, nullptr, true); }) ||
                       std::any_of(seen.overlaps.begin(), seen.overlaps.end(),
                                   [&](const auto& o) { return named(o.text, o.other.c_str(), false); });
            }))
            std::printf("[ tour     ] the allowance for \"%s\" on %s is no longer needed\n", a.text,
                        a.screen ? a.screen : "every screen");
    ASSERT_TRUE(toured);
    const std::string& errors = reported.Take();
    for (const char* missing : {"no such file", "cannot be read", "is missing"})
        EXPECT_EQ(errors.find(missing), std::string::npos) << "a file was reported missing:\n" << errors;
}

INSTANTIATE_TEST_SUITE_P(Languages, Milestone6,
                         ::testing::Values(Language{"English", "en_GB.UTF-8", 1},
                                           Language{"Japanese", "ja_JP.UTF-8", 0},
                                           Language{"TraditionalChinese", "zh_TW.UTF-8", 3}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name);
                         });

} // namespace Milestone6TestLocal
