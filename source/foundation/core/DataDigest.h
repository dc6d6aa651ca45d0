// The digest of the data folder the program runs on. The data generator writes it as the text file
// "/DataDigest.txt" at the folder's root; machines that set up a game together compare it, so that
// only machines with the same data play one game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using DataDigest = std::array<std::uint8_t, 16>;

// The digest file's name in the data folder.
inline constexpr std::string_view kDataDigestFile = "/DataDigest.txt";

// The digest read at start-up (LoadDataDigest); all zero while none was read, and when the file is
// missing or damaged.
extern DataDigest ProgramDataDigest;

// The digest a file's text gives: exactly 32 hexadecimal digits (either case), then at most a line
// end. Any other text is damaged and gives all zero.
DataDigest ParseDataDigest(std::string_view text);
// The digest as the file holds it: 32 lower-case hexadecimal digits and a line end.
std::string DataDigestText(const DataDigest& digest);
// Reads the digest file through the file layer into ProgramDataDigest: all zero when there is no
// file layer, no file, or its text is damaged.
void LoadDataDigest();
