// A data folder without some files, for the tests of what a shop does when one of its files is
// missing.
#pragma once

#include "kernel/app/Application.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ShopTest {

// The data folder as the program sees it, but for the files named: a folder of links to the real
// folder's entries (a folder with a file left out gets a folder of links of its own), made the
// program folder for the scope's lifetime.
class DataWithout {
public:
    explicit DataWithout(std::vector<std::string> missing) : m_program(Kernel::GetProgramFolder().str()) {
        namespace fs = std::filesystem;
        const fs::path real = fs::path(m_program) / "GameData/app";
        Mirror(real, m_shadow.Path() / "GameData/app", "", missing);
        Kernel::SetProgramFolder(m_shadow.Folder());
    }
    ~DataWithout() { Kernel::SetProgramFolder(m_program); }
    DataWithout(const DataWithout&) = delete;
    DataWithout& operator=(const DataWithout&) = delete;

private:
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& at,
                       const std::vector<std::string>& missing) {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const std::string path = at + "/" + entry.path().filename().string();
            if (std::find(missing.begin(), missing.end(), path) != missing.end()) continue;
            const bool holdsMissing = std::any_of(missing.begin(), missing.end(),
                                                  [&](const std::string& m) { return m.starts_with(path + "/"); });
            if (holdsMissing)
                Mirror(entry.path(), to / entry.path().filename(), path, missing);
            else
                fs::create_symlink(entry.path(), to / entry.path().filename());
        }
    }

    std::string m_program;
    TestSupport::TempDir m_shadow;
};

} // namespace ShopTest
