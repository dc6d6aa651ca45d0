// "/licenses.txt": the licence texts of the libraries and fonts the program links or ships, taken
// from the copyright files that Debian installs with each package.
#include "DataGen.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace LicensesLocal {

struct Source {
    const char* title;
    std::array<const char*, 3> packages; // the first that is installed is used
};

constexpr std::array<Source, 10> kSources{{
    {"SDL2", {"libsdl2-dev", "libsdl2-2.0-0", nullptr}},
    {"zlib", {"zlib1g-dev", "zlib1g", nullptr}},
    {"libpng", {"libpng-dev", "libpng16-16", nullptr}},
    {"libogg", {"libogg-dev", "libogg0", nullptr}},
    {"libopus", {"libopus-dev", "libopus0", nullptr}},
    {"libvorbis", {"libvorbis-dev", "libvorbis0a", nullptr}},
    {"libtheora", {"libtheora-dev", "libtheora0", nullptr}},
    {"FreeType", {"libfreetype-dev", "libfreetype6", nullptr}},
    {"DejaVu fonts", {"fonts-dejavu-core", "fonts-dejavu", nullptr}},
    {"Noto CJK fonts", {"fonts-noto-cjk", "fonts-noto-cjk-extra", nullptr}},
}};

std::string ReadCopyright(const Source& source) {
    for (const char* package : source.packages) {
        if (!package) continue;
        std::ifstream file(std::string("/usr/share/doc/") + package + "/copyright", std::ios::binary);
        if (!file) continue;
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    throw std::runtime_error(std::string("licenses.txt: no copyright file of package ") + source.packages[0] +
                             " (install it: /usr/share/doc/" + source.packages[0] + "/copyright)");
}

} // namespace LicensesLocal

MASU_DATAGEN(Licenses) {
    std::string out;
    for (const LicensesLocal::Source& source : LicensesLocal::kSources) {
        out += "==== ";
        out += source.title;
        out += " ====\n\n";
        std::string text = ReadCopyright(source);
        // Plain text lines: carriage returns and other control bytes but tabs are left out.
        for (char c : text)
            if (c == '\n' || c == '\t' || static_cast<unsigned char>(c) >= 0x20) out.push_back(c);
        if (!out.empty() && out.back() != '\n') out.push_back('\n');
        out += "\n";
    }
    ctx.Write("/licenses.txt", out);
}
