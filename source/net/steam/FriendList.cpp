/*
 * Splits the text of the list file into trimmed lines and sorts the names into two lists, with a
 * pointer to the list that the last header chose. Bad lines do not stop the reading: their
 * messages are gathered into one string, joined by "; ".
 */
#include "net/steam/FriendList.h"

#include "net/steam/Wire.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace net::STEAM {

namespace FriendListLocal {

// Dropping '\r' matters because Load opens the file in binary mode, where CRLF line ends keep it.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A repeated name is kept once, at its first place; the comparison is exact, so case counts.
void Add(std::vector<std::string>& list, std::string_view name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

} // namespace FriendListLocal

FriendList FriendList::Parse(std::string_view text, std::string* problem) {
    FriendList lists;
    std::vector<std::string>* current = nullptr;
    std::string problems;
    const auto refuse = [&](int line, const std::string& what) {
        if (!problems.empty()) problems += "; ";
        problems += std::string(kFileName) + " line " + std::to_string(line) + ": " + what;
    };
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = FriendListLocal::Trim(text.substr(0, end));
        // The line is cut off before any continue below, so every pass shortens the text and the
        // loop ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line == "[Friends]")
                current = &lists.m_friends;
            else if (line == "[Blocked]")
                current = &lists.m_blocked;
            else {
                // Names under an unknown header must not land in the previous list; each is
                // refused in turn.
                current = nullptr;
                refuse(number,
                       "unknown list " + std::string(line) + " (the lists are [Friends] and [Blocked])");
            }
            continue;
        }
        if (!current)
            refuse(number, "a name outside [Friends] and [Blocked]");
        else if (line.size() > Wire::kMaxName)
            refuse(number, "a name longer than " + std::to_string(Wire::kMaxName) + " bytes");
        else
            FriendListLocal::Add(*current, line);
    }
    if (problem) *problem = problems;
    return lists;
}

FriendList FriendList::Load(const std::string& path, std::string* problem) {
    // Parse is not reached for a missing file, so an old message is cleared here.
    if (problem) problem->clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), problem);
}

} // namespace net::STEAM
