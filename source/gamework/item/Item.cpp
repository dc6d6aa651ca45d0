/*
 * Holds the start tables of the item effects and the starters that put each item sequence on a
 * behaviour's coroutine stack. Every starter takes the same path: ItemSequences::make builds the
 * coroutine from a Sequence value and two numbers, and Start pushes it. The tables are copied into
 * the Item instance, which also keeps the pictures and wave rows that are set to their neutral or
 * rippled state here.
 */
#include "gamework/item/Item.h"

#include "framework/script/Main.h"
#include "gamework/item/ItemSequences.h"
#include "gamework/rules/WarpRipple.h"

namespace GameWork {

// Both are read by the mode 9 painting: phases 1 and 2 put sparkles from this set, while any other
// phase draws the light lines alone.
int EffectSpriteSet = 0;
int EffectPhase = 0;

namespace ItemLocal {

using ItemSequences::Sequence;

// The shops a Store Warp may land on (map, x, y, continent), ended by map -1.
constexpr std::array<Item::ShopWarp, Item::kShopWarpCount> kShopWarps = {{
    {0, 57, 74, 0},  {0, 35, 43, 1}, {0, 63, 91, 2},   {0, 81, 45, 3},  {0, 56, 24, 4},  {0, 21, 27, 5},
    {0, 113, 30, 6}, {0, 110, 71, 7}, {0, 55, 101, 8}, {0, 74, 60, 0},  {0, 35, 49, 1},  {0, 87, 85, 2},
    {0, 84, 41, 3},  {0, 85, 11, 4}, {0, 19, 15, 5},   {0, 99, 26, 6},  {0, 113, 58, 7}, {0, 38, 104, 8},
    {0, 20, 78, 5},  {4, 21, 20, 1}, {0, 53, 56, 0},   {0, 47, 41, 1},  {0, 42, 82, 2},  {0, 94, 77, 3},
    {0, 47, 21, 4},  {0, 7, 27, 5},  {0, 113, 13, 6},  {0, 116, 102, 7}, {0, 35, 101, 8}, {-1, 0, 0, 0},
}};

// The square a Field Warp leaves to, for board maps 4-33.
std::array<Item::AreaExit, Item::kAreaExitCount> AreaExits() {
    // The ranges below follow one another without a gap from map 4 to map 33, so each of the 30
    // entries is set; a new range must keep to these bounds, since fill does not check them.
    std::array<Item::AreaExit, Item::kAreaExitCount> exits{};
    // Both ends are included and the entry is the map number less 4: fill(7, 10, ...) writes
    // entries 3 to 6.
    auto fill = [&exits](int firstMap, int lastMap, Item::AreaExit exit) {
        for (int map = firstMap; map <= lastMap; ++map) exits[std::size_t(map - 4)] = exit;
    };
    fill(4, 4, {0, 47, 53});
    fill(5, 5, {2, 81, 83});
    fill(6, 6, {0, 0, 0});
    fill(7, 10, {1, 35, 73});
    fill(11, 12, {2, 81, 83});
    fill(13, 15, {3, 54, 35});
    fill(16, 18, {4, 85, 15});
    fill(19, 20, {5, 10, 63});
    fill(21, 23, {6, 115, 42});
    fill(24, 25, {7, 80, 108});
    fill(26, 29, {8, 10, 103});
    // Entries 26 to 29 carry continent -1, the mark for the hell position, so their x and y are no
    // square.
    fill(30, 33, {-1, -1, -1});
    return exits;
}

// The status-boost auras: three colours {red, green, blue, -1} each.
constexpr std::array<std::array<int, 12>, 4> kAuraColours = {{
    {200, 150, 150, -1, 255, 0, 0, -1, 255, 100, 100, -1},
    {150, 200, 150, -1, 0, 255, 0, -1, 100, 255, 100, -1},
    {150, 150, 200, -1, 0, 0, 255, -1, 100, 100, 255, -1},
    {200, 200, 150, -1, 150, 150, 0, -1, 255, 255, 100, -1},
}};

} // namespace ItemLocal

// Only the three tables get contents; the rest of the state starts at zero. That includes
// pieceImage, whose zero scale and colour are not the neutral picture, so an entry needs
// ResetPieceImage or values of its own before it is drawn.
Item::Item() : shopWarpTable(ItemLocal::kShopWarps), areaExitTable(ItemLocal::AreaExits()), auraColour(ItemLocal::kAuraColours) {}

int Item::GetResultWord() {
    return GetInstance().resultWord;
}

// The name goes in without a leading slash, as the prefix ends in one. It is appended by length
// because a string_view need not end in a null character.
std::kstring Item::EffectPath(std::string_view name) {
    std::kstring path("/Field/Effect/");
    path.append(name.data(), name.size());
    return path;
}

// The index is not checked and must lie in 0 to 69.
void Item::ResetPieceImage(int index) {
    pieceImage[std::size_t(index)] = PieceImage{0, 8, 128, 128, 128, 0, 4096, 4096};
}

// The row count is written down twice, here and with the ripple rule; changing one alone stops the
// build.
static_assert(Item::kWaveRows == kRippleRows);

// The phase comes from shakePower, the same field that mode 5 uses as its shake strength, so the
// caller sets it before each call. All 56 rows are written anew, and y is 0 here, not the 8 of a
// reset piece picture.
void Item::SetRippleTables(int divisor) {
    for (int k = 0; k < kWaveRows; ++k)
        waveTable[std::size_t(k)] =
            PieceImage{RippleOffset(shakePower, k, divisor), 0, 128, 128, 128, 0, 4096, 4096};
}

// Only pushes the coroutine and returns, so a caller that needs the scene finished has to yield.
// With a null owner or coroutine nothing is started and nothing is reported.
void Item::Start(Ptr owner, std::shared_ptr<QXFramework::Behaviour::Co> co) {
    if (owner && co) owner->GetCoroutines().Start(co);
}

// The two numbers after the Sequence value are the sequence's arguments; a starter without any
// passes 0, 0.
void Item::kaihukuzai(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kKaihukuzai, 0, 0)); }
void Item::gennkidama(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kGennkidama, 0, 0)); }
void Item::crystal(int value, Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kCrystal, value, 0)); }
void Item::kogane(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kKogane, 0, 0)); }
// The kind travels as the first argument, so one Sequence value serves both robots.
void Item::gettyu(int kind, Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kGettyu, kind, 0)); }
void Item::gettyu2(int lost, Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kGettyu2, lost, 0)); }
void Item::toorena(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kToorena, 0, 0)); }
void Item::matokku(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kMatokku, 0, 0)); }
void Item::dassyutu(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kDassyutu, 0, 0)); }
void Item::prin(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kPrin, 0, 0)); }
void Item::TrapStatus(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kTrapStatus, 0, 0)); }
void Item::hennsou(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kHennsou, 0, 0)); }
// Here both arguments are in use: the square's x is the first and its y the second.
void Item::jump(std::int16_t x, std::int16_t y, Ptr owner) {
    Start(owner, ItemSequences::make(ItemLocal::Sequence::kJump, x, y));
}
void Item::siraha(std::int16_t x, std::int16_t y, Ptr owner) {
    Start(owner, ItemSequences::make(ItemLocal::Sequence::kSiraha, x, y));
}
void Item::bannou(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kBannou, 0, 0)); }
void Item::oharai(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kOharai, 0, 0)); }
void Item::amago(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kAmago, 0, 0)); }
void Item::concent(int aura, Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kConcent, aura, 0)); }
void Item::tosebon(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kTosebon, 0, 0)); }
void Item::kierundes(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kKierundes, 0, 0)); }
void Item::Yokerunn(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kYokerunn, 0, 0)); }
void Item::Mogumogu(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kMogumogu, 0, 0)); }
void Item::Makonde(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kMakonde, 0, 0)); }
void Item::Engel(Ptr owner) { Start(owner, ItemSequences::make(ItemLocal::Sequence::kEngel, 0, 0)); }

} // namespace GameWork
