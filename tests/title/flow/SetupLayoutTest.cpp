// What a person sees of the new-game screens: one person at the keyboard sets up a game of one
// human and three computer players from the title in English (the setup script of the whole-game
// test), and plays on to the person's first turn on the board. On every frame the texts drawn are looked
// at through the text layout report and its glyph log, by a table of checks that every screen
// shares: texts stay inside their windows and the screen, no text is drawn over another text of
// its window, no markup is shown as text, and no sentence runs into the next one.
#include "title/shell/TitleFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "framework/text/TextLayoutReport.h"
#include "game/Milestone3Setup.h"
#include "game/mode/GameFlags.h"
#include "game/turn/MainLoop.h"
#include "random/CRandom.h"
#include "support/BoardGame.h"
#include "support/FrameWatchdog.h"
#include "support/ScopedValue.h"
#include "title/IdSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace SetupLayoutTestLocal {

namespace fs = std::filesystem;
using String::TextLayoutReport;
using Glyph = TextLayoutReport::Glyph;
using Rect = TextLayoutReport::Rect;

constexpr std::int32_t kSeed = 20261216;
// Frames the board may take to the person's first turn: the players' entrances and the computer
// players' turns before it.
constexpr int kBoardFrames = 20000;

class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i)
            id[i] = static_cast<std::uint8_t>(0xB0 + i);
        return true;
    }
};

bool SameWindow(const Glyph& a, const Glyph& b) {
    return a.owner == b.owner && a.bounds.x == b.bounds.x && a.bounds.y == b.bounds.y &&
           a.bounds.width == b.bounds.width && a.bounds.height == b.bounds.height;
}

// Two glyph boxes cover each other by more than a third of the smaller one across and down: more
// than glyphs that merely touch or lean into their neighbours.
bool Cover(const Rect& a, const Rect& b) {
    const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > std::min(a.width, b.width) / 3 && down > std::min(a.height, b.height) / 3;
}

// Some of the glyph is on the screen (windows wait off screen before they slide in).
bool Seen(const Glyph& g) {
    return g.box.x + g.box.width > 0 && g.box.x < TextLayoutReport::kScreenWidth &&
           g.box.y + g.box.height > 0 && g.box.y < TextLayoutReport::kScreenHeight;
}

std::string Quoted(const std::string& text) {
    constexpr std::size_t kShown = 48;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

std::string Where(const Glyph& g) {
    return Quoted(g.text) + " at (" + std::to_string(static_cast<int>(g.box.x)) + ", " +
           std::to_string(static_cast<int>(g.box.y)) + ")";
}

// The checks every frame of every screen passes; each names what it found, or nothing.
struct FrameCheck {
    const char* what;
    std::function<std::string(const std::vector<Glyph>&)> fault;
};

const std::vector<FrameCheck>& Checks() {
    static const std::vector<FrameCheck> checks = {
        {"texts stay inside their windows and the screen",
         [](const std::vector<Glyph>&) {
             return TextLayoutReport::Faults().empty() ? std::string() : TextLayoutReport::Describe();
         }},
        {"no text is drawn over another text of its window",
         [](const std::vector<Glyph>& glyphs) {
             for (std::size_t i = 0; i < glyphs.size(); ++i)
                 for (std::size_t j = i + 1; j < glyphs.size(); ++j)
                     if (Seen(glyphs[i]) && SameWindow(glyphs[i], glyphs[j]) &&
                         Cover(glyphs[i].box, glyphs[j].box))
                         return Where(glyphs[i]) + " and " + Where(glyphs[j]) + " in the " + glyphs[i].owner;
             return std::string();
         }},
        {"no markup is shown as text",
         [](const std::vector<Glyph>& glyphs) {
             for (const Glyph& g : glyphs)
                 if (g.code == '\\') return Where(g);
             return std::string();
         }},
        {"no sentence runs into the next one",
         [](const std::vector<Glyph>& glyphs) {
             // A full stop, exclamation or question mark with a letter right after it on its line,
             // closer than a space.
             const auto ends = [](std::uint32_t c) {
                 return c == 0xEFBC8Eu || c == 0xEFBC81u || c == 0xEFBC9Fu;
             };
             const auto letter = [](std::uint32_t c) {
                 return (c >= 0xEFBCA1u && c <= 0xEFBCBAu) || (c >= 0xEFBD81u && c <= 0xEFBD9Au);
             };
             for (std::size_t k = 0; k + 1 < glyphs.size(); ++k) {
                 const Glyph &a = glyphs[k], &b = glyphs[k + 1];
                 if (a.source == b.source && ends(a.code) && letter(b.code) && a.box.y == b.box.y &&
                     b.box.x - (a.box.x + a.box.width) < 6.0f)
                     return Where(a);
             }
             return std::string();
         }},
    };
    return checks;
}

// The screen a person is looking at, for the failure report: the setup step on top, or the mode.
std::string OnScreen() {
    if (const auto go = Milestone3::TitleBehaviour<Title::TitleGo>(); go && !go->GetCoroutines().Empty()) {
        const auto& top = *go->GetCoroutines().Top();
        return typeid(top).name();
    }
    if (const auto* mode = ModeManager::GetInstance().Current()) return typeid(*mode).name();
    return "no mode";
}

class NewGameScreensLayout : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        m_folder = SaveData::Service::FullPath("") + "setup-layout/";
        fs::remove_all(m_folder);
        m_root.emplace(m_folder);
        CRandom::GetInstance()->GetState(m_random);
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        SetPadWatch(false);
        ClearPadLostFlags();
        CRandom::GetInstance()->SetState(m_random);
        SaveData::Service::Instance().Finish();
        m_root.reset();
        fs::remove_all(m_folder);
        TitleTest::TearDown();
    }

    // Runs frames until done() holds or the budget is spent, putting every frame through the checks;
    // the first fault of each check is kept with the frame and the screen it was seen on.
    bool Frames(const std::function<bool()>& done, int budget) {
        std::vector<Glyph> glyphs;
        const TextLayoutReport::GlyphLog log(glyphs);
        for (int i = 0; i < budget; ++i) {
            if (done()) return true;
            glyphs.clear();
            GameHarness::Frame();
            ++m_frame;
            for (const Glyph& g : glyphs)
                m_seen.insert(g.text);
            for (const FrameCheck& check : Checks()) {
                if (m_faults.count(check.what)) continue;
                const std::string fault = check.fault(glyphs);
                if (!fault.empty())
                    m_faults[check.what] =
                        "frame " + std::to_string(m_frame) + " on " + OnScreen() + ": " + fault;
            }
            TestSupport::WaitForWorkers();
        }
        return done();
    }

    std::map<std::string, std::string> m_faults;
    // The texts drawn, by their first characters.
    std::set<std::string> m_seen;
    TestSupport::ScopedValue<int> m_language{CurrentLanguage, 1};
    TestSupport::ScopedValue<GameWork::Est::Speed> m_messages{GameWork::EstInstance().m_msgSpeed,
                                                              GameWork::Est::SpeedFast};
    TestSupport::ScopedValue<GameWork::Est::Speed> m_moves{GameWork::EstInstance().m_moveSpeed,
                                                           GameWork::Est::SpeedFast};
    TestSupport::ScopedValue<std::int32_t> m_autoInput{Game::AutoInputFlag, Game::AutoInputFlag};

private:
    int m_frame = 0;
    std::string m_folder;
    std::optional<SaveData::Service::RootScope> m_root;
    CRandom::State m_random{};
};

TEST_F(NewGameScreensLayout, EveryScreenOfTheSetupAndTheFirstTurnsKeepsItsTextsInPlace) {
    FixedIds ids;
    Utility::Service<Title::IdSource>::Scope boundIds(ids);
    ASSERT_TRUE(TestSupport::WaitForLoader()); // the fonts
    ASSERT_TRUE(TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; }));
    CRandom::GetInstance()->SetState({1, kSeed});

    Milestone3::SetupScript setup(Milestone3::Plan{"ALEX", 2, 0, 3});
    int frame = 0;
    GameHarness::beforeFrame = [&] {
        Gamepad::Words& words = GamepadInstance().Slot(Milestone3::kKeyboard);
        std::uint32_t buttons = 0;
        if (!setup.Done())
            buttons = setup.Buttons();
        else if (++frame % 8 == 0)
            buttons = Milestone3::kDecide;
        words.hold = words.trigger = words.repeat = buttons;
    };
    ASSERT_TRUE(Frames([&] { return setup.Done(); }, 6000)) << "the setup waits at " << setup.Waiting();
    ASSERT_TRUE(Frames([] { return Game::MainLoop::Current() != nullptr; }, 400)) << "no board game came";
    // The pads the setup watches are not connected in the test process.
    SetPadWatch(false);
    ClearPadLostFlags();
    // On to the person's first turn: the map's name, the computer players' turns, and the turn's
    // message of the person.
    const auto seen = [this](const std::string& text) {
        return std::any_of(m_seen.begin(), m_seen.end(),
                           [&](const std::string& s) { return s.rfind(text, 0) == 0; });
    };
    EXPECT_TRUE(Frames([&] { return seen("AAAA's turn!"); }, kBoardFrames))
        << "the person's turn did not come";

    for (const FrameCheck& check : Checks())
        EXPECT_EQ(m_faults.count(check.what), 0u) << check.what << ": " << m_faults[check.what];
    // The checks looked at the screens: texts of each of them were drawn.
    for (const std::string text :
         {"Please select the number of play", "New Recruit(s)", "Controller Settings",
          "Attack: / Defense: / Magic: / Speed:", "Sorry for the wait! / Time to get", "Valtz   <CPU Type B>",
          "A B C D E+ - * / %F G H I J", "Mode", "Players", "Character", "Complete", "Week Limit:"})
        EXPECT_TRUE(seen(text)) << text;
}

} // namespace SetupLayoutTestLocal
