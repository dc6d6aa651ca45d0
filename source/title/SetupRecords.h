// The fixed-size records that the machines of a group exchange while a game is set up, and the
// room data a group publishes. Each is a little-endian wire format of its own: Encode writes every
// byte of it (unused bytes zero), Decode accepts only a buffer of the record's exact size whose
// counts and indices are all in range, and changes nothing when it refuses one.
#pragma once

#include "foundation/core/DataDigest.h"
#include "foundation/records/PSN.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace GameWork {
class Est;
class Pev;
} // namespace GameWork

namespace Title {

using TerminalId = std::array<std::uint8_t, 16>;

// One seat of a game being set up (a plate of the player table), in turn order.
struct PlayerPlate {
    static constexpr std::size_t kSize = 88;
    static constexpr std::size_t kNameBytes = 32;
    // Numbers 0-15 are saved players, 16 and above computer players (number - 15 the ordinal).
    static constexpr std::int32_t kFirstComputer = 16;
    static constexpr std::int32_t kLastNumber = 23;
    static constexpr std::int32_t kCharacters = 8;
    // Pad slots: -1 none, 0-4 this machine's pads (4 the keyboard), 6 and 7 remote players.
    static constexpr std::int32_t kLastPadSlot = 7;
    // Pad kinds: -1 none (computer seats), 0 not yet known, 70-77 the controller glyph sets.
    static constexpr std::int32_t kFirstPadKind = 70;
    static constexpr std::int32_t kLastPadKind = 77;

    // UTF-8, NUL-terminated and NUL-filled; at most kNameBytes - 1 bytes of text.
    std::array<char, kNameBytes> name{};
    std::int32_t character = 0;
    std::int32_t number = 0;
    std::int32_t padSlot = 0;
    std::int32_t padKind = 0;
    // Room member id of the machine that plays the seat.
    std::uint64_t memberId = 0;
    std::uint64_t accountId = 0;
    TerminalId terminalId{};
    std::int32_t guest = 0;
    // Set while the seat's machine is in the room of a continued game (always for computer seats).
    std::int32_t present = 0;

    // Cut at a character boundary so that the name always ends in NUL.
    void SetName(std::string_view text);
    std::string_view Name() const;
    bool IsComputer() const { return number >= kFirstComputer; }
    bool operator==(const PlayerPlate&) const = default;
};

// The host's view of the group: level, composition, seats and the saved players they bring.
struct ParentMember {
    static constexpr std::int32_t kKind = 20;
    static constexpr std::size_t kSize = 6096;
    static constexpr std::int32_t kLevels = 3;
    // Compositions of an online game (the player-count screen's online list).
    static constexpr std::int32_t kCompositions = 8;

    std::int32_t gameLevel = 0;
    std::int32_t compositionIndex = 0;
    std::int32_t humans = 0;
    std::int32_t players = 0;
    std::int32_t localHumans = 0;
    std::int32_t guests = 0;
    std::int32_t filledCount = 0;
    std::array<PlayerPlate, 4> plates{};
    // The saved players of the four seats, same order.
    std::array<SaveData::PSN, 4> seatRecords{};
    // The host's saved players 8-15: the computer characters, by character number.
    std::array<SaveData::PSN, 8> listRecords{};
};

// The host's display options and game rules, each normalised to the values a member accepts.
struct ParentTaste {
    static constexpr std::int32_t kKind = 21;
    static constexpr std::size_t kSize = 76;

    std::int32_t moveSpeed = 0;
    std::int32_t msgSpeed = 0;
    std::int32_t doubleSpeed = 0;
    std::int32_t help = 0;
    std::int32_t battleHelp = 0;
    std::int32_t online = 0;
    std::int32_t weekEvent = 0;
    std::int32_t landEvent = 0;
    std::int32_t warusaBother = 0;
    std::int32_t deathRate = 0;
    std::int32_t warusaCount = 0;
    std::int32_t alliancePeriod = 0;
    std::int32_t battleConvention = 0;
    std::int32_t aMagicCount = 0;
    std::int32_t lvUpBonus = 0;
    std::int32_t darkness = 0;
    std::int32_t playWeek = 0;
    std::int32_t treasureHanded = 0;
    std::int32_t devilDay = 0;

    bool operator==(const ParentTaste&) const = default;
};

// A joining member's player, member to host: its plate and its saved player's statistics.
struct ChildEnter {
    static constexpr std::int32_t kKind = 22;
    static constexpr std::size_t kSize = 568;

    PlayerPlate plate;
    SaveData::PSN record{};
};

// The seats of a continued group game: a member's own seats to the host, or all seats back.
struct ContinueMember {
    static constexpr std::int32_t kKind = 23;
    static constexpr std::size_t kSize = 360;

    std::int32_t count = 0;
    // Plates past the count are zero.
    std::array<PlayerPlate, 4> plates{};

    bool operator==(const ContinueMember&) const = default;
};

// The id of the game about to start, host to members.
struct StartSync {
    static constexpr std::int32_t kKind = 24;
    static constexpr std::size_t kSize = 16;

    TerminalId gameId{};

    bool operator==(const StartSync&) const = default;
};

// The room data a group publishes: who made it, with which program, and which game it plays.
struct GroupInfo {
    static constexpr std::size_t kSize = 104;
    // The name shares its 32 bytes with the three version bytes after it.
    static constexpr std::size_t kNameBytes = 29;
    static constexpr std::int32_t kLanguages = 5;
    // The leading bytes of the data digest a record carries.
    static constexpr std::size_t kDigestBytes = 6;

    std::array<char, kNameBytes> name{};
    std::int8_t versionPatch = 0;
    std::int8_t versionMinor = 0;
    std::int8_t versionMajor = 0;
    // The account ids of the players of a continued game; zero in a new group.
    std::array<std::uint64_t, 4> accountIds{};
    std::int32_t language = 0;
    std::int32_t compositionIndex = 0;
    std::int32_t playWeek = 0;
    std::uint8_t online = 0;
    std::int32_t level = 0;
    std::uint8_t friendsOnly = 0;
    TerminalId gameId{};
    // The first bytes of the digest of the data folder the group's program runs on.
    std::array<std::uint8_t, kDigestBytes> dataDigest{};

    // Cut at a character boundary to at most 28 bytes, so that the name always ends in NUL.
    void SetName(std::string_view text);
    std::string_view Name() const;
    // A program version code: patch in bits 0-7, minor in 8-15, major in 16-23.
    void SetVersion(std::int32_t code);
    // The version code the bytes make, each byte taken as signed.
    std::int32_t Version() const;
    // Keeps the first kDigestBytes bytes of a data folder's digest.
    void SetDataDigest(const DataDigest& digest);
    // True when the record carries the first bytes of this digest.
    bool IsSameData(const DataDigest& digest) const;
    // The version and data digest of the program that publishes the record.
    void SetProgram(std::int32_t versionCode, const DataDigest& digest) {
        SetVersion(versionCode);
        SetDataDigest(digest);
    }
    // The group runs the same program as a machine of this version code and data digest: only
    // then may that machine join it. A group with other data counts as one of another version.
    bool IsSameProgram(std::int32_t versionCode, const DataDigest& digest) const {
        return Version() == versionCode && IsSameData(digest);
    }
    // True when both records describe the same saved game: the players' accounts, the composition,
    // the week limit, the advantage rule, the level and the game id agree. Name, version, language
    // and the friends-only flag may differ.
    bool IsSameGame(const GroupInfo& other) const;
    bool operator==(const GroupInfo&) const = default;
};

// A saved player's statistics in the 476-byte form the seats carry (the last three bytes zero).
inline constexpr std::size_t kPersonalBytes = 476;

void Encode(const SaveData::PSN& record, std::span<std::uint8_t, kPersonalBytes> out);
void Encode(const PlayerPlate& record, std::span<std::uint8_t, PlayerPlate::kSize> out);
void Encode(const ParentMember& record, std::span<std::uint8_t, ParentMember::kSize> out);
void Encode(const ParentTaste& record, std::span<std::uint8_t, ParentTaste::kSize> out);
void Encode(const ChildEnter& record, std::span<std::uint8_t, ChildEnter::kSize> out);
void Encode(const ContinueMember& record, std::span<std::uint8_t, ContinueMember::kSize> out);
void Encode(const StartSync& record, std::span<std::uint8_t, StartSync::kSize> out);
void Encode(const GroupInfo& record, std::span<std::uint8_t, GroupInfo::kSize> out);

// Each returns false, leaving the record as it was, for a buffer of another size or a count, index
// or number out of its range. A taste is read as sent: ApplyParentTaste checks each setting. Names
// are read up to their NUL and cut like SetName when they have none.
bool Decode(std::span<const std::uint8_t> bytes, SaveData::PSN& record);
bool Decode(std::span<const std::uint8_t> bytes, PlayerPlate& record);
bool Decode(std::span<const std::uint8_t> bytes, ParentMember& record);
bool Decode(std::span<const std::uint8_t> bytes, ParentTaste& record);
bool Decode(std::span<const std::uint8_t> bytes, ChildEnter& record);
bool Decode(std::span<const std::uint8_t> bytes, ContinueMember& record);
bool Decode(std::span<const std::uint8_t> bytes, StartSync& record);
bool Decode(std::span<const std::uint8_t> bytes, GroupInfo& record);

// The host's options and rules as sent: a value outside its field's set goes as that field's
// fallback, so that a member only ever sees values it accepts.
ParentTaste MakeParentTaste(const GameWork::Est& est, const GameWork::Pev& pev);
// Writes each received value into the member's own setting when it lies in that setting's set;
// any other value leaves the setting as it was.
void ApplyParentTaste(const ParentTaste& taste, GameWork::Est& est, GameWork::Pev& pev);

} // namespace Title
