// A battle entered from a square of the board, seen on the real renderer through the whole game
// loop: the entry breaks up the picture that the board showed last, the battle shows through the
// entry's white once the opponent is chosen, and the board comes back after it, for the next
// battle too.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleScene.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "game/fight/CoBattleIn.h"
#include "game/map/BoardMap.h"
#include "game/mode/BattleState.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoMakers.h"
#include "game/turn/TurnSteps.h"
#include "graphics_core/2d/ScreenCapture.h"
#include "kernel/graphics/Graphics.h"

#include <cstdlib>
#include <set>
#include <vector>

namespace BattleScreenTestLocal {

using Draw::ScreenCapture;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// A square of the main board with an ordinary square painted under it: whoever stands there is
// fought.
constexpr int kColumn = 42, kRow = 63;
constexpr std::uint16_t kOrdinarySquare = 69;

// What a presented picture (RGBA bytes) shows: the share of near-white pixels, the share of pixels
// that are not black, and the number of distinct colours (up to 4096).
struct Look {
    double white = 0;
    double covered = 0;
    std::size_t colours = 0;
};
Look LookAt(const std::vector<std::uint8_t>& rgba) {
    Look look;
    std::set<std::uint32_t> colours;
    std::size_t white = 0, covered = 0;
    const std::size_t pixels = rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2];
        white += (r >= 240 && g >= 240 && b >= 240) ? 1 : 0;
        covered += (r | g | b) != 0 ? 1 : 0;
        if (colours.size() < 4096) colours.insert(r | g << 8 | b << 16);
    }
    look.white = pixels ? double(white) / double(pixels) : 0;
    look.covered = pixels ? double(covered) / double(pixels) : 0;
    look.colours = colours.size();
    return look;
}

// The share of pixels whose colour differs by more than a few steps between a presented picture
// (RGBA bytes) and the two captured halves laid side by side.
double ShareUnlikeHalves(const std::vector<std::uint8_t>& shown, std::uint32_t width,
                         const ScreenCapture::Picture& left, const ScreenCapture::Picture& right) {
    if (left.height == 0 || shown.size() < std::size_t(width) * left.height * 4) return 1.0;
    std::size_t unlike = 0, compared = 0;
    for (std::uint32_t y = 0; y < left.height; ++y) {
        for (std::uint32_t x = 0; x < left.width + right.width && x < width; ++x) {
            const std::uint32_t c = x < left.width ? left.At(x, y) : right.At(x - left.width, y);
            const std::uint8_t* p = &shown[(std::size_t(y) * width + x) * 4];
            bool same = true;
            for (int k = 0; k < 3; ++k)
                same = same && std::abs(int(p[k]) - int((c >> (8 * k)) & 0xFF)) <= 3;
            unlike += same ? 0 : 1;
            ++compared;
        }
    }
    return compared ? double(unlike) / double(compared) : 1.0;
}

// The transition as the board makes it, noting the picture last presented before its first step.
class WatchedBattleIn : public Game::CoBattleIn {
public:
    WatchedBattleIn(int mode, const std::vector<std::uint8_t>& lastShown, std::vector<std::uint8_t>& seen)
        : CoBattleIn(mode), m_lastShown(lastShown), m_seen(seen) {}
    bool operator()(QXFramework::Behaviour::Ptr behaviour) override {
        if (!m_begun) {
            m_begun = true;
            m_seen = m_lastShown;
        }
        return CoBattleIn::operator()(behaviour);
    }

private:
    bool m_begun = false;
    const std::vector<std::uint8_t>& m_lastShown;
    std::vector<std::uint8_t>& m_seen;
};

// One battle of the run: the picture before its entry, what the entry captured, and the pictures
// sampled while the battle was on.
struct EntrySeen {
    std::vector<std::uint8_t> beforeEntry;
    ScreenCapture::Picture left, right;
    std::vector<Look> duringBattle;
};

class BattleScreenTest : public BoardModeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    void SetUp() override {
        UseRecord(BoardRecord().Computer(1).Computer(1).Computer(1).Computer(1));
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_moveSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
    }

    static GameWork::PlayerParam& Player(int p) { return GameWork::GetPlayerParam(p); }

    // Player 0 acts on the ordinary square with player `opponent` on it, both unmarked for battle.
    static void Place(BoardScene& s, int opponent) {
        for (int p : {0, opponent}) {
            GameWork::PlayerParam& player = Player(p);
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

    // The board as a turn shows it: the map read and the pieces faded in.
    static std::vector<BoardScene::Step> ShowBoard() {
        return {[](BoardScene& s) { s.ReadMap(0); }, [](BoardScene& s) { s.PlFadeIn(0); }};
    }
};

// The first area's board, two battles on its ordinary square (player 0 against players 1 and 2),
// each followed by the board of the next turn.
TEST_F(BattleScreenTest, TheEntryBreaksUpTheBoardTheBattleShowsAndTheBoardComesBack) {
    std::vector<EntrySeen> entries;
    std::vector<std::uint8_t> lastShown, pending;
    bool pendingInBattle = false;
    Kernel::Graphics::Size size{};
    int frame = 0;
    Game::Maker<std::shared_ptr<Game::CoBattleIn>(int)>::Scope entry(Game::Makers::battleIn, [&](int mode) {
        EntrySeen& seen = entries.emplace_back();
        return std::make_shared<WatchedBattleIn>(mode, lastShown, seen.beforeEntry);
    });

    // Outside the battles every frame's picture is kept (the one before an entry is looked at);
    // during a battle one in 20 is.
    GameHarness::beforeFrame = [&] {
        ++frame;
        if (!pending.empty()) {
            if (pendingInBattle) entries.back().duringBattle.push_back(LookAt(pending));
            lastShown.swap(pending);
            pending.clear();
        }
        // The halves of a transition that has begun, before the next one can take them.
        if (!entries.empty() && !entries.back().beforeEntry.empty() && entries.back().left.pixels.empty()) {
            entries.back().left = ScreenCapture::Read(Game::CoBattleIn::LeftHalf());
            entries.back().right = ScreenCapture::Read(Game::CoBattleIn::RightHalf());
        }
        pendingInBattle = Game::BattleActive != 0 && !entries.empty();
        if (!pendingInBattle || frame % 20 == 0) Kernel::Graphics::CaptureNextPresent(&pending, &size);
    };

    std::vector<BoardScene::Step> steps = ShowBoard();
    for (int opponent : {1, 2}) {
        steps.push_back([opponent](BoardScene& s) {
            Place(s, opponent);
            s.StartCo(Game::Makers::disMasu(&Player(0).p, &Player(0)));
        });
        for (BoardScene::Step& step : ShowBoard())
            steps.push_back(std::move(step));
    }
    std::srand(3);
    auto scene = BoardScene::Steps(std::move(steps));
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 12000, "two battles"));
    // The board of the next turn, a few frames after its fade-in.
    for (int i = 0; i < 4; ++i)
        GameHarness::Frame();
    GameHarness::beforeFrame = nullptr;
    std::vector<std::uint8_t> after;
    Kernel::Graphics::CaptureNextPresent(&after, &size);
    GameHarness::Frame();
    Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);

    ASSERT_EQ(entries.size(), 2u) << "both squares started the transition";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "battle " << i);
        const EntrySeen& seen = entries[i];
        // The halves hold the board as it was shown just before the transition, not an older picture.
        const Look board = LookAt(seen.beforeEntry);
        EXPECT_GE(board.covered, 0.5) << "the board was shown before the entry";
        EXPECT_GE(board.colours, 8u);
        EXPECT_LT(board.white, 0.5);
        EXPECT_LT(ShareUnlikeHalves(seen.beforeEntry, size.width, seen.left, seen.right), 0.01)
            << "the halves are the picture shown last";
        // Once the entry's white has dimmed, the battle's stage and fighters are seen.
        ASSERT_FALSE(seen.duringBattle.empty());
        std::size_t seenBattle = 0;
        for (const Look& look : seen.duringBattle)
            seenBattle += (look.white < 0.5 && look.colours >= 8) ? 1 : 0;
        EXPECT_GE(seenBattle, seen.duringBattle.size() / 2) << "the battle is seen, not a white screen";
    }
    // The next turn's board after the second battle: no tint is left on it.
    const Look board = LookAt(after);
    EXPECT_GE(board.covered, 0.5);
    EXPECT_GE(board.colours, 8u);
    EXPECT_LT(board.white, 0.5);
    QXFramework::Main& main = Game::GameMain::Current()->GetMain();
    const auto& flash = main.GetFlashObject();
    EXPECT_EQ(flash->GetAddFade().GetCurrent(), 0u);
    EXPECT_EQ(flash->GetSubFade().GetCurrent(), 0u);
}

} // namespace BattleScreenTestLocal
