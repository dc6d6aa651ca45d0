// The four effect tables as the battle's command selection and effect player read them: every
// row's texts resolve to their stored texts, the rows play the classes they name, the defence
// kinds, the weapon specials and the rows whose Script closes with a coroutine.
#include "battle/magic/BattleMagicFixture.h"

#include "battle/effects/Aim.h"
#include "battle/effects/Barsark.h"
#include "battle/effects/Breath.h"
#include "battle/effects/Charm.h"
#include "battle/effects/Denomi.h"
#include "battle/effects/Dolly.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/Enechg.h"
#include "battle/effects/Enetake.h"
#include "battle/effects/Freeze.h"
#include "battle/effects/Fuuji.h"
#include "battle/effects/Gate.h"
#include "battle/effects/Gotohell.h"
#include "battle/effects/Horror.h"
#include "battle/effects/MFreeze.h"
#include "battle/effects/MMelt.h"
#include "battle/effects/MPlasma.h"
#include "battle/effects/Mahogen.h"
#include "battle/effects/Melt.h"
#include "battle/effects/Nemnem.h"
#include "battle/effects/Plasma.h"
#include "battle/effects/Poison.h"
#include "battle/effects/Pool.h"
#include "battle/effects/Quake.h"
#include "battle/effects/Recover.h"
#include "battle/effects/Sabi.h"
#include "battle/effects/Saru.h"
#include "battle/effects/Stone.h"
#include "battle/effects/Sword.h"
#include "battle/effects/Tame.h"
#include "battle/effects/Telepo.h"
#include "battle/effects/Toboke.h"
#include "battle/effects/Trans.h"
#include "battle/effects/Twister.h"
#include "battle/effects/Warcry.h"
#include "battle/effects/Wave.h"
#include "battle/effects/Weak.h"
#include "battle/effects/Zenitake.h"
#include "battle/magic/BtMagic.h"
#include "battle/rules/UnionMagicTable.h"
#include "foundation/text/GameText.h"

#include <map>
#include <set>
#include <string>

namespace EffectTablesTestLocal {

using Battle::EffectEntry;

// The order of the enumerators matters: int(table) indexes the sizes array in the text test, so
// Magic, Ability and Defence must stay 0, 1 and 2. The fourth table, ExtraEffectTable, needs no
// enumerator because its rows carry no texts and are checked in a loop of their own.
enum class Table { Magic, Ability, Defence };

// One expected row: where it sits, the two text ids the table must hold there, and the strings
// those ids must resolve to. Keeping ids and strings side by side lets one pass check both the
// table and the stored text.
struct TextRow {
    Table table;
    // Direct index into the table, counted from 0. Rows that carry no texts are left out of
    // kTexts, so the numbers have gaps, such as magic 14 between 13 and 15.
    int row;
    // Text id of the name. In the magic rows it is row + 35 and in the defence rows row + 1193,
    // but the ability ids close up over rows without texts: row 13 has 181 and row 15 has 183. The
    // ids are therefore written out instead of computed.
    int name;
    // Raw string literal, so \p and \n here are a backslash followed by a letter, not control
    // characters. The stored text has to hold the same two characters for the comparison to pass.
    const char* nameText;
    // Text id of the description. Ability rows use the id right after the name (157 and 158),
    // while magic and defence rows keep their descriptions in a separate run, such as 36 and 1241
    // for magic row 1.
    int description;
    // null: checked by its own test below.
    const char* descriptionText;
};

// The English texts as stored ("\p" and "\n" are part of the stored text).
const TextRow kTexts[] = {
    {Table::Magic, 1, 36, R"(\pMeteor)", 1241, R"(\pDrop a meteor on your target\nto deal a small amount of damage.)"},
    {Table::Magic, 2, 37, R"(\pMeteora)", 1242, R"(\pRain meteors on your target\nto deal a moderate amount of damage.)"},
    {Table::Magic, 3, 38, R"(\pMeteodara)", 1243, R"(\pDrop a massive meteor on your target,\ncausing a huge explosion and\ndealing a large amount of damage.)"},
    {Table::Magic, 4, 39, R"(\pFreeze)", 1244, R"(\pRain icicles down on your target\nto deal a small amount of damage.)"},
    {Table::Magic, 5, 40, R"(\pFreezara)", 1245, R"(\pBombard your target with icicles\nto deal a moderate amount of damage.)"},
    {Table::Magic, 6, 41, R"(\pFreezdara)", 1246, R"(\pFreeze the air around your target,\nencasing them in ice to deal\na large amount of damage.)"},
    {Table::Magic, 7, 42, R"(\pPlasma)", 1247, R"(\pCause lightning to strike your target,\ndealing a small amount of damage.)"},
    {Table::Magic, 8, 43, R"(\pPlasmara)", 1248, R"(\pBombard your target with lightning,\ndealing a moderate amount of damage.)"},
    {Table::Magic, 9, 44, R"(\pPlasmadara)", 1249, R"(\pOverwhelm your target with lightning,\ndealing a large amount of damage.)"},
    {Table::Magic, 10, 45, R"(\pSeal Magic A)", 1250, R"(\pDrain energy from your target,\ndealing a small amount of damage and\nspiriting away their offensive magic.)"},
    {Table::Magic, 11, 46, R"(\pSeal Magic D)", 1251, R"(\pDrain energy from your target,\ndealing a small amount of damage and\nspiriting away their defensive magic.)"},
    {Table::Magic, 12, 47, R"(\pCurse)", 1252, R"(\pEnshroud your target in dark energy,\ndealing a moderate amount of damage\nand cursing them.\n)"},
    {Table::Magic, 13, 48, R"(\pSleepy Time)", 1253, R"(\pPut your target to sleep.)"},
    {Table::Magic, 15, 50, R"(\pPickpocket)", 1255, R"(\pSteal half of your target's money.)"},
    {Table::Magic, 16, 51, R"(\pMug)", 1256, R"(\pSteal all of your target's money.)"},
    {Table::Magic, 17, 52, R"(\pDrain)", 1257, R"(\pDrain half of your target's HP, and\nuse it to restore some of your own.)"},
    {Table::Magic, 18, 53, R"(\pSwap)", 1258, R"(\pSwap your own HP with your target's.)"},
    {Table::Magic, 19, 54, R"(\pBanish)", 1259, R"(\pKills your target,\nbut leaves you with 1 HP.)"},
    {Table::Magic, 20, 55, R"(\pTeleport)", 1260, R"(\pTeleport close to your target\nand deal damage with your\ncurrently equipped weapon.)"},
    {Table::Magic, 21, 56, R"(\pMirror Image)", 1261, R"(\pCreate a mirror image of yourself\nto attack your target with your\ncurrently equipped weapon.)"},
    {Table::Magic, 22, 57, R"(\pRust)", 1262, R"(\pRain acid on your target, dealing a\nlarge amount of damage and destroying\none piece of their equipment.)"},
    {Table::Magic, 23, 58, R"(\pBerserk)", 1263, R"(\pFortify your body and\ndeal damage to your target\nwith your newfound strength.)"},
    {Table::Magic, 25, 60, R"(\pTornado)", 1265, R"(\pEngulf your target in a tornado,\ndealing a small amount of damage\nand causing them to lose 1 treasure.)"},
    {Table::Magic, 26, 61, R"(\pTidal Wave)", 1266, R"(\pEngulf your target in a tidal wave,\ndealing a small amount of damage and\nscrubbing their items or field magic.)"},
    {Table::Magic, 27, 62, R"(\pQuake)", 1267, R"(\pDeal a small amount of damage with\na rockslide and earthquake, destroying\none piece of the target's equipment.)"},
    {Table::Magic, 30, 65, R"(\pTroll Toll)", 1270, R"(\pMake it rain, at the target's expense!\nDeal some damage and reduce their\ncash to 1/100 of what it is.)"},
    {Table::Magic, 31, 66, R"(\pMega Meteor)", 1271, R"(\pDrop an asteroid on your target,\ndealing a massive amount of damage.)"},
    {Table::Magic, 32, 67, R"(\pMega Freeze)", 1272, R"(\pBlast your target with the arctic\nbreath of an Ice Dragon, dealing\na massive amount of damage.)"},
    {Table::Magic, 33, 68, R"(\pMega Plasma)", 1273, R"(\pSmite your target with a sky-\nsplitting bolt of lightning, dealing\na massive amount of damage.)"},
    {Table::Magic, 34, 69, R"(\pGiga Drain)", 1274, R"(\pSummon a black hole to drain your\ntarget's HP to 1 and suck up both\ntheir offensive magic and money.)"},
    {Table::Magic, 35, 70, R"(\pSword Dancer)", 1275, R"(\pImpale your target with too\nmany swords to count, dealing\na massive amount of damage.)"},
    {Table::Magic, 36, 71, R"(\pHeavensgate)", 1276, R"(\pSummon a phantasmal dragon\nto devour your target, dealing\na massive amount of damage.)"},
    {Table::Ability, 1, 157, R"(\pPower Bide)", 158, R"(\pStand fast and focus power!\nRaises AT.)"},
    {Table::Ability, 2, 159, R"(\pPerfect Health)", 160, R"(\pRemember how it feels to be well.\nHP recovers by 9,999! Whoa!)"},
    {Table::Ability, 3, 161, R"(\pMagic Bide)", 162, R"(\pCast an incantation.\nRaises MG.)"},
    {Table::Ability, 4, 163, R"(\pCaltrops)", 164, R"(\pHurl deadly, poison-coated spikes.\nHP is halved with each hit.)"},
    {Table::Ability, 5, 165, R"(\pPlay Dumb)", 166, R"(\pSpace out and stare blankly.\nAll enemy magic is nullified.)"},
    {Table::Ability, 6, 167, R"(\pSolidify)", 168, R"(\pMake your body hard as stone.\nReduces physical damage to zero.)"},
    {Table::Ability, 7, 169, R"(\pCopycat)", 170, R"(\pCopy enemy stats higher than your own.\nOnly imitates the best parts!)"},
    {Table::Ability, 8, 171, R"(\pSlip Away)", 172, R"(\pFlee before anyone notices.\nAvoids penalties for surrender.)"},
    {Table::Ability, 9, 173, R"(\pInferno)", 174, R"(\pUnleash scorching, fiery breath!\nDispels offensive or defensive magic.)"},
    {Table::Ability, 10, 175, R"(\pBrace)", 176, R"(\pBrace for impact!\nRaises DF.)"},
    {Table::Ability, 11, 177, R"(\pSpeed God)", 178, R"(\pRaise speed to god-like levels!\nMakes you harder to hit.)"},
    {Table::Ability, 12, 179, R"(\pPoison)", 180, R"(\pInflict an amount of damage per turn\nproportional to your level.)"},
    {Table::Ability, 13, 181, R"(\pWeaken)", 182, R"(\pSap energy via a dark curse.\nLowers stats.)"},
    {Table::Ability, 15, 183, R"(\pPetrify)", 184, R"(\pShow the joy of statue life for a bit!\nCannot use commands when petrified.)"},
    {Table::Ability, 17, 185, R"(\pBite)", 186, nullptr},
    {Table::Ability, 18, 187, R"(\pChomp)", 188, R"(\pHard to stop the bleeding!\nHP decreases significantly each turn.)"},
    {Table::Ability, 19, 189, R"(\pVanish)", 190, R"(\pMake them ask, where did you go?\nPhysical attacks miss while vanished.)"},
    {Table::Ability, 20, 191, R"(\pEquipment Strike)", 192, R"(\pEnemy aims for equipment next turn.\nA successful hit will destroy it.)"},
    {Table::Ability, 21, 193, R"(\pNeck Strike)", 194, R"(\pEnemy aims for your neck next turn!\nA successful hit will kill you.)"},
    {Table::Ability, 22, 195, R"(\pCharm)", 196, R"(\pLose control of one's body.\nCannot use commands when charmed.)"},
    {Table::Ability, 23, 197, R"(\pTickle)", 198, R"(\pSuffer a diabolical tickle attack!\nCauses gear to drop.)"},
    {Table::Ability, 24, 199, R"(\pRoar)", 200, R"(\pLose one's voice for chanting spells!\nSeals offensive and defensive magic.)"},
    {Table::Ability, 25, 201, R"(\pFear)", 202, R"(\pShow something so horrifying,\nthere's no choice but to surrender.)"},
    {Table::Ability, 26, 203, R"(\pSing)", 204, R"(\pWhat is this bewitching melody?!\nCauses commands to get mixed up.)"},
    {Table::Ability, 27, 205, R"(\pIron-Slicing Sword)", 206, R"(\pA sword skill that causes damage to\nand even destroys equipment!)"},
    {Table::Ability, 28, 207, R"(\pSteal)", 208, R"(\pItems are brazenly swiped,\ndisappearing without a trace!)"},
    {Table::Ability, 29, 209, R"(\pMagic Attract)", 210, R"(\pReduce offensive magic spell count.\nRemaining spell uses are halved.)"},
    {Table::Ability, 30, 211, R"(\pTransform)", 212, R"(\pMake the enemy look just like you.\nThey even copy your stats!)"},
    {Table::Ability, 31, 213, R"(\pBlood Siphon)", 214, R"(\pDrain half of your remaining HP,\ndisseminating it to the enemy!)"},
    {Table::Ability, 32, 215, R"(\pHealing Light)", 216, R"(\pFill the area with restorative light.\nHeals both you and the enemy.)"},
    {Table::Ability, 33, 217, R"(\pExploit)", 218, R"(\pGet distracted by something.\nForfeits a great deal of HP.)"},
    {Table::Ability, 34, 219, R"(\pVital Strike)", 220, R"(\pTarget a spot better left untargeted!\nGreatly reduces HP.)"},
    {Table::Ability, 35, 221, R"(\pRampage)", 222, R"(\pHalve enemy HP, and enrage!\nCauses your HP to halve as well.)"},
    {Table::Defence, 1, 1194, R"(\pM Guard)", 1314, R"(\pMitigate damage from offensive magic\nby a moderate amount.)"},
    {Table::Defence, 2, 1195, R"(\pM Guard+)", 1315, R"(\pMitigate damage from offensive magic\nby a large amount.)"},
    {Table::Defence, 3, 1196, R"(\pM Guard DX)", 1316, R"(\pAlmost completely nullify damage\nfrom magic attacks.)"},
    {Table::Defence, 4, 1197, R"(\pDrain Magic H)", 1317, R"(\pAbsorb offensive magic targeting you,\nmitigating a large amount of damage\nand restoring your HP by 100.)"},
    {Table::Defence, 5, 1198, R"(\pDrain M+)", 1318, R"(\pAbsorb offensive magic targeting you,\nmitigating the lion's share of damage\nand restoring your HP by 200.)"},
    {Table::Defence, 6, 1199, R"(\pAbsorb Magic)", 1319, R"(\pAbsorb offensive magic targeting you,\nmitigating a fair bit of damage and\nadding 1 to your own offensive magic.)"},
    {Table::Defence, 7, 1200, R"(\pAbsorb M+)", 1320, R"(\pAbsorb offensive magic targeting you,\nmitigating much of the damage and\nadding 3 to your own offensive magic.)"},
    {Table::Defence, 8, 1201, R"(\pAbsorb M DX)", 1321, R"(\pAbsorb offensive magic targeting you,\nmitigating much of the damage and\nadding 5 to your own offensive magic.)"},
    {Table::Defence, 9, 1202, R"(\pM Guard H)", 1322, R"(\pMitigate much of the damage from magic\nattacks, restore 100 HP, and add\n3 to your own offensive magic.)"},
    {Table::Defence, 10, 1203, R"(\pSeal Bounce)", 1323, R"(\pReflect offensive magic targeting you,\nmitigating much of the damage and\nsealing the enemy's offensive magic.)"},
    {Table::Defence, 11, 1204, R"(\pSeal Bounce+)", 1324, R"(\pReflect offensive magic targeting you,\nmitigating most damage and sealing\nboth offensive and defensive magic.)"},
    {Table::Defence, 12, 1205, R"(\pDrain Magic M)", 1325, R"(\pAbsorb offensive magic targeting you,\nmitigating much of the damage and\ntemporarily boosting your MG.)"},
    {Table::Defence, 13, 1206, R"(\pDrain Magic D)", 1326, R"(\pAbsorb offensive magic targeting you,\nmitigating most of the damage and\ntemporarily boosting your DF.)"},
    {Table::Defence, 14, 1207, R"(\pStun Bounce)", 1327, R"(\pReflect offensive magic targeting you,\nmitigating much of the damage and\ntemporarily immobilizing the enemy.)"},
    {Table::Defence, 15, 1208, R"(\pBounce)", 1328, R"(\pPerfectly reflect offensive magic\ntargeting you, dealing all intended\ndamage and effects to the caster.)"},
};

// Returns the name id and description id of a row as one pair, so that a single EXPECT_EQ covers
// both and a failure prints both. The row is used as an index without a range check; callers pass
// rows from kTexts or from a loop bounded by the table's row count.
std::pair<int, int> TextsOf(Table table, int row) {
    switch (table) {
    case Table::Magic: return {Battle::MagicEffectTable[row].name, Battle::MagicEffectTable[row].description};
    case Table::Ability: return {Battle::AbilityEffectTable[row].name, Battle::AbilityEffectTable[row].description};
    // A defence row wraps its effect in an entry member next to its kind, so the ids are one level
    // deeper than in the other two tables.
    case Table::Defence:
        return {Battle::DefenceEffectTable[row].entry.name, Battle::DefenceEffectTable[row].entry.description};
    }
    // Reached only if table holds none of the three enumerators. The pair -1, -1 differs both from
    // the listed ids and from the 0, 0 of a row without texts, so such a value fails either
    // comparison.
    return {-1, -1};
}

// Name used in failure messages. Whatever is neither Magic nor Ability is reported as defence, so
// a new enumerator needs a branch here as well as a case in TextsOf and a size in the text test.
const char* TableName(Table table) {
    return table == Table::Magic ? "magic" : table == Table::Ability ? "ability" : "defence";
}

// Language argument handed to GetTextLang. The expected strings in kTexts are the English ones, so
// lookups in another language would not match them.
constexpr int kEnglish = 1;

// Works in two passes. The first checks the listed rows and records them in withTexts; the second
// walks all three tables in full and demands ids of 0 wherever nothing was recorded. A row that
// gains texts without being added to kTexts therefore fails too.
TEST_F(BattleMagic, EveryTableRowsTextsResolveToTheirStoredTexts) {
    // Keyed by table and row together, because the same row number occurs in several tables: row 1
    // is listed for magic, ability and defence.
    std::set<std::pair<Table, int>> withTexts;
    for (const TextRow& t : kTexts) {
        // The trace lives until the end of the iteration and is attached to each failure inside
        // it. Without it a mismatch would show ids and strings but not which of the rows they came
        // from.
        SCOPED_TRACE(testing::Message() << TableName(t.table) << " row " << t.row);
        withTexts.insert({t.table, t.row});
        // Checks the ids before the strings, so a failure tells a wrong id in the table apart from
        // a changed text behind a right id.
        EXPECT_EQ(TextsOf(t.table, t.row), std::make_pair(t.name, t.description));
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses. The lookup uses the expected id, not the one read from the table, so the text
        // check still means something when the id check above has failed.
        EXPECT_STREQ(GetTextLang(t.name, kEnglish), t.nameText);
        // The pointer is null for Bite alone, ability row 17. Its ids are still compared above,
        // and its text is checked in parts after the loop.
        if (t.descriptionText) {
            EXPECT_STREQ(GetTextLang(t.description, kEnglish), t.descriptionText);
        }
    }
    // Bite's description: two lines, the second as stored.
    const std::string bite = GetTextLang(186, kEnglish);
    // Searching backwards from position 0 can match only at position 0, so this is a test for the
    // prefix. The escaped backslash makes it the same two characters that the raw strings in
    // kTexts begin with.
    EXPECT_EQ(bite.rfind("\\p", 0), 0u) << bite;
    // Looks for the line break mark and the second line together, so the sentence has to start a
    // new line and not merely occur somewhere in the text.
    EXPECT_NE(bite.find("\\nHP decreases each turn."), std::string::npos) << bite;

    // Every other row has no texts.
    const int sizes[] = {Battle::kMagicEffectRows, Battle::kAbilityEffectRows, Battle::kDefenceEffectRows};
    // The size is picked through the enumerator's value, so the sizes array and the enum share one
    // order. Row 0 is included: it is not listed for any of the three tables and must have no
    // texts.
    for (Table table : {Table::Magic, Table::Ability, Table::Defence})
        for (int row = 0; row < sizes[int(table)]; ++row)
            if (!withTexts.count({table, row})) {
                // An id of 0 stands for no text here. Magic row 14, for example, is absent from
                // kTexts and must give 0, 0, although it does have a scene, as the magic test
                // shows.
                EXPECT_EQ(TextsOf(table, row), std::make_pair(0, 0)) << TableName(table) << " row " << row;
            }
    // 32 magic, 33 ability and 15 defence rows make 80. The set drops duplicates, so a row entered
    // twice in place of another lowers the count instead of going unnoticed. Adding a row with
    // texts means raising this number as well.
    EXPECT_EQ(withTexts.size(), 80u);
    // The weapon specials reuse the scenes of ordinary spells but not their texts, so both ids
    // must be 0 here even though the matching magic rows have names.
    for (const EffectEntry& extra : Battle::ExtraEffectTable)
        EXPECT_EQ(std::make_pair(extra.name, extra.description), std::make_pair(0, 0));
}

// Compares the four function pointers and leaves out the name and description ids. That lets the
// expected entries below be written with functions alone, and lets a weapon special equal a magic
// row whose text ids differ from its own.
bool SameEntries(const EffectEntry& a, const EffectEntry& b) {
    return a.init == b.init && a.update == b.update && a.script == b.script && a.loadResource == b.loadResource;
}

// Compares the magic table with a second, handwritten copy of its function pointers, then checks
// what depends on the same row numbers: the weapon specials, the bounds of the row lookups and the
// union table. Moving a magic row means updating each of these parts.
TEST_F(BattleMagic, EveryMagicRowPlaysItsOwnClass) {
    using namespace Battle;
    // Holds rows 1 to 9 in order. All four pointers are needed to tell neighbours apart: rows 1
    // and 2 differ only in init, while rows 7 and 8 share Plasma::Init and differ only in update.
    const EffectEntry classes[] = {
        {&Melt::InitMeteor, &Melt::Update, &Melt::Script, &Melt::LoadResource},
        {&Melt::InitMeteora, &Melt::Update, &Melt::Script, &Melt::LoadResource},
        {&Melt::InitMeteodara, &Melt::Update, &Melt::Script, &Melt::LoadResource},
        {&Freeze::InitFreeze, &Freeze::UpdateFreeze, &Freeze::Script, &Freeze::LoadResource},
        {&Freeze::InitFreezara, &Freeze::UpdateFreeze, &Freeze::Script, &Freeze::LoadResource},
        {&Freeze::InitFreezdara, &Freeze::UpdateFreezdara, &Freeze::Script, &Freeze::LoadResource},
        {&Plasma::Init, &Plasma::UpdatePlasma, &Plasma::Script, &Plasma::LoadResource},
        {&Plasma::Init, &Plasma::UpdatePlasmara, &Plasma::Script, &Plasma::LoadResource},
        {&Plasma::Init, &Plasma::UpdatePlasmadara, &Plasma::Script, &Plasma::LoadResource},
    };
    // Row 0 must equal a default entry, so a spell number of 0 selects no functions.
    EXPECT_TRUE(SameEntries(MagicEffectTable[0], EffectEntry{})) << "magic 0 has no scene";
    // The array starts at row 1, hence the shift: row 1 is compared with classes[0] and row 9 with
    // classes[8].
    for (int row = 1; row <= 9; ++row)
        EXPECT_TRUE(SameEntries(MagicEffectTable[row], classes[row - 1])) << "magic row " << row;
    // Rows 10-36: the coin rows (14-16, 24, 28, 29) share one class, as do Seal Magic and Giga Drain.
    const std::map<int, EffectEntry> staged{
        {10, {&Mahogen::InitSealMagicA, &Mahogen::UpdateSealMagic, &Mahogen::ScriptSealMagic, &Mahogen::LoadResource}},
        {11, {&Mahogen::InitSealMagicD, &Mahogen::UpdateSealMagic, &Mahogen::ScriptSealMagic, &Mahogen::LoadResource}},
        {12, {&Dolly::Init, &Dolly::Update, &Dolly::Script, &Dolly::LoadResource}},
        {13, {&Nemnem::Init, &Nemnem::Update, &Nemnem::Script, &Nemnem::LoadResource}},
        {14, {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource}},
        {15, {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource}},
        {16, {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource}},
        {17, {&Enetake::Init, &Enetake::Update, &Enetake::Script, &Enetake::LoadResource}},
        {18, {&Enechg::Init, &Enechg::Update, &Enechg::Script, &Enechg::LoadResource}},
        {19, {&Gotohell::Init, &Gotohell::Update, &Gotohell::Script, &Gotohell::LoadResource}},
        {20, {&Telepo::InitTeleport, &Telepo::UpdateTeleport, &Telepo::ScriptTeleport, &Telepo::LoadResource}},
        {21, {&Telepo::InitMirrorImage, &Telepo::UpdateMirrorImage, &Telepo::ScriptMirrorImage, &Telepo::LoadResource}},
        {22, {&Sabi::Init, &Sabi::Update, &Sabi::Script, &Sabi::LoadResource}},
        {23, {&Barsark::Init, &Barsark::Update, &Barsark::Script, &Barsark::LoadResource}},
        {24, {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource}},
        {25, {&Twister::Init, &Twister::Update, &Twister::Script, &Twister::LoadResource}},
        {26, {&Wave::Init, &Wave::Update, &Wave::Script, &Wave::LoadResource}},
        {27, {&Quake::Init, &Quake::Update, &Quake::Script, &Quake::LoadResource}},
        {28, {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource}},
        {29, {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource}},
        {30, {&Denomi::Init, &Denomi::Update, &Denomi::Script, &Denomi::LoadResource}},
        {31, {&MMelt::Init, &MMelt::Update, &MMelt::Script, &MMelt::LoadResource}},
        {32, {&MFreeze::Init, &MFreeze::Update, &MFreeze::Script, &MFreeze::LoadResource}},
        {33, {&MPlasma::Init, &MPlasma::Update, &MPlasma::Script, &MPlasma::LoadResource}},
        {34, {&Mahogen::InitGigaDrain, &Mahogen::UpdateGigaDrain, &Mahogen::ScriptGigaDrain, &Mahogen::LoadResource}},
        {35, {&Sword::Init, &Sword::Update, &Sword::Script, &Sword::LoadResource}},
        {36, {&Gate::Init, &Gate::Update, &Gate::Script, &Gate::LoadResource}},
    };
    // The map lists rows 10 to 36, which is 27 entries, so the table must have 37 rows. A repeated
    // key would be dropped by the map and show up here as a smaller size. ASSERT ends the test on
    // a mismatch, before the loop can index a table of another length.
    ASSERT_EQ(staged.size(), std::size_t(kMagicEffectRows - 10));
    for (const auto& [row, entry] : staged)
        EXPECT_TRUE(SameEntries(MagicEffectTable[std::size_t(row)], entry)) << "magic row " << row;

    // A weapon special plays the smallest spell of its element: magic rows 1, 4 and 7.
    ASSERT_EQ(kExtraEffectRows, 3);
    // Indexed by the special's code less 3, like the extra table itself.
    const int smallest[] = {1, 4, 7};
    // The codes run from 3 to 5 while the extra table starts at 0. Code 4, for example, reads
    // extra row 1 and must play the same functions as magic row 4, Freeze.
    for (int code = 3; code <= 5; ++code) {
        // Has to be an ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(ExtraEffectRow(code - 3), nullptr);
        EXPECT_TRUE(SameEntries(*ExtraEffectRow(code - 3), MagicEffectTable[smallest[code - 3]])) << "code " << code;
    }
    // The lookups answer null just outside each end of a table. For the extra table the valid rows
    // are 0 to 2, for the magic table 0 to 36.
    EXPECT_EQ(ExtraEffectRow(-1), nullptr);
    EXPECT_EQ(ExtraEffectRow(3), nullptr);
    EXPECT_EQ(MagicEffectRow(-1), nullptr);
    EXPECT_EQ(MagicEffectRow(37), nullptr);
    // The last valid row gives the address of the table's own element, not of a copy, which also
    // pins the upper bound from the inside.
    EXPECT_EQ(MagicEffectRow(36), &MagicEffectTable[36]);

    // A union magic plays the union row of the caster's spell.
    const int unionRows[37] = {0,  31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 36, 36, 36, 34, 34, 34, 34,
                               36, 35, 35, 36, 31, 31, 31, 31, 31, 31, 31, 31, 31, 32, 33, 34, 35, 36};
    // Spells 1 to 36 map into rows 31 to 36, and those six rows map to themselves. For example,
    // magic 5 (Freezara) gives row 32 (Mega Freeze), and magic 22 (Rust) gives row 36
    // (Heavensgate). Spell 0 stays 0.
    for (int magic = 0; magic < 37; ++magic)
        EXPECT_EQ(UnionMagicTable[std::size_t(magic)], unionRows[magic]) << "magic " << magic;
}

// Sorts the ability rows into groups and checks each row against its group, then checks the
// closing coroutine in two ways: the flag stored in the row and the answer worked out from the
// row's script pointer. The two have to agree for each row.
TEST_F(BattleMagic, AbilityRowsPlayTheirClassesAndFlagTheScriptsThatCloseWithACoroutine) {
    using namespace Battle;
    // Row 0 is checked apart from the rest because its functions come from BtMagic and not from
    // one of the effect classes.
    const AbilityEntry& charge = AbilityEffectTable[0];
    EXPECT_EQ(charge.init, &BtMagic::SpecialInit);
    EXPECT_EQ(charge.update, &BtMagic::SpecialUpdate);
    EXPECT_EQ(charge.script, &BtMagic::SpecialScript);
    EXPECT_EQ(charge.loadResource, nullptr) << "row 0 is the wind-up: nothing to load";

    // These rows share one scene, Tame's stat-up. Row 16 belongs here although it has no texts, so
    // a missing name does not mean a missing scene.
    const std::set<int> statUp{1, 3, 6, 10, 11, 16};
    // These rows have to be disjoint from the other groups but not from the plain set below: rows
    // 33 and 34 are in both, so acting on the opponent does not settle whether a closing coroutine
    // is pushed.
    const std::set<int> opponentRows{17, 18, 23, 27, 28, 29, 33, 34, 35};
    // The rows whose class's Script pushes a closing coroutine: all but Perfect Health, Blood
    // Siphon, Healing Light, Exploit and Vital Strike (and the wind-up).
    const std::set<int> plain{0, 2, 31, 32, 33, 34};
    // The rows of the class's own scenes.
    const std::map<int, AbilityEntry> ownRows{
        {2, {&Tame::InitPerfectHealth, &Tame::UpdatePerfectHealth, &Tame::ScriptPerfectHealth, &Tame::LoadResource}},
        {4, {&Tame::InitCaltrops, &Tame::UpdateCaltrops, &Tame::ScriptCaltrops, &Tame::LoadResourceCaltrops}},
        {7, {&Tame::InitCopycat, &Tame::UpdateCopycat, &Tame::ScriptCopycat, &Tame::LoadResource}},
        {19, {&Tame::InitVanish, &Tame::UpdateVanish, &Tame::ScriptVanish, &Tame::LoadResource}},
        {26, {&Tame::InitSing, &Tame::UpdateSing, &Tame::ScriptSing, &Tame::LoadResourceSing}},
        {31, {&Tame::InitBloodSiphon, &Tame::UpdateBloodSiphon, &Tame::ScriptBloodSiphon, &Tame::LoadResource}},
        {32, {&Tame::InitHealingLight, &Tame::UpdateHealingLight, &Tame::ScriptHealingLight, &Tame::LoadResource}},
        {8, {&Saru::Init, &Saru::Update, &Saru::Script, &Saru::LoadResource}},
        {9, {&Breath::Init, &Breath::Update, &Breath::Script, &Breath::LoadResource}},
        {20, {&Aim::Init, &Aim::Update, &Aim::Script, &Aim::LoadResource}},
        {21, {&Aim::Init, &Aim::Update, &Aim::Script, &Aim::LoadResource}},
        {30, {&Trans::Init, &Trans::Update, &Trans::Script, &Trans::LoadResource}},
        {12, {&Poison::Init, &Poison::Update, &Poison::Script, &Poison::LoadResource}},
        {15, {&Stone::Init, &Stone::Update, &Stone::Script, &Stone::LoadResource}},
        {22, {&Charm::Init, &Charm::Update, &Charm::Script, &Charm::LoadResource}},
        {24, {&Warcry::Init, &Warcry::Update, &Warcry::Script, &Warcry::LoadResource}},
        {25, {&Horror::Init, &Horror::Update, &Horror::Script, &Horror::LoadResource}},
    };
    // Rows 1 to 35 each fall into exactly one branch: 6 stat-up rows, 17 from ownRows, row 5, rows
    // 13 and 14, and 9 opponent rows, 35 in all. As the groups do not overlap, the order of the
    // branches does not change the result.
    for (int row = 1; row < kAbilityEffectRows; ++row) {
        SCOPED_TRACE(testing::Message() << "ability row " << row);
        const AbilityEntry& entry = AbilityEffectTable[std::size_t(row)];
        if (statUp.count(row)) {
            EXPECT_EQ(entry.init, &Tame::InitStatUp);
            EXPECT_EQ(entry.update, &Tame::UpdateStatUp);
            EXPECT_EQ(entry.script, &Tame::ScriptStatUp);
            EXPECT_EQ(entry.loadResource, &Tame::LoadResource);
        } else if (const auto own = ownRows.find(row); own != ownRows.end()) {
            // The pointers are compared one at a time, so a failure names the function that
            // differs. The closing flag is not part of this comparison; the expected entries leave
            // it unset and it is checked after the branches.
            EXPECT_EQ(entry.init, own->second.init);
            EXPECT_EQ(entry.update, own->second.update);
            EXPECT_EQ(entry.script, own->second.script);
            EXPECT_EQ(entry.loadResource, own->second.loadResource);
        } else if (row == 5) {
            EXPECT_EQ(entry.init, &Toboke::Init);
            EXPECT_EQ(entry.update, &Toboke::Update);
            EXPECT_EQ(entry.script, &Toboke::Script);
            EXPECT_EQ(entry.loadResource, &Toboke::LoadResource);
        } else if (row == 13 || row == 14) {
            EXPECT_EQ(entry.init, &Weak::Init);
            EXPECT_EQ(entry.update, &Weak::Update);
            EXPECT_EQ(entry.script, &Weak::Script);
            EXPECT_EQ(entry.loadResource, &Weak::LoadResource);
        } else if (opponentRows.count(row)) {
            // The Tame rows that act on the opponent: entries of their own, nothing to load.
            EXPECT_NE(entry.init, nullptr);
            // For this group init and update are only required to exist. The script is examined
            // further down, through the answer PushesClosingCoroutine gives for it.
            EXPECT_NE(entry.update, nullptr);
            EXPECT_EQ(entry.loadResource, &Tame::LoadResource);
        } else {
            // Catches a row that belongs to no group, for instance one appended to the table. The
            // failure is recorded and the loop goes on, so the remaining rows are still checked.
            ADD_FAILURE() << "a row without its class";
        }
        // A row outside the plain set must have the flag set. Row 1 is not in it, so count gives 0
        // and true is expected; row 2 is in it, so count gives 1 and false is expected.
        EXPECT_EQ(entry.closingCoroutine, plain.count(row) == 0);
        // The same expectation, reached from the script pointer alone. Changing a row's script can
        // therefore require changing its flag, and the other way round.
        EXPECT_EQ(PushesClosingCoroutine(entry.script), plain.count(row) == 0);
    }
    // The wind-up row has a script but no closing coroutine. A null script must be accepted as
    // well and answer false; the Bounce row of the defence table is one that has none.
    EXPECT_FALSE(PushesClosingCoroutine(charge.script));
    EXPECT_FALSE(PushesClosingCoroutine(nullptr));
    // A magic or defence row ends without a closing coroutine.
    EXPECT_FALSE(PushesClosingCoroutine(MagicEffectTable[12].script));
    // Row 10 is Seal Bounce, so this passes a real script, Fuuji::ScriptSeal, and not a null one.
    EXPECT_FALSE(PushesClosingCoroutine(DefenceEffectTable[10].entry.script));
    // Ability rows run from 0 to 35, so -1 and 36 are the nearest numbers outside the table.
    EXPECT_EQ(AbilityEffectRow(-1), nullptr);
    EXPECT_EQ(AbilityEffectRow(36), nullptr);
}

// The defence rows are laid out in consecutive ranges, and both the kind and the scene are derived
// from the row number. Inserting a row in the middle would shift the ranges and break the
// comparisons after it.
TEST_F(BattleMagic, DefenceRowsHaveTheirKinds) {
    using namespace Battle;
    const EffectEntry recover{&Recover::Init, &Recover::Update, &Recover::Script, &Recover::LoadResource};
    const EffectEntry seal{&Fuuji::InitSeal, &Fuuji::UpdateSeal, &Fuuji::ScriptSeal, &Fuuji::LoadResourceSeal};
    const EffectEntry stun{&Fuuji::InitStun, &Fuuji::UpdateStun, &Fuuji::ScriptStun, &Fuuji::LoadResourceStun};
    const EffectEntry drain{&Pool::Init, &Pool::Update, &Pool::Script, &Pool::LoadResource};
    // Starts at row 0, which has no texts but is treated like the M Guard rows 1 to 3: kind 0 and
    // no scene.
    for (int row = 0; row < kDefenceEffectRows; ++row) {
        SCOPED_TRACE(testing::Message() << "defence row " << row);
        const EffectEntry& entry = DefenceEffectTable[std::size_t(row)].entry;
        // The lookup must return the address of the entry inside the table row, so both ways of
        // reaching it give the same object.
        EXPECT_EQ(DefenceEffectRow(row), &entry);
        // Rows 0 to 3 are kind 0, rows 4 to 14 are kind 1 and row 15 is kind 2. Row 9, M Guard H,
        // is thus kind 1 despite its name, because it plays the recovery scene.
        const std::int64_t kind = row <= 3 ? 0 : row <= 14 ? 1 : 2;
        EXPECT_EQ(DefenceEffectTable[std::size_t(row)].kind, kind);
        // The same kind read through the lookup function, which has to agree with the table for
        // each valid row.
        EXPECT_EQ(DefenceEffectKind(row), kind);
        // Each branch relies on the ones before it for its lower bound: rows 4 to 9 recover, 10
        // and 11 seal, 12 and 13 drain, 14 stuns. Row 15 matches none of them and is checked after
        // the loop.
        if (row <= 3) {
            EXPECT_TRUE(SameEntries(entry, EffectEntry{})) << "M Guard rows have no scene";
        } else if (row <= 9) {
            EXPECT_TRUE(SameEntries(entry, recover));
        } else if (row <= 11) {
            EXPECT_TRUE(SameEntries(entry, seal));
        } else if (row <= 13) {
            EXPECT_TRUE(SameEntries(entry, drain));
        } else if (row == 14) {
            EXPECT_TRUE(SameEntries(entry, stun));
        }
    }
    // Bounce: the player's mirror, nothing to load or finish.
    const EffectEntry& bounce = DefenceEffectTable[15].entry;
    EXPECT_EQ(bounce.init, &BtMagic::MirrorInit);
    EXPECT_EQ(bounce.update, &BtMagic::MS_Mirror);
    // A null script is a valid state for this row, so code that runs a defence entry has to allow
    // for it. The loader is null in the same way.
    EXPECT_EQ(bounce.script, nullptr);
    EXPECT_EQ(bounce.loadResource, nullptr);
    // Outside the table the kind is 0, the same answer the M Guard rows give. Kind 0 alone
    // therefore does not prove that a row exists; DefenceEffectRow tells the difference by
    // returning null for row 16.
    EXPECT_EQ(DefenceEffectKind(-1), 0);
    EXPECT_EQ(DefenceEffectKind(16), 0);
    EXPECT_EQ(DefenceEffectRow(16), nullptr);
}

} // namespace EffectTablesTestLocal
