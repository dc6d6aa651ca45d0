// Title-side screens on the real renderer, as a person at the keyboard sees them. The character
// screen of a new game: the setup of one human and three computer players is played from the title
// in English up to the person's turn to choose, then the advantage is taken; on the choice and on
// the advantage's effects every text stands whole on the screen and no text is drawn over another
// one. The saved-player screen's places stand apart. The title menu, the credits and the licences
// hide the title behind them. The frames looked at are written to the build folder's
// "setup-frames" folder.
#include "title/shell/TitleFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/save/SaveDataService.h"
#include "framework/object/Object.h"
#include "framework/text/TextLayoutReport.h"
#include "game/Milestone3Setup.h"
#include "game/options/CoSetting.h"
#include "kernel/file/Settings.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"
#include "screen/FontList.h"
#include "support/BoardGame.h"
#include "support/FramePixels.h"
#include "support/GameLanguage.h"
#include "support/Keyboard.h"
#include "support/PngFile.h"
#include "support/ScopedValue.h"
#include "support/TempDir.h"
#include "title/IdSource.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace SetupOnScreenTestLocal {

namespace fs = std::filesystem;
using String::TextLayoutReport;
using Glyph = TextLayoutReport::Glyph;

constexpr int kEffectWindow = 12;

class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i)
            id[i] = static_cast<std::uint8_t>(0xC0 + i);
        return true;
    }
};

std::string Where(const Glyph& g) {
    return "\"" + g.text.substr(0, 40) + "\" at (" + std::to_string(int(g.box.x)) + ", " +
           std::to_string(int(g.box.y)) + ")";
}

// Some of the rectangle is on the screen (a window parked far away to wait is not).
bool OnScreen(const TextLayoutReport::Rect& r) {
    return r.x + r.width > 0 && r.x < TextLayoutReport::kScreenWidth && r.y + r.height > 0 &&
           r.y < TextLayoutReport::kScreenHeight;
}

// The least room a text keeps from the screen's right edge.
constexpr float kRightMargin = 12.0f;

// The first glyph of a window on the screen that leaves its window or the screen, that ends within
// the margin of the screen's right edge, or that covers a glyph of another text by more than a
// third of the smaller one across and down; empty when there is none.
std::string Fault(std::vector<Glyph> glyphs) {
    constexpr float s = TextLayoutReport::kSlack;
    std::erase_if(glyphs, [](const Glyph& g) { return !OnScreen(g.bounds); });
    for (const Glyph& g : glyphs) {
        const TextLayoutReport::Rect& b = g.bounds;
        if (g.box.x < b.x - s || g.box.y < b.y - s || g.box.x + g.box.width > b.x + b.width + s ||
            g.box.y + g.box.height > b.y + b.height + s)
            return Where(g) + " leaves its " + g.owner;
    }
    for (const Glyph& g : glyphs)
        if (g.box.x < -s || g.box.y < -s || g.box.x + g.box.width > TextLayoutReport::kScreenWidth + s ||
            g.box.y + g.box.height > TextLayoutReport::kScreenHeight + s)
            return Where(g) + " leaves the screen";
    for (const Glyph& g : glyphs)
        if (g.box.x + g.box.width > TextLayoutReport::kScreenWidth - kRightMargin)
            return Where(g) + " ends at x " + std::to_string(int(g.box.x + g.box.width)) +
                   ", at the screen's right edge";
    const auto cover = [](const TextLayoutReport::Rect& a, const TextLayoutReport::Rect& b) {
        const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const float down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        return across > std::min(a.width, b.width) / 3 && down > std::min(a.height, b.height) / 3;
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j)
            if (glyphs[i].source != glyphs[j].source && cover(glyphs[i].box, glyphs[j].box))
                return Where(glyphs[i]) + " and " + Where(glyphs[j]) + " are drawn over each other";
    return {};
}

class CharacterScreenOnScreen : public TitleTest {
protected:
    static void SetUpTestSuite() {
        // The default keyboard map.
        TestSupport::TempDir fresh;
        Kernel::LoadSettings(std::kstring(fresh.Folder()));
        ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    }
    void SetUp() override {
        TitleTest::SetUp();
        GameHarness::beforeFrame = nullptr; // the keyboard presses
        m_saves = SaveData::Service::FullPath("") + "setup-onscreen/";
        fs::remove_all(m_saves);
        m_root.emplace(m_saves);
        CRandom::GetInstance()->GetState(m_random);
        m_frames = fs::path(MASU_BUILD_DIR) / "setup-frames";
        fs::create_directories(m_frames);
    }
    void TearDown() override {
        m_keyboard.ReleaseAll();
        CRandom::GetInstance()->SetState(m_random);
        SaveData::Service::Instance().Finish();
        m_root.reset();
        fs::remove_all(m_saves);
        TitleTest::TearDown();
    }

    void Tap(std::uint32_t buttons) {
        m_keyboard.Hold(TestSupport::Keyboard::KeysFor(buttons));
        Frames(3);
        m_keyboard.ReleaseAll();
        Frames(3);
    }
    // Draws the next frame, writes it as name.png and gives what is wrong with its texts.
    std::string Look(const std::string& name) {
        std::vector<Glyph> glyphs;
        const TextLayoutReport::GlyphLog log(glyphs);
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size{};
        Kernel::Graphics::CaptureNextPresent(&pixels, &size);
        GameHarness::Frame();
        EXPECT_TRUE(TestSupport::WritePng(m_frames / (name + ".png"), pixels, size.width, size.height));
        EXPECT_FALSE(glyphs.empty()) << name << ": no text was drawn";
        return Fault(glyphs);
    }

    struct Box {
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // inclusive
        bool Empty() const { return right < left; }
        std::string Text() const {
            return "(" + std::to_string(left) + ", " + std::to_string(top) + ")-(" + std::to_string(right) +
                   ", " + std::to_string(bottom) + ")";
        }
        bool Meets(const Box& o) const {
            return !Empty() && !o.Empty() && left <= o.right && o.left <= right && top <= o.bottom &&
                   o.top <= bottom;
        }
    };

    // The colour keys flank the face under the cursor: each stands clear of that face and of the
    // neighbouring face on its side. The cursor goes to a middle place first, so that both keys
    // have a neighbour. Where a key or a face is drawn is told by hiding it for one frame.
    void ColourKeysStandClearOfTheFaces() {
        const auto go = SetupScreen();
        ASSERT_NE(go, nullptr);
        if (Milestone3::Choosing<Title::TitleGo::ChrSel>()->GetCursor() == 0) Tap(Milestone3::kRight);
        Frames(20);
        const auto screen = Milestone3::Choosing<Title::TitleGo::ChrSel>();
        ASSERT_NE(screen, nullptr);
        const int cursor = screen->GetCursor();
        ASSERT_GE(cursor, 1);
        ASSERT_LE(cursor, 6);
        ASSERT_GT(screen->GetFreeColours(), 1) << "no colour keys are shown";
        const std::map<int, Box> drawn =
            DrawnBoxes({421, 422, 360 + cursor - 1, 360 + cursor, 360 + cursor + 1});
        const Box &back = drawn.at(421), &forward = drawn.at(422), &left = drawn.at(360 + cursor - 1),
                  &own = drawn.at(360 + cursor), &right = drawn.at(360 + cursor + 1);
        EXPECT_LT(back.right, own.left)
            << "the back key " << back.Text() << " stands on the face under the cursor " << own.Text();
        EXPECT_LT(own.right, forward.left)
            << "the forward key " << forward.Text() << " stands on the face under the cursor " << own.Text();
        EXPECT_FALSE(back.Meets(left))
            << "the back key " << back.Text() << " stands on the face to its left " << left.Text();
        EXPECT_FALSE(forward.Meets(right))
            << "the forward key " << forward.Text() << " stands on the face to its right " << right.Text();
    }

    // Where each of the setup screen's objects ids is drawn (from row top down),
    // told by hiding it for one frame. The cursor's bobbing mark stays hidden meanwhile. With
    // glyphs, the texts of the first frame go there.
    std::map<int, Box> DrawnBoxes(const std::vector<int>& ids, std::vector<Glyph>* glyphs = nullptr,
                                  int top = 480) {
        std::map<int, Box> out;
        const auto go = SetupScreen();
        const auto mark = go ? go->GetObject(4) : nullptr;
        EXPECT_NE(mark, nullptr);
        if (!mark) return out;
        mark->SetVisible(0);
        if (glyphs) {
            const TextLayoutReport::GlyphLog bound(*glyphs);
            GameHarness::Frame();
        }
        // The big picture and the page key move now and then: a frame without the object counts
        // when the frames just before and after it, with the object, are alike.
        for (int id : ids) {
            const auto object = go->GetObject(id);
            EXPECT_NE(object, nullptr) << "object " << id;
            if (!object) continue;
            for (int attempt = 0; attempt < 8 && out[id].Empty(); ++attempt) {
                const std::vector<std::uint8_t> before = Capture();
                object->SetVisible(0);
                const std::vector<std::uint8_t> without = Capture();
                object->SetVisible(1);
                if (ChangedBox(before, Capture(), 0).Empty()) out[id] = ChangedBox(before, without, top);
            }
            EXPECT_FALSE(out[id].Empty()) << "object " << id << " shows nothing";
        }
        mark->SetVisible(1);
        return out;
    }

    // The pixels from row top down in which two frames differ (the character screen's row of faces
    // stands in the lower third of the screen).
    static Box ChangedBox(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                          int top = 480) {
        Box box;
        if (a.size() != b.size() || a.size() != std::size_t{1280} * 720 * 4) return box;
        for (int y = top; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const std::size_t i = (std::size_t(y) * 1280 + std::size_t(x)) * 4;
                if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                           std::max(box.bottom, y)};
            }
        return box;
    }
    static std::vector<std::uint8_t> Capture() {
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size{};
        Kernel::Graphics::CaptureNextPresent(&pixels, &size);
        GameHarness::Frame();
        EXPECT_EQ(size.width, 1280u);
        return pixels;
    }

    void ChooseAndTakeTheAdvantage(const std::string& language);
    void MarkTheTreasureRow(const std::string& language);
    void WeekLineLettersStandClose(const std::string& language);

    bool AtMenuKeys() {
        for (int i = 0; i < 400 && !(Menu() && Menu()->InMenu()); ++i) {
            if (Menu() && Menu()->InPressStart())
                Tap(Milestone3::kDecide);
            else
                Frames(1);
        }
        return Menu() && Menu()->InMenu();
    }
    TestSupport::Keyboard m_keyboard;
    TestSupport::ScopedValue<int> m_language{CurrentLanguage, 1};

    fs::path m_frames;

private:
    std::string m_saves;
    std::optional<SaveData::Service::RootScope> m_root;
    CRandom::State m_random{};
};

using TestSupport::GameLanguage;

// The character choice and the advantage's effects of the setup played from the title; the frames
// looked at are named after the language.
void CharacterScreenOnScreen::ChooseAndTakeTheAdvantage(const std::string& language) {
    FixedIds ids;
    Utility::Service<Title::IdSource>::Scope boundIds(ids);
    ASSERT_TRUE(TestSupport::WaitForLoader()); // the fonts
    ASSERT_TRUE(TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; }));
    CRandom::GetInstance()->SetState({1, 20261216});
    Milestone3::SetupScript setup(Milestone3::Plan{"ALEX", 2, 0, 3});
    for (int frame = 0; frame < 8000 && !Milestone3::Choosing<Title::TitleGo::ChrSel>(); ++frame) {
        m_keyboard.Hold(frame % 2 ? std::vector<int>{} : TestSupport::Keyboard::KeysFor(setup.Buttons()));
        GameHarness::Frame();
        TestSupport::WaitForWorkers();
    }
    m_keyboard.ReleaseAll();
    ASSERT_TRUE(Milestone3::Choosing<Title::TitleGo::ChrSel>()) << setup.Waiting();
    Frames(40); // the slides and fades in
    EXPECT_EQ(Look("character-choice-" + language), "");
    ColourKeysStandClearOfTheFaces();

    Tap(Milestone3::kSecret); // the advantage question, answered yes
    Frames(60);
    for (int i = 0; i < 40 && !QXFramework::Behaviour::IsWindowOpen(kEffectWindow); ++i)
        Tap(Milestone3::kDecide);
    ASSERT_TRUE(QXFramework::Behaviour::IsWindowOpen(kEffectWindow))
        << "the advantage's effects are not shown";
    Frames(30);
    EXPECT_EQ(Look("character-advantage-" + language), "");
    // The effects stand over the row's right part: their letters (the middle half of each glyph's
    // cell) end above the faces.
    std::vector<Glyph> glyphs;
    std::vector<int> faces;
    for (int p = 0; p < 8; ++p)
        faces.push_back(360 + p);
    const std::map<int, Box> drawn = DrawnBoxes(faces, &glyphs);
    const auto letters = [](const Glyph& g) {
        return Box{int(g.box.x), int(g.box.y + g.box.height / 4), int(g.box.x + g.box.width) - 1,
                   int(g.box.y + g.box.height * 3 / 4) - 1};
    };
    // No text stands on the large picture, and the picture ends above the faces.
    constexpr int kPicture = 370;
    const Box picture = DrawnBoxes({kPicture}, nullptr, 0).at(kPicture);
    for (const Glyph& g : glyphs)
        EXPECT_FALSE(letters(g).Meets(picture))
            << Where(g) << " stands on the large picture " << picture.Text();
    for (const auto& [id, face] : drawn)
        EXPECT_FALSE(picture.Meets(face))
            << "the large picture " << picture.Text() << " stands on face " << id - 360 << " " << face.Text();
    std::erase_if(glyphs, [](const Glyph& g) { return g.text.rfind("Advantage Effect", 0) != 0; });
    ASSERT_FALSE(glyphs.empty()) << "the effects are not drawn";
    for (const auto& [id, face] : drawn)
        for (const Glyph& g : glyphs)
            EXPECT_FALSE(letters(g).Meets(face))
                << Where(g) << " stands on face " << id - 360 << " " << face.Text();

    // The character is chosen: the point windows open beside the picture.
    constexpr int kPointWindow = 6;
    Tap(Milestone3::kDecide);
    for (int i = 0; i < 200 && !QXFramework::Behaviour::IsWindowOpen(kPointWindow); ++i)
        Frames(1);
    ASSERT_TRUE(QXFramework::Behaviour::IsWindowOpen(kPointWindow)) << "the point windows are not shown";
    Frames(30);
    EXPECT_EQ(Look("character-points-" + language), "");
    // The picture has made room: it stands whole, as wide as beside the comment, left of the point
    // windows.
    std::vector<Glyph> points;
    const Box moved = DrawnBoxes({kPicture}, &points, 0).at(kPicture);
    std::erase_if(points, [](const Glyph& g) { return g.text.rfind("Attack:", 0) != 0; });
    ASSERT_FALSE(points.empty()) << "the point window's labels are not drawn";
    EXPECT_EQ(moved.right - moved.left, picture.right - picture.left)
        << "the large picture " << moved.Text() << " is hidden in part; beside the comment "
        << picture.Text();
    EXPECT_LT(moved.right, points.front().bounds.x)
        << "the large picture " << moved.Text() << " stands on the point window from x "
        << points.front().bounds.x;
}

TEST_F(CharacterScreenOnScreen, TheChoiceAndTheAdvantageKeepEveryTextWholeOnTheScreenAndApart) {
    ChooseAndTakeTheAdvantage("en");
}

// In Japanese the description's window is narrower.
TEST_F(CharacterScreenOnScreen, InJapaneseTheChoiceAndTheAdvantageKeepEveryTextWholeOnTheScreenAndApart) {
    const GameLanguage japanese(0);
    ChooseAndTakeTheAdvantage("ja");
}

// The rule settings' mark of a row's chosen word frames that word: on the first page's treasure
// row, for "No" and for "Yes", the mark's middle stands within the word and the mark reaches across
// the whole word.
// The saved-player screen of a new game, with no player saved yet: its eight places are eight
// plates, each apart from its neighbours in its row, and the delete button stands whole above the
// message window, which opens at its place at y 480.
TEST_F(CharacterScreenOnScreen, TheSavedPlayersPlacesStandApartAndTheDeleteButtonAboveTheMessage) {
    FixedIds ids;
    Utility::Service<Title::IdSource>::Scope boundIds(ids);
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_TRUE(TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; }));
    CRandom::GetInstance()->SetState({1, 20261216});
    Milestone3::SetupScript setup(Milestone3::Plan{"ALEX", 2, 0, 3});
    for (int frame = 0; frame < 8000 && !Milestone3::Choosing<Title::TitleGo::SplSel>(); ++frame) {
        m_keyboard.Hold(frame % 2 ? std::vector<int>{} : TestSupport::Keyboard::KeysFor(setup.Buttons()));
        GameHarness::Frame();
        TestSupport::WaitForWorkers();
    }
    m_keyboard.ReleaseAll();
    ASSERT_TRUE(Milestone3::Choosing<Title::TitleGo::SplSel>()) << setup.Waiting();
    Frames(40); // the slides in
    EXPECT_EQ(Look("saved-players-en"), "");
    constexpr int kFirstPlate = 242, kDeleteButton = 250;
    std::vector<int> objects;
    for (int p = 0; p < 8; ++p)
        objects.push_back(kFirstPlate + p);
    objects.push_back(kDeleteButton);
    const std::map<int, Box> drawn = DrawnBoxes(objects, nullptr, 0);
    for (int p = 0; p < 8; ++p) {
        if (p % 4 == 3) continue;
        const Box &place = drawn.at(kFirstPlate + p), &next = drawn.at(kFirstPlate + p + 1);
        EXPECT_FALSE(place.Meets(next))
            << "place " << p << " " << place.Text() << " runs into place " << p + 1 << " " << next.Text();
    }
    const Box& button = drawn.at(kDeleteButton);
    EXPECT_LT(button.bottom, 480) << "the delete button " << button.Text() << " reaches the message window";
    EXPECT_GE(button.bottom - button.top + 1, 36) << "the delete button " << button.Text() << " is cut";
}

TEST_F(CharacterScreenOnScreen, TheRuleSettingsMarkStandsOnTheChosenWordOfTheTreasureRow) {
    MarkTheTreasureRow("en");
}

TEST_F(CharacterScreenOnScreen, InJapaneseTheRuleSettingsMarkStandsOnTheChosenWordOfTheTreasureRow) {
    const GameLanguage japanese(0);
    MarkTheTreasureRow("ja");
}

// The rule settings' first page with each word of its treasure row chosen; every text stands whole
// on the screen and apart, and the row cursor stands clear of the step markers. The frames are named
// after the language.
void CharacterScreenOnScreen::MarkTheTreasureRow(const std::string& language) {
    FixedIds ids;
    Utility::Service<Title::IdSource>::Scope boundIds(ids);
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_TRUE(TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; }));
    Milestone3::SetupScript setup(Milestone3::Plan{"ALEX", 2, 0, 3});
    for (int frame = 0; frame < 4000 && !Milestone3::Choosing<Title::TitleGo::HiddenTaste>(); ++frame) {
        m_keyboard.Hold(frame % 2 ? std::vector<int>{} : TestSupport::Keyboard::KeysFor(setup.Buttons()));
        GameHarness::Frame();
        TestSupport::WaitForWorkers();
    }
    m_keyboard.ReleaseAll();
    ASSERT_TRUE(Milestone3::Choosing<Title::TitleGo::HiddenTaste>()) << setup.Waiting();
    Tap(Milestone3::kDown);
    const auto screen = Milestone3::Choosing<Title::TitleGo::HiddenTaste>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetPage(), 0);
    ASSERT_EQ(screen->GetRow(), 1);
    const auto go = SetupScreen();
    ASSERT_NE(go, nullptr);
    constexpr int kTreasureMark = 425;
    for (const auto& [value, word] : {std::pair{0, "No"}, std::pair{1, "Yes"}}) {
        SCOPED_TRACE(word);
        if (screen->GetValues()[1] != value) Tap(Milestone3::kRight);
        ASSERT_EQ(screen->GetValues()[1], value);
        Frames(4);
        // The word's glyphs: the treasure row's last letters (its spaces are not drawn).
        std::vector<Glyph> glyphs;
        std::vector<std::uint8_t> with;
        {
            const TextLayoutReport::GlyphLog log(glyphs);
            with = Capture();
        }
        std::vector<Glyph> row;
        for (const Glyph& g : glyphs)
            if (g.text.rfind("Start with treasure?", 0) == 0) row.push_back(g);
        ASSERT_GE(row.size(), 5u) << "the treasure row is not drawn";
        const std::size_t letters = std::string(word).size();
        const TextLayoutReport::Rect first = row[row.size() - letters - (value == 0 ? 3 : 0)].box;
        const TextLayoutReport::Rect last = row[row.size() - 1 - (value == 0 ? 3 : 0)].box;
        const float left = first.x, right = last.x + last.width;
        TestSupport::WritePng(m_frames / ("rule-settings-" + language + "-" + word + ".png"), with, 1280,
                              720);
        EXPECT_EQ(Fault(glyphs), "");
        // The page number stands on the line of its "Page": the ink of the word's letters without a
        // descender and of the number's digits ends on one row.
        const auto inkBottom = [&with](const Glyph& g) {
            for (int y = std::min(719, int(g.box.y + g.box.height)); y >= std::max(0, int(g.box.y)); --y)
                for (int x = std::max(0, int(g.box.x)); x < std::min(1280, int(g.box.x + g.box.width)); ++x) {
                    const std::size_t i = (std::size_t(y) * 1280 + std::size_t(x)) * 4;
                    if (with[i] + with[i + 1] + with[i + 2] < 150) return y;
                }
            return -1;
        };
        // The glyphs' codes are their characters' UTF-8 bytes: full-width P, a, e; 1 and 3.
        constexpr std::array<std::uint32_t, 3> kLetters{0xEFBCB0, 0xEFBD81, 0xEFBD85};
        constexpr std::array<std::uint32_t, 2> kDigits{0xEFBC91, 0xEFBC93};
        std::vector<int> page, number;
        for (const Glyph& g : glyphs) {
            if (g.text.rfind("Page", 0) == 0 &&
                std::find(kLetters.begin(), kLetters.end(), g.code) != kLetters.end())
                page.push_back(inkBottom(g));
            if (g.text == "1/3" && std::find(kDigits.begin(), kDigits.end(), g.code) != kDigits.end())
                number.push_back(inkBottom(g));
        }
        ASSERT_EQ(page.size(), 3u) << "the title word is not drawn";
        ASSERT_EQ(number.size(), 2u) << "the page number is not drawn";
        for (const int bottom : number)
            EXPECT_NEAR(bottom, page.front(), 2) << "the page number's ink ends on row " << bottom
                                                 << ", that of \"Page\" on row " << page.front();
        const auto mark = go->GetObject(kTreasureMark);
        ASSERT_NE(mark, nullptr);
        mark->SetVisible(0);
        const Box box = ChangedBox(with, Capture(), 0);
        mark->SetVisible(1);
        ASSERT_FALSE(box.Empty()) << "no mark is drawn";
        const float middle = (box.left + box.right) / 2.0f;
        EXPECT_GT(middle, left) << "the mark " << box.Text() << ", the word from x " << left << " to "
                                << right;
        EXPECT_LT(middle, right) << "the mark " << box.Text() << ", the word from x " << left << " to "
                                 << right;
        EXPECT_LE(box.left, left) << "the mark " << box.Text() << ", the word from x " << left << " to "
                                  << right;
        EXPECT_GE(box.right, right) << "the mark " << box.Text() << ", the word from x " << left << " to "
                                    << right;
    }
    // The row cursor points at the row's words from between them and the setup's step markers: what
    // changes left of the words and above the message window when the cursor goes, then the markers.
    constexpr int kRowCursor = 4, kFirstStepMarker = 410, kLastStepMarker = 415, kWordsX = 256;
    const auto cursor = go->GetObject(kRowCursor);
    ASSERT_NE(cursor, nullptr);
    const auto markersShown = [&](int visible) {
        for (int id = kFirstStepMarker; id <= kLastStepMarker; ++id)
            if (const auto marker = go->GetObject(id)) marker->SetVisible(visible);
    };
    const auto changedLeft = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        Box box;
        for (int y = 0; y < 470; ++y)
            for (int x = 0; x < kWordsX; ++x) {
                const std::size_t i = (std::size_t(y) * 1280 + std::size_t(x)) * 4;
                if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                           std::max(box.bottom, y)};
            }
        return box;
    };
    const std::vector<std::uint8_t> shown = Capture();
    cursor->SetVisible(0);
    const std::vector<std::uint8_t> withoutCursor = Capture();
    markersShown(0);
    const std::vector<std::uint8_t> withoutEither = Capture();
    markersShown(1);
    cursor->SetVisible(1);
    ASSERT_EQ(shown.size(), std::size_t{1280} * 720 * 4);
    ASSERT_EQ(withoutEither.size(), shown.size());
    const Box arrow = changedLeft(shown, withoutCursor), markers = changedLeft(withoutCursor, withoutEither);
    ASSERT_FALSE(arrow.Empty()) << "no row cursor is drawn left of the words";
    ASSERT_FALSE(markers.Empty()) << "no step marker is drawn";
    EXPECT_GT(arrow.left, markers.right)
        << "the row cursor " << arrow.Text() << ", the markers " << markers.Text();
}

// In Japanese the title menu's button labels, the options' menu and its guide bar show their
// English stand-ins: each stands where English puts it, whole on the screen, inside its window and
// uncovered, on the title menu and on the options' menu opened from it.
TEST_F(CharacterScreenOnScreen, InJapaneseTheTitleMenuAndItsOptionsKeepTheirTextsInPlace) {
    const GameLanguage japanese(0);
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenuKeys());
    Frames(30);
    const auto report = [] { return TextLayoutReport::Describe() + TextLayoutReport::DescribeOverlaps(); };
    EXPECT_EQ(Look("title-menu-ja"), "");
    EXPECT_EQ(report(), "") << "the title menu";
    Tap(Title::TitleExec::kSettings);
    using Game::CoSetting;
    for (int i = 0;
         i < 300 && !(Game::SettingInstance && QXFramework::Behaviour::IsWindowOpen(CoSetting::kGuide) &&
                      QXFramework::Behaviour::IsWindowOpen(CoSetting::kMenu));
         ++i)
        Frames(1);
    ASSERT_NE(Game::SettingInstance, nullptr) << "the options do not open";
    Frames(40);
    EXPECT_EQ(Look("title-options-ja"), "");
    EXPECT_EQ(report(), "") << "the options' menu";
    Tap(Milestone3::kCancel);
    for (int i = 0; i < 300 && Game::SettingInstance; ++i)
        Frames(1);
    EXPECT_EQ(Game::SettingInstance, nullptr) << "the options do not close";
}

} // namespace SetupOnScreenTestLocal

namespace SetupOnScreenTestLocal {

// The colours of a frame's pixels inside the box [left, right) x [top, bottom), every step pixels.
std::set<std::uint32_t> Colours(const std::vector<std::uint8_t>& rgba, int width, int left, int top,
                                int right, int bottom, int step = 5) {
    std::set<std::uint32_t> out;
    for (int y = top; y < bottom; y += step)
        for (int x = left; x < right; x += step) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
            out.insert(rgba[at] | rgba[at + 1] << 8 | rgba[at + 2] << 16);
        }
    return out;
}

// The title menu's plate, and the credits and the licences opened from the menu, hide the
// pictures behind them: the plate does not change while the scenery moves behind it, and an empty
// stretch of the credits' card, from near the screen's top to near its bottom, and of the licence
// window, over the menu's frame and the scenery, is one colour.
TEST_F(CharacterScreenOnScreen, TheMenuTheCreditsAndTheLicencesHideTheTitleBehindThem) {
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenuKeys());
    const auto capture = [this](const std::string& name) {
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size{};
        Kernel::Graphics::CaptureNextPresent(&pixels, &size);
        GameHarness::Frame();
        EXPECT_EQ(size.width, 1280u);
        EXPECT_TRUE(TestSupport::WritePng(m_frames / (name + ".png"), pixels, size.width, size.height));
        return pixels;
    };
    Frames(30);
    // The scenery's squares move along the road behind the menu: the plate does not change.
    const std::vector<std::uint8_t> menu = capture("title-menu");
    Frames(30);
    const std::vector<std::uint8_t> later = capture("title-menu-later");
    ASSERT_FALSE(menu.empty());
    EXPECT_GT(TestSupport::ChangedPixels(menu, later, {1280, 720}, 0, 520, 430, 620), 0)
        << "the scenery moves";
    EXPECT_EQ(TestSupport::ChangedPixels(menu, later, {1280, 720}, 466, 486, 814, 690), 0)
        << "the menu's plate";
    Tap(Title::TitleExec::kCredits);
    Frames(40);
    const std::vector<std::uint8_t> credits = capture("credits");
    ASSERT_FALSE(credits.empty());
    for (const auto& [left, top, right, bottom] :
         std::vector<std::array<int, 4>>{{40, 30, 200, 630}, {1100, 30, 1240, 690}, {220, 30, 1080, 46}})
        EXPECT_EQ(Colours(credits, 1280, left, top, right, bottom).size(), 1u)
            << "the credits' card at " << left << ", " << top;
    Tap(Title::TitleExec::kCredits);
    Frames(40);
    Tap(Title::TitleExec::kLicences);
    Frames(40);
    const std::vector<std::uint8_t> licences = capture("licences");
    ASSERT_FALSE(licences.empty());
    EXPECT_EQ(Colours(licences, 1280, 800, 596, 1150, 624).size(), 1u) << "the licence window";
}

// The final check's week line "Week Limit:   1 wks." (an English text whose markup chooses no width
// at its start) is set in proportional letters as the message windows set English, not one
// full-width cell a letter; a Japanese game shows the same English stand-in in the same letters.
void CharacterScreenOnScreen::WeekLineLettersStandClose(const std::string& language) {
    FixedIds ids;
    Utility::Service<Title::IdSource>::Scope boundIds(ids);
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_TRUE(TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; }));
    Milestone3::SetupScript setup(Milestone3::Plan{"ALEX", 2, 0, 3});
    const auto atFinalCheck = [] {
        return Milestone3::OnSetupStack<Title::TitleGo::SttChk>() != nullptr && Milestone3::AtKeyWait();
    };
    for (int frame = 0; frame < 8000 && !atFinalCheck(); ++frame) {
        m_keyboard.Hold(frame % 2 ? std::vector<int>{} : TestSupport::Keyboard::KeysFor(setup.Buttons()));
        GameHarness::Frame();
        TestSupport::WaitForWorkers();
    }
    m_keyboard.ReleaseAll();
    ASSERT_TRUE(atFinalCheck()) << setup.Waiting();
    Frames(30);
    Look("final-check-" + language);
    const std::vector<std::uint8_t> frame = Capture();
    // The columns of the line's band (y 30-80 from x 370) that show its white letters.
    std::vector<std::pair<int, int>> runs; // {first, one past the last}
    for (int x = 370; x < 1280; ++x) {
        bool ink = false;
        for (int y = 30; y < 80 && !ink; ++y) {
            const std::size_t i = (std::size_t(y) * 1280 + std::size_t(x)) * 4;
            ink = frame[i] > 200 && frame[i + 1] > 200 && frame[i + 2] > 200;
        }
        if (!ink) continue;
        if (runs.empty() || runs.back().second != x) runs.push_back({x, x});
        runs.back().second = x + 1;
    }
    ASSERT_GE(runs.size(), 4u) << "the letters of \"Week\"";
    // "W", "e", "e", "k": a few pixels apart, not a cell.
    for (std::size_t k = 1; k < 4; ++k)
        EXPECT_LE(runs[k].first - runs[k - 1].second, 6)
            << "the gap before letter " << k << " of \"Week\" at x " << runs[k].first;
}

TEST_F(CharacterScreenOnScreen, TheFinalChecksWeekLineIsSetInProportionalLetters) {
    WeekLineLettersStandClose("en");
}

TEST_F(CharacterScreenOnScreen, InJapaneseTheFinalChecksWeekLineIsSetInProportionalLetters) {
    const GameLanguage japanese(0);
    WeekLineLettersStandClose("ja");
}

} // namespace SetupOnScreenTestLocal
