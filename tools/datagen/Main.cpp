#include "DataGen.h"
#include "FileWords.h"
#include "Lettering.h"
#include "foundation/core/DataDigest.h"
#include "foundation/save/Md5Digest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <utility>

namespace DataGen {
namespace DatagenMainLocal {

std::vector<std::pair<std::string, GenerateFn>>& Units() {
    static std::vector<std::pair<std::string, GenerateFn>> units;
    return units;
}

// The stems of the files written ("INTROPI_00" of "/Title/en/INTROPI_00.spranm").
std::set<std::string>& WrittenStems() {
    static std::set<std::string> stems;
    return stems;
}

// The data paths of the files written ("Title/en/INTROPI_00.spranm"), each once.
std::set<std::string>& WrittenPaths() {
    static std::set<std::string> paths;
    return paths;
}

void PutSize(std::vector<std::uint8_t>& out, std::uint64_t size) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
}

// The digest of the data folder: the MD5 of every written file in path order, each as its path
// from the folder's root, a NUL, its size (8 bytes, little-endian) and its bytes. Written as text
// at the root, where the program reads it to tell machines with other data apart.
void WriteDataDigest(const Context& ctx) {
    std::vector<std::uint8_t> list;
    for (const std::string& name : WrittenPaths()) {
        std::ifstream file(ctx.out / name, std::ios::binary);
        if (!file) throw std::runtime_error("cannot read back " + name);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
        list.insert(list.end(), name.begin(), name.end());
        list.push_back(0);
        PutSize(list, bytes.size());
        list.insert(list.end(), bytes.begin(), bytes.end());
    }
    DataDigest digest{};
    Md5Digest(digest.data(), list.data(), list.size());
    ctx.Write(kDataDigestFile, DataDigestText(digest));
}

} // namespace DatagenMainLocal

Registrar::Registrar(const char* name, GenerateFn fn) {
    DatagenMainLocal::Units().emplace_back(name, fn);
}

void Context::Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Context::Write(std::string_view name, std::string_view text) const {
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    // Two units writing one file would leave whichever ran last, and its readers would find the
    // other's sequences gone.
    if (!DatagenMainLocal::WrittenPaths().insert(std::string(name)).second)
        throw std::runtime_error(std::string(name) + " is written twice");
    DatagenMainLocal::WrittenStems().insert(std::filesystem::path(std::string(name)).stem().string());
    const std::filesystem::path path = out / std::filesystem::path(std::string(name));
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error("cannot write " + tmp.string());
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!file) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

} // namespace DataGen

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: masu-datagen <data folder> <source folder>\n");
        return 2;
    }
    DataGen::Context ctx{argv[1], argv[2]};
    auto units = DataGen::DatagenMainLocal::Units();
    std::sort(units.begin(), units.end());
    try {
        std::filesystem::create_directories(ctx.out);
        for (const auto& [name, fn] : units)
            fn(ctx);
        // A picture shows what it stands for, never the name of its file.
        const DataGen::FileWords fileWords(DataGen::DatagenMainLocal::WrittenStems());
        for (const std::string& label : DataGen::Lettering::Instance().Drawn())
            if (const std::string word = fileWords.In(label); !word.empty())
                throw std::runtime_error("a picture carries the file word \"" + word + "\" in \"" + label +
                                         "\"");
        DataGen::DatagenMainLocal::WriteDataDigest(ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "masu-datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
