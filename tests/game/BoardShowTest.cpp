#include "graphics/board/FieldMap.h"
#include "graphics/board/FieldPlayer.h"
#include "kernel/app/Application.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/thread/FramePacing.h"
#include "screen/ModeManager.h"
#include "screen/QXDraw.h"
#include "shell/GameMain.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace BoardShowTestLocal {

// A stand-in for the board game's drawing: the first area's board with four pieces on it.
class BoardShow : public Mode {
public:
    BoardShow() {
        map = QX2D::FieldMap::Create(0);
        built = map && map->Build();
        if (built) map->SetPosition(40 * 24 - 148, 40 * 24 - 108);
        // Characters 0-2 in their own colours, and character 0 again in the second player colour.
        for (int i = 0; i < 4; ++i) {
            pieces[static_cast<std::size_t>(i)] = QX2D::FieldPlayer::Create(i % 3, 0, i / 3);
            if (auto& p = pieces[static_cast<std::size_t>(i)]) {
                p->SetDrawParam(false);
                p->SetPosition(-150 + i * 40, 0);
                p->Play(0, true);
            }
        }
    }
    void Update() override {
        QXDraw& draw = QXDraw::GetInstance();
        draw.BeginFrame();
        if (built)
            for (const auto& [object, priority] : map->GetDisplayObjects())
                object->DrawIfVisible();
        if (showPieces)
            for (auto& p : pieces)
                if (p) p->Draw();
        draw.EndFrame();
    }
    std::shared_ptr<QX2D::FieldMap> map;
    bool built = false;
    bool showPieces = true;
    std::array<std::shared_ptr<QX2D::FieldPlayer>, 4> pieces;
};

TEST(BoardShowTest, AnAreasBoardWithFourPieces) {
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); // the test looks at the picture
    ModeManager& modes = ModeManager::GetInstance();
    modes.Request([] { return std::unique_ptr<Utility::Task<>>(new BoardShow); });
    modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
    BoardShow* show = nullptr;
    for (int i = 0; i < 40 && !show; ++i) {
        GameHarness::Frame();
        show = dynamic_cast<BoardShow*>(modes.Current());
    }
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->built);
    for (const auto& p : show->pieces)
        ASSERT_NE(p, nullptr);
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame(); // past the logo's fades

    std::vector<std::uint8_t> with, without;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&with, &size);
    GameHarness::Frame();
    show->showPieces = false;
    Kernel::Graphics::CaptureNextPresent(&without, &size);
    GameHarness::Frame();
    ASSERT_EQ(with.size(), without.size());
    if (const char* dump = std::getenv("MASU_DUMP_PICTURE")) {
        if (FILE* f = std::fopen(dump, "wb")) {
            std::fprintf(f, "P6 1280 720 255\n");
            for (std::size_t i = 0; i + 3 < with.size(); i += 4)
                std::fwrite(&with[i], 1, 3, f);
            std::fclose(f);
        }
    }
    ASSERT_FALSE(with.empty());

    // The board itself is drawn (not one flat colour), and every piece changes pixels near its spot.
    std::size_t distinct = 0;
    for (std::size_t i = 4; i < without.size(); i += 4 * 97)
        if (without[i] != without[0] || without[i + 1] != without[1]) ++distinct;
    EXPECT_GT(distinct, 100u);
    // Every piece changes pixels near its spot; it shows the board around its figure (the piece is
    // not a box), and each piece is told apart by its colours: three characters, and the first
    // character again in another player colour.
    std::array<std::uint32_t, 4> commonest{};
    for (int i = 0; i < 4; ++i) {
        int changed = 0, inBox = 0;
        std::map<std::uint32_t, int> colours;
        // Pieces stand in script coordinates around the middle of the screen, three pixels a unit;
        // a piece is 16 units wide and tall and stands on its position.
        const int cx = 640 + (-150 + i * 40) * 3, cy = 360;
        for (int y = cy - 80; y < cy + 80; ++y)
            for (int x = cx - 80; x < cx + 80; ++x) {
                if (x < 0 || y < 0 || x >= 1280 || y >= 720) continue;
                const std::size_t at = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
                if (with[at] == without[at] && with[at + 1] == without[at + 1] &&
                    with[at + 2] == without[at + 2])
                    continue;
                ++changed;
                if (x >= cx - 24 && x < cx + 24 && y >= cy - 48 && y < cy) ++inBox;
                ++colours[static_cast<std::uint32_t>(with[at] | (with[at + 1] << 8) | (with[at + 2] << 16))];
            }
        EXPECT_GT(changed, 20) << "piece " << i;
        EXPECT_LT(inBox, 48 * 48 * 6 / 10) << "piece " << i << " covers its whole box";
        int best = 0;
        for (const auto& [colour, count] : colours)
            if (count > best && colour != 0x181010u)
                best = count, commonest[static_cast<std::size_t>(i)] = colour;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(commonest[static_cast<std::size_t>(i)], commonest[static_cast<std::size_t>(j)])
                << "pieces " << i << " and " << j << " look alike";
    TestSupport::StopGame();
}

} // namespace BoardShowTestLocal
