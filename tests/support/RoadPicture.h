// Boards drawn as rows of text in tests: '-' '|' '+' a two-way road, '^' 'v' '<' '>' the one-way
// roads up, down, left and right; any other character is left to the test (no road, or a square).
#pragma once

namespace TestSupport {

// The road kind of a character, 0 when it draws no road.
inline int RoadKindOf(char ch) {
    switch (ch) {
    case '-':
    case '|':
    case '+':
        return 1;
    case '^':
        return 2;
    case 'v':
        return 3;
    case '<':
        return 4;
    case '>':
        return 5;
    default:
        return 0;
    }
}

} // namespace TestSupport
