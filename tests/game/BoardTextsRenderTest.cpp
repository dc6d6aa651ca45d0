// Texts of the board's screens as the real renderer draws them: each screen is brought up on a
// fixture board, the frame is captured (written to the build folder for a person to look at) and
// every glyph drawn is checked against the window that holds it. Beside them, the main board's places
// as a frame of the game shows them.
#include "game/BoardModeFixture.h"
#include "game/MilestoneFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/text/TextLayoutReport.h"
#include "game/menu/CoPlPlay.h"
#include "game/mode/FieldResources.h"
#include "game/pieces/PieceStarters.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameLanguage.h"
#include "support/GlyphsOutOfPlace.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace BoardTextsRenderTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kJapanese = 0, kEnglish = 1, kTraditionalChinese = 3;

class BoardTextsRender : public BoardModeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    // The board of map 0 with its roads, entered with an idle scene.
    std::shared_ptr<BoardScene> EnterBoard() {
        auto scene = BoardScene::Idle();
        if (!Enter(scene)) return nullptr;
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(0);
        return scene;
    }
    // Runs frames while the scene's stack holds more than the scene itself.
    static void RunWhileBusy(BoardScene& scene, const char* what, int budget = 600) {
        TestSupport::FrameWatchdog().RunUntil([&] { return scene.GetCoroutines().Size() <= 1; }, budget,
                                              what);
    }
    // Draws one frame, captured and logged: the texts out of place in it, drawn over each other or
    // covered ("" when none).
    static std::string Look(const std::string& file) {
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        std::vector<std::uint8_t> frame;
        Kernel::Graphics::Size size{};
        Kernel::Graphics::CaptureNextPresent(&frame, &size);
        {
            const String::TextLayoutReport::GlyphLog log(glyphs);
            GameHarness::Frame();
        }
        TestSupport::WritePng(file, frame, size.width, size.height);
        return TestSupport::GlyphsOutOfPlace(glyphs) + String::TextLayoutReport::DescribeOverlaps();
    }
};

// The use lists with the item list shown (one item of ten) and with the magic list shown (ten
// spells of twelve, the count one column nearer), in English and in a Japanese game (which shows
// the English texts in the windows of its own layout) and a Traditional Chinese one (the same, with
// the English names in the English columns): the count line ("On Hand 1/10") and the
// switch hint stand whole inside their windows.
TEST_F(BoardTextsRender, TheUseListsCountLineAndSwitchHintStandInTheirWindows) {
    struct Case {
        int list;
        unsigned held, capacity;
        int language;
        const char* file;
    };
    for (const Case c :
         {Case{0, 1, 10, kEnglish, "board-use-list-0.png"}, Case{1, 10, 12, kEnglish, "board-use-list-1.png"},
          Case{0, 1, 10, kJapanese, "board-use-list-0-ja.png"},
          Case{1, 10, 12, kJapanese, "board-use-list-1-ja.png"},
          Case{0, 1, 10, kTraditionalChinese, "board-use-list-0-zh_Hant.png"},
          Case{1, 10, 12, kTraditionalChinese, "board-use-list-1-zh_Hant.png"}}) {
        const TestSupport::GameLanguage language(c.language);
        UseRecord(BoardRecord().Human(4).Computer());
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(0);
        pp.item = {};
        pp.magic = {};
        for (unsigned k = 0; k < c.held; ++k) {
            pp.item[k] = 5;
            pp.magic[k] = 3;
        }
        pp.n_item = pp.n_magic = c.held;
        pp.m_item = pp.m_magic = c.capacity;
        auto scene = EnterBoard();
        ASSERT_NE(scene, nullptr);
        auto menu = Game::CoPlPlay::Create(&pp.p, &pp);
        menu->WinUseAlloc(*scene, c.list);
        RunWhileBusy(*scene, "the use lists");
        menu->WinLrAlloc(*scene, c.list);
        RunWhileBusy(*scene, "the switch hint");
        for (int i = 0; i < 20; ++i)
            GameHarness::Frame();
        EXPECT_EQ(Look(c.file), "") << c.file;
        menu->WinUseFree(*scene);
        RunWhileBusy(*scene, "the use lists closing");
        LeaveBoard();
    }
}

// The main board where the first area's castle stands, with the shop nearest to it in view: the
// castle's house and the shop's house stand beside their squares, each in its own colours (the
// castle's white walls under a blue roof, an item shop's green walls) and with its own sign, so that
// a person tells the castle from the shop at a glance. The frame is written to the build folder.
TEST_F(BoardTextsRender, TheCastleAndAShopBesideThemStandAsTheirOwnHouses) {
    UseRecord(BoardRecord().Human(4).Computer());
    auto scene = EnterBoard();
    ASSERT_NE(scene, nullptr);
    const Milestone::MapFile file(0);
    const Game::BoardCells& cells = file.Cells();
    ASSERT_TRUE(cells.Valid());
    // The castle square and the item shop nearest to it.
    constexpr int kCastle = 50, kItemShopLow = 70, kItemShopHigh = 79;
    int castleX = -1, castleY = -1;
    for (int y = 0; y < cells.rows && castleX < 0; ++y)
        for (int x = 0; x < cells.columns && castleX < 0; ++x)
            if (cells.At(x, y) == kCastle) castleX = x, castleY = y;
    ASSERT_GE(castleX, 0) << "the first area has no castle";
    int shopX = -1, shopY = -1;
    for (int y = 0; y < cells.rows; ++y)
        for (int x = 0; x < cells.columns; ++x)
            if (const int kind = cells.At(x, y);
                kind >= kItemShopLow && kind <= kItemShopHigh &&
                (shopX < 0 || std::abs(x - castleX) + std::abs(y - castleY) <
                                  std::abs(shopX - castleX) + std::abs(shopY - castleY)))
                shopX = x, shopY = y;
    ASSERT_GE(shopX, 0) << "the first area has no item shop";
    scene->SetMapPosition((castleX + shopX) / 2, (castleY + shopY) / 2);
    // The board's sprites: the pieces and the places' houses beside their squares.
    if (Game::InitSprite(*scene)) RunWhileBusy(*scene, "the board's sprites");
    for (int i = 0; i < 60; ++i)
        GameHarness::Frame();
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&frame, &size);
    GameHarness::Frame();
    ASSERT_FALSE(frame.empty());
    TestSupport::WritePng("board-castle-and-shop.png", frame, size.width, size.height);
    const auto count = [&](std::uint32_t rgb) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < frame.size(); i += 4)
            n += std::uint32_t(frame[i] | frame[i + 1] << 8 | frame[i + 2] << 16) == rgb ? 1 : 0;
        return n;
    };
    // The houses' colours as the generated places draw them (red, green, blue).
    constexpr std::uint32_t kCastleRoof = 0x40 | 0x70 << 8 | 0xE0 << 16;
    constexpr std::uint32_t kItemShopWalls = 0x40 | 0xB0 << 8 | 0x70 << 16;
    EXPECT_GT(count(kCastleRoof), 100)
        << "no castle's house in view of (" << castleX << ", " << castleY << ")";
    EXPECT_GT(count(kItemShopWalls), 100)
        << "no item shop's house in view of (" << shopX << ", " << shopY << ")";
    LeaveBoard();
}

} // namespace BoardTextsRenderTestLocal
