/*
 * Checks the game's records: their text form, their start values, and the lookups and options that
 * work on them. The basic path is Write, then Read into a default record, then Write again, with
 * the two texts compared. The first tests use local records, while later ones write to state
 * shared by the whole process: the world, the player list, the pad slots, the current language and
 * the settings. Those tests put the shared state back by hand at their end, so a test added here
 * has to do the same or the next one starts from its leftovers.
 */
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/IGameTables.h"
#include "foundation/records/IOptionEffects.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Player.h"
#include "foundation/records/RaruzezSquare.h"
#include "foundation/records/TOTAL.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/Data.h"
#include "foundation/text/GameText.h"
#include "foundation/text/GameTexts.h"
#include "kernel/file/Settings.h"
#include "support/ScopedSound.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <random>
#include <string>

namespace GameRecordsTestLocal {

using namespace GameWork;

// Number of top-level pairs in a record text: keys are the words right after a value's end.
int CountPairs(Utility::Serializer& record) {
    // Walks the text instead of parsing it into a record. A key that begins with a colon has its
    // value's length written in front, so the value is passed over as one block and the keys
    // nested in it are not counted. In ":p 8 hp 40 ; crime 2 ;" the block of 8 characters is "hp
    // 40 ; ", which leaves two pairs, p and crime.
    const std::string text = record.Write();
    Utility::Serializer::Reader in(text);
    int pairs = 0;
    for (;;) {
        const std::string_view key = in.NextWord();
        // An empty word means the text has run out, and a lone semicolon closes the record.
        if (key.empty() || key == ";") break;
        in.Skip(1);
        ++pairs;
        if (key[0] == ':') {
            std::string_view skipped;
            in.ReadPrefixed(skipped);
        } else {
            in.SkipPastBlank();
        }
    }
    return pairs;
}

// Writes source, reads the text into a default record, and expects the same text back.
template <class T> void ExpectRoundTrip(T& source) {
    // Comparing texts cannot show a field that Write leaves out, so callers check such fields by
    // value. The ASSERT leaves this helper and not the calling test, which goes on with its next
    // record.
    const std::string text = source.Write();
    T back;
    ASSERT_TRUE(back.Read(text));
    EXPECT_EQ(back.Write(), text);
}

// The counts pin the number of saved keys at each level, so adding or removing a saved field makes
// one of them fail and has to be matched here.
TEST(GameRecords, DefaultPlayerHasItsDocumentedShape) {
    Player player;
    EXPECT_EQ(CountPairs(player), 1);
    // With 0 as its start, rfind can match at the front of the text and nowhere else, which makes
    // this a "begins with" check.
    EXPECT_EQ(player.Write().rfind(":m_param ", 0), 0u);
    EXPECT_EQ(CountPairs(player.m_param), 87);
    EXPECT_EQ(CountPairs(player.m_param.p), 25);
    EXPECT_EQ(CountPairs(player.m_param.p.bt_stat), 34);
    const std::string text = player.m_param.Write();
    // The blanks around key and value are part of the search: " comType 1 " matches neither a
    // longer key ending in the same letters nor a value such as 12.
    EXPECT_NE(text.find(" pad_slot -1 "), std::string::npos);
    EXPECT_NE(text.find(" comType 1 "), std::string::npos);
    // An empty string is written with length 0, so two blanks follow each other: one after the
    // length, one after the empty value.
    EXPECT_NE(text.find(":w_name 0  "), std::string::npos);

    // Single digits keep the expected length easy to work out: 16 digits and the 15 blanks between
    // them make the 31 in front of the values.
    for (int i = 0; i < 16; ++i)
        player.m_param.rfcTerminalId[i] = static_cast<unsigned char>(i % 10);
    EXPECT_NE(player.m_param.Write().find(":rfcTerminalId 31 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 "),
              std::string::npos);
}

// The values sit at the edges of their types or below zero, where a wrong conversion on the way
// through the text would show.
TEST(GameRecords, EveryRecordRoundTripsThroughItsText) {
    Player player(3, 1);
    PlayerParam& pp = player.m_param;
    // The last character takes three bytes in UTF-8, so a length counted in characters would cut
    // the name short.
    pp.p.name = "Ayla \xE2\x98\x85";
    pp.w_name = "Ayla";
    pp.p.status[29] = 2;
    pp.p.bt_stat.neck = true;
    // This is above INT_MAX and would not survive being read as a signed 32-bit number.
    pp.p.bt_stat.orgType = 4000000000u;
    pp.trs[99] = 0x85;
    pp.rob_money[2] = -12;
    pp.no = -3;
    pp.zako_battle_bgm = 250;
    // The top bit is set, so the value exceeds the signed 64-bit range and has to be handled as
    // unsigned all the way.
    pp.netPlayerId = 0xFEDCBA9876543210ull;
    pp.netAccountId = -5;
    pp.comType = PlayerParam::ComType::Cautious;
    pp.rfcTerminalId[15] = 255;
    pp.memberState = 1; // not saved
    ExpectRoundTrip(player);
    // Two equal texts would also come from a field that both writes lose, so a few members are
    // compared by value. memberState was set to 1 above but is not part of the text, so the new
    // record still has its default 0.
    Player back;
    ASSERT_TRUE(back.Read(player.Write()));
    EXPECT_EQ(back.m_param.p.name, pp.p.name);
    EXPECT_EQ(back.m_param.netPlayerId, pp.netPlayerId);
    EXPECT_EQ(back.m_param.trs[99], 0x85u);
    EXPECT_EQ(back.m_param.memberState, 0);

    Enemy enemy;
    enemy.m_param.rank = 3;
    enemy.m_param.p.hp = -1;
    ExpectRoundTrip(enemy);
    VILLAGE village;
    village.owner = 4;
    village.trs = -1;
    ExpectRoundTrip(village);
    BANK bank;
    bank.total = {1, -2, 3, 999999999};
    ExpectRoundTrip(bank);
    TRAP trap;
    trap.pno = 3;
    ExpectRoundTrip(trap);
    ROCK rock;
    rock.attr = {1, 0, 1, 0};
    ExpectRoundTrip(rock);
    TURN turn;
    turn.week = 5;
    turn.w_event = -1;
    ExpectRoundTrip(turn);

    Est est;
    // A quarter is exact in binary, so no rounding can come between the two texts.
    est.m_SeVolume = 0.25f;
    est.m_voiceLanguage = 1;
    est.m_modeleffect = Est::ModelOff;
    ExpectRoundTrip(est);
    Pev pev;
    pev.m_handi[2] = Pev::Off;
    pev.m_DevilDay = 3;
    ExpectRoundTrip(pev);

    SaveData::TOTAL total;
    total.Reset();
    total.p[1][15].SetName("Someone");
    total.p[0][3].nKill_p[1][15] = 9999;
    total.tm[1][2].wTurn[4] = 16;
    total.trs[24] = 0xC3;
    ExpectRoundTrip(total);
}

TEST(GameRecords, MissingKeysKeepDefaultsAndPlayersCopyWhole) {
    PlayerParam pp;
    // The nested record names hp and the outer one names crime. Both are read, and what the text
    // does not mention keeps the value the constructor gave it.
    ASSERT_TRUE(pp.Read(":p 8 hp 40 ; crime 2 ;"));
    EXPECT_EQ(pp.p.hp, 40);
    EXPECT_EQ(pp.crime, 2u);
    EXPECT_EQ(pp.pad_slot, -1);
    EXPECT_EQ(pp.comType, PlayerParam::ComType::Normal);

    pp.memberState = -1;
    pp.defeatFlag = 2;
    // The copy constructor has to carry more than the text does: memberState is missing from the
    // text, so equal texts would not reveal its loss.
    PlayerParam copy(pp);
    EXPECT_EQ(copy.Write(), pp.Write());
    EXPECT_EQ(copy.memberState, -1);
    EXPECT_EQ(copy.defeatFlag, 2);
}

TEST(GameRecords, NewGamePlayersTakeTheJobBasesAndLevelBonus) {
    // Stands in for the equipment tables with numbers that are easy to follow in the results:
    // b_def 12 with armor 2 and shield 1 gives def 15, and b_atk 12 with the 3 returned for weapon
    // 1 gives atk 15.
    struct Equipment : IGameTables {
        int WeaponAttack(unsigned int id) override { return int(id) * 3; }
        int ArmorDefence(unsigned int) override { return 2; }
        int ShieldStrength(unsigned int) override { return 1; }
    } equipment;
    // Declared after the stub, so it is destroyed first and the service does not outlive the
    // object it points to. The players below have to be built while it is in place, because their
    // atk and def come from these tables.
    Utility::Service<IGameTables>::Scope tables(equipment);
    const Player easy(7, 0);
    const Param& p = easy.m_param.p;
    EXPECT_EQ(p.b_atk, 12);
    EXPECT_EQ(p.b_def, 12);
    EXPECT_EQ(p.b_mgc, 12);
    EXPECT_EQ(p.b_spd, 12);
    EXPECT_EQ(easy.m_param.b_phy, 12);
    EXPECT_EQ(p.hp, 120);
    EXPECT_EQ(p.atk, 15);
    EXPECT_EQ(p.def, 15);
    EXPECT_EQ(p.status[29], -1);
    EXPECT_EQ(p.cx, 13u);
    EXPECT_EQ(easy.m_param.rev_y, 32u);
    const Player hard(2, 2);
    EXPECT_EQ(hard.m_param.p.b_mgc, 4);
    EXPECT_EQ(hard.m_param.m_magic, 12u);
}

TEST(GameRecords, WorldResetAndCharacterLookups) {
    // Moves a selection of world values off their defaults, so that the reset has something to
    // undo.
    World().currentPlayer = 3;
    World().turn.week = 9;
    World().gameLevel = 1;
    World().enemies[2].m_param.p.status[29] = 1;
    World().enemies[2].m_param.p.name = "Slime";
    RaruzezSquare = {40, 50};
    ResetWorldState();
    EXPECT_EQ(RaruzezSquare, (BoardSquareXY{0, 0})) << "a new game's Raruzez is nowhere";
    EXPECT_EQ(World().currentPlayer, 0);
    EXPECT_EQ(World().turn.week, 0);
    EXPECT_EQ(World().gameMode, -1);
    EXPECT_EQ(World().gameLevel, -1);
    EXPECT_EQ(World().autosave, -1);
    EXPECT_EQ(World().currentMap, -1);
    EXPECT_EQ(World().enemies[2].m_param.p.name, "");
    // The global records stay bound to their own fields after the reset.
    World().enemies[2].m_param.p.hp = 5;
    // Writes through the global record after the reset. If its text still came from some other
    // object's fields, the 5 just stored would be missing.
    EXPECT_NE(World().enemies[2].Write().find(" hp 5 "), std::string::npos);

    // Sets up the lookups by number. Player 0 holds 1 in status[29], and index 0 resolves to 1;
    // enemies[2] holds 0 there, and index 6 resolves to 0. Player 1 holds -1 and is returned as
    // itself.
    PlayerVector().assign(2, Player{});
    PlayerVector()[1].m_param.p.status[29] = -1;
    PlayerVector()[0].m_param.p.status[29] = 1;
    PlayerVector()[1].m_param.netPlayerId = 77;
    World().enemies[2].m_param.p.status[29] = 0;
    EXPECT_EQ(ResolveCharacterIndex(1, false), 1);
    EXPECT_EQ(ResolveCharacterIndex(0, true), 1);
    EXPECT_EQ(ResolveCharacterIndex(6, true), 0);
    EXPECT_EQ(FindPlayerByNetPlayerId(77), 1);
    // An id that no player has gives -1, so callers must test the result before using it as an
    // index.
    EXPECT_EQ(FindPlayerByNetPlayerId(78), -1);
    // Both the list and the world outlive this test, so they are emptied for whichever test runs
    // next.
    PlayerVector().clear();
    ResetWorldState();
}

// The player whose pad pressed: the first matching slot of the asked kind, then the first player on
// that slot; the virtual pad (slot 5) belongs to players whose pad_slot is -1.
TEST(GameRecords, PlayerFoundByThePadThatPressed) {
    Gamepad& pad = GamepadInstance();
    // Copies the words of all slots before the test overwrites them. The lambda is called on the
    // spot, which lets the copy be const.
    const auto saved = [&] {
        std::array<Gamepad::Words, Gamepad::kSlots> w{};
        for (int s = 0; s < Gamepad::kSlots; ++s) w[std::size_t(s)] = pad.Slot(s);
        return w;
    }();
    PlayerVector().assign(4, Player{});
    const int slots[4] = {3, 5, -1, 1}; // player 1 holds the number 5, player 2 the virtual pad
    for (int i = 0; i < 4; ++i) GetPlayerParam(i).pad_slot = slots[i];

    struct Case {
        const char* what;
        int slot;                                 // the slot whose word holds the buttons
        std::uint32_t hold, trigger, release, repeat;
        int kind;
        std::uint32_t mask;
        int player;
    };
    // The kind picks one word of the slot: 0 hold, 1 trigger, 2 release, 3 repeat. One shared bit
    // is enough for a match: trigger 0x20 against mask 0x30 finds player 3.
    const Case cases[] = {
        {"repeat on slot 3", 3, 0, 0, 0, 0x10, 3, 0x10, 0},
        {"held on slot 1", 1, 0x20, 0, 0, 0, 0, 0x20, 3},
        {"pressed on slot 1", 1, 0, 0x20, 0, 0, 1, 0x30, 3},
        {"released on slot 3", 3, 0, 0, 0x4, 0, 2, 0x4, 0},
        {"the asked kind only", 3, 0x10, 0x10, 0x10, 0, 3, 0x10, -1},
        {"no bit of the mask", 3, 0, 0, 0, 0x20, 3, 0x10, -1},
        {"a kind out of range has no buttons", 3, 0x10, 0x10, 0x10, 0x10, 4, 0x10, -1},
        {"a kind out of range has no buttons", 3, 0x10, 0x10, 0x10, 0x10, -1, 0x10, -1},
        {"the virtual pad is pad_slot -1, not 5", 5, 0, 0, 0, 0x10, 3, 0x10, 2},
        {"a slot no player holds", 0, 0, 0, 0, 0x10, 3, 0x10, -1},
        {"slot 8 is scanned", 8, 0, 0, 0, 0x10, 3, 0x10, -1},
    };
    for (const Case& c : cases) {
        // Blanks all slots first, so buttons left by the previous case cannot decide this one.
        for (int s = 0; s < Gamepad::kSlots; ++s) pad.Slot(s) = Gamepad::Words{};
        pad.Slot(c.slot) = Gamepad::Words{c.hold, c.trigger, c.release, c.repeat};
        EXPECT_EQ(FindPlayerByPadPress(c.kind, c.mask), c.player) << c.what;
    }
    // The first matching slot decides, even when no player holds it.
    for (int s = 0; s < Gamepad::kSlots; ++s) pad.Slot(s) = Gamepad::Words{};
    // Slot 0 comes first in the scan but belongs to nobody, so the answer is -1 although player 0
    // on slot 3 pressed the same button.
    pad.Slot(0).repeat = 0x10;
    pad.Slot(3).repeat = 0x10;
    EXPECT_EQ(FindPlayerByPadPress(3, 0x10), -1);
    pad.Slot(0).repeat = 0;
    pad.Slot(1).repeat = 0x10;
    // Slots 1 and 3 are both pressed now. The scan goes by slot and not by player, so slot 1 wins
    // and its player 3 is returned ahead of player 0.
    EXPECT_EQ(FindPlayerByPadPress(3, 0x10), 3);
    // Two players on one slot: the first.
    GetPlayerParam(0).pad_slot = 1;
    // Players 0 and 3 now share slot 1, and the lower index is returned.
    EXPECT_EQ(FindPlayerByPadPress(3, 0x10), 0);

    for (int s = 0; s < Gamepad::kSlots; ++s) pad.Slot(s) = saved[std::size_t(s)];
    PlayerVector().clear();
}

TEST(GameRecords, OptionsApplyTheirEffectsAndRulesKeepDefaults) {
    TestSupport::ScopedSound mixer;
    // The 99 marks a language that was not set, so a pack of 1 after ResetAll shows that the
    // effect was called.
    struct Voices : IOptionEffects {
        unsigned int pack = 99;
        void SetVoiceLanguage(unsigned int language) override { pack = language; }
    } voices;
    Utility::Service<IOptionEffects>::Scope effects(voices);
    const auto group = [&mixer](int g) { return mixer.Sound().GetGroupVolume(g); };
    CurrentLanguage = 1;

    Est est;
    // A value other than the default, so the volumes checked next show that ResetAll replaced it
    // and passed the result on to the mixer.
    est.m_SeVolume = 0.1f;
    est.ResetAll();
    EXPECT_FLOAT_EQ(group(0), 0.42f);
    EXPECT_FLOAT_EQ(group(1), 0.42f);
    EXPECT_FLOAT_EQ(group(2), 0.36f);
    EXPECT_EQ(voices.pack, 1u);
    est.SetBgmVolume(0.5f);
    // The mixer does not get the option's value as it stands: 0.5 arrives as 0.35, which is 0.7
    // times as much.
    EXPECT_FLOAT_EQ(group(0), 0.35f);

    // Values outside an option's range are not taken over. The illustration setter also reports
    // this by returning false.
    est.SetMsgSpeed(3);
    EXPECT_EQ(est.GetMsgSpeed(), Est::SpeedNormal);
    EXPECT_FALSE(est.SetIllustEffect(2));
    EXPECT_EQ(est.GetIllustEffect(), Est::IllustHigh);
    // Writes the field directly, past the setter's check, so the getter itself has to turn the
    // unknown value into a valid one.
    est.m_doteffect = Est::DotEffect(9); // as a damaged text could store it
    EXPECT_EQ(est.GetDotEffect(), Est::DotNone);

    // A stored language of 5 is replaced by 1, both in the option and in the setting it was read
    // from. The setting is global and goes back to -1 afterwards.
    Kernel::Settings::VoiceLanguage = 5;
    est.LoadFromSettings();
    EXPECT_EQ(est.m_voiceLanguage, 1u);
    EXPECT_EQ(Kernel::Settings::VoiceLanguage, 1);
    Kernel::Settings::VoiceLanguage = -1;

    Pev fresh;
    Pev reset;
    reset.m_DevilDay = 0;
    reset.m_handi[1] = Pev::Off;
    // Reset has to lead to the same text as a newly built object, so a default changed in one
    // place and not in the other fails here.
    reset.Reset();
    EXPECT_EQ(fresh.Write(), reset.Write());
    EXPECT_EQ(fresh.m_DevilDay, 15);
    // By default the count is returned unchanged. With the value 1, a count of 3 becomes 99, but 0
    // stays 0: having none is not turned into having many.
    EXPECT_EQ(fresh.ApplyAMagicCount(3), 3);
    fresh.m_AMagicCount = Pev::AMagicCount(1);
    EXPECT_EQ(fresh.ApplyAMagicCount(3), 99);
    EXPECT_EQ(fresh.ApplyAMagicCount(0), 0);
    fresh.SetHandicap(0, 5);
    EXPECT_EQ(fresh.GetHandicap(0), 1);
    CurrentLanguage = 0;
}

TEST(GameRecords, TotalsResetNamesTheBuiltInCharacters) {
    // Reset runs while the language is 1, and the names expected below are the ones for that
    // language.
    CurrentLanguage = 1;
    SaveData::TOTAL total;
    // Leaves old numbers in two entries, so the checks below can tell a real reset from untouched
    // defaults.
    total.p[0][2].nPlay[1] = 5;
    total.tm[1][1].mny[0] = 9;
    total.Reset();
    EXPECT_EQ(total.version, 1000u);
    EXPECT_EQ(total.p[0][2].nPlay[1], 0);
    EXPECT_EQ(total.tm[1][1].mny[0], 0);
    // level and turn start at INT_MAX and not at zero, in both sets and all three tables of each.
    for (int set = 0; set < 2; ++set) {
        for (int m = 0; m < 3; ++m) {
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(total.tm[set][m].level[i], INT_MAX);
                EXPECT_EQ(total.tm[set][m].turn[i], INT_MAX);
            }
        }
    }
    EXPECT_EQ(total.p[1][8].Name(), "Scop");
    EXPECT_EQ(total.p[0][13].Name(), "Burikin");
    EXPECT_EQ(total.p[0][15].Name(), "Wiwi");
    EXPECT_EQ(total.p[0][0].Name(), "");
    CurrentLanguage = 0;
    // A name longer than the field is cut before the character that does not fit.
    std::string longName(61, 'w');
    longName += "\xE3\x82\xB9";
    total.p[0][0].SetName(longName);
    EXPECT_EQ(total.p[0][0].Name(), std::string(61, 'w'));

    const std::string before = total.Write();
    // The reference lets the object be assigned to itself; the assignment must not clear what it
    // is about to copy.
    const SaveData::TOTAL& alias = total;
    total = alias;
    EXPECT_EQ(total.Write(), before);

    Ttl::GetInstance().SetTotal(total);
    EXPECT_EQ(Ttl::GetInstance().Total().Write(), before);
}

} // namespace GameRecordsTestLocal

namespace GameRecordsTestLocal {

// Damaged record texts (as a writer bug or a hand-edited image could make them) never read outside
// the text, and a damaged game record is either refused or passes the checks of its values.
TEST(GameRecords, RandomlyDamagedTextsAreReadSafely) {
    // The undamaged texts are built once from a four-player game, and each round starts from them
    // again, so damage does not add up over the rounds.
    GameWork::PlayerVector().assign(4, GameWork::Player(1, 1));
    const SaveData::TextList good = SaveData::BuildGameTexts();
    // A fixed seed makes the generator repeat its sequence, so a failing round can be run again.
    std::mt19937 rng(99);
    // Blanks, colons, semicolons and digits are what the record text is built from, so these edits
    // hit keys, lengths and ends of records. The "- 1" in the picks below leaves out the array's
    // closing zero.
    const char alphabet[] = " ;:-0123456789abc\n\t";
    for (int round = 0; round < 300; ++round) {
        std::string text = good[0];
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0:
                text[at] = alphabet[rng() % (sizeof alphabet - 1)];
                break;
            case 1:
                // The count may reach past the end of the text; erase then stops at the end.
                text.erase(at, 1 + rng() % 20);
                break;
            default:
                text.insert(at, std::string(1 + rng() % 5, alphabet[rng() % (sizeof alphabet - 1)]));
                break;
            }
            // Another edit may follow, and its position is taken modulo the text's size, which
            // must not be zero.
            if (text.empty()) text = ";";
        }
        // Whether the text is accepted does not matter here; the read has to finish without
        // leaving the text.
        SaveData::Data data;
        (void)data.Read(text);
        SaveData::TextList texts = good;
        texts[0] = text;
        // Damages the first text alone and applies the set to the global game. A refusal is fine,
        // but an accepted game must have 1 to 4 players and a current player within that count.
        if (SaveData::ApplyGameTexts(texts, SaveData::GameTextSource::Image)) {
            ASSERT_GE(GameWork::GetPlayerCount(), 1);
            ASSERT_LE(GameWork::GetPlayerCount(), 4);
            ASSERT_LT(GameWork::World().currentPlayer, GameWork::GetPlayerCount());
        }
    }
    GameWork::PlayerVector().clear();
    GameWork::ResetWorldState();
}

} // namespace GameRecordsTestLocal
