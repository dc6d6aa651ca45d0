// A battle among players as a person watching the real renderer sees it: the player who lands on a
// square where the three others stand chooses one of them (the opponent choice among three
// candidates), and the two fight it out to the aftermath; the board comes back. At each checkpoint
// the presented frame is captured and checked as a person would look at it, and every frame of the
// battle keeps its texts inside their windows and the screen. The frames are written to the build
// folder's "screenplay-battles" folder, for masu-contactsheet.
#include "game/BoardModeFixture.h"

#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoBnxMain.h"
#include "battle/choice/coin/CoSelectCoin.h"
#include "battle/choice/command/CoBcmdSelCommand.h"
#include "battle/choice/opponent/CoBselSelectEnemy.h"
#include "battle/choice/opponent/ParticipantIcons.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleMakers.h"
#include "battle/flow/BattleScene.h"
#include "battle/influence/CoDeadMonster.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/text/TextLayoutReport.h"
#include "game/CheckpointOverlaps.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/script/CoMakers.h"
#include "game/turn/TurnSteps.h"
#include "graphics/3d/Camera.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameLanguage.h"
#include "support/InEachLanguage.h"
#include "support/PngFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ScreenPlayBattlesTestLocal {

namespace fs = std::filesystem;
using String::TextLayoutReport;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// An ordinary square of the main board: whoever stands there is fought.
constexpr int kColumn = 42, kRow = 63;
constexpr std::uint16_t kOrdinarySquare = 69;
constexpr int kBudget = 20000;

GameWork::PlayerParam& Player(int p) {
    return GameWork::GetPlayerParam(p);
}

// The first coroutine of type T on any stack of the board's behaviours.
template <class T> std::shared_ptr<T> OnBoard() {
    Game::GameMain* game = Game::GameMain::Current();
    if (!game) return nullptr;
    for (const auto& behaviour : game->GetMain().GetBehaviours()) {
        const auto& stack = behaviour->GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i)
            if (auto found = std::dynamic_pointer_cast<T>(stack.At(i))) return found;
    }
    return nullptr;
}

std::shared_ptr<Battle::BattleBehaviour> CurrentBattle() {
    Game::GameMain* game = Game::GameMain::Current();
    if (!game) return nullptr;
    for (const auto& behaviour : game->GetMain().GetBehaviours())
        if (auto found = std::dynamic_pointer_cast<Battle::BattleBehaviour>(behaviour)) return found;
    return nullptr;
}

struct Frame {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// The share of the picture taken by its commonest colour (within 8 per channel).
double CommonestColourShare(const Frame& frame) {
    std::map<std::uint32_t, std::size_t> counts;
    std::size_t all = 0, most = 0;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 8) {
        const std::uint32_t c =
            (frame.rgba[i] & 0xF8) | ((frame.rgba[i + 1] & 0xF8) << 8) | ((frame.rgba[i + 2] & 0xF8) << 16);
        most = std::max(most, ++counts[c]);
        ++all;
    }
    return all ? double(most) / double(all) : 1.0;
}

// The most colours (within 16 per channel) that the picture shows in a square around a point of a
// slot's fighter's upright axis, as the battle camera shows it: many where its model stands, one or
// two on the floor or a stage face; -1 when the fighter has no model or its axis is off the picture.
int FighterColours(const Frame& frame, int slot) {
    const Battle::BattleSlot* fighter = Battle::GetSlot(slot);
    const std::shared_ptr<QX3D::Camera>& camera = Battle::GetBattleCamera().camera;
    if (!fighter || !fighter->model || !fighter->modelMatrix || !camera || frame.rgba.empty()) return -1;
    const Kernel::CMatrix& at = *fighter->modelMatrix;
    int most = -1;
    for (float up = 10.0f; up <= 160.0f; up += 15.0f) {
        const std::array<float, 4> p{at.m[3][0], at.m[3][1] - up, at.m[3][2], 1.0f};
        std::array<float, 4> eye{}, clip{};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                eye[std::size_t(c)] += p[std::size_t(r)] * camera->view.m[r][c];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                clip[std::size_t(c)] += eye[std::size_t(r)] * camera->projection.m[r][c];
        if (clip[3] <= 0.0f) continue;
        const int x = int((clip[0] / clip[3] * 0.5f + 0.5f) * float(frame.width));
        const int y = int((0.5f - clip[1] / clip[3] * 0.5f) * float(frame.height));
        if (x < 0 || y < 0 || x >= int(frame.width) || y >= int(frame.height)) continue;
        std::set<std::uint32_t> colours;
        for (int v = std::max(0, y - 10); v <= std::min(int(frame.height) - 1, y + 10); ++v)
            for (int u = std::max(0, x - 10); u <= std::min(int(frame.width) - 1, x + 10); ++u) {
                const std::size_t i = (std::size_t(v) * frame.width + std::size_t(u)) * 4;
                colours.insert((frame.rgba[i] & 0xF0) | ((frame.rgba[i + 1] & 0xF0) << 8) |
                               ((frame.rgba[i + 2] & 0xF0) << 16));
            }
        most = std::max(most, int(colours.size()));
    }
    return most;
}

bool WritePng(const fs::path& path, const Frame& frame) {
    return TestSupport::WritePng(path, frame.rgba, std::uint32_t(frame.width), std::uint32_t(frame.height));
}

struct Checkpoint {
    Checkpoint() = default;
    Checkpoint(std::string name_, std::function<bool()> when_, int settle_)
        : name(std::move(name_)), when(std::move(when_)), settle(settle_) {}
    std::string name;
    // The screen is there to be looked at, and has stood for `settle` frames.
    std::function<bool()> when;
    int settle = 0;
    int held = 0;
    bool seen = false;
    Frame frame;
    std::string faults;
    // The overlaps of the captured frame's texts that no allowance names.
    std::string overlaps;
    // The texts of the captured frame with their holders, as the glyph log writes them.
    std::vector<std::pair<std::string, std::string>> texts;
    // FighterColours of slots 0 and 1 in the captured frame, and the participants' faces shown then.
    std::array<int, 2> fighters{-1, -1};
    int faces = 0;
    bool Shows(const std::string& part) const {
        for (const auto& [text, owner] : texts)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
};

// Played in English and in Japanese (whose data shows the English texts of the battle in place of
// its own).
class ScreenPlayBattles : public BoardModeTest, public ::testing::WithParamInterface<int> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    void SetUp() override {
        UseRecord(BoardRecord().Computer(1).Computer(1).Computer(1).Computer(1));
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_moveSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        m_folder = fs::path(MASU_BUILD_DIR) / (GetParam() == 1   ? "screenplay-battles"
                                               : GetParam() == 0 ? "screenplay-battles-japanese"
                                                                 : "screenplay-battles-zh_Hant");
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }

    // Player 0 acts on the ordinary square with the others on it, none marked for battle. Each
    // has a name of its own, as every player of a game has, for the status windows to show.
    static void Place(BoardScene& s) {
        static const std::array<const char*, 4> names{"Anna", "Bert", "Cleo", "Dino"};
        for (int p = 0; p < 4; ++p) {
            GameWork::PlayerParam& player = Player(p);
            player.p.name = names[std::size_t(p)];
            player.p.map = 0;
            player.p.cx = kColumn;
            player.p.cy = kRow;
            player.p.hp = player.p.max_hp = 300;
            player.p.status[0] = 0;
            player.battle = 0;
        }
        GameWork::World().currentPlayer = 0;
        s.SetMapPosition(kColumn, kRow);
        Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, kOrdinarySquare);
        Game::UpdateCpuInputFlag(0);
        Game::SelectActingPad();
    }

    // Runs the scene to its end, capturing each checkpoint's frame once it has stood its frames, and
    // checking the texts of every battle frame.
    void Play(const std::shared_ptr<BoardScene>& scene) {
        std::vector<TextLayoutReport::Glyph> glyphs;
        const TextLayoutReport::GlyphLog log(glyphs);
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size{};
        for (int frame = 0; frame < kBudget && !scene->Finished(); ++frame) {
            Checkpoint* due = nullptr;
            for (Checkpoint& c : m_checkpoints) {
                if (c.seen) continue;
                c.held = c.when() ? c.held + 1 : 0;
                if (c.held > c.settle && !due) due = &c;
            }
            if (due) Kernel::Graphics::CaptureNextPresent(&pixels, &size);
            glyphs.clear();
            ASSERT_TRUE(GameHarness::Frame()) << "the game closed at frame " << frame;
            TestSupport::WaitForWorkers();
            if (CurrentBattle()) {
                ++m_battleFrames;
                for (const TextLayoutReport::Fault& fault : TextLayoutReport::Faults())
                    if (m_textFaults.emplace(fault.owner + ": " + fault.text).second)
                        ADD_FAILURE()
                            << "frame " << frame
                            << " of the battle: texts out of place: " << TextLayoutReport::Describe();
            }
            if (due && !pixels.empty()) {
                due->seen = true;
                due->frame = {size.width, size.height, std::move(pixels)};
                due->faults = TextLayoutReport::Describe();
                due->overlaps = TestSupport::UnallowedOverlaps(due->name, TextLayoutReport::Overlaps());
                if (const auto battle = CurrentBattle()) {
                    for (int slot = 0; slot < 2; ++slot)
                        due->fighters[std::size_t(slot)] = FighterColours(due->frame, slot);
                    for (int i = 0; i < battle->participantCount; ++i)
                        if (const auto face = Battle::FaceIcon(*battle, i); face && face->GetVisible())
                            ++due->faces;
                }
                for (const TextLayoutReport::Glyph& g : glyphs)
                    if (due->texts.empty() || due->texts.back().first != g.text)
                        due->texts.emplace_back(g.text, g.owner);
                pixels.clear();
                Look(*due, frame);
            }
        }
        Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
    }

    void Look(const Checkpoint& c, int frame) {
        const std::size_t index = static_cast<std::size_t>(&c - m_checkpoints.data());
        char name[96];
        std::snprintf(name, sizeof name, "%02zu-%s.png", index, c.name.c_str());
        EXPECT_TRUE(WritePng(m_folder / name, c.frame));
        std::fprintf(stderr, "checkpoint %s at frame %d\n", c.name.c_str(), frame);
        for (const auto& [text, owner] : c.texts)
            std::fprintf(stderr, "  [%s] %s\n", owner.c_str(), text.c_str());
        EXPECT_LT(CommonestColourShare(c.frame), 0.97) << c.name << ": the picture is (almost) one colour";
        EXPECT_EQ(c.faults, "") << c.name << ": texts out of place";
        EXPECT_EQ(c.overlaps, "") << c.name << ": texts over each other or covered";
        std::fprintf(stderr, "  fighters %d and %d colours, %d faces\n", c.fighters[0], c.fighters[1],
                     c.faces);
    }

    const Checkpoint& Seen(const std::string& name) const {
        for (const Checkpoint& c : m_checkpoints)
            if (c.name == name) return c;
        static const Checkpoint none;
        return none;
    }

    TestSupport::GameLanguage m_language{GetParam()};
    fs::path m_folder;
    std::vector<Checkpoint> m_checkpoints;
    std::set<std::string> m_textFaults;
    int m_battleFrames = 0;
};

TEST_P(ScreenPlayBattles, ThePlayerWhoLandsAmongThreeOthersChoosesOneFightsItAndTheBoardComesBack) {
    m_checkpoints = {
        {"opponent-choice", [] { return OnBoard<Battle::CoBselSelectEnemy>() != nullptr; }, 20},
        {"coin-toss", [] { return OnBoard<Battle::CoSelectCoin>() != nullptr; }, 20},
        {"command-choice", [] { return OnBoard<Battle::CoBcmdSelCommand>() != nullptr; }, 20},
        // The aftermath stands in full light before the screen fades out to the board: the winner's
        // aftermath, or the forecast of the next meeting when both still stand.
        {"aftermath",
         [] {
             return (OnBoard<Battle::CoBedMain>() != nullptr || OnBoard<Battle::CoBnxMain>() != nullptr) &&
                    (QXFramework::GetScriptHost().GetFadeColor() >> 24) == 0;
         },
         20},
    };
    std::vector<BoardScene::Step> steps = {
        [](BoardScene& s) { s.ReadMap(0); }, [](BoardScene& s) { s.PlFadeIn(0); },
        [](BoardScene& s) {
            Place(s);
            s.StartCo(Game::Makers::disMasu(&Player(0).p, &Player(0)));
        },
        [](BoardScene& s) { s.ReadMap(0); }, [](BoardScene& s) { s.PlFadeIn(0); }};
    std::srand(5);
    auto scene = BoardScene::Steps(std::move(steps));
    ASSERT_NE(Enter(scene), nullptr);
    Play(scene);
    EXPECT_TRUE(scene->Finished()) << "the battle did not end within " << kBudget << " frames";
    EXPECT_GT(m_battleFrames, 0);
    for (const Checkpoint& c : m_checkpoints)
        EXPECT_TRUE(c.seen) << c.name << " was not reached";
    // At the choice the person sees the chooser's face and the three candidates', and the candidates'
    // status windows name them.
    const Checkpoint& choice = Seen("opponent-choice");
    EXPECT_EQ(choice.faces, 4);
    for (int p = 1; p < 4; ++p)
        EXPECT_TRUE(choice.Shows(Player(p).p.name)) << "no window names the candidate " << Player(p).p.name;
    // The two who fight stand on the stage at the command choice, their status windows naming them.
    const Checkpoint& command = Seen("command-choice");
    for (std::size_t slot = 0; slot < 2; ++slot)
        EXPECT_GE(command.fighters[slot], 4) << "fighter " << slot << " is not seen";
    EXPECT_TRUE(command.Shows(Player(0).p.name)) << "no status window names " << Player(0).p.name;
    EXPECT_TRUE(command.Shows(Player(1).p.name) || command.Shows(Player(2).p.name) ||
                command.Shows(Player(3).p.name))
        << "no status window names the opponent";
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenPlayBattles,
                         ::testing::Values(TestSupport::kEnglishGame, TestSupport::kJapaneseGame,
                                           TestSupport::kTraditionalChineseGame),
                         TestSupport::LanguageName);

} // namespace ScreenPlayBattlesTestLocal
