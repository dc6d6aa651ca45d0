#include "game/rules/StatusRules.h"

#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/rules/Fighters.h"

#include <array>

namespace Game {

namespace RulesStatusRulesLocal {

enum class Value {
    None,      // the type changes nothing
    Drawn,     // Rand mod range + base
    Fixed,     // base
    IfClear,   // base when the slot is 0, else the slot stays
    Countdown, // the slot ORed with 0xF
    Control,   // the player is operated by the player named in its slot 29
};

struct StatusRow {
    Value value = Value::None;
    int base = 0;
    int range = 0;
    TextID text = 0;
};

constexpr int kStatusSlots = 32;
constexpr int kDrunk = 28, kController = 29;

constexpr std::array<StatusRow, kStatusSlots> MakeRows() {
    std::array<StatusRow, kStatusSlots> r{};
    r[1] = {Value::Drawn, 2, 4, 2526};      // asleep
    r[2] = {Value::Drawn, 5, 3, 2367};      // afraid
    r[3] = {Value::Drawn, 4, 3, 2563};      // footsore
    r[5] = {Value::IfClear, 1, 0, 2376};    // cursed
    r[6] = {Value::IfClear, 1, 0, 2536};    // possessed
    r[7] = {Value::Drawn, 4, 3, 2522};      // items and magic sealed
    r[8] = {Value::Fixed, 1, 0, 2495};      // poisoned
    r[9] = {Value::Fixed, 1, 0, 2424};      // disease
    r[11] = {Value::Drawn, 4, 3, 2380};     // AT down
    r[12] = {Value::Drawn, 4, 3, 2382};     // DF down
    r[13] = {Value::Drawn, 4, 3, 2386};     // SP down
    r[19] = {Value::Drawn, 4, 3, 2384};     // MG down
    r[22] = {Value::Drawn, 4, 3, 2378};     // all down
    r[24] = {Value::Drawn, 3, 3, 2491};     // paralysed
    r[28] = {Value::Fixed, 2, 0, 2351};     // drunk
    r[29] = {Value::Control, 0, 0, 2505};   // under another player's control
    r[30] = {Value::Countdown, 0, 0, 2371}; // the Reaper's countdown
    return r;
}

constexpr std::array<StatusRow, kStatusSlots> kRows = MakeRows();

const StatusRow* RowOf(int type) {
    if (type < 0 || type >= kStatusSlots || kRows[std::size_t(type)].value == Value::None) return nullptr;
    return &kRows[std::size_t(type)];
}

} // namespace RulesStatusRulesLocal

StatusDisplay StatusDisplayOf(int mode) {
    return mode == 0 ? StatusDisplay::Full : mode == 1 ? StatusDisplay::MessageOnly : StatusDisplay::Silent;
}

TextID StatusAnnouncement(int type) {
    const RulesStatusRulesLocal::StatusRow* row = RulesStatusRulesLocal::RowOf(type);
    return row ? row->text : 0;
}

TextID SetFighterStatus(int fighter, int type) {
    const RulesStatusRulesLocal::StatusRow* row = RulesStatusRulesLocal::RowOf(type);
    if (!row) return 0;
    auto [pp, p] = GetFighterParams(fighter);
    if (!p) return 0;
    int& slot = p->status[std::size_t(type)];
    bool written = true;
    switch (row->value) {
    case RulesStatusRulesLocal::Value::Drawn:
        slot = int(CRandom::Rand() % unsigned(row->range)) + row->base;
        break;
    case RulesStatusRulesLocal::Value::Fixed:
        slot = row->base;
        break;
    case RulesStatusRulesLocal::Value::IfClear:
        written = slot == 0;
        if (written) slot = row->base;
        break;
    case RulesStatusRulesLocal::Value::Countdown:
        slot |= 0xF;
        break;
    case RulesStatusRulesLocal::Value::Control: {
        written = false;
        p->puppet = 2;
        const int controller = p->status[RulesStatusRulesLocal::kController];
        if (pp && IsPlayerFighter(controller)) {
            pp->p_com = pp->com;
            pp->com = GameWork::GetPlayerParam(controller).com;
        }
        break;
    }
    case RulesStatusRulesLocal::Value::None:
        break;
    }
    if (type == 1) p->status[RulesStatusRulesLocal::kDrunk] = 0; // sleep sobers up
    if (written && !pp) slot *= GameWork::GetPlayerCount();
    return row->text;
}

} // namespace Game
