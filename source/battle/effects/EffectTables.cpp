// The four effect tables: each row names the entries of the class that plays its scene.
#include "battle/effects/EffectTables.h"

#include "battle/effects/Aim.h"
#include "battle/effects/Barsark.h"
#include "battle/effects/Breath.h"
#include "battle/effects/Charm.h"
#include "battle/effects/Denomi.h"
#include "battle/effects/Dolly.h"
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

namespace Battle {

// By attack-magic number; name and description TextIDs (0: none).
const std::array<EffectEntry, kMagicEffectRows> MagicEffectTable{{
    {nullptr, nullptr, nullptr, nullptr, 0, 0},
    {&Melt::InitMeteor, &Melt::Update, &Melt::Script, &Melt::LoadResource, 36, 1241},
    {&Melt::InitMeteora, &Melt::Update, &Melt::Script, &Melt::LoadResource, 37, 1242},
    {&Melt::InitMeteodara, &Melt::Update, &Melt::Script, &Melt::LoadResource, 38, 1243},
    {&Freeze::InitFreeze, &Freeze::UpdateFreeze, &Freeze::Script, &Freeze::LoadResource, 39, 1244},
    {&Freeze::InitFreezara, &Freeze::UpdateFreeze, &Freeze::Script, &Freeze::LoadResource, 40, 1245},
    {&Freeze::InitFreezdara, &Freeze::UpdateFreezdara, &Freeze::Script, &Freeze::LoadResource, 41, 1246},
    {&Plasma::Init, &Plasma::UpdatePlasma, &Plasma::Script, &Plasma::LoadResource, 42, 1247},
    {&Plasma::Init, &Plasma::UpdatePlasmara, &Plasma::Script, &Plasma::LoadResource, 43, 1248},
    {&Plasma::Init, &Plasma::UpdatePlasmadara, &Plasma::Script, &Plasma::LoadResource, 44, 1249},
    {&Mahogen::InitSealMagicA, &Mahogen::UpdateSealMagic, &Mahogen::ScriptSealMagic, &Mahogen::LoadResource, 45, 1250},
    {&Mahogen::InitSealMagicD, &Mahogen::UpdateSealMagic, &Mahogen::ScriptSealMagic, &Mahogen::LoadResource, 46, 1251},
    {&Dolly::Init, &Dolly::Update, &Dolly::Script, &Dolly::LoadResource, 47, 1252},
    {&Nemnem::Init, &Nemnem::Update, &Nemnem::Script, &Nemnem::LoadResource, 48, 1253},
    {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource, 0, 0},
    {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource, 50, 1255},
    {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource, 51, 1256},
    {&Enetake::Init, &Enetake::Update, &Enetake::Script, &Enetake::LoadResource, 52, 1257},
    {&Enechg::Init, &Enechg::Update, &Enechg::Script, &Enechg::LoadResource, 53, 1258},
    {&Gotohell::Init, &Gotohell::Update, &Gotohell::Script, &Gotohell::LoadResource, 54, 1259},
    {&Telepo::InitTeleport, &Telepo::UpdateTeleport, &Telepo::ScriptTeleport, &Telepo::LoadResource, 55, 1260},
    {&Telepo::InitMirrorImage, &Telepo::UpdateMirrorImage, &Telepo::ScriptMirrorImage, &Telepo::LoadResource, 56, 1261},
    {&Sabi::Init, &Sabi::Update, &Sabi::Script, &Sabi::LoadResource, 57, 1262},
    {&Barsark::Init, &Barsark::Update, &Barsark::Script, &Barsark::LoadResource, 58, 1263},
    {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource, 0, 0},
    {&Twister::Init, &Twister::Update, &Twister::Script, &Twister::LoadResource, 60, 1265},
    {&Wave::Init, &Wave::Update, &Wave::Script, &Wave::LoadResource, 61, 1266},
    {&Quake::Init, &Quake::Update, &Quake::Script, &Quake::LoadResource, 62, 1267},
    {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource, 0, 0},
    {&Zenitake::Init, &Zenitake::Update, &Zenitake::Script, &Zenitake::LoadResource, 0, 0},
    {&Denomi::Init, &Denomi::Update, &Denomi::Script, &Denomi::LoadResource, 65, 1270},
    {&MMelt::Init, &MMelt::Update, &MMelt::Script, &MMelt::LoadResource, 66, 1271},
    {&MFreeze::Init, &MFreeze::Update, &MFreeze::Script, &MFreeze::LoadResource, 67, 1272},
    {&MPlasma::Init, &MPlasma::Update, &MPlasma::Script, &MPlasma::LoadResource, 68, 1273},
    {&Mahogen::InitGigaDrain, &Mahogen::UpdateGigaDrain, &Mahogen::ScriptGigaDrain, &Mahogen::LoadResource, 69, 1274},
    {&Sword::Init, &Sword::Update, &Sword::Script, &Sword::LoadResource, 70, 1275},
    {&Gate::Init, &Gate::Update, &Gate::Script, &Gate::LoadResource, 71, 1276},
}};

// By ability number; row 0 is the player's own special wind-up in control record 0.
const std::array<AbilityEntry, kAbilityEffectRows> AbilityEffectTable{{
    {&BtMagic::SpecialInit, &BtMagic::SpecialUpdate, &BtMagic::SpecialScript, nullptr, 0, 0, false},
    {&Tame::InitStatUp, &Tame::UpdateStatUp, &Tame::ScriptStatUp, &Tame::LoadResource, 157, 158, true},
    {&Tame::InitPerfectHealth, &Tame::UpdatePerfectHealth, &Tame::ScriptPerfectHealth, &Tame::LoadResource, 159, 160, false},
    {&Tame::InitStatUp, &Tame::UpdateStatUp, &Tame::ScriptStatUp, &Tame::LoadResource, 161, 162, true},
    {&Tame::InitCaltrops, &Tame::UpdateCaltrops, &Tame::ScriptCaltrops, &Tame::LoadResourceCaltrops, 163, 164, true},
    {&Toboke::Init, &Toboke::Update, &Toboke::Script, &Toboke::LoadResource, 165, 166, true},
    {&Tame::InitStatUp, &Tame::UpdateStatUp, &Tame::ScriptStatUp, &Tame::LoadResource, 167, 168, true},
    {&Tame::InitCopycat, &Tame::UpdateCopycat, &Tame::ScriptCopycat, &Tame::LoadResource, 169, 170, true},
    {&Saru::Init, &Saru::Update, &Saru::Script, &Saru::LoadResource, 171, 172, true},
    {&Breath::Init, &Breath::Update, &Breath::Script, &Breath::LoadResource, 173, 174, true},
    {&Tame::InitStatUp, &Tame::UpdateStatUp, &Tame::ScriptStatUp, &Tame::LoadResource, 175, 176, true},
    {&Tame::InitStatUp, &Tame::UpdateStatUp, &Tame::ScriptStatUp, &Tame::LoadResource, 177, 178, true},
    {&Poison::Init, &Poison::Update, &Poison::Script, &Poison::LoadResource, 179, 180, true},
    {&Weak::Init, &Weak::Update, &Weak::Script, &Weak::LoadResource, 181, 182, true},
    {&Weak::Init, &Weak::Update, &Weak::Script, &Weak::LoadResource, 0, 0, true},
    {&Stone::Init, &Stone::Update, &Stone::Script, &Stone::LoadResource, 183, 184, true},
    {&Tame::InitStatUp, &Tame::UpdateStatUp, &Tame::ScriptStatUp, &Tame::LoadResource, 0, 0, true},
    {&Tame::InitBite, &Tame::UpdateInstant, &Tame::ScriptBite, &Tame::LoadResource, 185, 186, true},
    {&Tame::InitBite, &Tame::UpdateInstant, &Tame::ScriptChomp, &Tame::LoadResource, 187, 188, true},
    {&Tame::InitVanish, &Tame::UpdateVanish, &Tame::ScriptVanish, &Tame::LoadResource, 189, 190, true},
    {&Aim::Init, &Aim::Update, &Aim::Script, &Aim::LoadResource, 191, 192, true},
    {&Aim::Init, &Aim::Update, &Aim::Script, &Aim::LoadResource, 193, 194, true},
    {&Charm::Init, &Charm::Update, &Charm::Script, &Charm::LoadResource, 195, 196, true},
    {&Tame::InitTickle, &Tame::UpdateInstant, &Tame::ScriptTickle, &Tame::LoadResource, 197, 198, true},
    {&Warcry::Init, &Warcry::Update, &Warcry::Script, &Warcry::LoadResource, 199, 200, true},
    {&Horror::Init, &Horror::Update, &Horror::Script, &Horror::LoadResource, 201, 202, true},
    {&Tame::InitSing, &Tame::UpdateSing, &Tame::ScriptSing, &Tame::LoadResourceSing, 203, 204, true},
    {&Tame::InitIronSlicingSword, &Tame::UpdateIronSlicingSword, &Tame::ScriptIronSlicingSword, &Tame::LoadResource, 205, 206, true},
    {&Tame::InitSteal, &Tame::UpdateSteal, &Tame::ScriptSteal, &Tame::LoadResource, 207, 208, true},
    {&Tame::InitMagicAttract, &Tame::UpdateMagicAttract, &Tame::ScriptMagicAttract, &Tame::LoadResource, 209, 210, true},
    {&Trans::Init, &Trans::Update, &Trans::Script, &Trans::LoadResource, 211, 212, true},
    {&Tame::InitBloodSiphon, &Tame::UpdateBloodSiphon, &Tame::ScriptBloodSiphon, &Tame::LoadResource, 213, 214, false},
    {&Tame::InitHealingLight, &Tame::UpdateHealingLight, &Tame::ScriptHealingLight, &Tame::LoadResource, 215, 216, false},
    {&Tame::InitExploit, &Tame::UpdateExploit, &Tame::ScriptExploit, &Tame::LoadResource, 217, 218, false},
    {&Tame::InitExploit, &Tame::UpdateExploit, &Tame::ScriptVitalStrike, &Tame::LoadResource, 219, 220, false},
    {&Tame::InitRampage, &Tame::UpdateRampage, &Tame::ScriptRampage, &Tame::LoadResource, 221, 222, true},
}};

// By defence-magic number: rows 1-3 guard without a scene, 15 throws the spell back.
const std::array<DefenceEntry, kDefenceEffectRows> DefenceEffectTable{{
    {0, {nullptr, nullptr, nullptr, nullptr, 0, 0}},
    {0, {nullptr, nullptr, nullptr, nullptr, 1194, 1314}},
    {0, {nullptr, nullptr, nullptr, nullptr, 1195, 1315}},
    {0, {nullptr, nullptr, nullptr, nullptr, 1196, 1316}},
    {1, {&Recover::Init, &Recover::Update, &Recover::Script, &Recover::LoadResource, 1197, 1317}},
    {1, {&Recover::Init, &Recover::Update, &Recover::Script, &Recover::LoadResource, 1198, 1318}},
    {1, {&Recover::Init, &Recover::Update, &Recover::Script, &Recover::LoadResource, 1199, 1319}},
    {1, {&Recover::Init, &Recover::Update, &Recover::Script, &Recover::LoadResource, 1200, 1320}},
    {1, {&Recover::Init, &Recover::Update, &Recover::Script, &Recover::LoadResource, 1201, 1321}},
    {1, {&Recover::Init, &Recover::Update, &Recover::Script, &Recover::LoadResource, 1202, 1322}},
    {1, {&Fuuji::InitSeal, &Fuuji::UpdateSeal, &Fuuji::ScriptSeal, &Fuuji::LoadResourceSeal, 1203, 1323}},
    {1, {&Fuuji::InitSeal, &Fuuji::UpdateSeal, &Fuuji::ScriptSeal, &Fuuji::LoadResourceSeal, 1204, 1324}},
    {1, {&Pool::Init, &Pool::Update, &Pool::Script, &Pool::LoadResource, 1205, 1325}},
    {1, {&Pool::Init, &Pool::Update, &Pool::Script, &Pool::LoadResource, 1206, 1326}},
    {1, {&Fuuji::InitStun, &Fuuji::UpdateStun, &Fuuji::ScriptStun, &Fuuji::LoadResourceStun, 1207, 1327}},
    {2, {&BtMagic::MirrorInit, &BtMagic::MS_Mirror, nullptr, nullptr, 1208, 1328}},
}};

// By weapon special (effect code - 3): the smallest spell of the weapon's element, no texts.
const std::array<EffectEntry, kExtraEffectRows> ExtraEffectTable{{
    {&Melt::InitMeteor, &Melt::Update, &Melt::Script, &Melt::LoadResource, 0, 0},
    {&Freeze::InitFreeze, &Freeze::UpdateFreeze, &Freeze::Script, &Freeze::LoadResource, 0, 0},
    {&Plasma::Init, &Plasma::UpdatePlasma, &Plasma::Script, &Plasma::LoadResource, 0, 0},
}};

// Hands out the address of the table's own row, not a copy. The tables are const arrays that live
// as long as the program, so the pointer stays good for the whole run and its holder must not free
// it. A non-null result does not promise a scene: magic 0 is inside the table, yet its row holds
// four null functions and no texts, so a function pointer needs its own test before it is called.
const EffectEntry* MagicEffectRow(int magic) {
    // Numbers 0 to 36 pass and 37 is the first one refused at the upper end. Negatives must be
    // caught before the cast below: -1 turned into an unsigned index would be a huge number, and
    // operator[] of std::array does not promise to check it.
    if (magic < 0 || magic >= kMagicEffectRows) return nullptr;
    // Position is the only link between a number and its scene, as a row does not store its own
    // number. Magic 18 lands on the Enechg row, with name 53 and description 1258. A row inserted
    // above it would shift the later magics to the wrong scenes, and one taken out would leave a
    // default, all-null row at the end. Rows without texts, such as 14, therefore still have to
    // hold their place.
    return &MagicEffectTable[std::size_t(magic)];
}

// Returns a different row type from the other lookups, because an ability's loader takes the
// acting slot as an argument. Ability 0 is a valid number whose row has init, update and script
// but a null loadResource, so the loader pointer has to be tested apart from the other three.
const AbilityEntry* AbilityEffectRow(int ability) {
    // The last ability is 35; 36 and above, and anything negative, give null.
    if (ability < 0 || ability >= kAbilityEffectRows) return nullptr;
    // Rows may share functions, so the number and not a function pointer tells abilities apart.
    // Abilities 17 and 18 both use InitBite and UpdateInstant and differ in their script and
    // texts, while 1 and 3 differ in their texts alone.
    return &AbilityEffectTable[std::size_t(ability)];
}

// Gives the entry without the kind that leads its row; DefenceEffectKind with the same number
// supplies that. The two belong together, since the kind tells which of the entry's functions to
// expect: kind 0 has none, kind 1 has all four, and kind 2 has init and update but a null script
// and loader.
const EffectEntry* DefenceEffectRow(int defenceMagic) {
    // The table ends at 15, so 16 gives null. Null here means a number outside the table, which is
    // not the same as a defence without a scene.
    if (defenceMagic < 0 || defenceMagic >= kDefenceEffectRows) return nullptr;
    // Points inside the DefenceEntry, at its second member. It must not be stepped like a pointer
    // into an array of EffectEntry, because a kind lies between one entry and the next. Defence 1
    // gives an entry with null functions but real texts, 1194 and 1314.
    return &DefenceEffectTable[std::size_t(defenceMagic)].entry;
}

// Takes the index after the 3 has been subtracted, not the effect code itself. Code 3 becomes 0
// and gives the Melt row, and code 5 becomes 2 and gives the Plasma row.
const EffectEntry* ExtraEffectRow(int special) {
    // The lower bound does real work here: effect codes 0 to 2 become -3 to -1 after the
    // subtraction and come back as null, so a caller can use the result to tell that a weapon has
    // no such scene. Code 6 becomes 3 and is refused by the upper bound.
    if (special < 0 || special >= kExtraEffectRows) return nullptr;
    // The functions are the same as those of magics 1, 4 and 7, but name and description are 0
    // here, so these rows give no text to show.
    return &ExtraEffectTable[std::size_t(special)];
}

// Reads the number in front of the defence entry, which decides how the entry is to be used.
std::int64_t DefenceEffectKind(int defenceMagic) {
    // A number outside the table gives the same 0 as defences 0 to 3. Where the two cases must be
    // told apart, DefenceEffectRow does it, as it returns null only for the number outside.
    if (defenceMagic < 0 || defenceMagic >= kDefenceEffectRows) return 0;
    // Defence 4 gives 1, with Recover staging it, and defence 15 gives 2.
    return DefenceEffectTable[std::size_t(defenceMagic)].kind;
}

// Finds the answer from the script function alone, so it can be asked when the ability number is
// no longer at hand. This works only while rows that share a script agree on their flag: the rows
// with Tame::ScriptStatUp are all marked true. If one of them were set to false, the others would
// still make the answer true for it.
bool PushesClosingCoroutine(MGC_CNTRL::Function script) {
    // A null script is a normal input, since the mirror row of the defence table has none. It
    // pushes nothing, so the search is skipped.
    if (!script) return false;
    // One marked row with the same function is enough, and the search stops there.
    // Tame::ScriptChomp is found at row 18 and gives true. Tame::ScriptPerfectHealth does match
    // row 2, but that row's flag is false, so the loop runs on to the end.
    for (const AbilityEntry& row : AbilityEffectTable)
        if (row.closingCoroutine && row.script == script) return true;
    // Reached by scripts of unmarked ability rows and by scripts that are not in the ability
    // table, such as Enechg::Script.
    return false;
}

} // namespace Battle
