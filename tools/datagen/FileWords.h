// The words that name a file rather than what a picture shows: a written file's stem that reads as
// a code (it holds a digit or an underscore, as "EVKING_00" or "I_W_00"), that stem without its last
// "_" part when in capitals ("EVKING"), and the language folders' tags ("EN", "JA", ...).
#pragma once

#include <set>
#include <string>

namespace DataGen {

class FileWords {
public:
    explicit FileWords(const std::set<std::string>& stems);

    // The first such word of the label (words are runs of letters, digits and underscores), or empty.
    std::string In(const std::string& label) const;

private:
    std::set<std::string> m_codes;    // matched whatever the case
    std::set<std::string> m_capitals; // matched as written
};

} // namespace DataGen
