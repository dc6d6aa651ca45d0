/*
 * Looks up where a warp square leads and moves the player's record there. UseWarp indexes the
 * writable WarpTable, first refreshes a hell gate's row from the turn record, then stops on a row
 * of zeros, and otherwise saves the return point before it overwrites the position. The refresh
 * goes into the shared table, so it outlasts the call, while InitialWarpTable stays const.
 */
#include "game/rules/WarpTable.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/TURN.h"

namespace Game {

namespace WarpTableLocal {

constexpr int kMainContinentMaps = 4;

} // namespace WarpTableLocal

// Position is the key: kind 216 reads index 36, {0, 2, 81, 83}. Rows of zeros such as 202 must
// stay, or every later kind would read its neighbour's destination.
const std::array<WarpRow, kWarpRows> InitialWarpTable = {{
    {4, 0, 7, 22},    // 180
    {0, 0, 47, 53},   // 181
    {0, 1, 50, 41},   // 182
    {4, 0, 23, 5},    // 183
    {21, 6, 27, 32},  // 184
    {0, 6, 115, 42},  // 185
    {30, 0, 20, 5},   // 186
    {32, 0, 18, 34},  // 187
    {31, 0, 24, 5},   // 188
    {33, 0, 10, 20},  // 189
    {32, 0, 19, 5},   // 190
    {31, 0, 15, 32},  // 191
    {30, 0, 7, 12},   // 192
    {0, 0, 0, 0},     // 193
    {16, 4, 18, 32},  // 194
    {0, 4, 85, 15},   // 195
    {17, 4, 9, 32},   // 196
    {16, 4, 18, 6},   // 197
    {18, 4, 10, 22},  // 198
    {17, 4, 9, 6},    // 199
    {18, 4, 21, 22},  // 200
    {17, 4, 31, 6},   // 201
    {0, 0, 0, 0},     // 202
    {0, 0, 0, 0},     // 203
    {24, 7, 20, 5},   // 204
    {0, 7, 80, 108},  // 205
    {25, 7, 31, 25},  // 206
    {24, 7, 20, 19},  // 207
    {25, 7, 11, 31},  // 208
    {24, 7, 10, 29},  // 209
    {0, 0, 0, 0},     // 210
    {0, 0, 0, 0},     // 211
    {13, 3, 11, 14},  // 212
    {14, 3, 12, 5},   // 213
    {15, 3, 32, 5},   // 214
    {5, 2, 20, 31},   // 215
    {0, 2, 81, 83},   // 216
    {12, 2, 15, 5},   // 217
    {5, 2, 20, 14},   // 218
    {11, 2, 20, 28},  // 219
    {12, 2, 15, 21},  // 220
    {0, 0, 0, 0},     // 221
    {0, 0, 0, 0},     // 222
    {0, 0, 0, 0},     // 223
    {0, 0, 0, 0},     // 224
    {7, 1, 15, 5},    // 225
    {0, 1, 35, 73},   // 226
    {7, 1, 18, 32},   // 227
    {0, 2, 35, 83},   // 228
    {22, 6, 19, 32},  // 229
    {21, 6, 11, 5},   // 230
    {23, 6, 7, 32},   // 231
    {22, 6, 7, 27},   // 232
    {23, 6, 32, 23},  // 233
    {22, 6, 30, 9},   // 234
    {8, 1, 20, 32},   // 235
    {7, 1, 29, 6},    // 236
    {9, 1, 16, 22},   // 237
    {8, 1, 31, 22},   // 238
    {10, 1, 17, 22},  // 239
    {8, 1, 11, 5},    // 240
    {26, 8, 19, 32},  // 241
    {0, 8, 10, 103},  // 242
    {27, 8, 19, 9},   // 243
    {28, 8, 11, 51},  // 244
    {26, 8, 19, 11},  // 245
    {27, 8, 19, 25},  // 246
    {29, 8, 15, 22},  // 247
    {28, 8, 11, 6},   // 248
    {20, 5, 16, 62},  // 249
    {19, 5, 23, 5},   // 250
    {19, 5, 23, 42},  // 251
    {0, 5, 10, 63},   // 252
    {19, 5, 30, 17},  // 253
    {19, 5, 20, 17},  // 254
}};

std::array<WarpRow, kWarpRows> WarpTable = InitialWarpTable;

bool WarpPlaysLeaving(int kind) {
    // Kind 251 is left out although it lies between the others.
    return kind == 249 || kind == 250 || (kind >= 252 && kind <= 254);
}

WarpRow UseWarp(int kind, GameWork::PlayerParam& player, const GameWork::TURN& turn) {
    if (kind < kFirstWarpKind || kind > kLastWarpKind) return WarpRow{};
    // A reference, not a copy, so the hell gate writes below change WarpTable itself.
    WarpRow& row = WarpTable[std::size_t(kind - kFirstWarpKind)];
    if (kind >= kFirstHellWarp && kind <= kLastHellWarp) {
        row.continent = turn.hell_ct;
        // Kinds 186 to 192 keep their own map and square and take just the continent; 193 starts
        // as zeros, so it leads somewhere only once turn gives a non-zero value.
        if (kind == kHellSquareWarp) {
            row.x = turn.hell_cx;
            row.y = turn.hell_cy;
        }
    }
    // A row of zeros leads nowhere: the piece stays where it is.
    if (row.map == 0 && row.continent == 0 && row.x == 0 && row.y == 0) return row;
    // Must run before the position is overwritten. A warp from map 5 to map 12 skips this, so the
    // return point keeps what it held.
    if (player.p.map < WarpTableLocal::kMainContinentMaps) {
        player.in_x = player.p.cx;
        player.in_y = player.p.cy;
        player.in_ct = player.ct;
    }
    player.p.map = row.map;
    player.ct = row.continent;
    player.p.cx = static_cast<unsigned>(row.x);
    player.p.cy = static_cast<unsigned>(row.y);
    return row;
}

} // namespace Game
