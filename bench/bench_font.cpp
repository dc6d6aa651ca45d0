// Fonts: loading a measured font (file read, PNG decode, texture, ink measurement) as the start-up
// loader does, and writing the glyph quads of a line of text as the text toolkit does every draw.
#include "screen/CFont.h"
#include "screen/FontList.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/thread/CThread.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/KernelMemory.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The kernel, a hidden window with the graphics device and the data folder next to the program.
bool StartOnce() {
    static const bool started = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Kernel::CreateKernelMemory();
        Kernel::g_Thread = new Kernel::CThread(0);
        Kernel::g_File = new Kernel::CFile();
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        Kernel::SetProgramFolder(program.string() + "/");
        Kernel::g_File->SetBaseFolder("GameData/app");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_Window* window =
            SDL_CreateWindow("masu bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window == nullptr || !Kernel::Graphics::InitializeForWindow(window)) return false;
        Draw::Initialize();
        return true;
    }();
    return started;
}

void BM_FontLoadMeasured(benchmark::State& state) {
    if (!StartOnce()) {
        state.SkipWithError("no graphics device");
        return;
    }
    const CFont::VerticalOffsets offsets = {{10, "ｇ"}, {6, "ｐ"}, {6, "ｑ"}, {6, "ｙ"}};
    for (auto _ : state) {
        CFont font(FontPath(3, 0), 0, FontMeasureList, offsets, 1);
        if (!font.IsLoaded()) state.SkipWithError(font.LoadError().c_str());
        benchmark::DoNotOptimize(font.proportional.size());
    }
}
// Each load leaves a texture for the deferred release of a frame end that never comes here.
BENCHMARK(BM_FontLoadMeasured)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GlyphQuadsOfALine(benchmark::State& state) {
    if (!StartOnce()) {
        state.SkipWithError("no graphics device");
        return;
    }
    const CFont font(FontPath(0, 0), 0, nullptr, {}, 0);
    const char text[] = "Pummel the squirt, or settle it with roshambo? Either way, 1,000G is at stake!";
    std::vector<std::uint32_t> codes;
    for (std::size_t p = 0; p < sizeof text - 1;)
        codes.push_back(CFont::ToZenkaku(CFont::NextCode(text, sizeof text - 1, &p)));
    std::vector<CFont::Vertex> vertices(codes.size() * 6);
    for (auto _ : state) {
        float x = 0.0f;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            font.MakeGlyphQuad(&vertices[i * 6], x, 0.0f, codes[i], 0xFFFFFFFFu, 1.0f, 1.0f);
            x += font.charWidth;
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * codes.size()));
}
BENCHMARK(BM_GlyphQuadsOfALine);

} // namespace
