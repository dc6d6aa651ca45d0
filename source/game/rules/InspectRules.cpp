/*
 * Maps square kinds, goods types, shop states and equipment powers to the text ids the Examine
 * window shows. The two description tables are expanded at compile time from short lists of runs,
 * so a lookup at run time is a range check and one array read. SquareViewOf and
 * SquareDescriptionText test the kind independently, so a change to the range 10-59 or 180-255 has
 * to be made in both. The functions keep no state of their own; the business state comes from the
 * TURN record passed in.
 */
#include "game/rules/InspectRules.h"

#include "foundation/records/TURN.h"
#include "gamework/rules/GoodsCategory.h"

#include <cstddef>

namespace Game {

namespace InspectRulesLocal {

// A run of kinds first-last with their texts: consecutive texts from text, or one text for all.
struct Run {
    int first, last;
    TextID text;
    bool consecutive;
};

// Entry i of the result belongs to kind firstKind + i. The run {186, 189, 3770, true} with
// firstKind 180 puts 3770 to 3773 into entries 6 to 9. Where runs overlap, the later one wins.
template <std::size_t N, std::size_t R>
constexpr std::array<TextID, N> Expand(int firstKind, const Run (&runs)[R]) {
    // Zeroed first, so a kind that no run covers keeps text 0, the empty text.
    std::array<TextID, N> table{};
    for (const Run& run : runs)
        for (int kind = run.first; kind <= run.last; ++kind)
            table[std::size_t(kind - firstKind)] = run.consecutive ? run.text + (kind - run.first) : run.text;
    return table;
}

constexpr int kFirstLowKind = 10;
constexpr int kFirstHighKind = 180;

// Kinds 10-59; the kinds 37-39 and 45-49 have no text.
constexpr Run kLowRuns[] = {
    {10, 27, 3777, true},  {28, 28, 3790, false}, {29, 36, 3795, true},  {40, 40, 3749, false},
    {41, 41, 3764, false}, {42, 42, 3820, false}, {43, 43, 3759, false}, {44, 44, 3826, false},
    {50, 50, 3730, false}, {51, 51, 3742, false}, {52, 54, 3743, false}, {55, 56, 3868, false},
    {57, 57, 3813, false}, {58, 58, 3736, false}, {59, 59, 3735, false},
};
// The size must be last kind - first kind + 1, here 59 - 10 + 1. It is also the upper bound that
// SquareDescriptionText tests against.
constexpr auto kLowTable = Expand<50>(kFirstLowKind, kLowRuns);

// Kinds 180-255: the entrances, exits and floors of the dungeons and two hidden squares.
constexpr Run kHighRuns[] = {
    {180, 181, 3740, true},  {182, 182, 3741, false}, {183, 183, 3740, false}, {184, 185, 3716, true},
    {186, 189, 3770, true},  {190, 190, 3771, false}, {191, 193, 3774, true},  {194, 198, 3821, true},
    {199, 199, 3823, false}, {200, 200, 3825, false}, {201, 201, 3823, false}, {202, 203, 3741, false},
    {204, 207, 3760, true},  {208, 209, 3762, true},  {210, 211, 3741, false}, {212, 214, 3865, true},
    {215, 220, 3814, true},  {221, 223, 3741, false}, {224, 224, 3834, false}, {225, 226, 3803, true},
    {227, 228, 3803, true},  {229, 232, 3752, true},  {233, 234, 3754, true},  {235, 239, 3744, true},
    {240, 240, 3747, false}, {241, 245, 3721, true},  {246, 246, 3723, false}, {247, 247, 3726, false},
    {248, 248, 3724, false}, {249, 253, 3835, true},  {254, 254, 3839, false}, {255, 255, 3833, false},
};
constexpr auto kHighTable = Expand<76>(kFirstHighKind, kHighRuns);

// Spot checks on the run lists: entry 17 is kind 27 (3777 + 17), entry 27 is kind 37, which lies
// in a gap, and entry 49 is the last kind.
static_assert(kLowTable[0] == 3777 && kLowTable[17] == 3794 && kLowTable[27] == 0 && kLowTable[49] == 3735);
static_assert(kHighTable[0] == 3740 && kHighTable[75] == 3833 && kHighTable[45] == 3803);

// By goods type: Heal, Assist, Power Up, Obstruct, Move, Other, Weaken, then Attack.
constexpr std::array<TextID, 12> kPurposes{3840, 3841, 3842, 3843, 3844, 3848,
                                           3846, 3845, 3845, 3845, 3845, 3845};

constexpr TextID kOpen = 3828, kQuarterOff = 3829, kClosed = 3830, kSale = 3831, kVacation = 3832;
constexpr int kSaleEvent = 5, kVacationEvent = 1;
constexpr int kQuarterOffDay = 5, kClosedDay = 6;

} // namespace InspectRulesLocal

// The ranges do not overlap, so the order of the tests is free. Kinds 37-39 and 45-49 still give
// Description, although their text is 0.
SquareView SquareViewOf(int kind) {
    if (kind >= 10 && kind <= 59) return SquareView::Description;
    if (kind >= 60 && kind <= 68) return SquareView::WeaponShop;
    if (kind >= 70 && kind <= 79) return SquareView::ItemShop;
    if (kind >= 80 && kind <= 88) return SquareView::MagicShop;
    if (kind >= 90 && kind <= 99) return SquareView::Inn;
    if (kind >= 100 && kind <= 107) return SquareView::Temple;
    if (kind >= 110 && kind <= 118) return SquareView::Bank;
    if (kind >= 120 && kind <= 173) return SquareView::Village;
    if (kind >= 180 && kind <= 255) return SquareView::HighDescription;
    return SquareView::None;
}

TextID SquareDescriptionText(int kind) {
    using namespace InspectRulesLocal;
    if (kind >= kFirstLowKind && kind < kFirstLowKind + int(kLowTable.size()))
        return kLowTable[std::size_t(kind - kFirstLowKind)];
    if (kind >= kFirstHighKind && kind < kFirstHighKind + int(kHighTable.size()))
        return kHighTable[std::size_t(kind - kFirstHighKind)];
    return 0;
}

// The tests run by priority: a set shop field closes everything, then events, then the weekday. A
// sale event on day 6 therefore still shows the sale for a shop.
TextID BusinessStateText(const GameWork::TURN& turn, int shopType) {
    using namespace InspectRulesLocal;
    const bool bank = shopType == kBankShopType;
    if (turn.shop != 0) return kClosed;
    // The bank ignores both events and falls through to the weekday tests, so during a sale on day
    // 2 it shows as open.
    if (turn.w_event == kSaleEvent && !bank) return kSale;
    if (turn.w_event == kVacationEvent && !bank) return kVacation;
    if (turn.day == kQuarterOffDay) return bank ? kClosed : kQuarterOff;
    if (turn.day == kClosedDay) return kClosed;
    return kOpen;
}

TextID GoodsPurposeText(int type) {
    using InspectRulesLocal::kPurposes;
    // The lower bound is tested before the cast, which would turn a negative type into a huge
    // index.
    return type >= 0 && type < int(kPurposes.size()) ? kPurposes[std::size_t(type)] : 0;
}

// The difference is never negative; its direction is told by the label and the type. A weapon of
// power 30 against an equipped 20 gives {3720, 10, 2}, and the reverse gives {3719, 10, 1}.
EquipmentComparison CompareEquipment(int category, int power, int equippedPower) {
    // Only armour and shields take the defence labels; whatever else comes in is compared under
    // the attack labels.
    const bool defence = category == GameWork::kGoodsArmor || category == GameWork::kGoodsShield;
    // Plain, worse (equipped is stronger), better.
    const TextID plain = defence ? 3737 : 3718;
    const TextID minus = defence ? 3738 : 3719;
    const TextID plus = defence ? 3739 : 3720;
    if (equippedPower < power) return {plus, power - equippedPower, 2};
    if (equippedPower > power) return {minus, equippedPower - power, 1};
    return {plain, 0, 0};
}

} // namespace Game
