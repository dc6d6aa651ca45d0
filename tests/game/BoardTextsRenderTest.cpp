// Texts of the board's screens as the real renderer draws them: each screen is brought up on a
// fixture board, the frame is captured (written to the build folder for a person to look at) and
// every glyph drawn is checked against the window that holds it.
#include "game/BoardModeFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/text/TextLayoutReport.h"
#include "game/menu/CoPlPlay.h"
#include "game/mode/FieldResources.h"
#include "kernel/graphics/Graphics.h"
#include "support/GlyphsOutOfPlace.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BoardTextsRenderTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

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
// spells of twelve, the count one column nearer): the count line ("On Hand 1/10") and the switch
// hint stand whole inside their windows.
TEST_F(BoardTextsRender, TheUseListsCountLineAndSwitchHintStandInTheirWindows) {
    struct Case {
        int list;
        unsigned held, capacity;
    };
    for (const Case c : {Case{0, 1, 10}, Case{1, 10, 12}}) {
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
        EXPECT_EQ(Look("board-use-list-" + std::to_string(c.list) + ".png"), "") << c.list;
        menu->WinUseFree(*scene);
        RunWhileBusy(*scene, "the use lists closing");
        LeaveBoard();
    }
}

} // namespace BoardTextsRenderTestLocal
