/*
 * Builds small model files in memory, wraps them in scene objects and lets Main draw them, to
 * check what a draw changes and what it puts back. QuadModel and AnimatedModel write the chunks,
 * the loaders turn them into models, and S3DObject or PolyObject carries motion, lights and
 * overrides. Each Main::Draw is one step: it moves the registered objects and then draws the
 * visible ones. Most results are read from a list of draw records or from the model's own
 * coordinates.
 */
#include "graphics_core/TwoDFixture.h"

#include "framework/FrameworkFakes.h"
#include "framework/script/Main.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics_core/draw/Draw.h"
#include "graphics/scene/GraphicsScriptHost.h"
#include "graphics/3d/ModelData.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/3d/S3DObject.h"

#include <stdexcept>

namespace ModelObjectsTestLocal {

using namespace TwoD;
using DataGen::Append;
using QXFramework::S3DObject;

// A model file of quads, one primitive each, in objects of the given primitive counts.
Bytes QuadModel(const std::vector<std::uint32_t>& objects, DataGen::ChunkList* extra = nullptr) {
    std::uint32_t quads = 0;
    for (std::uint32_t n : objects)
        quads += n;
    Bytes v, p, o;
    Append(v, quads * 4);
    // Four vertices for each quad, at (0,0), (1,0), (0,1) and (1,1). The quads all lie in the same
    // place, since the tests count draws and do not look at pixels.
    for (std::uint32_t i = 0; i < quads * 4; ++i)
        Append(v, QX3D::Vertex{static_cast<float>(i % 2), static_cast<float>(i / 2 % 2), 0, 0, 0, 0,
                               0xFFFFFFFFu, 0, 0});
    Append(p, quads);
    for (std::uint32_t q = 0; q < quads; ++q) {
        Append(p, std::uint8_t{1}), Append(p, std::uint8_t{1}), Append(p, std::uint8_t{0}),
            Append(p, std::uint8_t{0});
        Append(p, std::int16_t{-1}), Append(p, std::uint16_t{0}), Append(p, std::uint16_t{0}),
            Append(p, std::uint16_t{0});
        // Each primitive uses 4 vertices starting at q * 4, so no two quads share a vertex.
        Append(p, std::uint32_t{4}), Append(p, q * 4);
    }
    Append(o, static_cast<std::uint32_t>(objects.size()));
    // Objects take consecutive runs of primitives: counts {1, 1, 1} give the first indexes 0, 1
    // and 2.
    std::uint32_t first = 0;
    for (std::uint32_t n : objects) {
        Append(o, n), Append(o, first);
        first += n;
    }
    DataGen::ChunkList file;
    file.Add("Vertex", v).Add("Primitive", p).Add("Object", o);
    Bytes body = file.End();
    if (extra) {
        // The closing 8 bytes are cut off so that the extra chunks follow directly; the end
        // written by the extra list then closes the joined file.
        body.resize(body.size() - 8);
        const Bytes more = extra->End();
        body.insert(body.end(), more.begin(), more.end());
    }
    return body;
}

// One quad object animated by one node over key frames ending at ticks 3, 5 and 6; not looping.
Bytes AnimatedModel() {
    Bytes anime, frames, packets, attrs, coords;
    Append(anime, std::uint32_t{1});
    Append(anime, std::int32_t{1}), Append(anime, std::uint32_t{3}), Append(anime, std::uint32_t{0});
    Append(frames, std::uint32_t{3});
    // Each frame holds its end tick, its packet count and its first packet. The counts 2, 1 and 2
    // give the starts 0, 2 and 3 and add up to the 5 packets announced below, so a packet added to
    // one frame shifts the frames after it.
    for (auto [end, n, first] : std::vector<std::array<std::uint32_t, 3>>{{3, 2, 0}, {5, 1, 2}, {6, 2, 3}})
        Append(frames, end), Append(frames, n), Append(frames, first);
    const auto packet = [&](std::uint16_t node, std::uint8_t kind, std::uint8_t sub, std::uint32_t value) {
        Append(packets, node), Append(packets, kind), Append(packets, sub), Append(packets, value);
    };
    Append(packets, std::uint32_t{5});
    packet(1, 8, 0, 0);
    packet(1, 2, 0, 1);
    packet(1, 1, 8, 0);
    packet(1, 1, 8, 1);
    packet(1, 0, 0, 0);
    Append(attrs, std::uint32_t{1}), Append(attrs, 0xFFFFFFFFu), Append(attrs, 0x80000000u);
    Append(coords, std::uint32_t{2});
    // Two coordinate sets of nine floats, alike except for x, which is 10 in one and 20 in the
    // other.
    for (float x : {10.0f, 20.0f}) {
        for (float w : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f})
            Append(coords, w);
        Append(coords, x), Append(coords, 0.0f), Append(coords, 0.0f);
    }
    DataGen::ChunkList extra;
    extra.Add("Anime", anime)
        .Add("AnimeFrame", frames)
        .Add("AnimePacket", packets)
        .Add("AnimeAttr", attrs)
        .Add("AnimeCoord", coords);
    return QuadModel({1}, &extra);
}

std::shared_ptr<QX3D::Model> PlainModel(const std::vector<std::uint32_t>& objects) {
    const Bytes file = QuadModel(objects);
    return QX3D::Model::Create(
        QX3D::ModelData::MakeShared(300, file.data(), file.size(), false, "quads.mdl"));
}

std::shared_ptr<QX3D::AnimeModel> Animated() {
    const Bytes file = AnimatedModel();
    return QX3D::AnimeModel::Create(
        QX3D::AnimeModelData::MakeShared(400, file.data(), file.size(), false, "anime.mdl"));
}

// Gives each test its own Main, so objects registered by one test are not there in the next.
class ModelObjectsTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        m_main = std::make_unique<QXFramework::Main>();
    }
    void TearDown() override {
        // Main goes first, while the device is still there. The recorder holds the address of a
        // vector local to a test body, so it is switched off before another test can draw.
        m_main.reset();
        QX3D::ModelData::RecordDraws(nullptr);
    }
    std::shared_ptr<S3DObject> Add(std::shared_ptr<QX3D::Model> model) {
        auto object = S3DObject::Create(std::move(model));
        m_main->AddObject3D(object, 0, 0x40000);
        return object;
    }
    // Tells whether Main still holds the object. The test's own pointer keeps it alive after Main
    // has dropped it, so its state can still be checked.
    bool Registered(const std::shared_ptr<S3DObject>& object) const {
        return m_main->FindRegistered3D(object) != nullptr;
    }
    std::unique_ptr<QXFramework::Main> m_main;
};

TEST_F(ModelObjectsTest, VelocityMovesTheModelAlsoWhileHidden) {
    auto object = Add(PlainModel({1}));
    object->velocity = {1, 0, 0, 1};
    auto parent = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    // Row 3 of the matrix holds the translation, so the parent lifts the object by 50 in y. That
    // shows in the world position but not in the model's own coordinate.
    parent->m[3][1] = 50;
    object->AssignSharedOrDefault(parent);
    std::vector<QX3D::ModelData::DrawRecord> draws;
    QX3D::ModelData::RecordDraws(&draws);
    m_main->Draw();
    EXPECT_FLOAT_EQ(object->GetModel()->coordinate[0].position[0], 1); // local again after the draw
    EXPECT_EQ(object->GetWorldPosition(), (std::array<float, 3>{1, 50, 0}));
    EXPECT_EQ(draws.size(), 1u);
    object->SetAttr(0);
    EXPECT_EQ(object->GetVisible(), 0);
    m_main->Draw();
    m_main->Draw();
    // Moved by 1 in each of three draws, two of them hidden, while the number of draw records
    // stays at 1.
    EXPECT_FLOAT_EQ(object->GetModel()->coordinate[0].position[0], 3);
    EXPECT_EQ(draws.size(), 1u);
    object->SetAttr(S3DObject::kVisible | S3DObject::kAltOrder);
    EXPECT_EQ(object->GetModel()->compositionOrder, 1);
    m_main->Draw();
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_TRUE(Registered(object));
    // Hidden by the battle's counter: updated, not drawn.
    object->hideCounter = 1;
    m_main->Draw();
    EXPECT_EQ(draws.size(), 2u);
    // The fifth step: the draw after the object was shown again made it 4.
    EXPECT_FLOAT_EQ(object->GetModel()->coordinate[0].position[0], 5);
}

TEST_F(ModelObjectsTest, APrimitiveWithItsFadeFlagClearedIsStillDrawn) {
    // Effects clear the flag on models they show; the flag is the fades' record, not a hide switch.
    auto object = Add(PlainModel({1}));
    std::vector<QX3D::ModelData::DrawRecord> draws;
    QX3D::ModelData::RecordDraws(&draws);
    object->GetModel()->data->ForEachPrimitive([](QX3D::ModelData::Primitive& p, std::size_t) { p.enabled = 0; });
    m_main->Draw();
    EXPECT_EQ(draws.size(), 1u);
}

TEST_F(ModelObjectsTest, AnimationEndPolicy) {
    struct Case {
        std::uint32_t mode;
        bool stays;
    };
    // 0x2 plays once and is then taken out of Main, 0x6 plays once and is held on its last frame,
    // and 0 stays registered without being paused by the mode.
    for (const Case& c : {Case{0x2, false}, Case{0x6, true}, Case{0x0, true}}) {
        SCOPED_TRACE(c.mode);
        auto model = Animated();
        ASSERT_TRUE(model);
        auto object = Add(model);
        object->SetAnimeMode(c.mode);
        // The animation ends at tick 6, so 40 draws go well past the end and also show that a held
        // object stays.
        for (int pass = 0; pass < 40; ++pass)
            m_main->Draw();
        EXPECT_TRUE(model->stopped);
        EXPECT_EQ(Registered(object), c.stays);
        if (c.mode == 0x6) {
            EXPECT_EQ(model->paused, 1);
        }
        // Whoever waits for the end of a one-shot motion sees bit 0 rise, held or not.
        if (c.mode != 0) {
            EXPECT_EQ(object->GetAnimeMode() & S3DObject::kPaused, S3DObject::kPaused);
        }
        if (!c.stays) {
            // An object taken out at its end also loses its attributes, so code that still has a
            // pointer to it sees it as hidden.
            EXPECT_EQ(object->GetAttr(), 0u);
        }
        // Objects that stay would otherwise be drawn again during the next case.
        m_main->ClearObjects3D();
    }
    // Anime mode bit 1 pauses the model at once.
    auto model = Animated();
    auto object = S3DObject::Create(model);
    // This object was never added to Main, so the pause comes from SetAnimeMode itself and not
    // from a draw.
    object->SetAnimeMode(S3DObject::kPaused);
    EXPECT_EQ(model->paused, 1);
}

TEST_F(ModelObjectsTest, LightsDepthAndUserValues) {
    auto object = Add(PlainModel({1}));
    // A zero direction stays zero; others are normalised and their length returned.
    EXPECT_FLOAT_EQ(object->SetLight(1, {0, 0, 0, 1}, {1, 0, 0, 1}), 0.0f);
    EXPECT_EQ(object->GetLight(1).direction, (S3DObject::Vector{0, 0, 0, 1}));
    // The length of (0, 3, 4) is 5, so y becomes 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(object->SetLight(2, {0, 3, 4, 1}, {0, 1, 0, 1}), 5.0f);
    EXPECT_FLOAT_EQ(object->GetLight(2).direction[1], 0.6f);
    // The valid light numbers are 0 to 2.
    EXPECT_THROW(object->SetLight(3, {1, 0, 0, 1}, {1, 1, 1, 1}), std::out_of_range);
    object->SetLight(0, {1, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1});

    // The global light and ambient colour are read before the draw, as the object replaces both
    // with its own while it is drawn.
    const auto light0 = Draw::GetLightColor(0);
    const auto ambient = Draw::GetAmbient();
    object->SetAttr(S3DObject::kVisible | S3DObject::kLights12 | S3DObject::kLight0 | S3DObject::kAmbient);
    object->ambient = {0.9f, 0.1f, 0.1f, 1};
    m_main->Draw();
    // Lights 1 and 2 are switched off afterwards; light 0 and the ambient colour come back.
    EXPECT_EQ(Draw::GetLightColor(1)[0], 0.0f);
    EXPECT_EQ(Draw::GetLightColor(2)[1], 0.0f);
    EXPECT_EQ(Draw::GetLightColor(0)[0], light0[0]);
    EXPECT_EQ(Draw::GetAmbient()[0], ambient[0]);

    object->SetDepthTest(true);
    EXPECT_EQ(object->depthFlags, 1u);
    object->depthFlags = 7;
    object->SetDepthTest(false);
    // Turning the depth test off clears the two low bits and keeps the others: 7 becomes 4.
    EXPECT_EQ(object->depthFlags, 4u);
    object->SetUserValue(12);
    EXPECT_EQ(object->GetUserValue(), 12);
    object->SetBlendHalf();
    EXPECT_EQ(object->blend, 1);
    EXPECT_FLOAT_EQ(object->alpha, 0.5f);
    EXPECT_EQ(object->GetModel()->ownPass, 0);
}

TEST_F(ModelObjectsTest, ObjectFilterAndOverridesLastOneDraw) {
    auto object = Add(PlainModel({1, 1, 1}));
    // The filter is an object index, so 2 picks the last of the three objects.
    object->objectFilter = 2;
    object->overrides = 3;
    object->cullOverride = 0;
    object->blendOverride = 1;
    std::vector<QX3D::ModelData::DrawRecord> draws;
    QX3D::ModelData::RecordDraws(&draws);
    m_main->Draw();
    // Without this check the loop below would also pass if nothing had been drawn.
    ASSERT_FALSE(draws.empty());
    for (const auto& d : draws)
        EXPECT_EQ(d.object, 2u);
    const auto& data = *object->GetModel()->data;
    // The filter and the overrides must leave no trace in the model's data: the hide bit is clear
    // again, and culling and blend have their own values instead of the 0 and 1 set above. A trace
    // left here would change later draws of the same data.
    for (const auto& o : data.objects) {
        EXPECT_EQ(o.hide & 0x40000000u, 0u);
        for (const auto& p : o.batches) {
            EXPECT_EQ(p.culling, 1);
            EXPECT_EQ(p.blend, -1);
        }
    }
    // A second copy displaced by the copy offset draws the model again.
    object->objectFilter = -1;
    object->SetAttr(S3DObject::kVisible | S3DObject::kCopy);
    object->copyOffset = {5, 0, 0, 1};
    draws.clear();
    m_main->Draw();
    // Three objects drawn twice. The offset of 5 applies to the second copy only, and the position
    // is back at 0 afterwards.
    EXPECT_EQ(draws.size(), 6u);
    EXPECT_FLOAT_EQ(object->GetModel()->coordinate[0].position[0], 0);
}

TEST_F(ModelObjectsTest, CompositedDrawsPutTheTargetBack) {
    auto object = Add(PlainModel({1}));
    // Just below 1 is enough to send the object through the composited path, which draws into
    // another target first.
    object->alpha = 0.999f; // already composited
    QX3D::Model::SetOutlineSwitch(false);
    Kernel::TextureHandle* before = Kernel::Graphics::GetRenderTarget(0);
    std::vector<QX3D::ModelData::DrawRecord> draws;
    QX3D::ModelData::RecordDraws(&draws);
    m_main->Draw();
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_EQ(Kernel::Graphics::GetRenderTarget(0), before);
    // The switch is global and must be turned on again for later tests. The checks above are
    // EXPECTs, which do not leave the test early, so this line is reached even when one fails.
    QX3D::Model::SetOutlineSwitch(true);
}

TEST_F(ModelObjectsTest, ScriptsMakeModelObjectsFromTheirModelList) {
    QXFramework::GraphicsScriptHost host;
    // Declared after the host, so the scope ends before the host it refers to is destroyed.
    QXFramework::ScriptHostScope hostScope{host};
    auto behaviour = FwTest::MakeIdleBehaviour();
    behaviour->SetMain(m_main.get());
    m_main->AddBehaviourNow(behaviour);
    QXFramework::Behaviour::ModelList models;
    const Bytes plain = QuadModel({1, 1});
    models.push_back(QX3D::ModelData::MakeShared(300, plain.data(), plain.size(), false, "quads.mdl"));
    const Bytes animated = AnimatedModel();
    models.push_back(
        QX3D::AnimeModelData::MakeShared(400, animated.data(), animated.size(), false, "anime.mdl"));
    behaviour->AddModels(models);

    // Number 3 in Main, model 0 of the list, and object 1 of that model. The last two come back as
    // the model's coordinate and the object filter, and the first is what FindObject3D looks up.
    auto first = behaviour->CreateModelObject(3, 0, 1, {5, 6, 7, 1}, {0, 90, 0, 1});
    auto object = std::dynamic_pointer_cast<S3DObject>(first);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->objectFilter, 1);
    EXPECT_EQ(object->GetModel()->coordinate[0].position, (std::array<float, 4>{5, 6, 7, 1}));
    EXPECT_EQ(m_main->FindObject3D(3), first);
    EXPECT_EQ(m_main->GetObjectPriority3D(first), 0x40000);
    auto second = std::dynamic_pointer_cast<S3DObject>(
        behaviour->CreateModelObjectFree(1, -1, {0, 0, 0, 1}, {0, 0, 0, 1}));
    ASSERT_TRUE(second);
    EXPECT_TRUE(std::dynamic_pointer_cast<QX3D::AnimeModel>(second->GetModel()));
    // The list has models 0 and 1, so index 2 gives a null pointer and no object.
    EXPECT_FALSE(behaviour->CreateModelObject(4, 2, -1, {0, 0, 0, 1}, {0, 0, 0, 1}));
}

TEST_F(ModelObjectsTest, PolygonGroupsMoveTurnAndShrinkThroughZero) {
    auto poly = QXFramework::PolyObject::Create();
    poly->AddPolygon(std::make_shared<QX3D::Polygon>(0, 4));
    poly->velocity = {2, 0, 0, 1};
    poly->scaleVelocity = {-0.1f, -0.1f, -0.1f, 1};
    poly->angularVelocity = {0, 0, 90, 1};
    m_main->AddObject3D(poly, -1, 0);
    // Eleven steps of -0.1 take the scale from 1 through 0 to -0.1. It neither stops at zero nor
    // removes the group, and the rounding of the repeated sums is why the check is EXPECT_NEAR.
    for (int i = 0; i < 11; ++i)
        m_main->Draw();
    EXPECT_FLOAT_EQ(poly->position[0], 22);
    EXPECT_NEAR(poly->scale[0], -0.1f, 1e-5);
    // 11 x 90 = 990: the angle is not wrapped at 360.
    EXPECT_FLOAT_EQ(poly->rotation[2], 990);
    // Rotation 990 = 270 degrees about z with a mirrored scale: x goes to +y scaled by -0.1.
    EXPECT_NEAR((*poly->world).m[0][1], 0.1f, 1e-5);
    EXPECT_FLOAT_EQ((*poly->world).m[3][0], 22);
    EXPECT_TRUE(m_main->FindRegistered3D(poly));
}

} // namespace ModelObjectsTestLocal
