/*
 * Builds one constant row of settings per shop and hands it out by shop kind. Each builder starts
 * from the defaults of ShopTable and sets only what its shop needs, so a field not mentioned keeps
 * its default, for example voiceGroup -1 for no voice. The rows are made once, on the first
 * request, and shared by all callers after that.
 */
#include "shop/base/ShopTable.h"

namespace Shop {

namespace ShopTableLocal {

// Marks a pose and kind that have no animation. It has to be negative, because 0 is a real entry.
constexpr int N = -1;

ShopTable Arms() {
    ShopTable t;
    t.folder = "ARMS";
    t.picture = {"M_B_02.mpd", true, false};
    t.frame = {"I_B_WAKU.mpd", true, false};
    // The four sets cover the combinations of the two path switches: plain and localized with the
    // hd switch on, then the same two with it off.
    t.keeperSets = {{{"M_O_02A.spranm", true, false},
                     {"M_O_02B.spranm", true, true},
                     {"M_O_02C.spranm", false, false},
                     {"M_O_02D.spranm", false, true}}};
    t.poster = true;
    t.npcStyle = NpcStyle::Arms;
    t.poseCount = 5;
    // Bounds the columns of poses, as poseCount bounds the rows. Rows past poseCount are filled
    // with 0, not N, so they would read as entry 0.
    t.kindCount = 5;
    // A row is a pose and a column a kind of animation: pose 1 with kind 2, the one used for
    // talking, gives entry 5, and pose 1 with kind 3 gives none.
    t.poses = {{{0, 1, 2, 3, N}, {4, 6, 5, N, N}, {7, N, 8, N, N}, {9, N, 10, N, 11}, {14, N, 15, N, N}}};
    t.voiceGroup = 17;
    t.voiceCount = 4;
    // Each pair goes to PlayVoiceByKey together with voiceGroup: voice 2 plays with 473, 123 and
    // 17.
    t.voices = {{{0, 135}, {235, 143}, {473, 123}, {696, 193}}};
    t.askText = 19;
    t.surchargeText = 22;
    t.rowFormat = 110;
    t.cardText = 111;
    t.cashText = 112;
    t.moneyFormat = 113;
    // Handed to TheftCaught together with a random number.
    t.theftDivisor = 6;
    t.stopMusicAtOnce = true;
    t.closeWindow4 = true;
    t.stopMusicBeforeFade = true;
    t.caughtText = 20;
    t.wantedText = 21;
    return t;
}

ShopTable Item() {
    ShopTable t;
    t.folder = "ITEM";
    t.picture = {"M_B_00.mpd", true, true};
    t.frame = {"I_B_WAKU.mpd", true, false};
    t.keeperSets = {{{"M_O_00A.spranm", true, false},
                     {"M_O_00B.spranm", true, true},
                     {"M_O_00C.spranm", false, false},
                     {"M_O_00D.spranm", false, true}}};
    t.poster = true;
    t.extra = {"NEW_SHOP_00.spranm", false, false};
    t.extraFolder = "NEW";
    t.npcStyle = NpcStyle::Item;
    t.poseCount = 7;
    t.kindCount = 3;
    // Entries here pack the sprite set and the sequence: 27 is 1 x 16 + 11, so set 1 and sequence
    // 11, while 12 is sequence 12 of set 0.
    t.poses = {{{0, 2, 1, N, N},
                {3, 5, 4, N, N},
                {6, N, 7, N, N},
                {8, N, 10, N, N},
                {11, N, 12, N, N},
                {27, N, 28, N, N},
                {29, N, N, N, N}}};
    t.voiceGroup = 8;
    t.voiceCount = 7;
    t.voices = {{{0, 125}, {220, 128}, {448, 86}, {634, 98}, {832, 40}, {972, 103}, {1175, 155}}};
    t.askText = 3081;
    t.surchargeText = 3084;
    t.rowFormat = 3201;
    t.cardText = 3202;
    t.cashText = 3203;
    t.moneyFormat = 3204;
    t.waitVoiceBeforeWindow = true;
    // The closing of window 4 and both music stops stay off for this shop, so the theft scene
    // skips those steps.
    t.theftDivisor = 8;
    t.caughtText = 3082;
    t.wantedText = 3083;
    return t;
}

ShopTable Magic() {
    ShopTable t;
    t.folder = "MAGIC";
    t.picture = {"M_B_01.mpd", true, false};
    t.frame = {"I_B_WAKU.mpd", true, false};
    t.keeperSets = {{{"M_O_01A.spranm", true, false},
                     {"M_O_01B.spranm", true, true},
                     {"M_O_01C.spranm", false, false},
                     {"M_O_01D.spranm", false, true}}};
    t.poster = true;
    t.npcStyle = NpcStyle::Magic;
    t.poseCount = 5;
    t.kindCount = 4;
    t.poses = {{{3, 2, 1, 4, N}, {11, 13, 12, N, N}, {5, N, 6, N, N}, {9, N, 10, N, N}, {7, N, 8, N, N}}};
    t.voiceGroup = 11;
    t.voiceCount = 4;
    t.voices = {{{0, 200}, {300, 70}, {470, 107}, {667, 117}}};
    t.askText = 3410;
    t.surchargeText = 3413;
    t.rowFormat = 3870;
    t.cardText = 3873;
    t.cashText = 3874;
    t.moneyFormat = 3875;
    t.theftDivisor = 8;
    t.closeWindow4 = true;
    t.keeperAnime13 = true;
    t.stopMusicBeforeFade = true;
    // The hooks are removed during the theft scene, once the screen has faded out and before the
    // poster is built.
    t.clearDrawHooks = true;
    t.caughtText = 3411;
    t.wantedText = 3412;
    return t;
}

// The inn, the church and the bank: the same files in their own folders.
ShopTable Simple(std::string_view folder, std::string_view picture, bool localizedPicture,
                 std::array<std::string_view, 4> sets) {
    // The names are kept as views, not copied, so the arguments must outlive the table; string
    // literals do.
    ShopTable t;
    t.folder = folder;
    t.picture = {picture, true, localizedPicture};
    t.frame = {"I_B_WAKU.mpd", true, false};
    t.keeperSets = {{{sets[0], true, false}, {sets[1], true, true}, {sets[2], false, false}, {sets[3], false, true}}};
    return t;
}

ShopTable Inn() {
    ShopTable t = Simple("INN", "M_B_03.mpd", false, {"M_O_03A.spranm", "M_O_03B.spranm", "M_O_03C.spranm", "M_O_03D.spranm"});
    t.poseCount = 2;
    t.poses = {{{0, N, 1, N, N}, {2, 3, N, N, N}}};
    t.triggerOnlyInput = true;
    return t;
}

ShopTable Church() {
    ShopTable t = Simple("CHURCH", "M_B_05.mpd", false,
                         {"M_O_05A.spranm", "M_O_05B.spranm", "M_O_05C.spranm", "M_O_05D.spranm"});
    // One row is enough, as poseCount keeps its default of 1.
    t.poses = {{{0, 2, 1, N, N}}};
    return t;
}

ShopTable Bank() {
    ShopTable t = Simple("BANK", "M_B_04.mpd", true, {"M_O_04A.spranm", "M_O_04B.spranm", "M_O_04C.spranm", "M_O_04D.spranm"});
    t.poster = true;
    // Same file name as the item shop's extra, but with both path switches on, so it is a
    // different path.
    t.extra = {"NEW_SHOP_00.spranm", true, true};
    t.extraFolder = "NEW";
    t.npcStyle = NpcStyle::Bank;
    // The first clerk's rows (the pose picks the row, see SetNpcAnime).
    t.poseCount = 4;
    t.poses = {{{0, 1, 2, N, N}, {3, 4, 5, N, N}, {6, N, 7, N, N}, {9, 10, N, N, N}}};
    t.voiceGroup = 12;
    t.voiceCount = 5;
    t.voices = {{{0, 105}, {200, 109}, {409, 220}, {729, 138}, {962, 164}}};
    return t;
}

ShopTable Castle() {
    ShopTable t;
    t.folder = "CASTLE";
    t.picture = {"I_B_000.mpd", true, false};
    t.frame = {"I_B_WAKU.mpd", true, false};
    t.keeperSets = {{{"N_O_24.spranm", true, true}, {"N_O_24A.spranm", false, false}, {"N_O_24B.spranm", false, true}, {}}};
    // The fourth set is left empty, and the count of 3 keeps loops over the sets from reaching it.
    t.keeperSetCount = 3;
    t.poses = {{{0, N, 1, N, N}}};
    // The cursor comes from sprite entry 0 here, where the other shops keep the default entry 1.
    t.cursorEntry = 0;
    t.cursorSequence = 2;
    return t;
}

} // namespace ShopTableLocal

const ShopTable& GetShopTable(ShopKind kind) {
    // The order must match the values of ShopKind, which serve as the index; a new kind needs its
    // row at the same place. The array is static, so returned references stay valid while the
    // program runs.
    static const std::array<ShopTable, 7> tables{ShopTableLocal::Arms(),   ShopTableLocal::Item(),   ShopTableLocal::Magic(),
                                                 ShopTableLocal::Inn(),    ShopTableLocal::Church(), ShopTableLocal::Bank(),
                                                 ShopTableLocal::Castle()};
    return tables[static_cast<std::size_t>(kind)];
}

} // namespace Shop
