// The text pages of the Data screen: Strength (status with the stat ranking, equipment, items, field
// magic), Wealth (the acting player's, then the other players'), Alliance and Battle Record
// (monsters slain, deaths, attacks and pilfering). Each is one body window of marks, numbers, HP
// meters and one text with its arguments.
#include "game/data/CoData.h"

#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/inspect/InspectWindows.h"
#include "game/rules/DataRules.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace Game {

namespace CoDataPagesLocal {

using QXFramework::String_Arg;
using Args = std::vector<String_Arg>;

// Per item: header text, page count, and per language the body's x and width, its height, the
// face's x.
struct ItemLayout {
    TextID header;
    int pages;
    std::array<int, 5> x, width;
    int height;
    std::array<int, 5> faceX;
};
// Rows are indexed by m_item, the inner arrays by InspectLanguage(). The third row is a
// placeholder with no header and no size, for the item WritePage has no text page for. The
// Strength row widens about a fixed middle: 184 + 912/2, 136 + 1008/2 and 112 + 1056/2 are all
// 640, so x and width must change together.
constexpr std::array<ItemLayout, 5> kItems{{
    {2645, 4, {184, 184, 136, 112, 184}, {912, 912, 1008, 1056, 912}, 528, {0, 0, -16, -24, 0}},
    {2646, 2, {184, 184, 136, 136, 184}, {936, 936, 1008, 1008, 936}, 480, {0, 0, -16, -16, 0}},
    {0, 1, {}, {}, 0, {}},
    {2650, 1, {184, 184, 184, 184, 184}, {912, 912, 912, 912, 912}, 432, {0, 0, 0, 0, 0}},
    {2649, 3, {184, 184, 136, 136, 184}, {912, 912, 1008, 1008, 912}, 480, {0, 0, -16, -16, 0}},
}};

// An item out of range takes the nearest row instead of reading past the table: -1 gives the first
// row, 7 the last.
const ItemLayout& Layout(int item) {
    return kItems[std::size_t(std::clamp(item, 0, int(kItems.size()) - 1))];
}

// A column of a page by the language its text is shown in: Japanese and English, Simplified and
// Traditional Chinese (a Chinese game showing the English text places it as English does).
int ByLanguage(TextID text, int latin, int simplified, int traditional) {
    // The choice hangs on the text passed in, not on the game's language alone, so pass the text
    // that the column has to line up with.
    const int language = LayoutLanguage(text, CurrentLanguage);
    return language == 2 ? simplified : language == 3 ? traditional : latin;
}

const GameWork::Goods& Goods() {
    return GameWork::Goods::GetInstance();
}

String_Arg Number(long long value) {
    return String_Arg::FromNumber(value);
}

// The eight ailments (status entries 2-9) by their marks.
constexpr std::array<int, 8> kAilmentMarks{18, 17, 68, 12, 14, 19, 34, 11};
// Mark i belongs to status entry 2 + i, so kAilmentMarks must keep the order of the status array:
// entry 4 shows mark 68.
constexpr int kFirstAilment = 2;

constexpr TextID kStatus = 2719, kEquipment = 2720, kItemsPage = 2721, kMagicPage = 2722, kGoodsName = 2723;
constexpr TextID kRank = 2731, kCashLabel = 2732, kAmount = 2736, kTreasureSavings = 2735;
constexpr TextID kOthersTitle = 2737, kOthersCash = 2738;
// Both tables are indexed by a player's position in m_others, not by player number, and hold three
// entries, so they serve up to three other players.
constexpr std::array<TextID, 3> kOtherWorth{2739, 2740, 2741};
constexpr std::array<TextID, 3> kOtherMoney{2742, 2733, 2734};
constexpr TextID kAlliance = 2661;
constexpr TextID kSlain = 2808, kSlainThird = 2809, kDeaths = 2810, kDeathsThird = 2811, kAttacks = 2812,
                 kAttacksThird = 2813;
constexpr int kAllianceMark = 61;
constexpr std::array<int, 3> kMonsterMarks{46, 47, 48};

} // namespace CoDataPagesLocal

int CoData::PageCount() const {
    return CoDataPagesLocal::Layout(m_item).pages;
}

TextID CoData::HeaderText() const {
    return CoDataPagesLocal::Layout(m_item).header;
}

int CoData::FaceX() const {
    // The language is not clamped as the item is; it must lie in 0 to 4.
    return CoDataPagesLocal::Layout(m_item).faceX[std::size_t(InspectLanguage())];
}

void CoData::MakeBody(GameBehaviour& game) {
    const CoDataPagesLocal::ItemLayout& layout = CoDataPagesLocal::Layout(m_item);
    const std::size_t l = std::size_t(InspectLanguage());
    game.WindowCreate(kBodySlot, layout.x[l], 144, unsigned(layout.width[l]), unsigned(layout.height), 0);
}

// Needs m_player and m_playerCount set. With four players and m_player 1 the list becomes 0, 2, 3.
// Wealth and Battle Record read it for their rows, so it has to be filled before those pages are
// written.
void CoData::WriteOthers() {
    m_others.clear();
    for (int i = 0; i < m_playerCount; ++i)
        if (i != m_player) m_others.push_back(i);
}

// Adds to the body window the content of m_item at m_page. An item without a case here, such as
// the one with the placeholder layout, writes nothing.
void CoData::WritePage(GameBehaviour& game) {
    switch (m_item) {
    case kDataStrength:
        WriteStrength(game);
        break;
    case kDataWealth:
        WriteWealth(game);
        break;
    case kDataAlliance:
        WriteAlliance(game);
        break;
    case kDataBattleRecord:
        WriteBattleRecord(game);
        break;
    default:
        break;
    }
}

// One call draws either the meter or the two numbers, current HP at 600 and maximum at 720.
// WriteStrength calls it once for each, before and after the rest of the page.
void CoData::WriteHp(GameBehaviour& game, bool numbers) {
    if (!numbers) {
        game.WindowAddHpMeter(kBodySlot, 600, 0, *m_param, 0);
        return;
    }
    game.WindowAddNumber(kBodySlot, 600, 24, m_param->hp, 4);
    game.WindowAddNumber(kBodySlot, 720, 24, m_param->max_hp, 4);
}

// Draws one row per stat and in it one column per player, ordered as RankByValue returns them, so
// a column holds different players from row to row.
void CoData::DrawRanking(const QXFramework::Behaviour::Ptr& self) {
    const int x = CoDataPagesLocal::ByLanguage(CoDataPagesLocal::kStatus, 552, 672, 672);
    for (int stat = 0; stat < 5; ++stat) {
        // Filled in player order, because the ranking's player field is used below as a player
        // number.
        std::vector<int> values;
        for (int i = 0; i < m_playerCount; ++i) {
            const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(i);
            // The first four stats sit in the nested Param, the fifth in PlayerParam itself. The
            // order is that of the numbers passed to the kStatus text, so rows and text must
            // change together.
            const std::array<int, 5> of{pp.p.atk, pp.p.def, pp.p.mgc, pp.p.spd, pp.phy};
            values.push_back(of[std::size_t(stat)]);
        }
        const int y = 96 + 48 * stat;
        const std::vector<RankEntry> ranks = RankByValue(values);
        for (std::size_t j = 0; j < ranks.size(); ++j) {
            const GameWork::Param& p = GameWork::GetPlayerParam(ranks[j].player).p;
            // Columns are 72 apart, with the mark 24 to the right of its rank. For stat 2 and the
            // second entry with x 552, y is 192, the rank stands at 624 and the mark at 648.
            self->WindowAddNumber(kBodySlot, x + 72 * int(j), y, ranks[j].rank, 1);
            self->WindowAddMark(kBodySlot, x + 72 * int(j) + 24, y, int(p.type), &p);
        }
    }
}

// Writes the page m_page of the acting player: 0 status, 1 equipment, 2 items, 3 field magic. HP
// is drawn around the switch, so it shows on all of them.
void CoData::WriteStrength(GameBehaviour& game) {
    using namespace CoDataPagesLocal;
    const GameWork::Param& p = *m_param;
    const GameWork::PlayerParam& pp = *m_playerParam;
    const String_Arg title(TitleText(pp.classNo), {});
    WriteHp(game, false);
    switch (m_page) {
    case 0: {
        DrawRanking(game.shared_from_this());
        const int s = ByLanguage(kStatus, 456, 576, 576);
        // Each ailment has its own fixed column 48 wide, so one that is not present leaves a gap:
        // the third always stands at s + 96.
        for (std::size_t i = 0; i < kAilmentMarks.size(); ++i)
            if (p.status[kFirstAilment + i] != 0)
                game.WindowAddMark(kBodySlot, s + 48 * int(i), 336, kAilmentMarks[i], nullptr);
        // The arguments are matched to the text by position, so their order and number must not
        // change without the text.
        game.WindowTextOutTimed(kBodySlot, GetText(kStatus),
                                {Number(p.lv), Number(p.atk), Number(p.def), Number(p.mgc), Number(p.spd),
                                 Number(pp.phy), title, Number(p.exp),
                                 Number(NextLevelExperience(pp.next, p.lv))},
                                0);
        break;
    }
    case 1: {
        const int e = ByLanguage(kEquipment, 504, 528, 528);
        // Id 0 means the place is empty and gets no mark. Its name and power are still passed to
        // the text below, as leaving them out would shift every later argument.
        if (pp.weapon != 0)
            game.WindowAddMark(kBodySlot, e, 96, Goods().GetGoodsIcon(GameWork::kGoodsWeapon, int(pp.weapon)),
                               nullptr);
        if (pp.armor != 0)
            game.WindowAddMark(kBodySlot, e, 144, Goods().GetGoodsIcon(GameWork::kGoodsArmor, int(pp.armor)),
                               nullptr);
        if (pp.shield != 0)
            game.WindowAddMark(kBodySlot, e, 192,
                               Goods().GetGoodsIcon(GameWork::kGoodsShield, int(pp.shield)), nullptr);
        if (p.m_atk != 0)
            game.WindowAddMark(kBodySlot, e, 240,
                               Goods().GetGoodsIcon(GameWork::kGoodsAttackMagic, int(p.m_atk)), nullptr);
        if (p.m_def != 0)
            game.WindowAddMark(kBodySlot, e, 288,
                               Goods().GetGoodsIcon(GameWork::kGoodsDefenceMagic, int(p.m_def)), nullptr);
        const auto power = [](int category, unsigned id) {
            return Number(Goods().GetGoodsPower(category, int(id)));
        };
        // Attack magic is followed by a count worked out from m_atk_n, defence magic by its name
        // alone. The last four numbers are held and maximum, first for items, then for field
        // magic.
        game.WindowTextOutTimed(
            kBodySlot, GetText(kEquipment),
            {Number(p.lv), GoodsNameArg(GameWork::kGoodsWeapon, int(pp.weapon)),
             power(GameWork::kGoodsWeapon, pp.weapon), GoodsNameArg(GameWork::kGoodsArmor, int(pp.armor)),
             power(GameWork::kGoodsArmor, pp.armor), GoodsNameArg(GameWork::kGoodsShield, int(pp.shield)),
             power(GameWork::kGoodsShield, pp.shield),
             GoodsNameArg(GameWork::kGoodsAttackMagic, int(p.m_atk)),
             Number(GameWork::PevInstance().ApplyAMagicCount(p.m_atk_n)),
             GoodsNameArg(GameWork::kGoodsDefenceMagic, int(p.m_def)), title, Number(pp.n_item),
             Number(pp.m_item), Number(pp.n_magic), Number(pp.m_magic)},
            0);
        break;
    }
    default: {
        // Items and field magic share one layout; magic picks the category, the id array, the
        // count and the text, which must all come from the same side.
        const bool magic = m_page == 3;
        game.WindowTextOutTimed(kBodySlot, GetText(magic ? kMagicPage : kItemsPage), {Number(p.lv), title},
                                0);
        const int category = magic ? GameWork::kGoodsMagic : GameWork::kGoodsItem;
        const auto& ids = magic ? pp.magic : pp.item;
        // The count is stored apart from the array, so it is capped at the array's size to keep
        // ids[k] in range. With none held the loop writes nothing.
        const unsigned held = std::min<unsigned>(magic ? pp.n_magic : pp.n_item, unsigned(ids.size()));
        // Extra shift of the right column in units of 24: it starts at 600, 648 or 672 according
        // to the language of the page's text.
        const int l = ByLanguage(magic ? kMagicPage : kItemsPage, 0, 2, 3);
        for (unsigned k = 0; k < held; ++k) {
            // Two entries per row, filled left to right: k 3 gives y 192 in the right column, k 4
            // starts the next row at y 240 and x 312.
            const int y = 144 + 48 * int(k / 2);
            const int markX = k % 2 == 0 ? 312 : 600 + 24 * l;
            game.WindowAddMark(kBodySlot, markX, y, Goods().GetGoodsIcon(category, int(ids[k])), nullptr);
            game.WindowAddStringId(kBodySlot, kGoodsName, {GoodsNameArg(category, int(ids[k]))}, {0, 0},
                                   {markX + 48, y});
        }
        break;
    }
    }
    WriteHp(game, true);
}

// Page 0 shows the acting player's own rank, total, money, treasure and savings; any other page
// lists total and money of the other players. The pieces are gathered in a PanelText and written
// to the window at the end, so each early exit needs its own WriteTo.
void CoData::WriteWealth(GameBehaviour& game) {
    using namespace CoDataPagesLocal;
    const GameWork::PlayerParam& pp = *m_playerParam;
    const String_Arg title(TitleText(pp.classNo), {});
    // Each label runs on into its amount, which is in text type 1 below 0.
    PanelText text;
    const auto amount = [&text](long long value) {
        text.Add(kAmount, {Number(value)}, AmountTextType(value));
    };
    if (m_page == 0) {
        text.Add(kRank, {Number(pp.rank)});
        amount(pp.total);
        text.Add(kCashLabel, {});
        amount(pp.p.money);
        text.Add(kTreasureSavings, {Number(pp.treasure), Number(pp.savings), title});
        text.WriteTo(game, kBodySlot);
        return;
    }
    const int w = ByLanguage(kOthersTitle, 288, 408, 408);
    text.Add(kOthersTitle, {}).Add(kOthersCash, {title});
    // m_others may be empty or short; only rows with a player are added. k also indexes the two
    // text tables, so it must stay below three.
    for (std::size_t k = 0; k < m_others.size(); ++k) {
        const GameWork::PlayerParam& other = GameWork::GetPlayerParam(m_others[k]);
        // Each player is marked twice, in two blocks 240 apart: the second of the others at y 96
        // and again at y 336.
        game.WindowAddMark(kBodySlot, w, 48 + 48 * int(k), int(other.p.type), &other.p);
        game.WindowAddMark(kBodySlot, w, 288 + 48 * int(k), int(other.p.type), &other.p);
        text.Add(kOtherWorth[k], {String_Arg(other.p.name)});
        amount(other.total);
        text.Add(kOtherMoney[k], {String_Arg(other.p.name)});
        amount(other.p.money);
    }
    text.WriteTo(game, kBodySlot);
}

void CoData::WriteAlliance(GameBehaviour& game) {
    using namespace CoDataPagesLocal;
    const GameWork::PlayerParam& pp = *m_playerParam;
    game.WindowAddMark(kBodySlot, 288, 0, kAllianceMark, nullptr);
    // Stays empty without a valid ally, and the text is written all the same with its arguments in
    // place.
    std::string name;
    // An ally that names no player of this game shows as none.
    if (pp.union_p >= 0 && pp.union_p < m_playerCount) {
        const GameWork::Param& ally = GameWork::GetPlayerParam(pp.union_p).p;
        game.WindowAddMark(kBodySlot, 600, 0, int(ally.type), &ally);
        name = ally.name;
    }
    // The count comes from the game-wide alliance treasures, matched against this player's record,
    // not from the record alone.
    const int count = AllianceTreasureCount(pp, GameWork::World().unionTreasures);
    game.WindowTextOutTimed(
        kBodySlot, GetText(kAlliance),
        {String_Arg(name), Number(pp.union_d), Number(count), String_Arg(TitleText(pp.classNo), {})}, 0);
}

// Writes one of three pages from the acting player's counters. The lambdas below do the work
// common to them: they take the counter to read as a function of a player number, and fill names,
// sums and marks for the other players.
void CoData::WriteBattleRecord(GameBehaviour& game) {
    using namespace CoDataPagesLocal;
    const GameWork::PlayerParam& pp = *m_playerParam;
    const String_Arg title(TitleText(pp.classNo), {});
    // Per other player (the first two always have a place in the text, empty without a player).
    struct Other {
        String_Arg name;
        String_Arg value;
    };
    // The result is indexed by position in m_others, while valueOf gets the player number: with
    // others 0, 2, 3, o[1] is player 2. The array has three places, so there must be no more than
    // three others.
    const auto others = [&](auto valueOf) {
        std::array<Other, 3> out{};
        for (std::size_t k = 0; k < m_others.size(); ++k)
            out[k] = {String_Arg(GameWork::GetPlayerParam(m_others[k]).p.name), Number(valueOf(m_others[k]))};
        return out;
    };
    // Leaves out the acting player's own entry and, with no others, gives 0.
    const auto sum = [&](auto valueOf) {
        long long total = 0;
        for (const int other : m_others)
            total += valueOf(other);
        return total;
    };
    const auto marks = [&](int x, int firstY, int gap) {
        for (std::size_t k = 0; k < m_others.size(); ++k) {
            const GameWork::Param& other = GameWork::GetPlayerParam(m_others[k]).p;
            game.WindowAddMark(kBodySlot, x, firstY + gap * int(k), int(other.type), &other);
        }
    };
    // The main texts have places for two other players; the third goes in a second text, which is
    // written only when that player exists.
    const bool third = m_others.size() >= 3;
    switch (m_page) {
    case 0: {
        const int x = ByLanguage(kSlain, 408, 528, 480);
        for (std::size_t i = 0; i < kMonsterMarks.size(); ++i)
            game.WindowAddMark(kBodySlot, x, 48 + 48 * int(i), kMonsterMarks[i], nullptr);
        // Monster rows take y 48, 96 and 144; the players start at 288, leaving room between the
        // two groups.
        marks(x, 288, 48);
        const auto beatdowns = [&pp](int other) { return (long long)pp.mas_p[std::size_t(other)]; };
        const auto o = others(beatdowns);
        // The cast on the first term makes the whole sum long long.
        const long long slain = (long long)pp.mas_m[0] + pp.mas_m[1] + pp.mas_m[2];
        game.WindowTextOutTimed(kBodySlot, GetText(kSlain),
                                {Number(slain), Number(pp.mas_m[0]), Number(pp.mas_m[1]), Number(pp.mas_m[2]),
                                 Number(sum(beatdowns)), o[0].name, o[0].value, title, o[1].name, o[1].value},
                                0);
        if (third) game.WindowTextOutTimed(kBodySlot, GetText(kSlainThird), {o[2].name, o[2].value}, 0);
        break;
    }
    case 1: {
        const int x = ByLanguage(kDeaths, 408, 480, 432);
        for (std::size_t i = 0; i < kMonsterMarks.size(); ++i)
            game.WindowAddMark(kBodySlot, x, 48 + 48 * int(i), kMonsterMarks[i], nullptr);
        // Here the players follow the monsters without a gap, at 192, 240 and 288.
        marks(x, 192, 48);
        const auto deaths = [&pp](int other) { return (long long)pp.die_p[std::size_t(other)]; };
        const auto o = others(deaths);
        // Counts every entry of both arrays, the player's own die_p entry included, which the text
        // also shows as its last number. It therefore differs from sum(), which would skip that
        // entry.
        const long long all = std::accumulate(pp.die_m.begin(), pp.die_m.end(), 0LL) +
                              std::accumulate(pp.die_p.begin(), pp.die_p.end(), 0LL);
        game.WindowTextOutTimed(kBodySlot, GetText(kDeaths),
                                {Number(all), Number(pp.die_m[0]), Number(pp.die_m[1]), Number(pp.die_m[2]),
                                 o[0].name, o[0].value, o[1].name, o[1].value, title,
                                 Number(pp.die_p[std::size_t(m_player)])},
                                0);
        if (third) game.WindowTextOutTimed(kBodySlot, GetText(kDeathsThird), {o[2].name, o[2].value}, 0);
        break;
    }
    // This page has no monster marks, only those of the other players.
    default: {
        const int x = ByLanguage(kAttacks, 288, 408, 312);
        marks(x, 288, 48);
        const auto pilfered = [&pp](int other) { return (long long)pp.rob_money[std::size_t(other)]; };
        const auto o = others(pilfered);
        const long long attacks = (long long)pp.ass[0] + pp.ass[1] + pp.ass[2];
        // Adds up the whole array rather than using sum(), so it does not depend on m_others.
        const long long robbed = std::accumulate(pp.rob_money.begin(), pp.rob_money.end(), 0LL);
        game.WindowTextOutTimed(kBodySlot, GetText(kAttacks),
                                {Number(attacks), Number(pp.ass[0]), Number(pp.ass[1]), Number(pp.ass[2]),
                                 Number(robbed), o[0].name, o[0].value, title, o[1].name, o[1].value},
                                0);
        if (third) game.WindowTextOutTimed(kBodySlot, GetText(kAttacksThird), {o[2].name, o[2].value}, 0);
        break;
    }
    }
}

} // namespace Game
