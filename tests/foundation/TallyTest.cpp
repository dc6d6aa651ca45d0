/*
 * Checks how SaveData::TallyGame folds a finished game into the lasting totals: personal records,
 * hall of fame, treasure flags and achievements. The fixture fills the global player list and
 * world state, a test adjusts single figures, and the tally is then read back from m_total and the
 * store. Players, world and TreasureRecordChanged are shared state, so the order of steps within a
 * test matters, and some steps build on what an earlier tally left behind.
 */
#include "foundation/save/Tally.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "foundation/records/WorldRecord.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <vector>

namespace TallyTestLocal {

using namespace GameWork;

class TallyTest : public ::testing::Test {
protected:
    // The world is global, so it is reset both before and after a test to keep figures from
    // leaking into the next one.
    void SetUp() override {
        ResetWorldState();
        m_total.Reset();
    }
    void TearDown() override {
        PlayerVector().clear();
        ResetWorldState();
    }
    // Players named after their index, ranked in index order.
    void MakePlayers(int n) {
        // Assigning fresh players drops whatever an earlier call or test step had set on them.
        PlayerVector().assign(std::size_t(n), Player{});
        for (int i = 0; i < n; ++i) {
            PlayerParam& pp = GetPlayerParam(i);
            pp.w_name = "P" + std::to_string(i);
            // Ranks count from one while indexes count from zero: player 0 is the winner with rank
            // 1.
            pp.rank = unsigned(i + 1);
            pp.no = static_cast<signed char>(i);
            pp.p.type = unsigned(i);
            pp.p.lv = unsigned(10 + i);
        }
    }
    SaveData::TOTAL m_total;
    TestSupport::TempDir m_dir;
    // Must stay below m_dir: members are built in declaration order, and this path is taken from
    // the directory.
    AchievementStore m_store{m_dir.Path() / "achievements"};
};

TEST_F(TallyTest, PlayersAreMatchedByNameAndCountedByGameSize) {
    for (int n : {3, 4}) {
        m_total.Reset();
        MakePlayers(n);
        // P1 starts with number 2, but its name is found in record 5, so the tally has to move the
        // number to 5.
        m_total.p[0][5].SetName("P1"); // a human record under an index the player does not hold
        GetPlayerParam(1).no = 2;
        GetPlayerParam(0).mas_p[1] = 3;
        GetPlayerParam(1).die_p[1] = 2;
        GetPlayerParam(0).crime = 70000;
        int counted = 0;
        SaveData::TallyGame(m_total, true, false, &counted, {}, &m_store);
        EXPECT_EQ(counted, n);
        EXPECT_EQ(GetPlayerParam(1).no, 5);
        const SaveData::PERSONAL& r1 = m_total.p[0][5];
        // The first index is the game size less three: slot 0 for three players, slot 1 for four.
        // The other slot, 4 - n, must stay zero.
        EXPECT_EQ(r1.nPlay[n - 3], 1);
        EXPECT_EQ(r1.nPlay[4 - n], 0);
        // Rank 2 is counted at index 1.
        EXPECT_EQ(r1.nRank[n - 3][1], 1);
        EXPECT_EQ(r1.nUse[1], 1);
        EXPECT_EQ(r1.nKill_p[0][5], 2); // own deaths stand in the own column
        const SaveData::PERSONAL& r0 = m_total.p[0][0];
        EXPECT_EQ(r0.Name(), "P0");
        EXPECT_EQ(r0.nWin[0], 1);
        // The column is the opponent's record number, 5 for P1, and not its player index 1.
        EXPECT_EQ(r0.nKill_p[1][5], 3);
        // The 70000 set above is capped at 65535 instead of wrapping round.
        EXPECT_EQ(r0.nCrime, 65535);
    }
}

TEST_F(TallyTest, AnUnmatchedPlayerIsReportedAndLeftOut) {
    MakePlayers(4);
    // Occupies all eight records, so P1 to P3 find neither their name nor a free place.
    for (int k = 0; k < 8; ++k)
        m_total.p[0][k].SetName("Other" + std::to_string(k));
    m_total.p[0][0].SetName("P0");
    m_total.p[0][0].nKill_p[0][3] = 5;
    m_total.p[0][0].robMny[3] = 9;
    // Ties the unmatched P3 to column 3, where P0's record already holds figures. Both the old 9
    // and the new 4 of robMny must be gone afterwards.
    GetPlayerParam(3).no = 3;
    GetPlayerParam(0).rob_money[3] = 4;
    std::set<int> reported;
    SaveData::TallyGame(
        m_total, true, false, nullptr, [&](int p) { reported.insert(p); }, &m_store);
    EXPECT_EQ(reported, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(m_total.p[0][0].nPlay[1], 1);
    // The figures against the unmatched player are cleared in the others' records.
    EXPECT_EQ(m_total.p[0][0].nKill_p[0][3], 0);
    EXPECT_EQ(m_total.p[0][0].robMny[3], 0);
    EXPECT_EQ(m_total.p[0][1].nPlay[1], 0);
}

TEST_F(TallyTest, HallOfFameKeepsTheFiveBest) {
    MakePlayers(3);
    World().turn.map_size = 2;
    World().turn.week = 4;
    World().turn.day = 2;
    // A reference into m_total, picked by map size 2, so the checks below see what the tally
    // wrote.
    SaveData::TTL_MAP& t = m_total.tm[0][2];
    for (int i = 0; i < 5; ++i) {
        t.level[i] = 20 + i;
        t.wLevel[i] = 9 + i;
        t.mny[i] = 1000 - i;
        t.wMny[i] = 1;
    }
    GetPlayerParam(0).total = 999;
    GetPlayerParam(2).lowest = -50;
    SaveData::TallyGame(m_total, true, false, nullptr, {}, &m_store);
    // Lower levels rank higher. The winner's 10 goes in front of 20 to 24, the rest move down one,
    // and 24 falls off the end. Holders are stored from one, so player 0 appears as 1.
    EXPECT_EQ(t.level[0], 10);
    EXPECT_EQ(t.wLevel[0], 1);
    EXPECT_EQ(t.level[4], 23);
    EXPECT_EQ(t.wLevel[4], 12);
    // 999 beats only the places below 1000 and 999 itself is not better than the existing 999.
    EXPECT_EQ(t.mny[1], 999);
    EXPECT_EQ(t.wMny[2], 1);
    EXPECT_EQ(t.mny[2], 999);
    // Four weeks of seven days plus 2 days make 30. A free place holds INT_MAX, so any real length
    // sorts before it.
    EXPECT_EQ(t.turn[0], 30);
    EXPECT_EQ(t.turn[1], INT_MAX);
    // The lowest figure leads this list; its holder, player 2, is stored as 3.
    EXPECT_EQ(t.minus[0], -50);
    EXPECT_EQ(t.wMinus[0], 3);
    EXPECT_EQ(t.nTop[0], 1);
    EXPECT_EQ(t.nLast[2], 1);
}

TEST_F(TallyTest, TreasuresAndAchievements) {
    // Each bit pattern of a treasure word and the 2-bit code it merges as.
    struct Case {
        unsigned int word;
        unsigned int code;
    };
    // Bit 7 alone counts for nothing. Another bit gives 1, and bit 7 together with another bit
    // gives 3.
    const Case cases[] = {{0x00, 0}, {0x80, 0}, {0x01, 1},  {0x02, 1}, {0x7F, 1},
                          {0x81, 3}, {0xFF, 3}, {0x100, 1}, {0x180, 3}};
    for (std::size_t at : {std::size_t(0), std::size_t(5), std::size_t(10), std::size_t(99)}) {
        for (const Case c : cases) {
            std::array<unsigned int, 100> words{};
            words[at] = c.word;
            unsigned char record[25] = {};
            SaveData::MergeTreasureFlags(record, words);
            unsigned char expected[25] = {};
            // Four words share a byte, two bits each, so 100 words fill 25 bytes. Word 5 lands in
            // byte 1 shifted by 2, word 99 in byte 24 shifted by 6.
            expected[at / 4] = static_cast<unsigned char>(c.code << (2 * (at % 4)));
            EXPECT_EQ(std::vector<unsigned char>(record, record + 25),
                      std::vector<unsigned char>(expected, expected + 25))
                << "word " << at << " = 0x" << std::hex << c.word;
        }
    }
    // The codes are ORed into what the record holds.
    std::array<unsigned int, 100> words{};
    words[0] = 0x81;
    words[1] = 0x02;
    words[6] = 0x80;
    unsigned char record[25] = {};
    // This is code 1 for word 6 (byte 1, shift 4), which the 0x80 in that word must not erase.
    record[1] = 0x10;
    SaveData::MergeTreasureFlags(record, words);
    EXPECT_EQ(record[0], 0x03 | 0x04);
    EXPECT_EQ(record[1], 0x10) << "a word with only bit 7 set adds nothing";

    AchievementStore& store = m_store;
    // True only if the lookup succeeds and the entry is achieved; a failed lookup counts as not
    // held.
    const auto held = [&](int id) {
        bool achieved = false;
        return store.GetAchievement(AchievementIds[std::size_t(id)], achieved) && achieved;
    };
    // Treasures that were only flagged are not found: nothing changes and nothing unlocks.
    MakePlayers(1);
    GetPlayerParam(0).trs.fill(0x80);
    SaveData::TallyGame(m_total, false, false, nullptr, {}, &store);
    EXPECT_FALSE(SaveData::TreasureRecordChanged);
    EXPECT_FALSE(held(22));

    MakePlayers(2);
    for (int i = 0; i < 50; ++i)
        GetPlayerParam(0).trs[std::size_t(i)] = 0x81;
    // Marks P1 as a computer player, whose treasure 99 must not reach the record; byte 24 is
    // checked for that below.
    GetPlayerParam(1).com = 1;
    GetPlayerParam(1).trs[99] = 0x81;
    store.SetAchievement(AchievementIds[23]);
    // With the second argument false the personal records must stay as they are, although
    // treasures are still merged.
    const std::string before = m_total.p[0][0].Write();
    SaveData::TallyGame(m_total, false, false, nullptr, {}, &store);
    EXPECT_TRUE(SaveData::TreasureRecordChanged);
    EXPECT_TRUE(held(22));
    EXPECT_FALSE(held(24));
    EXPECT_EQ(m_total.trs[24], 0);
    EXPECT_EQ(m_total.p[0][0].Write(), before);
    // The same treasures again add no new bits, so the flag has to drop back to false.
    SaveData::TallyGame(m_total, false, false, nullptr, {}, &store);
    EXPECT_FALSE(SaveData::TreasureRecordChanged);

    // Online, the players of other machines are neither tallied nor merged.
    m_total.Reset();
    // A player belongs to this machine when the terminal ids match: P1 does with 1, P0 does not
    // with 2. Both still hold their treasures from above.
    World().nTId[0] = 1;
    GetPlayerParam(0).rfcTerminalId[0] = 2;
    GetPlayerParam(1).com = 0;
    GetPlayerParam(1).rfcTerminalId[0] = 1;
    int counted = 0;
    SaveData::TallyGame(m_total, true, true, &counted, {}, &store);
    // The count covers both players, even though only one is tallied.
    EXPECT_EQ(counted, 2);
    // P1 takes the first free record; P0 gets none.
    EXPECT_EQ(m_total.p[1][0].Name(), "P1");
    EXPECT_EQ(m_total.p[1][0].nUse[1], 1);
    for (const auto& record : m_total.p[1])
        EXPECT_NE(record.Name(), "P0");
    EXPECT_EQ(m_total.trs[0], 0);
    // Code 3 for word 99, shifted by 6, is 0xC0.
    EXPECT_EQ(m_total.trs[24], 0xC0);
}

} // namespace TallyTestLocal
