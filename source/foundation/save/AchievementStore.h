#pragma once

#include <filesystem>
#include <set>
#include <string>

// Stands in for the online user-statistics service: achievements are marked in memory and stored
// in a local file of the save folder. The file holds one achieved id per line; StoreStats writes
// it through a temporary file and a rename, so a crash never leaves half a file.
class AchievementStore {
public:
    // The store of the file at path; what it already holds is read now.
    explicit AchievementStore(std::filesystem::path path);

    // The file in the save folder under the program folder (GameData/Windows/Save).
    static std::filesystem::path DefaultPath();
    // The store of the running program.
    static AchievementStore& Instance();

    void SetAchievement(const std::string& id);
    // Writes the marked achievements; false when the file cannot be written (they stay marked).
    bool StoreStats();
    // false when the query fails (an empty id); achieved tells whether the id is held.
    bool GetAchievement(const std::string& id, bool& achieved) const;

    const std::filesystem::path& GetPath() const { return m_path; }
    // What went wrong when the file was last read or written; empty when nothing did.
    const std::string& GetLastError() const { return m_lastError; }

private:
    void Load();

    std::filesystem::path m_path;
    std::set<std::string> m_achieved;
    std::string m_lastError;
};
