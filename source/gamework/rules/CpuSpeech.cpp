/*
 * Turns a player's record into a line to speak in two steps: a choice of situation, job and names,
 * then a lookup of text, voice keys and expression. TurnStart builds the choice by letting later
 * tests overwrite earlier ones, so the order of its blocks is the order of priority: ranking,
 * ailments, happenings, devil, possession. It also clears flag bits in the record, so asking twice
 * can give different answers. Named takes the situation from its caller and neither draws nor
 * clears a bit. The job and situation they return are what LineOf takes as table indices.
 */
#include "gamework/rules/CpuSpeech.h"

#include "foundation/records/WorldRecord.h"
#include "gamework/rules/CpuSpeechTable.h"

#include <algorithm>
#include <utility>

namespace GameWork {

namespace CpuSpeechLocal {

constexpr unsigned kDevilType = 8;
// The job whose lines name other players in its ranking lines.
constexpr int kNamingJob = 4;

// Status slots that keep a player from speaking: dead, asleep, surrendered, drunk.
constexpr std::array<int, 4> kSilentSlots{0, 1, 23, 28};
// Unlike the slots tested against 0, this one holds a player number, with -1 for nobody, since 0
// is a valid player.
constexpr int kController = 29;

// The ailments in the order they are tested, each with the situation it gives.
constexpr std::array<std::pair<int, int>, 10> kAilments{
    {{2, 24}, {3, 23}, {24, 25}, {5, 26}, {6, 26}, {8, 22}, {9, 22}, {7, 28}, {22, 27}, {14, 30}}};
constexpr int kManyAilments = 31;
constexpr int kMostAilments = 3;

// Situations.
constexpr int kRankOne = 0, kRankTwo = 3, kRankThree = 6, kLastPlace = 9;
// Some of these share their names with the flag bits of the class: inside a member function the
// bare name is the bit, the CpuSpeechLocal:: one the situation.
constexpr int kBullied = 21, kRareFind = 16, kAllied = 35, kLeftPartner = 36, kAllianceEnded = 37,
              kWasLeft = 38;
constexpr int kDevil = 12, kPossessed = 29;
// The naming job's lines: the leader (3), the last (6, else 7 when nobody is last), the rivals
// ahead (8).
constexpr int kNamesLeader = 3, kNamesLast = 6, kNobodyLast = 7, kNamesAhead = 8;

// The goods that make a rare find: items 55-59 and field magic 44-48.
constexpr unsigned kFirstRareItem = 55, kLastRareItem = 59, kFirstRareMagic = 44, kLastRareMagic = 48;

bool IsPlayer(int n) {
    return n >= 0 && n < GetPlayerCount();
}

std::string NameOf(int n) {
    return IsPlayer(n) ? GetPlayerParam(n).p.name : std::string();
}

// The count is capped at the 16 slots so that a larger one cannot carry the end past the pocket; a
// count of 0 gives false.
bool Holds(const std::array<unsigned, 16>& pocket, unsigned count, unsigned first, unsigned last) {
    const auto end = pocket.begin() + std::min<unsigned>(count, unsigned(pocket.size()));
    return std::any_of(pocket.begin(), end, [&](unsigned id) { return id >= first && id <= last; });
}

// The remainder is taken while the number is still unsigned, so the result stays 0 to 2 even for
// draws beyond the range of int.
int Draw3(const CpuSpeech::Draw& draw) {
    return int(draw() % 3);
}

} // namespace CpuSpeechLocal

std::optional<CpuSpeech::Speech> CpuSpeech::TurnStart(int speaker, const Draw& draw) {
    if (!CpuSpeechLocal::IsPlayer(speaker)) return std::nullopt;
    PlayerParam& me = GetPlayerParam(speaker);
    const Param& p = me.p;
    for (int slot : CpuSpeechLocal::kSilentSlots)
        if (p.status[std::size_t(slot)] != 0) return std::nullopt;
    if (me.ufo != 0) return std::nullopt;

    Speech s;
    s.names[0] = p.name;
    s.job = int(p.type);
    const int players = GetPlayerCount();

    // The ranking: each place that holds draws again, the last place after the others.
    const int rank = int(me.rank);
    if (rank == 1) s.situation = CpuSpeechLocal::kRankOne + CpuSpeechLocal::Draw3(draw);
    if (rank == 2) s.situation = CpuSpeechLocal::kRankTwo + CpuSpeechLocal::Draw3(draw);
    if (rank == 3) s.situation = CpuSpeechLocal::kRankThree + CpuSpeechLocal::Draw3(draw);
    // In a three-player game rank 3 passes this test and the one before: the first draw gives 6-8,
    // the second replaces it with 9-11, and two numbers are used up.
    if (rank == players) s.situation = CpuSpeechLocal::kLastPlace + CpuSpeechLocal::Draw3(draw);

    int ailments = 0;
    // The last set slot in table order wins: slots 2 and 5 together give 24, then 26. The count is
    // kept because four or more replace that result.
    for (const auto& [slot, situation] : CpuSpeechLocal::kAilments)
        if (p.status[std::size_t(slot)] != 0) {
            s.situation = situation;
            ++ailments;
        }
    if (ailments > CpuSpeechLocal::kMostAilments) s.situation = CpuSpeechLocal::kManyAilments;

    // This bit is spent at once, even when a happening further down takes the line.
    if (me.flg & kBullied) {
        s.situation = CpuSpeechLocal::kBullied;
        me.flg &= ~kBullied;
    }

    // Reads the situation left after ailments and bullying, so names are looked up only when a
    // ranking line survived those.
    if (s.job == CpuSpeechLocal::kNamingJob) {
        if (s.situation == CpuSpeechLocal::kNamesLeader) {
            for (int n = 0; n < players; ++n)
                if (GetPlayerParam(n).rank == 1) {
                    s.names[0] = GetPlayerParam(n).p.name;
                    break;
                }
        } else if (s.situation == CpuSpeechLocal::kNamesAhead) {
            std::size_t slot = 0;
            for (int n = 0; n < players && slot < 3; ++n)
                if (n != speaker && GetPlayerParam(n).rank <= me.rank)
                    s.names[slot++] = GetPlayerParam(n).p.name;
        } else if (s.situation == CpuSpeechLocal::kNamesLast) {
            int last = -1;
            for (int n = 0; n < players && last < 0; ++n)
                if (int(GetPlayerParam(n).rank) == players) last = n;
            // Ties can leave the bottom rank empty: with four players ranked 1, 2, 3, 3 nobody
            // holds rank 4, and slot 0 keeps the speaker's name.
            if (last < 0)
                s.situation = CpuSpeechLocal::kNobodyLast;
            else
                s.names[0] = GetPlayerParam(last).p.name;
        }
    }

    // The bit stays set while a later happening wins the line, but is dropped once the goods have
    // left the pocket.
    if (me.flg & kRareFind) {
        if (CpuSpeechLocal::Holds(me.item, me.n_item, CpuSpeechLocal::kFirstRareItem,
                                  CpuSpeechLocal::kLastRareItem) ||
            CpuSpeechLocal::Holds(me.magic, me.n_magic, CpuSpeechLocal::kFirstRareMagic,
                                  CpuSpeechLocal::kLastRareMagic))
            s.situation = CpuSpeechLocal::kRareFind;
        else
            me.flg &= ~kRareFind;
    }
    // Each test overwrites the one before, so being left beats leaving, which beats an ended
    // alliance, a new one and a rare find. The losers keep their bits for a later turn.
    if ((me.flg & kAllied) && me.union_p != -1) s.situation = CpuSpeechLocal::kAllied;
    if (me.flg & kAllianceEnded) s.situation = CpuSpeechLocal::kAllianceEnded;
    if (me.flg & kLeftPartner) s.situation = CpuSpeechLocal::kLeftPartner;
    if (me.flg & kWasLeft) s.situation = CpuSpeechLocal::kWasLeft;

    switch (s.situation) {
    case CpuSpeechLocal::kRareFind:
        me.flg &= ~kRareFind;
        break;
    case CpuSpeechLocal::kAllied:
        s.names[0] = CpuSpeechLocal::NameOf(me.union_p);
        me.flg &= ~kAllied;
        break;
    case CpuSpeechLocal::kAllianceEnded:
    case CpuSpeechLocal::kLeftPartner:
    case CpuSpeechLocal::kWasLeft:
        s.names[0] = CpuSpeechLocal::NameOf(me.union_pw);
        me.flg &= ~(s.situation == CpuSpeechLocal::kAllianceEnded ? kAllianceEnded
                    : s.situation == CpuSpeechLocal::kLeftPartner ? kLeftPartner
                                                                  : kWasLeft);
        break;
    default:
        break;
    }

    // Comes after the switch, so a happening's bit is spent even though the devil speaks one of 12
    // to 15 instead. The job is taken from w_type because type 8 lies outside the eight that have
    // lines.
    if (p.type == CpuSpeechLocal::kDevilType) {
        s.job = int(me.w_type);
        s.situation = CpuSpeechLocal::kDevil + int(draw() % 4);
    }
    // Tested last, so it replaces even a devil's line, while the job set above is kept.
    if (p.status[CpuSpeechLocal::kController] != -1) {
        s.names[0] = CpuSpeechLocal::NameOf(p.status[CpuSpeechLocal::kController]);
        s.situation = CpuSpeechLocal::kPossessed;
    }
    if (s.job < 0 || s.job >= kCpuSpeechJobs) return std::nullopt;
    return s;
}

std::optional<CpuSpeech::Speech> CpuSpeech::Named(int speaker, int situation) {
    if (!CpuSpeechLocal::IsPlayer(speaker)) return std::nullopt;
    const Param& p = GetPlayerParam(speaker).p;
    if (p.type == CpuSpeechLocal::kDevilType) return std::nullopt;
    if (int(p.type) >= kCpuSpeechJobs || situation < 0 || situation >= kCpuSpeechSituations)
        return std::nullopt;
    Speech s;
    s.situation = situation;
    s.job = int(p.type);
    s.names[0] = p.name;
    return s;
}

CpuSpeech::Line CpuSpeech::LineOf(int job, int situation) {
    job = std::clamp(job, 0, kCpuSpeechJobs - 1);
    situation = std::clamp(situation, 0, kCpuSpeechSituations - 1);
    const CpuLineVoice voice = CpuLineTable[std::size_t(situation)][std::size_t(job)];
    // Clip numbers start at 1, so clip 1 reads row 0.
    const CpuVoiceRow& keys = CpuVoiceKeyTable[std::size_t(voice.clip - 1)];
    // Texts lie in one block per job: with 39 situations, job 2 in situation 5 is 2 * 39 + 5 = 83
    // past the first text. The first key is shared by the jobs, the second is picked per job.
    return {kCpuSpeechFirstText + kCpuSpeechSituations * job + situation, keys.first,
            keys.second[std::size_t(job)], job, int(voice.expression)};
}

} // namespace GameWork
