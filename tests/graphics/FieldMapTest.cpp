// The board map display over the generated maps and sprite sets.
#include "GraphicsFixture.h"
#include "foundation/records/WorldRecord.h"
#include "graphics/board/FieldMapStore.h"
#include "graphics/board/FieldMap_Field.h"
#include "graphics/board/FieldMap_SkyCastle.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/Graphics.h"
#include "support/ChangedFiles.h"

#include <cstdint>
#include <vector>

namespace FieldMapTestLocal {

class FieldMapTest : public GraphicsFixture {
protected:
    void SetUp() override { Begin2D(); }
    void TearDown() override { GameWork::World().turn.dark = 0; }

    static std::vector<int> Priorities(const QX2D::FieldMap& map) {
        std::vector<int> out;
        for (const auto& [object, priority] : map.GetDisplayObjects())
            out.push_back(priority);
        return out;
    }
};

TEST_F(FieldMapTest, EveryKindBuildsItsLayers) {
    for (int kind = 0; kind < 34; ++kind) {
        auto map = QX2D::FieldMap::Create(kind);
        ASSERT_TRUE(map->Build()) << kind;
        ASSERT_NE(map->GetGroundBG(), nullptr);
        EXPECT_EQ(map->PixelWidth(), static_cast<int>(map->GetGroundBG()->GetPixelSize().first));
        const bool field = kind <= 3, sky = kind == 19 || kind == 20;
        EXPECT_EQ(dynamic_cast<QX2D::FieldMap_Field*>(map.get()) != nullptr, field) << kind;
        EXPECT_EQ(dynamic_cast<QX2D::FieldMap_SkyCastle*>(map.get()) != nullptr, sky) << kind;
        std::vector<int> expected{15};
        if (kind != 1 && kind != 6) expected.push_back(sky || (kind >= 26 && kind <= 29) ? 16 : 3);
        if (field) expected.push_back(6);
        if (sky) expected.push_back(3);
        EXPECT_EQ(Priorities(*map), expected) << kind;
        EXPECT_EQ(map->Cloud() == nullptr, kind == 1 || kind == 6);
        // One draw of every layer.
        map->SetPosition(40 * 24 - 148, 40 * 24 - 108);
        for (const auto& [object, priority] : map->GetDisplayObjects())
            EXPECT_TRUE(object->DrawIfVisible());
    }
    EXPECT_EQ(QX2D::FieldMap::MapName(34), "");
    EXPECT_EQ(QX2D::FieldMap::MapName(-1), "");
    EXPECT_EQ(QX2D::FieldMap::MapName(7), "F_07");
}

TEST_F(FieldMapTest, CloudsDriftWrapAndHideInTheDark) {
    auto none = QX2D::FieldMap::Create(6);
    ASSERT_TRUE(none->Build());
    none->EnableCloud(); // no cloud layer: nothing happens
    none->DisableCloud();

    GameWork::World().turn.dark = 1;
    auto dark = QX2D::FieldMap::Create(2);
    ASSERT_TRUE(dark->Build());
    ASSERT_NE(dark->Cloud(), nullptr);
    EXPECT_EQ(dark->Cloud()->GetVisible(), 0);
    GameWork::World().turn.dark = 0;
    dark->EnableCloud();
    EXPECT_EQ(dark->Cloud()->GetVisible(), 1);
    dark->DisableCloud();
    EXPECT_EQ(dark->Cloud()->GetVisible(), 0);

    using Cloud = QX2D::FieldMap::CloudObject;
    EXPECT_FLOAT_EQ(Cloud::WrapOnce(-0.1f, 576.0f), 575.9f);
    EXPECT_FLOAT_EQ(Cloud::WrapOnce(576.0f, 576.0f), 0.0f);
    EXPECT_FLOAT_EQ(Cloud::WrapOnce(12.0f, 576.0f), 12.0f);

    // Kind 0 drifts (0.25, -0.25) a draw with the map; kind 8 stands still at its start offset.
    auto field = QX2D::FieldMap::Create(0);
    ASSERT_TRUE(field->Build());
    Cloud* cloud = field->Cloud();
    field->SetPosition(0, 0); // scroll (-160, 0)
    for (int i = 0; i < 4; ++i)
        cloud->Draw();
    EXPECT_FLOAT_EQ(cloud->offsetX, 1.0f);
    EXPECT_FLOAT_EQ(cloud->offsetY, 576.0f - 1.0f);
    EXPECT_FLOAT_EQ(cloud->drawnX, -160.0f + 1.0f + 576.0f);
    auto still = QX2D::FieldMap::Create(8);
    ASSERT_TRUE(still->Build());
    still->Cloud()->Draw();
    EXPECT_FLOAT_EQ(still->Cloud()->drawnX, 576.0f - 192.0f);
    EXPECT_FLOAT_EQ(still->Cloud()->drawnY, 96.0f);
}

TEST_F(FieldMapTest, VillageBoardsBobAndPickPlateColours) {
    auto map = QX2D::FieldMap::Create(0);
    QX2D::FieldMap_Field::VillageBoardObject board(map.get());
    std::vector<float> offsets;
    for (int i = 0; i < 62 + 128; ++i) {
        board.StepBob();
        offsets.push_back(board.bob);
    }
    EXPECT_FLOAT_EQ(offsets[29], -15.0f);
    EXPECT_FLOAT_EQ(offsets[61], 1.0f);
    for (std::size_t i = 62; i < offsets.size(); ++i) {
        EXPECT_GE(offsets[i], -15.0f);
        EXPECT_LE(offsets[i], 1.0f);
        if (i >= 62 + 64) {
            EXPECT_FLOAT_EQ(offsets[i], offsets[i - 64]) << i;
        }
    }
    using Board = QX2D::FieldMap_Field::VillageBoardObject;
    EXPECT_EQ(Board::PlateColorIndex(4, 3), 9);
    EXPECT_EQ(Board::PlateColorIndex(5, 3), 8);
    EXPECT_EQ(Board::PlateColorIndex(6, -1), 8);
    EXPECT_EQ(Board::PlateColorIndex(2, 7), 7);
    EXPECT_EQ(Board::OwnerIcon(3, 0), 3);
    EXPECT_EQ(Board::OwnerIcon(3, 2), 3 + 16 + 168);
    EXPECT_EQ(Board::OwnerIcon(8, 2), 8);
}

TEST_F(FieldMapTest, LayersAndPosition) {
    EXPECT_EQ(QX2D::FieldMap::LoadLayers(20).size(), 2u);
    EXPECT_EQ(QX2D::FieldMap::LoadLayers(0).size(), 2u);
    EXPECT_EQ(QX2D::FieldMap::LoadLayers(5).size(), 0u);
    EXPECT_EQ(QX2D::FieldMap::LoadLayers(4).size(), 2u);  // set 0 and the extra set 1
    EXPECT_EQ(QX2D::FieldMap::LoadLayers(33).size(), 2u); // the two extra sets only
    for (const auto& set : QX2D::FieldMap::LoadLayers(26))
        EXPECT_NE(set, nullptr);

    auto map = QX2D::FieldMap::Create(0);
    map->SetPosition(66 * 24 - 148, 60 * 24 - 108);
    EXPECT_EQ(map->GetX(), 66 * 24 - 148);
    // The castle square's centre lands on the screen's centre.
    EXPECT_FLOAT_EQ(66 * 72 + 36 - map->scrollX, 640.0f);
    EXPECT_FLOAT_EQ(60 * 72 + 36 - map->scrollY, 360.0f);

    auto sky = QX2D::FieldMap::Create(19);
    ASSERT_TRUE(sky->Build());
    auto* puffs =
        dynamic_cast<QX2D::FieldMap_SkyCastle::CloudObject*>(sky->GetDisplayObjects().back().first.get());
    ASSERT_NE(puffs, nullptr);
    ASSERT_EQ(puffs->puffs.size(), 40u);
    for (const auto& p : puffs->puffs) {
        EXPECT_TRUE(p.kind == 0 || p.kind == 1);
        EXPECT_EQ(static_cast<int>(p.x) % 300, 0);
    }
    puffs->puffs[0].x = -432;
    puffs->Move();
    EXPECT_FLOAT_EQ(puffs->puffs[0].x, 3888.0f);
}

// What a built map shows and the board reads: its ground's cells and square kinds, its parts and
// its layers' draw priorities.
struct Print {
    std::uint32_t columns = 0, rows = 0;
    std::vector<std::uint16_t> cells, kinds;
    std::vector<int> priorities;
    std::uint32_t groundParts = 0;
    bool cloud = false;
    bool operator==(const Print&) const = default;
};

Print PrintOf(QX2D::FieldMap& map) {
    Print p;
    const QX2D::BG* ground = map.GetGroundBG();
    if (ground == nullptr) return p;
    p.columns = ground->Columns();
    p.rows = ground->Rows();
    p.groundParts = static_cast<std::uint32_t>(ground->PartList().size());
    for (std::uint32_t r = 0; r < p.rows; ++r)
        for (std::uint32_t c = 0; c < p.columns; ++c) {
            p.cells.push_back(ground->GetMapCellIndex(static_cast<int>(c), static_cast<int>(r)));
            p.kinds.push_back(ground->GetMapCell(static_cast<int>(c), static_cast<int>(r)));
        }
    for (const auto& [object, priority] : map.GetDisplayObjects())
        p.priorities.push_back(priority);
    p.cloud = map.Cloud() != nullptr;
    return p;
}

// The store of maps read a moment ago: what it keeps, how far, and for which data folder; a map built
// from a kept set is the map a fresh read builds.
TEST_F(FieldMapTest, TheStoreKeepsAFewCompleteKindsMostRecentFirstForItsDataFolder) {
    using Store = QX2D::FieldMapStore;
    Store::Release();
    const auto read = [](int kind) {
        return std::make_shared<const QX2D::FieldMap::Files>(QX2D::FieldMap::ReadFiles(kind));
    };
    for (int kind : {4, 5, 7, 8, 9})
        Store::Keep(read(kind));
    EXPECT_EQ(Store::Size(), Store::kCapacity);
    EXPECT_EQ(Store::Find(4), nullptr) << "the least recently used kind went";
    ASSERT_NE(Store::Find(5), nullptr); // now the most recent
    Store::Keep(read(10));
    EXPECT_EQ(Store::Find(7), nullptr);
    EXPECT_NE(Store::Find(5), nullptr);
    const auto again = read(5);
    Store::Keep(again);
    EXPECT_EQ(Store::Size(), Store::kCapacity) << "a kind is held once";
    EXPECT_EQ(Store::Find(5), again);
    std::size_t bytes = 0;
    for (int kind : {5, 8, 9, 10})
        bytes += Store::Find(kind)->Bytes();
    EXPECT_EQ(Store::Bytes(), bytes);

    // A set with a file that could not be read is not kept: the map is read (and reported) again.
    QX2D::FieldMap::Files partial = QX2D::FieldMap::ReadFiles(11);
    ASSERT_FALSE(partial.entries.empty());
    partial.entries.back().bytes = {};
    Store::Keep(std::make_shared<const QX2D::FieldMap::Files>(std::move(partial)));
    EXPECT_EQ(Store::Find(11), nullptr);
    {
        // Another data folder shows other files under the same paths.
        TestSupport::ChangedFiles other({}, {});
        EXPECT_EQ(Store::Find(5), nullptr);
    }

    // Built from kept sets (pictures decoded with the read), the board, a plain map and the sky castle
    // are the maps a fresh read builds.
    for (int kind : {0, 5, 19}) {
        const auto files = read(kind);
        ASSERT_TRUE(files->Complete()) << kind;
        for (const auto& file : files->entries)
            if (file.path.find(".mpd") != std::string::npos) {
                EXPECT_NE(file.pictures, nullptr) << file.path;
            }
        auto fresh = QX2D::FieldMap::Create(kind);
        ASSERT_TRUE(fresh->Build());
        auto kept = QX2D::FieldMap::Create(kind);
        kept->UseFiles(files);
        ASSERT_TRUE(kept->Build());
        kept->UseFiles(nullptr);
        EXPECT_EQ(PrintOf(*kept), PrintOf(*fresh)) << kind;
        const auto texels = [](QX2D::FieldMap& map) {
            return Kernel::Graphics::ReadPixels(map.GetGroundBG()->GetTexture()->texture);
        };
        EXPECT_FALSE(texels(*fresh).empty());
        EXPECT_EQ(texels(*kept), texels(*fresh)) << kind;
        EXPECT_EQ(QX2D::FieldMap::LoadLayers(*files).size(), QX2D::FieldMap::LoadLayers(kind).size()) << kind;
    }
    Store::Release();
    EXPECT_EQ(Store::Size(), 0u);
}

// The store looks its files up on disk once in a data folder, at its first lookup there: not at the
// lookups after it, and again in another folder (whose sets it checks) or after a release.
TEST_F(FieldMapTest, TheStoreChecksItsFilesOnceInEachDataFolder) {
    using Store = QX2D::FieldMapStore;
    Store::Release();
    const auto read = [](int kind) {
        return std::make_shared<const QX2D::FieldMap::Files>(QX2D::FieldMap::ReadFiles(kind));
    };
    const auto lookups = [] { return Kernel::g_File->Lookups(); };
    const auto four = read(4), five = read(5);
    Store::Keep(four);
    Store::Keep(five);
    std::uint64_t before = lookups();
    ASSERT_EQ(Store::Find(4), four);
    EXPECT_EQ(lookups() - before, four->entries.size() + five->entries.size()) << "each file once";
    before = lookups();
    for (int time = 0; time < 3; ++time)
        for (int kind : {4, 5, 6}) {
            EXPECT_EQ(Store::Find(kind), kind == 4 ? four : kind == 5 ? five : nullptr);
        }
    EXPECT_EQ(lookups(), before);
    {
        TestSupport::ChangedFiles other({}, {});
        EXPECT_EQ(Store::Find(4), nullptr) << "read in another folder";
        EXPECT_EQ(lookups(), before) << "and not checked in this one";
        Store::Keep(read(7));
        before = lookups();
        ASSERT_NE(Store::Find(7), nullptr);
        EXPECT_EQ(lookups(), before);
    }
    before = lookups();
    EXPECT_EQ(Store::Find(5), five) << "back in its folder";
    EXPECT_EQ(lookups() - before, five->entries.size());
    Store::Release();
    Store::Keep(four);
    before = lookups();
    EXPECT_EQ(Store::Find(4), four);
    EXPECT_EQ(lookups() - before, four->entries.size());
    Store::Release();
}

} // namespace FieldMapTestLocal
