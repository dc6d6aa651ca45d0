// What the fuzz targets share: the kernel scheduler, the graphics device on a hidden offscreen
// window, the file layer over a scratch folder, and the oracle check that ends a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Fuzz {

// Each starts its part once per process and keeps it to the end (libFuzzer ends the process).
void UseScheduler();
void UseGraphics();
// The file layer with the program folder and its base folder set to a scratch folder of its own.
void UseFileLayer();
const std::filesystem::path& ScratchFolder();
void WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size);

// Two frame ends: the textures and buffers handed over for release are gone afterwards.
void EndFrames();

// Seeds, written from LLVMFuzzerInitialize when MASU_FUZZ_SEEDS names a folder (scripts/fuzz.sh
// does): the smallest files of the generated data folder with this extension, and bytes a target
// builds itself (a saved game, a Setting.ini).
bool Seeding();
const std::filesystem::path& DataFolder();
void SeedFiles(std::string_view extension, std::size_t maxBytes, std::size_t maxCount);
void SeedBytes(std::string_view name, const std::vector<std::uint8_t>& bytes);
void SeedBytes(std::string_view name, std::string_view bytes);

// The oracle: a broken promise of a reader is reported and the run stops there (libFuzzer keeps
// the input as a crash).
void Check(bool holds, const char* what);

} // namespace Fuzz
