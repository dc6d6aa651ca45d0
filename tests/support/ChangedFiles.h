// A data folder for one test with some files taken away and others replaced by a few junk bytes:
// every other entry links to the real one. The program folder points at it while it lives.
#pragma once

#include "kernel/app/Application.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace TestSupport {

class ChangedFiles {
public:
    ChangedFiles(const std::set<std::string>& missing, const std::set<std::string>& damaged)
        : m_before(Kernel::GetProgramFolder()) {
        std::set<std::string> changed = missing;
        changed.insert(damaged.begin(), damaged.end());
        Mirror(std::filesystem::path(m_before), m_dir.Path(), changed, "");
        for (const std::string& d : damaged)
            std::ofstream(m_dir.Path().string() + d, std::ios::binary) << "not a model";
        Kernel::SetProgramFolder(m_dir.Folder());
    }
    ~ChangedFiles() { Kernel::SetProgramFolder(m_before); }

private:
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::set<std::string>& changed, const std::string& at) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = at + "/" + entry.path().filename().string();
            bool onTheWay = false;
            for (const std::string& c : changed)
                onTheWay = onTheWay || c.rfind(name + "/", 0) == 0;
            if (changed.count(name)) continue;
            if (onTheWay && entry.is_directory())
                Mirror(entry.path(), to / entry.path().filename(), changed, name);
            else
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
        }
    }

    TestSupport::TempDir m_dir;
    std::string m_before;
};

} // namespace TestSupport
