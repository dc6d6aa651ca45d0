// The devil's event menu and its Land Warp through the board mode: the refusals, the confirmation
// before the points are taken, the event of the row and its result, a computer devil's pick, the
// warp to the arrival square of the chosen continent, its refund on cancel, and the overlay of the
// warp map painted for the continent under the cursor.
#include "gamework/DevilFixture.h"
#include "support/GlyphsOutOfPlace.h"

#include "datagen/CellBackgroundWriter.h"
#include "datagen/ChunkWriter.h"
#include "framework/display/BGObject.h"
#include "game/board/WarpOverlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/mode/CpuKeys.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/resource/Texture.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/devil/DevilSteps.h"
#include "kernel/graphics/Graphics.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace DevilMenuTestLocal {

using namespace DevilSupport;

// An overlay map whose 16 x 1 picture starts with the ten texels of the colour table.
std::shared_ptr<QX2D::BG> Overlay() {
    DataGen::Bytes pixels;
    for (int x = 0; x < 16; ++x)
        DataGen::Append(pixels, std::uint32_t(0xFF000000u | unsigned(x)));
    const DataGen::Bytes image = DataGen::ImageDescriptor(DataGen::kRgba8, 16, 1, pixels);
    const DataGen::Bytes file =
        DataGen::CellBackground(image, 16, 1, 10, 1, DataGen::kScreenScale, [](int x, int) { return x; });
    return QX2D::BG::CreateFromFile(file.data(), file.size(), false, 0, "WARP_test_01.mpd");
}

std::vector<std::uint32_t> TableOf(const QXFramework::Behaviour& scene, int bgObject) {
    const auto object = std::dynamic_pointer_cast<QXFramework::BGObject>(scene.GetBGObject(bgObject));
    if (!object || !object->GetBG() || !object->GetBG()->GetTexture()) return {};
    Kernel::TextureHandle* texture = object->GetBG()->GetTexture()->texture;
    const auto* words = static_cast<const std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, true, true));
    if (words == nullptr) return {};
    std::vector<std::uint32_t> table(words, words + Game::WarpOverlay::kWords);
    Kernel::Graphics::UnlockTextureAddress(texture);
    return table;
}

class DevilMenu : public Fixture {
protected:
    static GameWork::PlayerParam& Devil() { return GameWork::GetPlayerParam(0); }

    // Player 0 is the devil with points, on continent ct; the person at the keyboard plays it,
    // or a computer player does.
    void DevilWith(int points, int story = 3, bool computer = false, int ct = 1) {
        if (computer)
            UseRecord(BoardRecord().Computer().Human(FieldItemSupport::kKeyboard).Story(story));
        else
            UseRecord(BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Story(story));
        GameWork::World().currentPlayer = 0;
        GameWork::DevilRules::EnterDevilForm(0, 1);
        Devil().p.type = GameWork::DevilRules::kDevilType;
        Devil().biri_cnt = points;
        Devil().ct = ct;
        Devil().p.map = 0;
        Devil().p.cx = 66;
        Devil().p.cy = 60;
        setUp = [](BoardScene&) { Game::UpdateCpuInputFlag(0); };
    }

    // Runs the menu through the command menu's maker; the events 1-9 record their index and leave
    // summons as the summons result.
    SceneRun Menu(int summons = 0) {
        events.clear();
        std::vector<std::unique_ptr<Game::Maker<GameWork::DevilSteps::CoPtr()>::Scope>> scopes;
        for (int k = 1; k < 10; ++k)
            scopes.push_back(std::make_unique<Game::Maker<GameWork::DevilSteps::CoPtr()>::Scope>(
                GameWork::DevilSteps::events[std::size_t(k)], [this, k, summons] {
                    events.push_back(k);
                    return FieldItemSupport::Ends([summons] { GameWork::Devil::GetInstance().summonsResult = summons; });
                }));
        Game::DevilEventResult = -5;
        return RunOnBoard([](BoardScene& s) { s.StartCo(Game::MenuSteps::devilEvent()); }, each);
    }

    std::vector<int> events;
    std::function<void(BoardScene&)> each;
};

// Event 3 (40) is refused with 35 points and the list comes back; event 2 (30) answered No costs
// nothing and comes back again; asked once more and answered Yes it costs 30 and runs.
TEST_F(DevilMenu, PointsAreTakenOnlyAfterYesAndTooDearARowIsRefused) {
    DevilWith(35);
    person.keys = {kDown, kDown, kDown, kDecide, kUp, kDecide, kDecide};
    person.answers = {1, 0};
    const SceneRun run = Menu();
    EXPECT_EQ(events, std::vector<int>{2});
    EXPECT_EQ(Devil().biri_cnt, 5);
    EXPECT_EQ(run.TextIds(), (std::vector<int>{1234, 1234}));
    EXPECT_EQ(person.listWaits, 3);
    EXPECT_EQ(Game::DevilEventResult, 0);
    EXPECT_EQ(GameWork::Devil::GetInstance().GetEventResult(), 0);
}

// A cancel costs nothing and runs nothing, with no points at all as with many; Land Warp is refused
// while only one continent is open, even with all the points.
TEST_F(DevilMenu, ACancelAndARefusedLandWarpCostNothing) {
    struct Case {
        int points, story;
        std::deque<std::uint32_t> keys;
    };
    for (const Case& c : std::vector<Case>{{0, 3, {kCancel}}, {100, 3, {kCancel}}, {100, 1, {kDecide, kCancel}}, {0, 3, {kDecide, kCancel}}}) {
        DevilWith(c.points, c.story);
        person = Person{};
        person.keys = c.keys;
        const SceneRun run = Menu();
        EXPECT_TRUE(events.empty()) << c.points << " " << c.story;
        EXPECT_EQ(Devil().biri_cnt, c.points) << c.points << " " << c.story;
        EXPECT_TRUE(run.messages.empty()) << "no confirmation is asked";
        EXPECT_EQ(Game::DevilEventResult, 0);
    }
}

// The result handed to the command menu is the summons result after Come Here (7) only. The rows
// below the sixth scroll into the list window: no text is drawn outside its window on the way.
TEST_F(DevilMenu, OnlyComeHereHandsOnTheSummonsResult) {
    struct Case {
        int row, summons, result;
    };
    for (const Case& c : std::vector<Case>{{7, 1, 1}, {7, 0, 0}, {8, 1, 0}, {9, 1, 0}}) {
        DevilWith(100);
        person = Person{};
        person.keys.assign(std::size_t(c.row), kDown);
        person.keys.push_back(kDecide);
        person.answers = {0};
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        {
            const String::TextLayoutReport::GlyphLog logged(glyphs);
            Menu(c.summons);
        }
        EXPECT_FALSE(glyphs.empty()) << "the menu's texts were drawn";
        EXPECT_EQ(TestSupport::GlyphsOutOfPlace(glyphs), "") << c.row;
        EXPECT_EQ(events, std::vector<int>{c.row});
        EXPECT_EQ(Devil().biri_cnt, 100 - 10 * (c.row + 1)) << c.row;
        EXPECT_EQ(Game::DevilEventResult, c.result) << c.row << " " << c.summons;
    }
}

// A computer devil picks the event of useItemIndex and answers yes; a pick the menu refuses ends
// the menu as a cancel instead of pressing it again for ever.
TEST_F(DevilMenu, AComputerDevilsPickRunsOrARefusedOneEndsTheMenu) {
    DevilWith(30, 3, true);
    GameWork::CpuWorkBlock.useItemIndex = 1;
    Menu();
    EXPECT_EQ(events, std::vector<int>{1});
    EXPECT_EQ(Devil().biri_cnt, 10);

    DevilWith(50, 3, true);
    GameWork::CpuWorkBlock.useItemIndex = 8;
    const SceneRun run = Menu();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Devil().biri_cnt, 50);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(Game::DevilEventResult, 0);
}

// Five open continents, the devil on continent 2: the list is 0, 1, 3, 4; the third row and yes
// land the devil on (94, 51) of map 0 with ct 3. Cancelling the list, also after a No, gives the
// ten points back and leaves the devil where it stood. The warp erases only the BG entries it
// added, the entry the scene held before stays.
TEST_F(DevilMenu, LandWarpLandsOnTheArrivalSquareOrRefundsOnCancel) {
    struct Case {
        std::deque<std::uint32_t> keys;
        std::deque<int> answers;
        unsigned cx, cy;
        int ct, points;
    };
    const std::vector<Case> cases{
        {{kDecide, kDown, kDown, kDecide}, {0, 0}, 94, 51, 3, 0},
        {{kDecide, kCancel}, {0}, 70, 20, 2, 10},
        {{kDecide, kDecide, kCancel}, {0, 1}, 70, 20, 2, 10},
    };
    for (const Case& c : cases) {
        DevilWith(10, 5, false, 2);
        Devil().p.map = 3;
        Devil().p.cx = 70;
        Devil().p.cy = 20;
        std::size_t bgsBefore = 0;
        setUp = [&bgsBefore](BoardScene& s) {
            s.AddBGs({Overlay()});
            bgsBefore = s.GetBGs().size();
        };
        person = Person{};
        person.keys = c.keys;
        person.answers = c.answers;
        const SceneRun run = Menu();
        EXPECT_EQ(Devil().p.cx, c.cx);
        EXPECT_EQ(Devil().p.cy, c.cy);
        EXPECT_EQ(Devil().ct, c.ct);
        EXPECT_EQ(Devil().p.map, c.ct == 3 ? 0 : 3);
        EXPECT_EQ(Devil().biri_cnt, c.points);
        EXPECT_EQ(run.bgsAfter, bgsBefore) << "the warp's four entries are gone, the scene's own stays";
    }
}

// While the list waits the overlay of BG object 3 shows the continent under the cursor lit and the
// others shaded: three open continents with the devil on 1 list 0 and 2; the cursor on the second
// row lights word 3.
TEST_F(DevilMenu, TheWarpOverlayLightsTheContinentUnderTheCursor) {
    DevilWith(10, 3, false, 1);
    person.keys = {kDecide, kDown};
    person.answers = {0};
    std::vector<std::vector<std::uint32_t>> tables;
    each = [&tables, this](BoardScene& s) {
        if (TableOf(s, GameWork::Devil::kWarpOverlayObject).empty() && s.GetBGs().size() >= 4 &&
            GameWork::Devil::GetInstance().effectMode == GameWork::Devil::kWarpHighlight) {
            // The generated warp maps stand in for no overlay: the test shows one of its own.
            s.AddBGs({Overlay()});
            s.CreateBGObjectAt(GameWork::Devil::kWarpOverlayObject, int(s.GetBGs().size()) - 1, -8, 0, 284);
            GameWork::Devil::GetInstance().lastShownCursor = -1;
        }
        std::vector<std::uint32_t> table = TableOf(s, GameWork::Devil::kWarpOverlayObject);
        if (!table.empty() && (tables.empty() || tables.back() != table)) tables.push_back(table);
        if (person.keys.empty() && person.listWaits >= 2 && GameWork::Devil::GetInstance().lastShownCursor == 1)
            person.keys = {kCancel};
    };
    Menu();
    ASSERT_GE(tables.size(), 2u);
    const auto lit = [](int continent) {
        const auto words = Game::WarpOverlay::PaletteWords(continent);
        return std::vector<std::uint32_t>(words.begin(), words.end());
    };
    EXPECT_EQ(tables[tables.size() - 2], lit(0));
    EXPECT_EQ(tables.back(), lit(2));
    EXPECT_EQ(Devil().biri_cnt, 10) << "cancelled: refunded";
}

} // namespace DevilMenuTestLocal
