// Board map and model figures: a full screen of a 128 x 124 cell map drawn wrapped (collection,
// grouping, vertex writing and the draw calls), building a 22-object model from its file image,
// and one clock step of 100 animated figures.
#include "datagen/ChunkWriter.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BenchDevice.h"

#include <cstdlib>
#include <vector>

namespace {

using DataGen::Append;
using DataGen::Bytes;

// The device is a function-local static: the first call makes it and later calls return the same
// one, so each benchmark calls this before it creates or draws anything.
Bench::Device& TheDevice() { return Bench::Device::Get(); }

// Builds the map's file image in memory, so the benchmark needs no file on disk.
Bytes MapFile() {
    Bytes pixels(96 * 24 * 4, 0xC0);
    DataGen::ChunkList inner;
    std::vector<DataGen::Part> parts;
    // Cuts the 96 x 24 texture into four 24 x 24 parts side by side, with texture coordinates as
    // fractions of the width: part 1 starts at x = 24 and spans 0.25 to 0.5.
    for (int p = 0; p < 4; ++p)
        parts.push_back({p * 24.0f, 0, 24, 24, p / 4.0f, 0, (p + 1) / 4.0f, 1});
    // The texture and its parts form a chunk list of their own, which goes whole into the outer
    // list as the payload of "TextureParts".
    inner.Add("Texture", DataGen::ImageDescriptor(DataGen::kRgba8, 96, 24, pixels))
        .Add("Parts", DataGen::PartsPayload(parts));
    Bytes cell;
    Append(cell, std::uint32_t{4}), Append(cell, std::uint16_t{24}), Append(cell, std::uint16_t{24});
    for (std::uint16_t c = 0; c < 4; ++c) {
        Append(cell, c), Append(cell, std::uint16_t{0}), Append(cell, std::uint16_t{0}),
            Append(cell, std::uint16_t{0});
        Append(cell, std::uint16_t{0}), Append(cell, std::int16_t{-1});
    }
    Bytes map;
    Append(map, std::uint16_t{128}), Append(map, std::uint16_t{124});
    // The entries cycle through cells 0 to 3, so neighbours in the sequence always differ and all
    // four cells are in use. The loop must write exactly as many entries as the two sizes above
    // multiply to, 15872.
    for (int i = 0; i < 128 * 124; ++i)
        Append(map, static_cast<std::uint16_t>(i % 4)), Append(map, std::uint16_t{0});
    Bytes convert;
    Append(convert, std::int32_t{1});
    return DataGen::ChunkList()
        .Add("TextureParts", inner.End())
        .Add("ConvertInfo", convert)
        .Add("Cell", cell)
        .Add("Map", map)
        .End();
}

void BM_BoardMapWrappedDraw(benchmark::State& state) {
    TheDevice();
    const Bytes file = MapFile();
    auto bg = QX2D::BG::CreateFromFile(file.data(), file.size(), true, 0, "bench.mpd");
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    Draw::SetProjection(projection);
    float x = 0;
    for (auto _ : state) {
        bg->Draw(x, 100.0f, true);
        // Moves the map on by 7 each iteration, so successive draws do not repeat one position.
        x += 7.0f;
        // No frame is ended inside the loop, so the draws of many iterations pile up in one frame.
        // Resetting once the count passes 3000 bounds that, and the occasional reset is part of
        // the measured time.
        if (Draw::DrawsThisFrame() > 3000) Draw::ResetFrameState();
    }
    // Leaves no draws of this benchmark counted against the next one that uses the shared device.
    Draw::ResetFrameState();
}
BENCHMARK(BM_BoardMapWrappedDraw);

// A figure of 22 boxes (12 triangles each) in one file image.
Bytes FigureFile() {
    Bytes p, o;
    Bytes vertices;
    // 22 boxes x 12 triangles x 3 corners give 792 vertices; no corner is shared between
    // triangles.
    Append(vertices, std::uint32_t{22 * 36});
    for (int i = 0; i < 22 * 36; ++i) {
        for (float f : {static_cast<float>(i), 1.0f, 2.0f, 0.0f, 0.0f, 1.0f})
            Append(vertices, f);
        Append(vertices, 0xFF808080u), Append(vertices, 0.0f), Append(vertices, 0.0f);
    }
    Append(p, std::uint32_t{22 * 12});
    for (std::uint32_t i = 0; i < 22 * 12; ++i) {
        Append(p, std::uint8_t{0}), Append(p, std::uint8_t{1}), Append(p, std::uint8_t{0}),
            Append(p, std::uint8_t{0});
        Append(p, std::int16_t{-1}), Append(p, std::uint16_t{0}), Append(p, std::uint16_t{0}),
            Append(p, std::uint16_t{0});
        // Each triangle takes three consecutive vertices: triangle 5 starts at vertex 15.
        Append(p, std::uint32_t{3}), Append(p, i * 3);
    }
    Append(o, std::uint32_t{22});
    // Each object takes twelve consecutive triangles: object 2 starts at triangle 24, and so at
    // vertex 72. The counts of vertices, triangles and objects must change together.
    for (std::uint32_t i = 0; i < 22; ++i)
        Append(o, std::uint32_t{12}), Append(o, i * 12);
    Bytes anime, frames, packets, coords;
    Append(anime, std::uint32_t{1}), Append(anime, std::int32_t{1}), Append(anime, std::uint32_t{2}),
        Append(anime, std::uint32_t{0});
    Append(frames, std::uint32_t{2});
    Append(frames, std::int32_t{2}), Append(frames, std::uint32_t{66}), Append(frames, std::uint32_t{0});
    Append(frames, std::int32_t{4}), Append(frames, std::uint32_t{22}), Append(frames, std::uint32_t{44});
    // The count covers all three loops below: two packets for each n in the first, 44, then 22
    // from each of the others. It has to follow any change to them.
    Append(packets, std::uint32_t{88});
    for (std::uint16_t n = 1; n <= 22; ++n) {
        Append(packets, n), Append(packets, std::uint8_t{8}), Append(packets, std::uint8_t{0}),
            Append(packets, std::uint32_t{0});
        Append(packets, n), Append(packets, std::uint8_t{2}), Append(packets, std::uint8_t{0}),
            Append(packets, std::uint32_t{n});
    }
    for (std::uint16_t n = 1; n <= 22; ++n)
        Append(packets, n), Append(packets, std::uint8_t{3}), Append(packets, std::uint8_t{0}),
            Append(packets, std::uint32_t{1});
    for (std::uint16_t n = 1; n <= 22; ++n)
        Append(packets, n), Append(packets, std::uint8_t{1}), Append(packets, std::uint8_t{14}),
            Append(packets, std::uint32_t{0});
    Append(coords, std::uint32_t{1});
    for (float f : {0.0f, 10.0f, 0.0f, 1.0f, 1.0f, 1.0f, 5.0f, 0.0f, 0.0f})
        Append(coords, f);
    return DataGen::ChunkList()
        .Add("Vertex", vertices)
        .Add("Primitive", p)
        .Add("Object", o)
        .Add("Anime", anime)
        .Add("AnimeFrame", frames)
        .Add("AnimePacket", packets)
        .Add("AnimeCoord", coords)
        .End();
}

void BM_FigureDataBuild(benchmark::State& state) {
    TheDevice();
    const Bytes file = FigureFile();
    for (auto _ : state) {
        // The pointer lives for one iteration, so letting go of the model data is timed along with
        // building it.
        auto data = QX3D::AnimeModelData::MakeShared(0, file.data(), file.size(), true, "bench.mdl");
        benchmark::DoNotOptimize(data);
    }
    // Ends the frame once, after the loop, so its cost stays out of the figure.
    Kernel::Graphics::EndFrame();
}
BENCHMARK(BM_FigureDataBuild);

void BM_HundredFigureClockSteps(benchmark::State& state) {
    TheDevice();
    const Bytes file = FigureFile();
    // One set of model data, built before timing starts, is shared by all 100 models.
    auto data = QX3D::AnimeModelData::MakeShared(0, file.data(), file.size(), true, "bench.mdl");
    std::vector<std::shared_ptr<QX3D::AnimeModel>> models;
    for (int i = 0; i < 100; ++i) {
        models.push_back(QX3D::AnimeModel::Create(data));
        models.back()->loop = 1;
    }
    // One iteration steps all 100 models, so the reported time is for the whole group; divide by
    // 100 for one figure.
    for (auto _ : state) {
        for (auto& m : models) {
            m->Update();
            // Puts the mark back before the same model comes round in the next iteration, so that
            // repeated steps start alike.
            m->updated = 0;
        }
    }
}
BENCHMARK(BM_HundredFigureClockSteps);

} // namespace
