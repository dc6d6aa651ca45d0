/*
 * Keeps process-wide state in function-local statics, whose initialiser lambdas run on the first
 * call and are skipped afterwards, so a target can ask for its parts on every input. Graphics and
 * the file layer both start the scheduler first, and the scratch folder is created when its path
 * is first asked for. Seeding does nothing unless the environment names a folder; files picked
 * from the data folder go through the same byte writer as hand-built seeds. A failed check aborts
 * the process.
 */
#include "FuzzSupport.h"

#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/thread/CThread.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/KernelMemory.h"
#include "support/DrawDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace Fuzz {

void UseScheduler() {
    static const bool started = [] {
        Kernel::CreateKernelMemory();
        Kernel::g_Thread = new Kernel::CThread();
        return true;
    }();
    (void)started;
}

void UseGraphics() {
    UseScheduler();
    static const bool started = [] {
        // The last argument 0 keeps a value already in the environment, so a run can pick another
        // driver. Both are set before the device is built.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Static, because an exit handler is a plain function pointer and its lambda can capture
        // nothing.
        static TestSupport::DrawDevice* device = new TestSupport::DrawDevice(1280, 720);
        // Destroyed at exit before the draw layer's own statics, as the game's shutdown does.
        std::atexit([] {
            delete device;
            device = nullptr;
        });
        return true;
    }();
    (void)started;
}

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        // The process id keeps fuzzers running side by side out of each other's files.
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("masu-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

void UseFileLayer() {
    UseScheduler();
    static const bool started = [] {
        Kernel::SetProgramFolder(ScratchFolder().string() + "/");
        Kernel::g_File = new Kernel::CFile();
        Kernel::g_File->SetBaseFolder("");
        // Registered after the folder's static is complete, so at exit it runs before that path is
        // destroyed.
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return true;
    }();
    (void)started;
}

void WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
    // Truncation drops the tail of a longer earlier input, and the stream closes on return, so a
    // reader opening the file next sees just these bytes.
    std::ofstream out(ScratchFolder() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void EndFrames() {
    Kernel::Graphics::EndFrame();
    Kernel::Graphics::EndFrame();
}

bool Seeding() {
    const char* folder = std::getenv("MASU_FUZZ_SEEDS");
    return folder != nullptr && *folder != 0;
}

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = MASU_BUILD_DIR "/GameData/app";
    return folder;
}

void SeedBytes(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    if (!Seeding()) return;
    const std::filesystem::path folder = std::getenv("MASU_FUZZ_SEEDS");
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / ("seed-" + std::string(name)), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SeedBytes(std::string_view name, std::string_view bytes) {
    SeedBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void SeedFiles(std::string_view extension, std::size_t maxBytes, std::size_t maxCount) {
    if (!Seeding()) return;
    std::vector<std::pair<std::uintmax_t, std::filesystem::path>> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        if (entry.file_size() <= maxBytes) found.emplace_back(entry.file_size(), entry.path());
    }
    // Pairs sort by size, then by path, so equal sizes still give the same choice on each run.
    // With maxCount 2, sizes 900, 20 and 300 leave 20 and 300.
    std::sort(found.begin(), found.end());
    for (std::size_t i = 0; i < found.size() && i < maxCount; ++i) {
        std::ifstream in(found[i].second, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Folders become part of the name, so files of the same name in different folders stay
        // apart: a/b.tex is written as seed-a_b.tex.
        SeedBytes(std::filesystem::relative(found[i].second, DataFolder()).string() == "" ? "file"
                      : [&] {
                            std::string name = std::filesystem::relative(found[i].second, DataFolder()).string();
                            std::replace(name.begin(), name.end(), '/', '_');
                            return name;
                        }(),
                  bytes);
    }
}

void Check(bool holds, const char* what) {
    if (holds) return;
    // libFuzzer may have closed standard error for the readers' reports; its own copy stays.
    std::fprintf(stderr, "oracle failed: %s\n", what);
    std::abort();
}

} // namespace Fuzz
