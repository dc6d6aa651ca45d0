/*
 * Turns a 16-byte digest into hexadecimal text and back, and loads the program's own digest from
 * its file. Loading takes in a small file whole and leaves the check of its contents to the
 * parser, whose all-zero result marks failure.
 */
#include "foundation/core/DataDigest.h"

#include "kernel/file/CFile.h"

DataDigest ProgramDataDigest{};

namespace DataDigestLocal {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace DataDigestLocal

DataDigest ParseDataDigest(std::string_view text) {
    // The order matters: "\r\n" loses its '\n' first, which brings the '\r' to the end for the
    // next test.
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    DataDigest digest{};
    if (text.size() != 2 * digest.size()) return {};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = DataDigestLocal::HexValue(text[2 * i]);
        const int low = DataDigestLocal::HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return {};
        // The digits "aF" give 10 * 16 + 15 = 175.
        digest[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return digest;
}

std::string DataDigestText(const DataDigest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    text += '\n';
    return text;
}

void LoadDataDigest() {
    // Cleared first, so that each early return leaves no digest of an earlier load.
    ProgramDataDigest = {};
    Kernel::CFile* files = Kernel::g_File;
    if (!files || !files->Exists(kDataDigestFile)) return;
    auto* file = files->TryOpenFile(kDataDigestFile, false);
    if (!file) return;
    const std::uint32_t size = files->GetSize(file);
    std::string text;
    // A file far longer than the digest is damaged: it is not read at all.
    if (size > 0 && size <= 64) {
        text.resize(size);
        // A short read empties the text, and empty text fails the parser's length check.
        if (files->ReadSync(file, text.data(), size, 0) != size) text.clear();
    }
    files->CloseFile(file);
    ProgramDataDigest = ParseDataDigest(text);
}
