// Where the battle forecast puts its two windows and the fighters' faces, by game language: the
// windows' left edge is 160 + 24 x columnOffset screen pixels and their width 24 x widthCells; a
// face column c stands at layout x = 8c - 160.
#pragma once

namespace Battle {

struct BnxLayout {
    int columnOffset;
    int widthCells;
    int leftFace;
    int rightFace;

    constexpr int WindowX() const { return 160 + 24 * columnOffset; }
    constexpr unsigned WindowWidth() const { return unsigned(24 * widthCells); }
    static constexpr int FaceX(int column) { return 8 * column - 160; }
};

// 1 English, 2 and 3 Chinese, any other Japanese.
constexpr BnxLayout BnxLayoutFor(int language) {
    if (language == 1) return {-2, 44, 3, 9};
    if (language == 2 || language == 3) return {-6, 52, -1, 5};
    return {1, 38, 6, 12};
}

} // namespace Battle
