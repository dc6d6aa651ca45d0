// The fighters' status windows in a real battle among a computer player and a monster, started as
// the board starts it and run through the real game loop, on the null device and on the OpenGL
// renderer (llvmpipe under the offscreen video driver): both windows stand on the screen with the
// fighter's level, name, HP meter and HP digits of the records, inside their frames, the draw
// record counts them alike on both devices, and the renderer's picture shows them.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleMakers.h"
#include "battle/flow/BattleScene.h"
#include "battle/present/BattleCamera.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/PanelDrawRecord.h"
#include "framework/window/VariousWindow.h"
#include "game/mode/CpuKeys.h"
#include "game/square/DispatchServices.h"
#include "kernel/graphics/Graphics.h"

#include <png.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace StatusWindowTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

GameWork::EnemyParam& Enemy(int record) {
    return GameWork::World().enemies[record].m_param;
}

// What a status window holds, as a person reads it.
struct WindowView {
    int style = -1;
    std::vector<std::string> texts;
    std::vector<std::string> numbers;
    std::size_t objects = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += "[" + p + "]";
    return out;
}

WindowView View(int slot) {
    WindowView view;
    const auto window = QXFramework::Behaviour::GetVariousWindow(slot);
    if (!window) return view;
    view.style = window->GetStyle();
    for (const auto& t : window->GetTexts())
        view.texts.push_back(String::TextLayoutReport::Excerpt(*t.text, 200));
    for (const auto& g : window->GetGlyphTexts()) {
        std::string digits = String::TextLayoutReport::Excerpt(*g.text, 20);
        digits.erase(0, digits.find_first_not_of(' '));
        view.numbers.push_back(digits);
    }
    view.objects = window->GetObjects().size();
    if (auto* move = window->GetMove()) {
        const auto offsets = move->GetOffsets();
        view.x = int(float(move->Position()[0]) + offsets[0]);
        view.y = int(float(move->Position()[1]) + offsets[1]);
    }
    view.width = int(window->GetWidth());
    view.height = int(window->GetHeight());
    return view;
}

bool BothStatusWindowsOpen() {
    for (int slot : {1, 2}) {
        const auto window = QXFramework::Behaviour::GetVariousWindow(slot);
        if (!window || (window->GetStyle() != 4 && window->GetStyle() != 6) ||
            !QXFramework::Behaviour::IsWindowOpen(slot))
            return false;
    }
    return true;
}

struct Seen {
    // The draw record of every frame: panels, status panels, meters, numbers.
    std::vector<std::array<int, 4>> frames;
    // Text layout faults of frames that drew a status window.
    std::vector<std::string> faults;
    int framesWithBoth = 0;
    WindowView side0, side1;
    std::vector<std::uint8_t> picture;
    Kernel::Graphics::Size size{};
    std::string name0, name1;
    int hp0 = 0, maxHp0 = 0, hp1 = 0, maxHp1 = 0;
};

bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba,
              const Kernel::Graphics::Size& size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = size.width;
    image.height = size.height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

class StatusWindows : public BoardModeTest {
protected:
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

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

    Seen Fight(TestSupport::Device device) {
        Seen seen;
        if (!TestSupport::StartGame(device)) return seen;
        SetUpRecords();
        {
            Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
            bool go = false, started = false, asked = false;
            auto scene = BoardScene::Make([&](BoardScene& s, const QXFramework::Behaviour::Ptr&) {
                if (!go) return true;
                if (!started) {
                    started = true;
                    const std::int32_t fighters[2] = {0, 4};
                    Game::PointPadAt(0);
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
                    if (started) seen.frames.push_back({c.panels, c.statusPanels, c.meters, c.numbers});
                    if (c.statusPanels > 0)
                        for (const auto& fault : String::TextLayoutReport::Faults())
                            if (fault.owner == std::string("panel window")) seen.faults.push_back(fault.text);
                    if (BothStatusWindowsOpen()) {
                        ++seen.framesWithBoth;
                        // The second frame with both open: both have come to rest.
                        if (seen.framesWithBoth == 2 && !asked) {
                            asked = true;
                            seen.name0 = GameWork::GetPlayerParam(0).p.name;
                            seen.name1 = Enemy(0).p.name;
                            seen.hp0 = GameWork::GetPlayerParam(0).p.hp;
                            seen.maxHp0 = GameWork::GetPlayerParam(0).p.max_hp;
                            seen.hp1 = Enemy(0).p.hp;
                            seen.maxHp1 = Enemy(0).p.max_hp;
                            seen.side0 = View(1);
                            seen.side1 = View(2);
                            Kernel::Graphics::CaptureNextPresent(&seen.picture, &seen.size);
                        }
                    }
                    return scene->Finished();
                };
                TestSupport::FrameWatchdog().RunUntil(observe, 8000, "the battle");
            } else {
                ADD_FAILURE() << "the board did not start";
            }
            GameHarness::beforeFrame = nullptr;
            Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
            LeaveBoard();
        }
        record.reset();
        TestSupport::StopGame();
        return seen;
    }

    static void ExpectWindow(const WindowView& view, const std::string& name, int hp, int maxHp, int style) {
        SCOPED_TRACE(name);
        EXPECT_EQ(view.style, style);
        ASSERT_EQ(view.texts.size(), 1u) << Joined(view.texts);
        EXPECT_NE(view.texts[0].find("Lv"), std::string::npos) << view.texts[0];
        EXPECT_NE(view.texts[0].find(name), std::string::npos) << view.texts[0];
        EXPECT_NE(view.texts[0].find("HP"), std::string::npos) << view.texts[0];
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
    const Seen headless = Fight(TestSupport::Device::Null);
    const Seen rendered = Fight(TestSupport::Device::Real);
    for (const Seen* seen : {&headless, &rendered}) {
        SCOPED_TRACE(seen == &headless ? "null device" : "renderer");
        ASSERT_GE(seen->framesWithBoth, 2) << "both status windows were open";
        ExpectWindow(seen->side0, seen->name0, seen->hp0, seen->maxHp0, 4);
        ExpectWindow(seen->side1, seen->name1, seen->hp1, seen->maxHp1, 6);
        EXPECT_TRUE(seen->faults.empty()) << Joined(seen->faults);
        int most = 0, meters = 0;
        for (const auto& f : seen->frames) {
            most = std::max(most, f[1]);
            meters = std::max(meters, f[2]);
        }
        EXPECT_EQ(most, 2) << "two status windows at most, the fighters'";
        EXPECT_EQ(meters, 2) << "one HP meter each";
    }
    EXPECT_EQ(headless.frames, rendered.frames) << "the same windows in the same frames on both devices";

    ASSERT_EQ(rendered.size.width, 1280u);
    ASSERT_EQ(rendered.size.height, 720u);
    const std::filesystem::path out = std::filesystem::current_path() / "battle-status-windows.png";
    EXPECT_TRUE(WritePng(out, rendered.picture, rendered.size)) << out;
    RecordProperty("picture", out.string());
    // The windows' insides are drawn: several colours within each window's box.
    for (const WindowView* view : {&rendered.side0, &rendered.side1}) {
        std::set<std::uint32_t> colours;
        for (int y = view->y + 8; y < view->y + view->height - 8; y += 3)
            for (int x = view->x + 8; x < view->x + view->width - 8; x += 3) {
                const std::size_t at = (std::size_t(y) * 1280u + std::size_t(x)) * 4;
                colours.insert(rendered.picture[at] | rendered.picture[at + 1] << 8 |
                               rendered.picture[at + 2] << 16);
            }
        EXPECT_GE(colours.size(), 4u) << "the window at " << view->x << "," << view->y << " is drawn";
    }
}

} // namespace StatusWindowTestLocal
