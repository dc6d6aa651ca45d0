// The looks of the characters by character number (the player record's type): the colours that the
// setup's pictures, the face marks, the board pieces and the portraits share, so that a character
// is known by its colours wherever it shows; and the player colours that tell apart two players of
// one character (the player's colour variant, paletteIndex 1-3).
#pragma once

#include "EventArt.h"

#include <array>
#include <cstddef>

namespace DataGen {

// Characters 0-7 as the setup offers them; 8 the devil; 9 a spare portrait.
inline const EventArt::Look& CharacterLook(int character) {
    static const std::array<EventArt::Look, 10> looks = {{
        {{60, 90, 200, 255}, {240, 200, 60, 255}},                         // 0 prince: blue, golden hair
        {{230, 120, 170, 255}, {250, 220, 120, 255}},                      // 1 healer: pink, fair hair
        {{130, 60, 170, 255}, {60, 30, 90, 255}},                          // 2 sorceress: purple
        {{70, 70, 100, 255}, {40, 40, 50, 255}},                           // 3 ninja: black
        {{150, 110, 70, 255}, {235, 235, 235, 255}},                       // 4 old man: brown, white hair
        {{150, 160, 175, 255}, {90, 100, 120, 255}, {190, 200, 210, 255}}, // 5 robot: steel
        {{50, 140, 110, 255}, {110, 70, 40, 255}},                         // 6 wanderer: teal
        {{120, 190, 90, 255}, {90, 150, 60, 255}, {170, 220, 140, 255}},   // 7 creature: green
        {{150, 30, 40, 255}, {60, 20, 70, 255}, {200, 150, 220, 255}},     // 8 the devil: crimson
        {{200, 170, 60, 255}, {120, 80, 30, 255}},                         // 9 ochre
    }};
    return looks[static_cast<std::size_t>(character) % looks.size()];
}

// The clothes of a character in colour variant 0-3: its own colour, or one of three player colours
// far from every character's own.
inline Rgba CharacterClothes(int character, int variant) {
    static const std::array<Rgba, 3> players = {
        {{230, 50, 40, 255}, {250, 200, 20, 255}, {250, 250, 250, 255}}};
    if (variant <= 0) return CharacterLook(character).body;
    return players[static_cast<std::size_t>(variant - 1) % players.size()];
}

// The setup's character row: the character number at each row position.
constexpr std::array<int, 8> kSetupRowCharacter = {0, 1, 3, 5, 2, 4, 6, 7};

} // namespace DataGen
