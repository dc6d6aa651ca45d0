// What a computer player gives up when goods it receives do not fit: the pocket slots it discards
// (items or field magic) and which of two arms or battle magic it throws away, as the pad presses
// that walk the goods menus' cursor there and confirm. The presses are played later by the
// automatic input (Game::CpuKeyPush); these rules only read the records.
#pragma once

#include <array>
#include <vector>

namespace GameWork {

class CpuReceivePicks {
public:
    using Slots = std::array<unsigned int, 16>;

    // One press: the button word and how many frames it lasts.
    struct Press {
        int button = 0;
        int frames = 0;
        bool operator==(const Press&) const = default;
    };

    static constexpr int kUp = 0x1;
    static constexpr int kDown = 0x2;
    static constexpr int kRight = 0x8;
    static constexpr int kConfirm = 0x10;

    // The item slot player 0-3 gives up next from the working copy of its slots (a slot already
    // chosen holds 0 there). Only the player's n_item slots are looked at; slot 0 when no rule fits.
    static int PickDropItem(int player, const Slots& work);
    // The same over the field-magic slots and n_magic.
    static int PickDropMagic(int player, const Slots& work);
    // The presses that choose count slots one after the other in the two-column discard list of the
    // items (magic) of player, the cursor starting on slot 0.
    static std::vector<Press> DropPresses(int player, int count, bool magic);
    // The answer to the two-row choice between the equipped goods (row 0) and the received ones
    // (row 1) of category: the row to give up is walked to, then confirmed.
    static std::vector<Press> EquipChoicePresses(int player, int category, int equipped, int received);
};

} // namespace GameWork
