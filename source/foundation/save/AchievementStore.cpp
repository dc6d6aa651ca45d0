/*
 * Keeps the achieved ids in a sorted set and mirrors that set to a text file. The constructor
 * fills the set from the file, marking changes only the set, and a store rewrites the whole file
 * from it. An id passes the same check on its way in from a caller, from the file or in a query,
 * so each line written can be read back.
 */
#include "foundation/save/AchievementStore.h"

#include "kernel/app/Application.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace AchievementStoreLocal {

// Accepts 1 to 64 ASCII letters, digits or underscores. Line breaks are thereby excluded, which
// the format of one id per line depends on.
bool IsValidId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

} // namespace AchievementStoreLocal

AchievementStore::AchievementStore(std::filesystem::path path) : m_path(std::move(path)) {
    Load();
}

std::filesystem::path AchievementStore::DefaultPath() {
    std::filesystem::path folder{std::string_view(Kernel::GetProgramFolder())};
    if (folder.empty()) {
        std::error_code ec;
        folder = std::filesystem::current_path(ec);
    }
    return folder / "GameData" / "Windows" / "Save" / "Achievements.txt";
}

AchievementStore& AchievementStore::Instance() {
    // Built on the first call, which is also when the file is read.
    static AchievementStore store(DefaultPath());
    return store;
}

void AchievementStore::Load() {
    m_achieved.clear();
    std::ifstream in(m_path, std::ios::binary);
    if (!in) return; // no file yet: nothing achieved
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // A bad line is noted and skipped, and the rest still loads. As it never enters the set,
        // the next StoreStats drops it from the file.
        if (!AchievementStoreLocal::IsValidId(line)) {
            m_lastError = m_path.string() + ":" + std::to_string(lineNo) + ": not an achievement id";
            continue;
        }
        m_achieved.insert(line);
    }
}

void AchievementStore::SetAchievement(const std::string& id) {
    if (AchievementStoreLocal::IsValidId(id)) m_achieved.insert(id);
}

bool AchievementStore::StoreStats() {
    std::error_code ec;
    std::filesystem::create_directories(m_path.parent_path(), ec);
    if (ec) {
        m_lastError = m_path.parent_path().string() + ": cannot create the folder: " + ec.message();
        return false;
    }
    std::filesystem::path temp = m_path;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows does not normally
        // rename a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& id : m_achieved)
            out << id << '\n';
        out.flush();
        if (!out) {
            m_lastError = temp.string() + ": cannot write";
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, m_path, ec);
    if (ec) {
        m_lastError = m_path.string() + ": cannot replace: " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    m_lastError.clear();
    return true;
}

// Leaves achieved untouched when the id is malformed; a well-formed id that is not held succeeds
// with achieved false.
bool AchievementStore::GetAchievement(const std::string& id, bool& achieved) const {
    if (!AchievementStoreLocal::IsValidId(id)) return false;
    achieved = m_achieved.count(id) != 0;
    return true;
}
