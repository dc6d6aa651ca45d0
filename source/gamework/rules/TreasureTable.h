// The treasure master, indexed by treasure id 0-99; every row is a treasure (there is no empty row).
// Columns: name TextID (4334 + id), description TextID (1484 + id), price in gold, kind 0-4 (groups
// the treasures for the treasure counts).
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {

struct TreasureRow {
    TextID name;
    TextID description;
    int price;
    int kind;
};

constexpr int kTreasureCount = 100;
// Treasures that change how much grudge a use of goods gathers.
constexpr int kTreasureHeelRing = 49;
constexpr int kTreasureStPatience = 87;
constexpr int kTreasureHateEssence = 88;

inline constexpr std::array<TreasureRow, kTreasureCount> TreasureTable = {{
    {4334, 1484, 10000, 1},    // 0 Flea's Heart
    {4335, 1485, 30000, 2},    // 1 Iron Nucleus
    {4336, 1486, 500000, 3},   // 2 Goddess Idol
    {4337, 1487, 7800, 1},     // 3 Torvalpedia4
    {4338, 1488, 8900, 1},     // 4 Torvalpedia321
    {4339, 1489, 187000, 0},   // 5 Icky Thingy
    {4340, 1490, 2000, 1},     // 6 Local Goods
    {4341, 1491, 5000000, 0},  // 7 Lump of Woe
    {4342, 1492, 10000, 1},    // 8 Stud Earring
    {4343, 1493, 10000, 1},    // 9 Golem Stone
    {4344, 1494, 10000, 1},    // 10 Mage's Hat
    {4345, 1495, 10000, 1},    // 11 Speedy Kicks
    {4346, 1496, 55000, 2},    // 12 Peppy Meal
    {4347, 1497, 58000, 2},    // 13 Miracle Cube
    {4348, 1498, 18700, 0},    // 14 Seed of Ruin
    {4349, 1499, 18700, 0},    // 15 Power Wrest
    {4350, 1500, 18700, 0},    // 16 Acid Vinegar
    {4351, 1501, 18700, 0},    // 17 Iron Shackle
    {4352, 1502, 1500, 1},     // 18 Temple Cross
    {4353, 1503, 3200, 1},     // 19 Temple Pass
    {4354, 1504, 5000000, 4},  // 20 Skull Stone
    {4355, 1505, 1000, 3},     // 21 Some Shard
    {4356, 1506, 1000, 3},     // 22 Some Piece
    {4357, 1507, 1000, 3},     // 23 Some Part
    {4358, 1508, 1000, 3},     // 24 Some Bit
    {4359, 1509, 800000, 3},   // 25 Trooper's Gun
    {4360, 1510, 8000, 1},     // 26 Hazmat Mask
    {4361, 1511, 5000, 1},     // 27 Snow Gloves
    {4362, 1512, 1500, 1},     // 28 Tin Sandals
    {4363, 1513, 10000, 1},    // 29 Aqua Pendant
    {4364, 1514, 10000, 1},    // 30 Rain Kappa
    {4365, 1515, 120, 1},      // 31 Loud Sandals
    {4366, 1516, 8000, 2},     // 32 Lucky Shoes
    {4367, 1517, 5800, 2},     // 33 Smiley Boots
    {4368, 1518, 3000, 2},     // 34 Gold Sandals
    {4369, 1519, 12000, 1},    // 35 Icy Fan
    {4370, 1520, 12000, 1},    // 36 Ground Tail
    {4371, 1521, 12000, 1},    // 37 Heated Scarf
    {4372, 1522, 12000, 1},    // 38 Torvahelm
    {4373, 1523, 12000, 1},    // 39 Mini Shelter
    {4374, 1524, 63400, 2},    // 40 Shiny Ring
    {4375, 1525, 120000, 2},   // 41 VIP Badge
    {4376, 1526, 7000, 1},     // 42 Fame Stone
    {4377, 1527, 5800, 1},     // 43 Boon-sai
    {4378, 1528, 18000, 1},    // 44 Game Console
    {4379, 1529, 30000, 2},    // 45 Lucky Star
    {4380, 1530, 1800, 2},     // 46 Happy Purse
    {4381, 1531, 78000, 1},    // 47 Gallant Ring
    {4382, 1532, 250000, 3},   // 48 Surreal Ring
    {4383, 1533, 666, 2},      // 49 Heel Ring
    {4384, 1534, 30000, 2},    // 50 Magical Belt
    {4385, 1535, 30000, 2},    // 51 Pig Protect
    {4386, 1536, 30000, 2},    // 52 Brainy Bread
    {4387, 1537, 30000, 2},    // 53 Fast Machine
    {4388, 1538, 64000, 3},    // 54 TorvaloCrown
    {4389, 1539, 256000, 3},   // 55 TorvaloHeart
    {4390, 1540, 64000, 3},    // 56 Torvalo Ring
    {4391, 1541, 2980, 1},     // 57 Torvalo Orb
    {4392, 1542, 500, 1},      // 58 Torvalo Ball
    {4393, 1543, 8000, 1},     // 59 Chakra
    {4394, 1544, 8000, 1},     // 60 Earplugs
    {4395, 1545, 8000, 1},     // 61 Silver Chain
    {4396, 1546, 8000, 1},     // 62 Pure Statue
    {4397, 1547, 8000, 1},     // 63 Red Bottle
    {4398, 1548, 8000, 1},     // 64 Heal Band
    {4399, 1549, 8000, 1},     // 65 Magnecklace
    {4400, 1550, 8000, 1},     // 66 Sweetsop
    {4401, 1551, 8000, 1},     // 67 Mythril Band
    {4402, 1552, 8000, 1},     // 68 Red Diamond
    {4403, 1553, 8000, 1},     // 69 Zorid's Armlet
    {4404, 1554, 8000, 1},     // 70 Sourbug
    {4405, 1555, 8000, 1},     // 71 Fancy Mask
    {4406, 1556, 36000, 2},    // 72 Insight Specs
    {4407, 1557, 5000000, 4},  // 73 Shiny Season
    {4408, 1558, 10000, 2},    // 74 Spring Excitia
    {4409, 1559, 10000, 2},    // 75 Summer Memo
    {4410, 1560, 10000, 2},    // 76 Autumn Blues
    {4411, 1561, 10000, 2},    // 77 Winter Feast
    {4412, 1562, 50000, 2},    // 78 Magic Pocket
    {4413, 1563, 50000, 2},    // 79 Red Hot Chili
    {4414, 1564, 50000, 2},    // 80 Buddha Beads
    {4415, 1565, 50000, 2},    // 81 Loaded Dice
    {4416, 1566, 185000, 2},   // 82 Designer Bag
    {4417, 1567, 25000, 2},    // 83 Purse String
    {4418, 1568, 25000, 2},    // 84 Guard Amulet
    {4419, 1569, 2000000, 4},  // 85 Money Grub
    {4420, 1570, 1980, 1},     // 86 Thief's Wire
    {4421, 1571, 550000, 2},   // 87 St Patience
    {4422, 1572, 444, 2},      // 88 Hate Essence
    {4423, 1573, 1000000, 4},  // 89 10kYr Puzzle
    {4424, 1574, 640000, 4},   // 90 TorvaleCrown
    {4425, 1575, 1200000, 4},  // 91 TorvaleHeart
    {4426, 1576, 640000, 4},   // 92 Torvale Ring
    {4427, 1577, 5000000, 4},  // 93 Torvale Orb
    {4428, 1578, 1000, 3},     // 94 Eat Orb
    {4429, 1579, 1000, 3},     // 95 Orb Orb
    {4430, 1580, 1000, 3},     // 96 E Orb
    {4431, 1581, 1000, 3},     // 97 Eaten Orb
    {4432, 1582, 30071634, 4}, // 98 Torvale Ball
    {4433, 1583, 444444, 4},   // 99 Lordly Egg
}};

} // namespace GameWork
