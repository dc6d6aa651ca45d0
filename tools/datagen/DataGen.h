// The placeholder data generator: each generator unit writes the files of one kind into the data
// folder. Units register themselves with MASU_DATAGEN and run in name order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace DataGen {

struct Context {
    std::filesystem::path out;       // the data folder, GameData/app
    std::filesystem::path sourceDir; // the project's source tree (fonts, texts, ...)

    // Writes a file under the data folder; name is a data path such as "/Window.tex".
    void Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
    void Write(std::string_view name, std::string_view text) const;
};

using GenerateFn = void (*)(const Context&);

struct Registrar {
    Registrar(const char* name, GenerateFn fn);
};

} // namespace DataGen

#define MASU_DATAGEN(unit)                                                                                   \
    static void unit(const DataGen::Context&);                                                               \
    static const DataGen::Registrar s_registrar_##unit(#unit, unit);                                         \
    static void unit(const DataGen::Context& ctx)
