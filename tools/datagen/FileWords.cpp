/*
 * Builds two word sets from the file stems at construction, then scans a label against both and
 * returns the first match as the label spells it.
 */
#include "FileWords.h"

#include <cctype>

namespace DataGen {
namespace FileWordsLocal {

std::string Upper(std::string text) {
    // The cast keeps a negative char out of toupper, where it is undefined.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace FileWordsLocal

FileWords::FileWords(const std::set<std::string>& stems) {
    for (const std::string& stem : stems) {
        if (stem.find_first_of("0123456789_") == std::string::npos) continue;
        m_codes.insert(FileWordsLocal::Upper(stem));
        const std::size_t cut = stem.rfind('_');
        const std::string head = cut == std::string::npos ? std::string() : stem.substr(0, cut);
        // "EV_00" gives "EV", too short to keep; "Evking_00" fails the capitals test, though its
        // whole stem still matches.
        if (head.size() >= 3 && head == FileWordsLocal::Upper(head)) m_capitals.insert(head);
    }
    for (const char* tag : {"JA", "EN", "HANS", "HANT", "KO"})
        m_capitals.insert(tag);
}

std::string FileWords::In(const std::string& label) const {
    std::string word;
    for (std::size_t i = 0; i <= label.size(); ++i) {
        // The extra step past the end reads as a space, so a word that closes the label is tested
        // too.
        const char c = i < label.size() ? label[i] : ' ';
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
            continue;
        }
        if (!word.empty() && (m_codes.count(FileWordsLocal::Upper(word)) != 0 || m_capitals.count(word) != 0))
            return word;
        word.clear();
    }
    return {};
}

} // namespace DataGen
