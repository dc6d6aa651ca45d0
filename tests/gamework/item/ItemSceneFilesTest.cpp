// The item scenes without their effect files: each file the Potion, the Elixir, a crystal, the Gold
// Bug, the Grab Robots, the White Arrow and the Field Warp read is taken away in turn (and one cut
// short); the scene reports the file's path, ends within its frames and makes the record changes it
// makes with the file. The sets' list has its old length afterwards.
#include "gamework/item/ItemScenesWatch.h"

#include "foundation/records/RaruzezSquare.h"
#include "gamework/item/CoLoadEffectSets.h"

#include <functional>
#include <string>
#include <vector>

namespace ItemSceneFilesTestLocal {

using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

struct Row {
    int id;
    const char* file;
    // What the use leaves whatever the files: checked after it.
    std::function<void(const Watched&)> check;
    // Before the use (the generator, a square).
    std::function<void(BoardScene&)> before = {};
    bool truncated = false;
};

TEST_F(ItemSequenceTest, AMissingOrDamagedEffectFileIsReportedAndTheUseEndsWithItsRecords) {
    const auto healed = [](int hp) { return [hp](const Watched&) { EXPECT_EQ(Player(0).p.hp, hp); }; };
    const auto gambled = [](const Watched& w) {
        // The gamble is the last draw: money doubled on an odd draw, lost on an even one.
        EXPECT_TRUE(Player(0).p.money == 2000 || Player(0).p.money == 0) << Player(0).p.money;
        EXPECT_EQ(w.resultWord, 1);
    };
    const auto robbed = [](const Watched& w) {
        EXPECT_EQ(Player(0).p.money, 1250) << "a quarter of player 1's 1000";
        EXPECT_EQ(w.resultWord, 1);
    };
    const auto robberyDraws = [](BoardScene&) {
        CRandom::GetInstance()->SetState(
            TestSupport::StateWhere([](const auto& d) { return d[0] % 3 == 1; }));
    };
    const auto escaped = [](const Watched& w) {
        EXPECT_EQ(w.resultWord, 4);
        EXPECT_EQ(Player(0).p.map, 0);
        EXPECT_EQ(Player(0).p.cx, 54u);
        EXPECT_EQ(Player(0).p.cy, 35u);
    };
    const auto inArea = [](BoardScene&) {
        Game::LoadedMapId = 13;
        Player(0).p.map = 13;
    };
    const auto crystal = [](int spaces) {
        return [spaces](const Watched& w) {
            EXPECT_EQ(w.resultWord, 2);
            EXPECT_EQ(w.result, spaces);
        };
    };
    std::vector<Row> rows = {
        {1, "EFFECT03_00.spranm", healed(35)},       {11, "EFFECT13_00.spranm", crystal(4)},
        {10, "EFFECT26_00.spranm", crystal(3)},      {14, "EFFECT23_00.spranm", gambled},
        {14, "EFFECT23_01.spranm", gambled},         {33, "EFFECT35_00.spranm", robbed, robberyDraws},
        {45, "EFFECT38_00.spranm", escaped, inArea}, {2, "EFFECT28_03.spranm", healed(50), {}, true},
    };
    for (int n = 0; n < 5; ++n)
        rows.push_back({2, nullptr, healed(50)});
    for (std::size_t n = 0; n < rows.size(); ++n) {
        Row& row = rows[n];
        std::string file =
            row.file ? row.file : "EFFECT28_0" + std::to_string(n - (rows.size() - 5)) + ".spranm";
        SCOPED_TRACE(std::to_string(row.id) + " without " + file + (row.truncated ? " (cut short)" : ""));
        const std::string path = "/Field/Effect/" + file;
        Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope files(
            GameWork::readEffectFile, [&path, &row](const std::string& read) {
                QX2D::ResourceBytes bytes = QX2D::ReadResource(read);
                if (read != path) return bytes;
                if (!row.truncated) return QX2D::ResourceBytes{};
                bytes.size /= 2;
                return bytes;
            });
        testing::internal::CaptureStderr();
        const Watched w = UseItem({row.id, row.before, {}, 3000});
        const std::string errors = testing::internal::GetCapturedStderr();
        Game::LoadedMapId = 0;
        ASSERT_TRUE(w.ended);
        EXPECT_NE(errors.find("effect set " + path + " is not loaded"), std::string::npos) << errors;
        EXPECT_EQ(w.setsAfter, w.setsBefore);
        if (row.check) row.check(w);
        EXPECT_EQ(w.flagAfter, w.flagBefore) << "bit 0x20 as it was";
        LeaveBoard();
    }
}

// The White Arrow without its file still hands the town over and records the square.
TEST_F(ItemSequenceTest, TheWhiteArrowWithoutItsFileStillSendsRaruzez) {
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope files(
        GameWork::readEffectFile, [](const std::string& path) {
            return path == "/Field/Effect/EFFECT24_00.spranm" ? QX2D::ResourceBytes{}
                                                              : QX2D::ReadResource(path);
        });
    testing::internal::CaptureStderr();
    const Watched w =
        UseItem({0,
                 [](BoardScene&) {
                     GameWork::VILLAGE& v = GameWork::World().villages[3];
                     v.cx = 40;
                     v.cy = 50;
                     v.owner = 1;
                 },
                 {},
                 3000,
                 [](BoardScene& s) { GameWork::Item::GetInstance().siraha(40, 50, s.shared_from_this()); }});
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(w.ended);
    EXPECT_NE(errors.find("/Field/Effect/EFFECT24_00.spranm"), std::string::npos) << errors;
    EXPECT_EQ(GameWork::World().villages[3].owner, 6u);
    EXPECT_EQ(GameWork::RaruzezSquare, (GameWork::BoardSquareXY{40, 50}));
    EXPECT_EQ(w.setsAfter, w.setsBefore);
}

} // namespace ItemSceneFilesTestLocal
