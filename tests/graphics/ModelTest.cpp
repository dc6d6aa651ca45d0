// Model files, batches, edge marks, transforms, animated models, the fighters and the camera.
#include "GraphicsFixture.h"
#include "foundation/text/GameText.h"
#include "graphics/3d/AnimationLists.h"
#include "graphics/3d/BossModel.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/CharacterPaletteColors.h"
#include "graphics/3d/ModelPass.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"
#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/graphics/Graphics.h"

#include "datagen/ChunkWriter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ModelTestLocal {

using DataGen::Append;
using DataGen::Bytes;
using QX3D::Vertex;

// The defaults describe an untextured strip of four vertices; type 1 is a strip and type 0 a
// triangle list. Build writes the fields one at a time, 20 bytes per primitive, so this struct's
// padding doesn't reach the file. The tests fill it with brace lists such as {0, 1, 0, 0, -1, 0,
// 0, 3, 0}, so reordering the members would silently change what those lists mean.
struct Prim {
    std::uint8_t type = 1, culling = 1, variant = 0, textured = 0;
    std::int16_t blend = -1;
    std::uint16_t palette = 0, row = 0;
    std::uint32_t count = 4, first = 0;
};

// A model file of vertices 0..n-1 (vertex i at x = i, colour c_i), the primitives and objects
// (primitive count, first); animations are added by the caller.
struct FileBuilder {
    std::vector<Vertex> vertices;
    std::vector<Prim> primitives;
    // Count first, then the index of the first primitive: {1, 3} is an object made of primitive 3
    // alone.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> objects;
    // Chunks that follow the model's own, such as the animation tables AnimatedFile puts here;
    // Build appends them after the Object chunk.
    DataGen::ChunkList extra;
    bool textured = false;

    // Serialises the arrays without checking them against each other, so a test can ask for counts
    // and indices that don't fit and see whether the loader refuses the file.
    Bytes Build() {
        DataGen::ChunkList file;
        if (textured) {
            // An 8 x 8 image with the same value in each byte. Its width matters to the battle
            // stage test, where one texel is 1/8 = 0.125 of the texture.
            Bytes pixels(8 * 8 * 4, 0x80);
            DataGen::ChunkList inner;
            inner.Add("Texture", DataGen::ImageDescriptor(DataGen::kRgba8, 8, 8, pixels))
                .Add("Parts", DataGen::PartsPayload({{0, 0, 4, 4, 0, 0, 0.5f, 0.5f}}));
            file.Add("TextureParts", inner.End());
        }
        // The three tables have the same shape: a 32-bit element count, then the elements. With no
        // elements a table is still written, as a count of 0.
        Bytes v, p, o;
        Append(v, static_cast<std::uint32_t>(vertices.size()));
        for (const Vertex& x : vertices)
            Append(v, x);
        Append(p, static_cast<std::uint32_t>(primitives.size()));
        for (const Prim& x : primitives) {
            Append(p, x.type), Append(p, x.culling), Append(p, x.variant), Append(p, x.textured);
            // The zero 16-bit word between blend and palette is part of the record; without it
            // palette, row and the two 32-bit values would be read two bytes too early.
            Append(p, x.blend), Append(p, std::uint16_t{0}), Append(p, x.palette), Append(p, x.row);
            Append(p, x.count), Append(p, x.first);
        }
        Append(o, static_cast<std::uint32_t>(objects.size()));
        for (const auto& [n, first] : objects)
            Append(o, n), Append(o, first);
        file.Add("Vertex", v).Add("Primitive", p).Add("Object", o);
        Bytes body = file.End();
        // The eight bytes dropped are the list's end, which extra.End() supplies again. With no
        // extra chunks the file therefore still finishes with one end, and with some the reader
        // goes on into them instead of stopping after Object.
        body.resize(body.size() - 8); // reopen the list for the caller's chunks
        Bytes more = extra.End();
        body.insert(body.end(), more.begin(), more.end());
        return body;
    }
};

// Builds separate quads that share no vertices: quad q owns vertices 4q to 4q + 3, and one object
// spans them all. Since x and the low colour bits both equal the vertex number, a test can tell
// from a loaded buffer which source vertex landed where.
FileBuilder Quads(std::size_t quads) {
    FileBuilder f;
    for (std::uint32_t i = 0; i < quads * 4; ++i)
        f.vertices.push_back({static_cast<float>(i), 0, 0, 0, 0, 0, 0xFF000000u | i, 0, 0});
    for (std::uint32_t q = 0; q < quads; ++q) {
        Prim p;
        p.first = q * 4;
        f.primitives.push_back(p);
    }
    f.objects.push_back({static_cast<std::uint32_t>(quads), 0});
    return f;
}

// Copies the batch's vertices out before unlocking, so the result stays valid after the buffer is
// released or changed. It is a snapshot: tests that alter the model have to call it again to see
// the new values.
std::vector<Vertex> VerticesOf(const QX3D::ModelData::Primitive& batch) {
    auto* v = static_cast<const Vertex*>(Kernel::Graphics::LockBufferAddress(batch.buffer));
    std::vector<Vertex> out(v, v + batch.vertexCount);
    Kernel::Graphics::UnlockBufferAddress(batch.buffer);
    return out;
}

// Goes through the real loader and returns null when it refuses the file. The id is more than a
// label, as some ids change how the vertices are loaded: 206 shifts texture coordinates where 205
// doesn't.
std::shared_ptr<QX3D::ModelData> Make(const Bytes& file, std::int32_t id = 300) {
    return QX3D::ModelData::MakeShared(id, file.data(), file.size(), true, "test.mdl");
}

class ModelTest : public GraphicsFixture {
protected:
    // These settings are static and would leak into the next test. The recorder matters most: it
    // points at a vector local to the test body, which is gone by now, so a later draw would write
    // through a dangling pointer.
    void TearDown() override {
        QX3D::Model::SetOutlineSwitch(true);
        QX3D::AnimeModel::SetTimeUnit(2);
        QX3D::ModelData::RecordDraws(nullptr);
    }
};

TEST_F(ModelTest, RunsOfEqualPrimitivesBecomeOneStripOrList) {
    FileBuilder f = Quads(3);
    auto data = Make(f.Build());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->objects.size(), 1u);
    ASSERT_EQ(data->objects[0].batches.size(), 1u);
    // Three strips of 4 vertices plus two joins of 2 make 16. A join repeats the last vertex of
    // one quad and the first of the next, giving triangles without area, so one strip can cover
    // quads that don't touch.
    const auto v = VerticesOf(data->objects[0].batches[0]);
    ASSERT_EQ(v.size(), 16u);
    // quad 0: 0 1 2 3, join 3 4, quad 1: 4 5 6 7, join 7 8, quad 2.
    const std::vector<float> xs{0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 8, 9, 10, 11};
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_FLOAT_EQ(v[i].x, xs[i]) << i;

    // A change of palette row alone starts a new batch; triangle lists copy their vertices.
    f.primitives[2].row = 1;
    // The triangle list starts at vertex 0 and reuses vertices that quad 0 also uses; the second
    // object below consists of this primitive alone.
    f.primitives.push_back({0, 1, 0, 0, -1, 0, 0, 3, 0});
    f.objects = {{3, 0}, {1, 3}};
    data = Make(f.Build());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->objects[0].batches.size(), 2u);
    // Quads 0 and 1 still match and are joined: 4 + 2 + 4 = 10 vertices. Quad 2, now on row 1,
    // stays a strip of 4 with no joining vertices.
    EXPECT_EQ(data->objects[0].batches[0].vertexCount, 10u);
    EXPECT_EQ(data->objects[0].batches[1].vertexCount, 4u);
    EXPECT_EQ(data->objects[1].batches[0].vertexCount, 3u);
    EXPECT_EQ(data->drawOrder, (std::vector<std::int32_t>{0, 1}));
    // An order may name an object twice and leave another out; it is stored as given. An empty
    // list brings back the file's order 0, 1.
    data->SetDrawOrder({1, 1});
    EXPECT_EQ(data->drawOrder, (std::vector<std::int32_t>{1, 1}));
    data->SetDrawOrder({});
    EXPECT_EQ(data->drawOrder, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(ModelTest, BattleStagesPullTextureCoordinatesInward) {
    FileBuilder f = Quads(1);
    f.textured = true;
    const float us[4] = {0.0f, 0.25f, 0.5f, 0.25f}; // mean 0.25; the texture is 8 texels wide
    for (int i = 0; i < 4; ++i)
        f.vertices[static_cast<std::size_t>(i)].u = us[i];
    // For stage 206 each u moves by one texel, 0.125, towards the mean of 0.25: 0 becomes 0.125
    // and 0.5 becomes 0.375. A u equal to the mean takes the downward branch, so 0.25 becomes
    // 0.125. Id 205 is the control and keeps its values.
    for (const auto& [id, expected] : std::vector<std::pair<int, std::array<float, 4>>>{
             {206, {0.125f, 0.125f, 0.375f, 0.125f}}, {205, {0.0f, 0.25f, 0.5f, 0.25f}}}) {
        auto data = Make(f.Build(), id);
        ASSERT_NE(data, nullptr);
        const auto v = VerticesOf(data->objects[0].batches[0]);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(i)].u, expected[static_cast<std::size_t>(i)])
                << id << " " << i;
    }
}

// Each case starts from a file that would load and breaks one value, so a refusal can be put down
// to that value. The loader has to answer with null rather than with a partly filled model.
TEST_F(ModelTest, DamagedModelFilesAreRefused) {
    struct Case {
        const char* what;
        FileBuilder file;
    };
    std::vector<Case> cases;
    {
        FileBuilder f = Quads(1);
        f.primitives[0].count = 3;
        cases.push_back({"strip of three vertices", f});
    }
    {
        FileBuilder f = Quads(1);
        // The strip would use vertices 2 to 5 of an array that ends at 3.
        f.primitives[0].first = 2;
        cases.push_back({"vertices past the array", f});
    }
    {
        FileBuilder f = Quads(1);
        // The object claims two primitives from index 0, but the file holds one.
        f.objects[0] = {2, 0};
        cases.push_back({"primitives past the array", f});
    }
    {
        FileBuilder f = Quads(1);
        f.primitives[0].type = 9;
        cases.push_back({"unknown type", f});
    }
    for (Case& c : cases)
        EXPECT_EQ(Make(c.file.Build()), nullptr) << c.what;
    // The Vertex chunk is well formed with a count of 0; what the file lacks is the Primitive and
    // Object chunks.
    const Bytes noObject = DataGen::ChunkList().Add("Vertex", Bytes(4, 0)).End();
    EXPECT_EQ(Make(noObject), nullptr);
}

// An edge mark is a 1 in the vertex's u, which an untextured vertex has no other use for. The
// calls build on each other: marks set by one step are still there for the next until the file is
// loaded again.
TEST_F(ModelTest, EdgeMarks) {
    FileBuilder f = Quads(2);
    f.textured = true;
    f.primitives[1].textured = 1;
    f.objects = {{1, 0}, {1, 1}};
    // Object 0 untextured, object 1 textured.
    const auto mark = [](const QX3D::ModelData& d, std::size_t o) {
        return VerticesOf(d.objects[o].batches[0]);
    };
    auto data = Make(f.Build());
    ASSERT_NE(data, nullptr);
    data->SetEdgeAll();
    EXPECT_FLOAT_EQ(mark(*data, 0)[2].u, 1.0f);
    EXPECT_FLOAT_EQ(mark(*data, 1)[2].u, 0.0f); // textured vertices keep their u

    data = Make(f.Build());
    Bytes edge;
    // Two items. 0x80000001 is object 1 with the top bit set, meaning the whole object. The rest
    // reads: object 0, one batch, batch 0, one vertex, vertex 3.
    for (std::uint32_t w : {2u, 0x80000001u, 0u, 1u, 0u, 1u, 3u})
        Append(edge, w); // object 1 whole, object 0 vertex 3
    ASSERT_TRUE(data->ApplyEdgeFile(edge.data(), edge.size()));
    // Object 1 is textured, so marking it as a whole leaves its vertices alone, just as SetEdgeAll
    // does.
    EXPECT_FLOAT_EQ(mark(*data, 1)[0].u, 0.0f);
    EXPECT_FLOAT_EQ(mark(*data, 0)[3].u, 1.0f);
    EXPECT_FLOAT_EQ(mark(*data, 0)[2].u, 0.0f);
    Bytes batchItem;
    // One item: object 1, one batch, batch 0 with the top bit set. Naming the batch itself does
    // mark it although it is textured, unlike naming the whole object.
    for (std::uint32_t w : {1u, 1u, 1u, 0x80000000u})
        Append(batchItem, w); // object 1, batch 0 whole
    ASSERT_TRUE(data->ApplyEdgeFile(batchItem.data(), batchItem.size()));
    EXPECT_FLOAT_EQ(mark(*data, 1)[0].u, 1.0f);

    // The first names object 5 of a model with two, the second vertex 4 of a batch whose last
    // vertex is 3, and the third announces three items but ends after one.
    for (const std::vector<std::uint32_t>& damaged :
         {std::vector<std::uint32_t>{1, 5u | 0x80000000u}, std::vector<std::uint32_t>{1, 0, 1, 0, 1, 4},
          std::vector<std::uint32_t>{3, 0x80000000u}}) {
        Bytes b;
        for (std::uint32_t w : damaged)
            Append(b, w);
        EXPECT_FALSE(data->ApplyEdgeFile(b.data(), b.size()));
    }
    // Clears the mark that the edge file set on vertex 3, so the colour test below starts from an
    // object without marks.
    data->SetEdgeObject(0, false);
    EXPECT_FLOAT_EQ(mark(*data, 0)[3].u, 0.0f);
    const std::uint32_t color = mark(*data, 0)[1].color;
    // Quads gave each vertex its own colour, so matching vertex 1's colour marks that vertex and
    // leaves vertex 0 at 0.
    data->SetEdgeByColor(0, color);
    EXPECT_FLOAT_EQ(mark(*data, 0)[1].u, 1.0f);
    EXPECT_FLOAT_EQ(mark(*data, 0)[0].u, 0.0f);
}

TEST_F(ModelTest, MatrixComposition) {
    // Compares element by element with a small tolerance, since the sines and cosines of equal
    // angles such as 450 and 90 degrees need not agree to the last bit.
    const auto near = [](const Kernel::CMatrix& a, const Kernel::CMatrix& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-5f) return false;
        return true;
    };
    QX3D::Coordinate k;
    EXPECT_TRUE(near(k.MakeMatrix(), Kernel::CMatrix::Identity()));
    QX3D::Coordinate a, b;
    a.rotation[2] = 450, b.rotation[2] = 90;
    EXPECT_TRUE(near(a.MakeMatrix(), b.MakeMatrix()));
    a.rotation[2] = -90, b.rotation[2] = 270;
    EXPECT_TRUE(near(a.MakeMatrix(), b.MakeMatrix()));
    // Scale, then rotate, then translate: (1, 0, 0) scaled by 2, turned 90 degrees about z, moved.
    QX3D::Coordinate c;
    c.scale = {2, 1, 1, 1};
    c.rotation = {0, 0, 90, 1};
    c.position = {10, 20, 30, 1};
    const Kernel::CMatrix m = c.MakeMatrix();
    // Vectors are rows multiplied from the left, so the translation is in row 3 and a point on the
    // x axis needs rows 0 and 3 alone. (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0) and moves
    // to (10, 22, 30). Translating before rotating would give another result.
    EXPECT_NEAR(1 * m.m[0][0] + m.m[3][0], 10.0f, 1e-4f);
    EXPECT_NEAR(1 * m.m[0][1] + m.m[3][1], 22.0f, 1e-4f);
    // The two orders differ once two axes turn.
    c.rotation = {30, 0, 60, 1};
    EXPECT_FALSE(near(c.MakeMatrix(), c.MakeMatrixAlt()));

    auto model = QX3D::Model::Create(Make(Quads(1).Build()));
    EXPECT_TRUE(near(model->GetMatrix(), Kernel::CMatrix::Identity()));
    model->SetPositionXYZ(1, 2, 3);
    EXPECT_FLOAT_EQ(model->GetMatrix().m[3][1], 2.0f);
}

TEST_F(ModelTest, DrawModesFollowTheOutlineSwitches) {
    Begin2D();
    std::vector<QX3D::ModelData::DrawRecord> draws;
    QX3D::ModelData::RecordDraws(&draws);
    auto model = QX3D::Model::Create(Make(Quads(1).Build()));
    struct Case {
        bool outline;
        std::uint8_t ownPass, alternate;
        std::int32_t mode, shader;
    };
    // In these cases the outline switch gives bit 0 of the mode and alternateShader bit 1, so both
    // together make mode 3. The shader follows the outline switch alone: 18 when off, 33 when on.
    // The third and fifth cases differ just in ownPass and end in the same mode.
    for (const Case& c : {Case{false, 0, 0, 0, 18}, Case{false, 1, 1, 2, 18}, Case{true, 1, 0, 1, 33},
                          Case{true, 1, 1, 3, 33}, Case{true, 0, 0, 1, 33}}) {
        QX3D::Model::SetOutlineSwitch(c.outline);
        model->ownPass = c.ownPass;
        model->alternateShader = c.alternate;
        // The recorder appends, so without this the count of one draw would hold for the first
        // case alone.
        draws.clear();
        model->Draw(false);
        EXPECT_EQ(model->lastMode, c.mode);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].shader, c.shader);
        EXPECT_EQ(draws[0].kind, 3u);
    }
    draws.clear();
    model->drawn = 1;
    // Draw(true) submits nothing but still resets drawn. Code that wants a model's frame
    // bookkeeping without its picture depends on this.
    model->Draw(true);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(model->drawn, 0);
    // A global flag, so it is put back right after the draw and before the check; left on, it
    // would silence the draws of later tests.
    QX3D::DrawSuspend = true;
    model->Draw(false);
    QX3D::DrawSuspend = false;
    EXPECT_TRUE(draws.empty());
}

TEST_F(ModelTest, PolygonsAndRectangles) {
    auto model = QX3D::Model::Create(Make(Quads(3).Build()));
    model->SetPositionXYZ(5, 0, 0);
    // Splits the joined strip back into its quads and returns them per object, together with that
    // object's matrix. The 16 vertices of the batch become three polygons of 4.
    const auto pieces = model->MakePolygons();
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].second.size(), 3u);
    for (const auto& p : pieces[0].second)
        EXPECT_EQ(p->count, 4u);
    EXPECT_FLOAT_EQ(pieces[0].first.m[3][0], 5.0f);
    // The position (5, 0, 0) is carried by the matrix and not baked into the vertices: the second
    // quad still starts at x 4, not 9.
    auto* v = static_cast<const Vertex*>(Kernel::Graphics::LockBufferAddress(pieces[0].second[1]->buffer));
    EXPECT_FLOAT_EQ(v[0].x, 4.0f); // the second quad, without the joining vertices
    Kernel::Graphics::UnlockBufferAddress(pieces[0].second[1]->buffer);

    QX3D::Polygon rect(3, 4);
    const std::uint32_t colors[4] = {1, 2, 3, 4};
    // The scale works about the rectangle's centre: 0.5 turns 0 to 10 into 5 - 2.5 = 2.5 and 5 +
    // 2.5 = 7.5. Vertex 0 is the low corner and vertex 3 the high one, with texture coordinates
    // and colours unaffected by the scale.
    for (const auto& [scale, lo, hi] :
         std::vector<std::tuple<float, float, float>>{{1.0f, 0.0f, 10.0f}, {0.5f, 2.5f, 7.5f}}) {
        rect.SetRect({0, 0, 10, 10}, 0, 0, 1, 1, colors, scale);
        auto* r = static_cast<const Vertex*>(Kernel::Graphics::LockBufferAddress(rect.buffer));
        EXPECT_FLOAT_EQ(r[0].x, lo);
        EXPECT_FLOAT_EQ(r[0].y, lo);
        EXPECT_FLOAT_EQ(r[3].x, hi);
        EXPECT_FLOAT_EQ(r[3].y, hi);
        EXPECT_EQ(r[2].color, 3u);
        EXPECT_FLOAT_EQ(r[1].v, 1.0f);
        Kernel::Graphics::UnlockBufferAddress(rect.buffer);
    }
}

// An animated file over one quad object: node 1 targets object 0; animation 0 has key frames with
// end ticks 3, 5 and 6 (tick length 1); frame 1 moves the node to x 10, frame 2 to x 20 and hides it.
Bytes AnimatedFile(std::int32_t valueOfTarget = 1) {
    FileBuilder f = Quads(1);
    Bytes anime, frames, packets, attrs, coords;
    Append(anime, std::uint32_t{1});
    // Animation 0: tick length 1, three key frames, the first at index 0.
    Append(anime, std::int32_t{1}), Append(anime, std::uint32_t{3}), Append(anime, std::uint32_t{0});
    Append(frames, std::uint32_t{3});
    // Each row is the end tick, the number of packets and the index of the first packet. Key frame
    // 0 thus owns packets 0 and 1, key frame 1 packet 2, and key frame 2 packets 3 and 4.
    // Inserting a packet shifts the first indices after it.
    for (auto [end, n, first] : std::vector<std::array<std::uint32_t, 3>>{{3, 2, 0}, {5, 1, 2}, {6, 2, 3}})
        Append(frames, end), Append(frames, n), Append(frames, first);
    const auto packet = [&](std::uint16_t node, std::uint8_t kind, std::uint8_t sub, std::uint32_t value) {
        Append(packets, node), Append(packets, kind), Append(packets, sub), Append(packets, value);
    };
    Append(packets, std::uint32_t{5});
    packet(1, 8, 0, 0);
    // The target is stored as the object index plus one, so 1 means object 0 and 0 means no
    // target.
    packet(1, 2, 0, static_cast<std::uint32_t>(valueOfTarget));
    // The value is an index into the coordinate table: this packet picks the entry with x 10, the
    // next one the entry with x 20.
    packet(1, 1, 8, 0);
    packet(1, 1, 8, 1);
    packet(1, 0, 0, 0);
    Append(attrs, std::uint32_t{1}), Append(attrs, 0xFFFFFFFFu), Append(attrs, 0x80000000u);
    Append(coords, std::uint32_t{2});
    // A coordinate entry is nine floats, and the position is the last three.
    for (float x : {10.0f, 20.0f}) {
        for (float w : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f})
            Append(coords, w);
        Append(coords, x), Append(coords, 0.0f), Append(coords, 0.0f);
    }
    f.extra.Add("Anime", anime)
        .Add("AnimeFrame", frames)
        .Add("AnimePacket", packets)
        .Add("AnimeAttr", attrs)
        .Add("AnimeCoord", coords);
    return f.Build();
}

std::shared_ptr<QX3D::AnimeModel> Animated(const Bytes& file) {
    return QX3D::AnimeModel::Create(
        QX3D::AnimeModelData::MakeShared(400, file.data(), file.size(), false, "anime.mdl"));
}

// One drawn frame: update, then draw.
void Frame(QX3D::AnimeModel& m) {
    m.Update();
    m.Draw(false);
}

TEST_F(ModelTest, AnimationClockTicksAndEnds) {
    Begin2D();
    auto m = Animated(AnimatedFile());
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->nodes->size(), 1u);
    EXPECT_EQ(m->Data().nodeCapacity, 1u);
    // Creation counted one game frame; key frame 0 lasts ticks 0-3, 8 frames in all.
    m->Draw(false);
    for (int frame = 2; frame <= 8; ++frame) {
        Frame(*m);
        // Ticks 0 to 3 are four ticks of two game frames each, hence 8 frames. The key frame
        // number moves on at the end of the 8th, while the object keeps its old place until the
        // next update applies the new key frame.
        EXPECT_EQ(m->keyFrame, frame == 8 ? 1u : 0u) << frame;
    }
    EXPECT_FLOAT_EQ(m->Data().objects[0].matrix.m[3][0], 0.0f);
    Frame(*m); // the 9th update applies key frame 1
    EXPECT_FLOAT_EQ(m->Data().objects[0].matrix.m[3][0], 10.0f);
    // Two draws without an update do not move the clock; two updates without a draw move it once.
    Frame(*m);
    const auto countdown = m->countdown;
    // The 9th and 10th frames used up tick 4, so the countdown has just been set to 2 for tick 5.
    // A fresh value is needed here, because the next steps check that it drops by exactly one.
    ASSERT_EQ(countdown, 2u);
    m->Draw(false);
    m->Draw(false);
    EXPECT_EQ(m->countdown, countdown);
    m->Update();
    m->Update();
    EXPECT_EQ(m->countdown, countdown - 1);
    // Answers the updates above, so the first Frame of the loop moves the clock again.
    m->Draw(false);
    int frames = 0;
    // The limit turns an animation that doesn't end into a failed check rather than a hang.
    while (!m->stopped && frames < 100)
        Frame(*m), ++frames;
    EXPECT_TRUE(m->stopped);
    EXPECT_EQ(m->keyFrame, 2u);
    // One more frame after the stop: the model keeps the pose of its last key frame and doesn't
    // jump back to the first.
    Frame(*m);
    EXPECT_FLOAT_EQ(m->Data().objects[0].matrix.m[3][0], 20.0f);
    EXPECT_EQ(m->Data().objects[0].hide & 1u, 1u); // hidden by the attribute, still placed

    // Looping returns to key frame 0 with tick 0.
    m->loop = 1;
    m->stopped = 0;
    m->Rewind();
    bool wrapped = false;
    // One pass takes 7 ticks, or 14 frames, so 40 frames leave ample room for a wrap. The wrap
    // shows as key frame 2 before a frame and 0 after it.
    for (int i = 0; i < 40 && !wrapped; ++i) {
        const auto before = m->keyFrame;
        Frame(*m);
        wrapped = before == 2 && m->keyFrame == 0;
        if (wrapped) {
            EXPECT_EQ(m->tick, 0);
        }
    }
    EXPECT_TRUE(wrapped);

    // A restored play state applies every key frame up to its own.
    auto restored = Animated(AnimatedFile());
    // Emptying the nodes first proves that SetAnime rebuilds them from the packets: the node and
    // its x of 20 can't be left over from creation.
    restored->nodes->clear();
    restored->SetAnime({0, 0, 0, 2, 6, 2});
    ASSERT_EQ(restored->nodes->size(), 1u);
    EXPECT_FLOAT_EQ((*restored->nodes)[0].coordinate.position[0], 20.0f);

    // A target value of 0 leaves the node without a target.
    auto untargeted = Animated(AnimatedFile(0));
    EXPECT_EQ((*untargeted->nodes)[0].target, -1);
}

TEST_F(ModelTest, CameraLensAndView) {
    auto camera = QX3D::Camera::Create();
    camera->SetFovForDistance(500);
    // The lens is chosen so that 240 units of height, 120 each way, fill the view at the given
    // distance: 2 * atan(120 / 500) is about 26.99 degrees.
    EXPECT_NEAR(camera->fieldOfView, 2 * std::atan2(120.0, 500.0) * 180 / 3.14159265358979, 1e-3);
    EXPECT_NEAR(camera->fieldOfView, 26.99f, 0.01f);
    camera->eye = {0, -100, -600, 1};
    camera->target = {0, -100, 0, 1};
    // The eye and target are plain fields, so writing them isn't noticed by itself; the flag asks
    // Update for a new view, and Update clears it.
    camera->flags |= QX3D::Camera::RebuildView;
    camera->Update();
    EXPECT_EQ(camera->flags, 0u);
    const auto toCamera = [&](float x, float y, float z) {
        const auto& v = camera->view.m;
        return std::array<float, 3>{x * v[0][0] + y * v[1][0] + z * v[2][0] + v[3][0],
                                    x * v[0][1] + y * v[1][1] + z * v[2][1] + v[3][1],
                                    x * v[0][2] + y * v[1][2] + z * v[2][2] + v[3][2]};
    };
    const auto t = toCamera(0, -100, 0);
    EXPECT_NEAR(t[0], 0, 1e-3);
    EXPECT_NEAR(t[1], 0, 1e-3);
    // The camera looks along its negative z axis, so a target 600 units ahead has z -600.
    EXPECT_NEAR(t[2], -600, 1e-3);
    EXPECT_LT(toCamera(0, 0, 0)[1], 0.0f); // lower in the world is lower on screen
    // Depth 0 at the near plane, 1 at the far plane.
    const auto depth = [&](float z) {
        // Third and fourth components of the row (0, 0, z, 1) times the projection, divided to get
        // the depth. The expected values put the near plane at 100 and the far plane at 20000.
        const auto& p = camera->projection.m;
        return (z * p[2][2] + p[3][2]) / (z * p[2][3]);
    };
    EXPECT_NEAR(depth(-100), 0.0f, 1e-5);
    EXPECT_NEAR(depth(-20000), 1.0f, 1e-5);

    // Looking straight down the y axis uses the fallback axes.
    camera->eye = {0, 0, 0, 1};
    camera->target = {0, 500, 0, 1};
    camera->flags |= QX3D::Camera::RebuildView;
    camera->Update();
    for (const auto& row : camera->view.m)
        for (float x : row)
            EXPECT_TRUE(std::isfinite(x));
    // A view written directly is kept; only the facing matrix follows it.
    const Kernel::CMatrix written = QX3D::RotationY(30);
    camera->view = written;
    camera->flags |= QX3D::Camera::ViewSetDirectly;
    camera->Update();
    EXPECT_EQ(std::memcmp(&camera->view, &written, sizeof written), 0);

    // One non-zero element leaves the determinant at 0. InvertMatrix has to report this and leave
    // its argument byte for byte as it was, since it works in place and the caller has no other
    // copy.
    Kernel::CMatrix singular{};
    singular.m[0][0] = 1;
    const Kernel::CMatrix copy = singular;
    EXPECT_FALSE(QX3D::InvertMatrix(singular));
    EXPECT_EQ(std::memcmp(&singular, &copy, sizeof copy), 0);
    Kernel::CMatrix r = QX3D::RotationZ(30);
    ASSERT_TRUE(QX3D::InvertMatrix(r));
    // The inverse of a rotation is its transpose, so sin 30 = 0.5 at this place changes sign.
    EXPECT_NEAR(r.m[0][1], -0.5f, 1e-5);
}

// Every generated fighter loads through its loader, has animations for every action slot it
// claims, and every animation ends.
TEST_F(ModelTest, GeneratedFightersLoadAndEveryAnimationEnds) {
    // Plays the animations of each slot, found at starts[s] to starts[s] + counts[s] - 1. A slot
    // with count 0 is passed over. A fatal assertion in here leaves just the lambda, so the caller
    // goes on to the next fighter.
    const auto check = [](QX3D::AnimeModel& m, const auto& counts, const auto& starts,
                          const std::string& what) {
        const std::size_t total = m.Data().animations.size();
        for (std::size_t s = 0; s < counts.size(); ++s)
            for (std::int32_t k = 0; k < counts[s]; ++k) {
                const auto index = static_cast<std::uint32_t>(starts[s] + k);
                ASSERT_LT(index, total) << what << " slot " << s;
                m.animation = index;
                // A looping animation wouldn't set stopped, and a stopped one wouldn't run, so
                // both are cleared before Rewind puts the clock at the start.
                m.loop = 0;
                m.stopped = 0;
                m.Rewind();
                int frames = 0;
                while (!m.stopped && frames < 600) {
                    m.Update();
                    // Draw(true) submits nothing but lets the next Update move the clock, so the
                    // test can run many animations without rendering them.
                    m.Draw(true);
                    ++frames;
                }
                ASSERT_TRUE(m.stopped) << what << " animation " << index;
            }
    };
    for (int e = 0; e < QX3D::kEnemyModels; ++e) {
        auto m = QX3D::EnemyModel::Create(QX3D::EnemyModel::LoadData(e));
        ASSERT_NE(m, nullptr) << e;
        EXPECT_EQ(m->animation, static_cast<std::uint32_t>(m->starts[0]));
        EXPECT_GE(m->data->objects.size(), 14u);
        // All enemies are loaded, but just the first three are played through; of the bosses
        // below, numbers 0 and 25 are.
        if (e < 3) check(*m, m->counts, m->starts, "enemy " + std::to_string(e));
    }
    for (int b = 0; b < QX3D::kBossModels; ++b) {
        auto m = QX3D::BossModel::Create(QX3D::BossModel::LoadData(b));
        ASSERT_NE(m, nullptr) << b;
        EXPECT_GE(m->data->objects.size(), 22u);
        if (b == 0 || b == 25) check(*m, m->counts, m->starts, "boss " + std::to_string(b));
    }
    for (int c = 0; c < QX3D::kPlayerModels; ++c) {
        auto m = QX3D::PlayerModel::Load(c, 0);
        ASSERT_NE(m, nullptr) << c;
        EXPECT_EQ(m->GetCharacter(), c);
        check(*m, m->counts, m->starts, "player " + std::to_string(c));
    }
    for (int id = 0; id <= 192; ++id)
        EXPECT_NE(QX3D::ModelData::Load(id), nullptr) << id;
}

TEST_F(ModelTest, ActionTablesAndModelPaths) {
    auto enemy = QX3D::EnemyModel::Create(QX3D::EnemyModel::LoadData(0));
    EXPECT_EQ(enemy->counts, (std::array<std::int32_t, 10>{1, 1, 2, 6, 2, 3, 4, 4, 6, 1}));
    // Slots don't follow file order. With the counts above the ranges are 29, 16, 17-18, 22-27,
    // 14-15, 19-21, 0-3, 10-13, 4-9 and 28, which cover animations 0 to 29 once each. A model
    // starts in slot 0, hence animation 29.
    EXPECT_EQ(enemy->starts, (std::array<std::int32_t, 10>{29, 16, 17, 22, 14, 19, 0, 10, 4, 28}));
    EXPECT_EQ(enemy->animation, 29u);
    auto boss = QX3D::BossModel::Create(QX3D::BossModel::LoadData(25));
    EXPECT_EQ(boss->counts, (std::array<std::int32_t, 10>{1, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(boss->animation, 2u);
    auto doll = QX3D::PlayerModel::Load(8, 0);
    EXPECT_EQ(doll->counts[2], 0);
    EXPECT_EQ(doll->starts[0], 32);
    EXPECT_EQ(doll->animation, 32u);
    EXPECT_EQ(doll->counts[27], 0);
    // An empty slot has start 0, which is also a valid animation index, so a caller has to look at
    // the count before using the start.
    EXPECT_EQ(doll->starts[27], 0);

    EXPECT_EQ(QX3D::ModelData::ModelPath(36, 2), "/Battle/Player/zh_Hans/P01_WPN_12.mdl");
    EXPECT_EQ(QX3D::ModelData::ModelPath(36, 0), "/Battle/Player/P01_WPN_12.mdl");
    EXPECT_EQ(QX3D::ModelData::ModelPath(251, 0), "/Battle/Map/B_00.mdl");
    // An id without a path gives an empty string.
    EXPECT_EQ(QX3D::ModelData::ModelPath(293, 0), "");
    EXPECT_EQ(QX3D::BossModel::BossName(29), "B180");
    EXPECT_EQ(QX3D::BossModel::BossName(31), "B200");
    // The language is a global that Load reads, so it is saved and put back for the tests that
    // follow.
    const int saved = CurrentLanguage;
    CurrentLanguage = 4;
    EXPECT_NE(QX3D::ModelData::Load(12), nullptr); // from the ko folder
    CurrentLanguage = saved;
}

TEST_F(ModelTest, PlayerColoursAttachmentsAndFaces) {
    Begin2D();
    // Colour row 0 of character 0: entry 10 replaces key 0x664c4c.
    QX2D::CharacterPaletteColors[0][0].fill(0);
    QX2D::CharacterPaletteColors[0][0][10] = 0x00123456;
    auto plain = QX3D::PlayerModel::Load(0, 0);
    // The second argument is 1-based: 1 picks colour row 0, and 0 above leaves the model's own
    // colours. The table entry has 0 in its top byte, yet the result keeps 0xFF, so just the
    // colour bits are replaced.
    auto coloured = QX3D::PlayerModel::Load(0, 1);
    const auto colourOf = [](const QX3D::PlayerModel& m) {
        return VerticesOf(m.data->objects[1].batches[0])[0].color;
    };
    EXPECT_EQ(colourOf(*plain), 0xFF664c4cu);
    EXPECT_EQ(colourOf(*coloured), 0xFF123456u);

    // The key itself, the key with its lowest byte 25 higher, and the key with its third byte 15
    // higher. Against a limit of 25 the distances are 0, 25 and 15; the comparison is strict, so
    // the middle pixel stays.
    std::uint32_t pixels[3] = {0xFF3a7299u, 0xFF3a7299u + 25u, 0xFF3a7299u + 0x0F0000u};
    QX3D::PlayerModel::RecolourPixels(0x3a7299, 0x00ABCDEF, 25.0f, pixels, 3);
    EXPECT_EQ(pixels[0], 0xFFABCDEFu);
    EXPECT_EQ(pixels[1], 0xFF3a7299u + 25u); // exactly at the distance: kept
    EXPECT_EQ(pixels[2], 0xFFABCDEFu);

    // Held weapons attach between an update and the next draw; a bow goes to the bow object.
    auto& objects = plain->data->objects;
    plain->SetHeldModel(QX3D::ModelData::Load(7));
    // Update hangs the weapon on object 7 and sets bit 1 of hide; Draw takes both back. A second
    // draw without an update therefore finds nothing attached.
    plain->Update();
    EXPECT_NE(objects[7].attached, nullptr);
    EXPECT_EQ(objects[7].hide & 2u, 2u);
    plain->Draw(false);
    EXPECT_EQ(objects[7].attached, nullptr);
    EXPECT_EQ(objects[7].hide & 2u, 0u);
    plain->Draw(false);
    EXPECT_EQ(objects[7].attached, nullptr);
    plain->SetHeldModel(QX3D::ModelData::Load(21));
    plain->Update();
    EXPECT_NE(objects[4].attached, nullptr);
    plain->Draw(false);
    plain->SetHeldModel(QX3D::ModelData::Load(30)); // a weapon of character 1
    // The weapon is remembered even though it belongs to another character; what fails to happen
    // is the attachment.
    EXPECT_EQ(plain->heldWeapon, 30);
    plain->Update();
    for (const auto& o : objects)
        EXPECT_EQ(o.attached, nullptr);
    plain->Draw(false);
    // The second attachment shows emblem 2 of the emblem dictionary in its texture part 0.
    auto emblems = QX2D::TXD::Load("/Battle/Etc/BM_GR_00.txd", false, false);
    ASSERT_NE(emblems, nullptr);
    // Set before SetPart and before the doll is loaded, because both copy emblem texels out of
    // this dictionary into their own textures.
    QX3D::PlayerModel::SetEmblemDictionary(emblems);
    plain->SetPart(2, nullptr);
    ASSERT_NE(plain->partModel, nullptr);
    EXPECT_EQ(plain->partModel->data->id, 23);
    plain->Update();
    EXPECT_NE(objects[6].attached, nullptr);
    plain->Draw(false);
    // Emblems lie side by side, 8 texels wide, four bytes per texel. Emblem 2 therefore begins at
    // column 16, and its texel (2, 4) is at (4 * width + 18) * 4.
    const auto emblem = [&](int n, std::uint32_t x, std::uint32_t y) {
        std::uint32_t c;
        std::memcpy(&c,
                    &emblems->pixels[(y * static_cast<std::uint32_t>(emblems->width) +
                                      static_cast<std::uint32_t>(n) * 8 + x) *
                                     4],
                    4);
        return c;
    };
    const auto patched = Kernel::Graphics::ReadPixels(plain->partModel->data->texture);
    for (std::uint32_t y : {0u, 2u, 7u})
        for (std::uint32_t x : {0u, 2u, 4u, 7u})
            EXPECT_EQ(::TestSupport::PixelAt(patched, 16, x, y), emblem(2, x, y)) << x << "," << y;
    // The doll wears emblem 1 in its texture part 1 from the start.
    auto doll = QX3D::PlayerModel::Load(8, 0);
    const auto dollTexels = Kernel::Graphics::ReadPixels(doll->data->texture);
    // The doll's texture is 64 texels wide and its part 1 begins at column 16, so column 18 there
    // shows column 2 of the emblem.
    EXPECT_EQ(::TestSupport::PixelAt(dollTexels, 64, 16 + 2, 4), emblem(1, 2, 4));
    // The dictionary is shared by all player models; clearing it keeps this one from reaching
    // later tests.
    QX3D::PlayerModel::SetEmblemDictionary(nullptr);

    // A face change copies face n of the sheet into part 0 of the texture, once.
    auto& data = plain->Data();
    plain->face = 1;
    // The face is copied during Draw, even when nothing is submitted. Setting the field alone
    // changes no texture.
    plain->Draw(true);
    EXPECT_EQ(data.currentFace, 1);
    const auto texels = Kernel::Graphics::ReadPixels(data.texture);
    const std::uint32_t w = Kernel::Graphics::GetTextureWidth(data.texture);
    const std::size_t sheetWidth = data.faceWidth;
    for (std::uint32_t y : {0u, 5u, 15u})
        for (std::uint32_t x : {0u, 4u, 15u}) {
            std::uint32_t expected;
            // Faces are 16 texels wide in a sheet of their own, so face 1 begins at column 16. The
            // row length is the sheet's, not that of the texture the face is copied into.
            std::memcpy(&expected, &data.facePixels[(y * sheetWidth + 16 + x) * 4], 4);
            EXPECT_EQ(::TestSupport::PixelAt(texels, w, x, y), expected) << x << "," << y;
        }
}

// A flat green square 200 units wide facing a camera 500 units away over a grey ground, all its
// vertices marked for outlining, for draws through the model's own outline pass.
class OutlineScene {
public:
    static constexpr std::uint32_t kGround = 0xFF404040u;
    // Needs Begin2D to have been called, as the tests do. It binds and clears its own depth
    // buffer, then sets the camera, light and effect values the draws read.
    OutlineScene() {
        depth = Kernel::Graphics::CreateDepthBuffer();
        Kernel::Graphics::SetDepthBuffer(depth);
        Kernel::Graphics::Clear(Kernel::Graphics::ClearColor | Kernel::Graphics::ClearDepth, kGround, 1.0f,
                                0);
        FileBuilder f;
        const std::uint32_t green = 0xFF20C020u;
        // Strip order: the left side from -y to +y, then the right side. The normal (0, 0, -1)
        // points at the camera, and the u of 1 is the edge mark, which works because the primitive
        // is untextured.
        for (auto [x, y] :
             std::vector<std::pair<float, float>>{{-100, -100}, {-100, 100}, {100, -100}, {100, 100}})
            f.vertices.push_back({x, y, 0, 0, 0, -1, green, 1.0f, 0});
        f.primitives.push_back({1, 0, 0, 0, -1, 0, 0, 4, 0});
        f.objects.push_back({1, 0});
        model = QX3D::Model::Create(Make(f.Build(), 10));
        // A constructor can't use a fatal assertion, so a failed load is passed over here and the
        // tests check scene.model before they use it.
        if (model) model->ownPass = 0;

        auto camera = QX3D::Camera::Create();
        camera->eye = {0, 0, -500, 1};
        camera->target = {0, 0, 0, 1};
        camera->SetFovForDistance(500);
        camera->Update();
        Draw::SetProjection(camera->projection);
        Draw::SetView(camera->view);
        Draw::EnableWorldMatrices(true);
        const float down[3] = {0, 0, 1}, white[3] = {1, 1, 1};
        Draw::SetLight(0, down, white);
        Draw::SetAmbient(1, 1, 1);
        Draw::SetModulateColor(1, 1, 1, 1);
        Draw::SetModelEffectA(0.0001f);
        Draw::SetModelEffectB(1.0f);
        Draw::SetModelEffectC(1.0f);
        Kernel::Graphics::SetRenderState(5, 1, 5);
        Kernel::Graphics::SetRenderState(6, 1);
    }
    // Unbinds the depth buffer before handing it over for release, so the device isn't left
    // pointing at it, and turns world matrices off again for the tests that follow.
    ~OutlineScene() {
        Draw::EnableWorldMatrices(false);
        Kernel::Graphics::SetDepthBuffer(nullptr);
        Kernel::Graphics::ReleaseDepthBufferLater(depth);
    }
    // The object owns the depth buffer through a plain pointer; a copy would release it a second
    // time.
    OutlineScene(const OutlineScene&) = delete;
    OutlineScene& operator=(const OutlineScene&) = delete;

    std::shared_ptr<QX3D::Model> model;
    Kernel::TextureHandle* depth = nullptr;
};

// One model drawn through its own outline pass: the figure shows its colour inside and the
// composite darkens the pixels along its silhouette.
TEST_F(ModelTest, OutlinePassDrawsTheModelWithDarkEdges) {
    Begin2D();
    OutlineScene scene;
    auto& model = scene.model;
    ASSERT_NE(model, nullptr);
    std::vector<QX3D::ModelData::DrawRecord> draws;
    QX3D::ModelData::RecordDraws(&draws);
    model->Draw(false);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].shader, 33);

    // 200 units at distance 500 fill 200 of the 240 layout units of the height: 600 pixels.
    const auto pixels = Screen();
    const auto at = [&](int x, int y) {
        return ::TestSupport::PixelAt(pixels, 1280, static_cast<std::uint32_t>(x),
                                      static_cast<std::uint32_t>(y));
    };
    // The ground has 0x40 = 64 in its green byte and so fails the first test; a pixel passes only
    // where the figure covers it.
    const auto green_ = [](std::uint32_t p) { return ((p >> 8) & 0xFF) > 100 && (p & 0xFF) < 100; };
    EXPECT_TRUE(green_(at(640, 360))) << std::hex << at(640, 360);
    // The figure reaches 300 pixels to either side of 640. A sample at 250 is well inside, and one
    // at 340 is outside the line as well.
    EXPECT_TRUE(green_(at(640 - 250, 360))) << std::hex << at(640 - 250, 360);
    EXPECT_EQ(at(640 - 340, 360), 0xFF404040u) << "outside the figure the background stays";
    // The silhouette column is darker than the inside.
    int darkest = 255;
    // The left edge is expected at column 340. Looking at columns 335 to 345 and keeping the
    // darkest finds the line without fixing its exact column or width.
    for (int x = 640 - 305; x <= 640 - 295; ++x)
        darkest = std::min(darkest, static_cast<int>((at(x, 360) >> 8) & 0xFF));
    EXPECT_LT(darkest, static_cast<int>((at(640 - 250, 360) >> 8) & 0xFF));
}

// A 3D object drawn at half opacity through its model's outline pass: the composite lays the
// figure over the ground at the object's alpha, not opaque.
TEST_F(ModelTest, AHalfTransparentObjectComposesItsOutlinePassAtItsAlpha) {
    Begin2D();
    OutlineScene scene;
    ASSERT_NE(scene.model, nullptr);
    auto object = QXFramework::S3DObject::Create(scene.model);
    object->blend = 0;
    object->alpha = 0.5f;
    ASSERT_TRUE(object->Draw());
    // The alpha reaches the composite through a shared colour. If it weren't put back to opaque
    // white, later composites would be faded too.
    EXPECT_EQ(Draw::ResolveColour, 0xFFFFFFFFu) << "the composite's colour is put back";

    const auto pixels = Screen();
    const std::uint32_t centre = ::TestSupport::PixelAt(pixels, 1280, 640, 360);
    const int green = static_cast<int>((centre >> 8) & 0xFF), red = static_cast<int>(centre & 0xFF);
    // Opaque, the centre would be the lit green (green above 0xB0, red 0x20); half over the ground
    // (0x40) it is about halfway in both.
    EXPECT_GT(green, 0x60) << std::hex << centre;
    EXPECT_LT(green, 0xA0) << std::hex << centre;
    EXPECT_GT(red, 0x28) << std::hex << centre;
    EXPECT_LT(red, 0x38) << std::hex << centre;
    EXPECT_EQ(::TestSupport::PixelAt(pixels, 1280, 640 - 340, 360), OutlineScene::kGround);
}

// What the text layout report takes for a 3D draw's place on the screen is where the renderer draws
// it: the box round a model turned away from the camera and off the middle, and round a plate tilted
// in perspective, each drawn alone on the ground, is the box of the pixels it changed.
TEST_F(ModelTest, TheScreenPlaceTheCoverRecordTakesFor3DDrawsIsWhereTheyAreDrawn) {
    Begin2D();
    OutlineScene scene;
    ASSERT_NE(scene.model, nullptr);
    const auto drawn = [] {
        const auto pixels = Screen();
        // Starts inside out so that the first changed pixel sets all four sides. Right and bottom
        // are one past the last pixel, to match covers whose sides are edges and not pixel
        // numbers.
        std::array<int, 4> box{1280, 720, 0, 0};
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                if (::TestSupport::PixelAt(pixels, 1280, std::uint32_t(x), std::uint32_t(y)) !=
                    OutlineScene::kGround)
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                           std::max(box[3], y + 1)};
        return box;
    };
    const auto recorded = [] {
        std::array<float, 4> box{1280, 720, 0, 0};
        for (const Draw::CoverRecord::Cover& c : Draw::CoverRecord::Covers())
            if (c.kind == Draw::CoverRecord::Kind::Model && c.right > c.left)
                box = {std::min(box[0], c.left), std::min(box[1], c.top), std::max(box[2], c.right),
                       std::max(box[3], c.bottom)};
        return box;
    };
    const auto expectSame = [](const std::array<int, 4>& pixels, const std::array<float, 4>& cover,
                               const char* what) {
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(float(pixels[k]), cover[k], 2.5f)
                << what << ", side " << k << ": pixels " << pixels[0] << ", " << pixels[1] << " to "
                << pixels[2] << ", " << pixels[3] << "; cover " << cover[0] << ", " << cover[1] << " to "
                << cover[2] << ", " << cover[3];
    };

    scene.model->coordinate[0].rotation = {20, 50, 0, 1};
    scene.model->SetScale(0.5f, 0.5f, 0.5f);
    // At z 150 the model is 650 units from the eye, where a unit is 3 * 500 / 650, about 2.3
    // pixels. Its centre lands near (225, 152), clear of both middle lines.
    scene.model->SetPositionXYZ(-180, -90, 150);
    // Starts a new list, so the box holds this draw alone; the same call before the plate drops
    // the model's cover.
    Draw::CoverRecord::BeginFrame();
    scene.model->Draw(false);
    const std::array<int, 4> model = drawn();
    EXPECT_LT(model[2], 640) << "left of the middle";
    EXPECT_LT(model[3], 360) << "above the middle";
    expectSame(model, recorded(), "the model");

    // A plate 100 x 50 tilted back by 60 degrees about its lower edge, in the colour of its vertices.
    Kernel::Graphics::Clear(Kernel::Graphics::ClearColor | Kernel::Graphics::ClearDepth,
                            OutlineScene::kGround, 1.0f, 0);
    QX3D::Polygon plate(3, 4);
    const std::uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    plate.SetRect({-50, -50, 100, 50}, 0, 0, 1, 1, white, 1.0f);
    const float c = std::cos(60.0f * 3.14159265f / 180.0f), sn = std::sin(60.0f * 3.14159265f / 180.0f);
    Kernel::CMatrix tilt = Kernel::CMatrix::Identity();
    // A turn about the x axis: the edge at y -50 goes to y -25 and z -43.3, nearer to the eye,
    // while the edge at y 0 stays. After the move the near edge is drawn wider, so the box takes
    // its left side from the lower edge, near 790, and its right side from the upper one, near
    // 1133.
    tilt.m[1][1] = c, tilt.m[1][2] = sn, tilt.m[2][1] = -sn, tilt.m[2][2] = c;
    tilt.m[3][0] = 100, tilt.m[3][1] = 60;
    Draw::CoverRecord::BeginFrame();
    plate.Draw(tilt, Kernel::CMatrix::Identity());
    const std::array<int, 4> tilted = drawn();
    EXPECT_GT(tilted[0], 640) << "right of the middle";
    expectSame(tilted, recorded(), "the plate");
}

} // namespace ModelTestLocal
