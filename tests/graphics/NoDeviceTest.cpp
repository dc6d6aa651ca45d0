// The graphics layer with no graphics device at all (Kernel::Graphics::GetObject() null): what a
// battle loads from the generated data (fighters, stage models, backgrounds, sprite animations,
// dictionaries) is still read and laid out without device objects, steps its animations and draws
// nothing; the device taken away for the while sees no call.
#include "GraphicsFixture.h"

#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "graphics/3d/AnimationLists.h"
#include "graphics/3d/BossModel.h"
#include "graphics/3d/EnemyModel.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics_core/draw/Polygon.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/CGraphics.h"
#include "kernel/graphics/Graphics.h"

namespace NoDeviceTestLocal {

// Takes the device out of the process-wide pointer for the life of the test and puts it back.
class NoDeviceTest : public GraphicsFixture {
protected:
    void SetUp() override {
        m_device = Kernel::Graphics::ExchangeObject(nullptr);
        ASSERT_NE(m_device, nullptr);
        m_before = m_device->Counters();
    }
    void TearDown() override {
        const Kernel::Graphics::DeviceCounters after = m_device->Counters();
        Kernel::Graphics::ExchangeObject(m_device);
        EXPECT_EQ(after.draws, m_before.draws) << "no draw reached the device";
        EXPECT_EQ(after.clears, m_before.clears);
    }

    // Steps an animated model through its first animation until it stops (or 600 frames), drawing
    // every frame; the frames taken.
    static int PlayFirstAnimation(QX3D::AnimeModel& model) {
        model.loop = 0;
        model.stopped = 0;
        model.Rewind();
        int frames = 0;
        while (!model.stopped && frames < 600) {
            model.Update();
            model.Draw(true);
            ++frames;
        }
        return frames;
    }

private:
    Kernel::CGraphics* m_device = nullptr;
    Kernel::Graphics::DeviceCounters m_before{};
};

TEST_F(NoDeviceTest, FightersAndStageModelsAreReadWithoutDeviceObjectsAndAnimate) {
    ASSERT_EQ(Kernel::Graphics::GetObject(), nullptr);
    for (int c = 0; c < QX3D::kPlayerModels; ++c) {
        SCOPED_TRACE(testing::Message() << "player model " << c);
        auto m = QX3D::PlayerModel::Load(c, 1);
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->data->objects.empty());
        EXPECT_FALSE(m->Data().animations.empty());
        EXPECT_EQ(m->data->texture, nullptr);
        EXPECT_LT(PlayFirstAnimation(*m), 600) << "the animation ends";
    }
    for (const int e : {0, QX3D::kEnemyModels - 1}) {
        auto m = QX3D::EnemyModel::Create(QX3D::EnemyModel::LoadData(e));
        ASSERT_NE(m, nullptr) << "enemy " << e;
        EXPECT_LT(PlayFirstAnimation(*m), 600);
    }
    for (const int b : {0, QX3D::kBossModels - 1}) {
        auto m = QX3D::BossModel::Create(QX3D::BossModel::LoadData(b));
        ASSERT_NE(m, nullptr) << "boss " << b;
        EXPECT_LT(PlayFirstAnimation(*m), 600);
    }
    // The stage models: read, drawn (nothing), and broken into polygons without vertices to copy.
    for (int id = 206; id <= 254; ++id) {
        SCOPED_TRACE(testing::Message() << "model " << id);
        if (id == 251) continue; // stage 45 stands on stage 0's model: no file of its own
        auto data = QX3D::ModelData::Load(id);
        ASSERT_NE(data, nullptr);
        ASSERT_FALSE(data->objects.empty());
        for (const auto& object : data->objects)
            for (const auto& batch : object.batches) {
                EXPECT_EQ(batch.buffer, nullptr);
                EXPECT_GT(batch.vertexCount, 0u);
            }
        auto model = QX3D::Model::Create(data);
        model->Draw(false);
        for (const auto& [matrix, polygons] : model->MakePolygons())
            EXPECT_TRUE(polygons.empty());
    }
}

TEST_F(NoDeviceTest, BackgroundsSpritesAndDictionariesAreLaidOutAndStep) {
    // A stage panorama: laid out to its full size, scrolled and drawn (nothing).
    auto bg = QX2D::BG::New("/Battle/Map/B_00.mpd", 0);
    ASSERT_NE(bg, nullptr) << "made without a vertex buffer";
    EXPECT_EQ(bg->GetPixelSize().first, 3072u);
    bg->Draw(100.0f, 0.0f, true);
    bg->Draw(-2000.0f, 40.0f, true);

    // A stage's sprite animation: both sequences step.
    auto anime = QX2D::SpriteAnime::New("/Battle/Map/B_02.spranm");
    ASSERT_NE(anime, nullptr);
    auto player = QX2D::SpriteAnimePlayer::Create(anime);
    player->Start(0, false);
    int steps = 0;
    while (player->Step() && steps < 600) {
        player->Draw(640.0f, 360.0f, 0xFFFFFFFFu, 0, 0);
        ++steps;
    }
    EXPECT_LT(steps, 600) << "the once-played sequence ends";

    // The snow's dictionary.
    auto txd = QX2D::TXD::Load("/Battle/Etc/BM_GR_01.txd", true, true);
    ASSERT_NE(txd, nullptr);
    EXPECT_FALSE(txd->parts.empty());

    // A polygon has nowhere to put its vertices and draws nothing.
    QX3D::Polygon polygon(3, 4);
    EXPECT_EQ(polygon.buffer, nullptr);
    polygon.SetRect({0, 0, 10, 10}, 0, 0, 1, 1, std::array<std::uint32_t, 4>{~0u, ~0u, ~0u, ~0u}.data(), 1.0f);
    polygon.Draw(Kernel::CMatrix::Identity(), Kernel::CMatrix::Identity());
}

} // namespace NoDeviceTestLocal
