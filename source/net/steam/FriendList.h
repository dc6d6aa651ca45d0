// The player's own friend and block lists for the lobby service, by the names players go by
// (MASU_NAME): read from Friends.ini beside Setting.ini. A friend may join this player's
// friends-only groups and shows this player the friend's own; a blocked player is kicked from this
// player's groups, and this player does not enter a group that holds one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace net::STEAM {

class FriendList {
public:
    // The file's name in the program folder.
    static constexpr std::string_view kFileName = "Friends.ini";

    // Reads the lists from text: a line "[Friends]" or "[Blocked]" starts that list, every other
    // line that is not empty and does not start with ';' or '#' is one name (spaces around it left
    // out). A name before any list, a list of an unknown name or a name longer than the lobby's
    // names is refused with the line's number in problem, and read past.
    static FriendList Parse(std::string_view text, std::string* problem = nullptr);
    // Reads the file; a missing file gives empty lists without a problem.
    static FriendList Load(const std::string& path, std::string* problem = nullptr);

    const std::vector<std::string>& Friends() const { return m_friends; }
    const std::vector<std::string>& Blocked() const { return m_blocked; }

private:
    std::vector<std::string> m_friends, m_blocked;
};

} // namespace net::STEAM
