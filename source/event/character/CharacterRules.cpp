#include "event/character/CharacterRules.h"

#include "foundation/records/PlayerParam.h"
#include "random/CRandom.h"

#include <algorithm>
#include <array>

namespace Event {

// --- Wandering doctor (event 12) ---

constexpr int kDoctorStatCap = 999;
constexpr int kDoctorTries = 5;
constexpr unsigned kDoctorGrudge = 10;
// The stats' names by kind.
constexpr std::array<TextID, kDoctorStatKinds> kDoctorStatNames{1827, 1813, 1815, 1832, 1820};

int DoctorFee(unsigned level, unsigned rank) {
    const unsigned base = level * 1000u;
    return static_cast<int>(base + base / (std::max(rank, 1u) * 100u) * 100u);
}

bool DoctorCpuRefuses(std::uint32_t draw) {
    return draw % 4u == 0;
}

int DoctorCpuRow(unsigned rank) {
    if (rank != 1) return 0;
    return static_cast<int>(CRandom::Rand() % 2u);
}

bool DoctorCannotStrengthen(const GameWork::PlayerParam& player) {
    return player.phy >= kDoctorStatCap && player.p.atk >= kDoctorStatCap && player.p.def >= kDoctorStatCap &&
           player.p.spd >= kDoctorStatCap && player.p.mgc >= kDoctorStatCap;
}

int DoctorStrengthenAmount() {
    return static_cast<int>(CRandom::Rand() % 2u) + 1;
}

void DoctorStrengthen(GameWork::PlayerParam& player, int amount) {
    for (int kind = 0; kind < kDoctorStatKinds; ++kind) {
        int& stat = DoctorStat(player, kind);
        // A stat already above the cap is left where it is.
        if (stat < kDoctorStatCap) stat = std::min(stat + amount, kDoctorStatCap);
    }
}

int& DoctorStat(GameWork::PlayerParam& player, int kind) {
    switch (kind) {
    case 0:
        return player.b_phy;
    case 1:
        return player.p.b_atk;
    case 2:
        return player.p.b_def;
    case 3:
        return player.p.b_spd;
    default:
        return player.p.b_mgc;
    }
}

TextID DoctorStatName(int kind) {
    return kDoctorStatNames.at(static_cast<std::size_t>(std::clamp(kind, 0, kDoctorStatKinds - 1)));
}

DoctorWeakening DoctorChooseWeakening(GameWork::PlayerParam& player) {
    DoctorWeakening weakening;
    weakening.kind = static_cast<int>(CRandom::Rand() % static_cast<std::uint32_t>(kDoctorStatKinds));
    for (int tries = 0; tries < kDoctorTries; ++tries) {
        weakening.amount = static_cast<int>(CRandom::Rand() % 3u) + 2;
        const int stat = DoctorStat(player, weakening.kind);
        if (stat > 1) {
            weakening.amount = std::min(weakening.amount, stat - 1);
            return weakening;
        }
        weakening.kind = (weakening.kind + 1) % kDoctorStatKinds;
    }
    weakening.amount = 0;
    return weakening;
}

void DoctorWeaken(GameWork::PlayerParam& player, const DoctorWeakening& weakening) {
    if (weakening.amount == 0) return;
    player.grudge += kDoctorGrudge;
    DoctorStat(player, weakening.kind) -= weakening.amount;
}

// --- Bodyguard (event 13) ---

// --- Strange geezer (event 14) ---

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

// --- Millionaire's gift (event 17) ---

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

} // namespace Event
