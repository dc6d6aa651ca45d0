// The fixture of the item scenes on two machines (suite ItemSequencePeers): the running game and a
// peer of the online harness. Player 0 uses an item from a pocket of the item and a Magic Mirror on
// its machine (at the game's pace, or holding fast-forward so that three passes run a frame and the
// skip state goes to the peer), or the other machine plays the use from the first play's syncs.
#pragma once

#include "gamework/magic/FieldMagicOnline.h"

#include "game/mode/GameFlags.h"
#include "gamework/item/CoEffectItem.h"

#include <functional>
#include <vector>

namespace ItemScenesA {

class ItemSequencePeers : public FieldMagicOnlineSupport::FieldMagicOnline {
protected:
    using Batch = FieldMagicOnlineSupport::Batch;
    using Play = FieldMagicOnlineSupport::Play;
    static constexpr std::uint32_t kFastForward = 0x200;

    // Player 0 uses item; fastForward holds the fast-forward button of this machine's keyboard in
    // every frame; *frames counts the frames; prepare changes the records before the board starts.
    Play Use(int item, bool decidingHere, const std::vector<Batch>& send, bool fastForward, int* frames,
             const std::function<void()>& prepare = {}) {
        *frames = 0;
        return PlayOnline(
            decidingHere, send, [item] { return GameWork::CoEffectItem::Make(item, nullptr); }, {},
            [item, prepare] {
                GameWork::PlayerParam& user = GameWork::GetPlayerParam(0);
                user.item = {};
                user.item[0] = unsigned(item);
                user.item[1] = 20;
                user.n_item = 2;
                user.m_item = 8;
                if (prepare) prepare();
            },
            {}, 6000,
            [fastForward, frames] {
                ++*frames;
                // Player 0 acts, as in its turn.
                Game::GameFlags = (Game::GameFlags & ~0xFu) | 0x1u;
                if (fastForward) GamepadInstance().Slot(FieldItemSupport::kKeyboard).hold |= kFastForward;
            });
    }
};

} // namespace ItemScenesA
