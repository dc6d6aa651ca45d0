// Helpers of the tests of the item pictures of the rocks, cures, auras, statuses and vanishing on
// top of the item scene fixture: the board's own sprite sets in the test scene, the sprites a
// picture puts up as they appear, and the generator's draws from a state.
#pragma once

#include "gamework/item/ItemScenesWatch.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "game/mode/FieldResources.h"
#include "game/pieces/CoPlayerObject.h"
#include "support/BoardScene.h"

#include <map>
#include <memory>
#include <vector>

namespace ItemPicturesSupport {

// The board as a turn has it: its fixed sprite sets (the roads, the rocks, the marks) in entries
// 0-7 of the scene's list, every player's piece, and the view on player 0's square.
inline void BoardAsInPlay(TestSupport::BoardScene& s) {
    const auto& road = Game::GetFieldResources().roadSprites;
    for (std::size_t i = 0; i < road.size() && i < s.SpriteAnimeCount(); ++i)
        s.SetSpriteAnime(i, road[i]);
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        Game::PlayerObject(s, i, Game::CoPlayerObject::kOrdinaryPose, 0);
    const GameWork::Param& user = GameWork::GetPlayerParam(0).p;
    s.SetMapPosition(int(user.cx), int(user.cy));
}

// A sprite as it appeared: its id, position, sequence and the frame of the use it was first seen in.
struct Put {
    int id, x, y, sequence, frame;
};

// Notes the sprite objects of ids first .. first + count - 1 that are new since the last call.
class Appearances {
public:
    Appearances(int first, int count) : m_first(first), m_count(count) {}
    void Look(const TestSupport::BoardScene& s, int frame) {
        for (int id = m_first; id < m_first + m_count; ++id) {
            const auto object = s.GetObject(id);
            if (!object || object == m_seen[id]) continue;
            m_seen[id] = object;
            const auto* sprite = dynamic_cast<const QXFramework::S2DObject*>(object.get());
            puts.push_back({id, sprite ? sprite->GetX() : 0, sprite ? sprite->GetY() : 0,
                            sprite ? sprite->GetSequence() : -1, frame});
        }
    }
    std::vector<Put> puts;

private:
    int m_first, m_count;
    std::map<int, std::shared_ptr<QXFramework::Object>> m_seen;
};

} // namespace ItemPicturesSupport
