// The turn start, run by the turn cycle just before the command menu: the name of the dungeon map
// the acting player is on, whose turn it is (with the devil's remaining days), a computer player's
// opening line, and the notice of the day (closed shops, sales, the weekend). In the last area it
// also keeps the entrances of the underworld maps on the moving hell gate.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
class TURN;
} // namespace GameWork

namespace Game {

class CoStartTurn : public QXFramework::Behaviour::Co {
public:
    // The first name of the dungeon maps 4-33 (map m: this + m - 4).
    static constexpr std::int32_t kMapNameText = 3015;
    static constexpr int kFirstDungeonMap = 4;

    CoStartTurn(GameWork::Param* fighter, GameWork::PlayerParam* player);
    static std::shared_ptr<CoStartTurn> Create(GameWork::Param* fighter, GameWork::PlayerParam* player);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The turn message's text for a player of character type with that many devil days left.
    static std::int32_t TurnText(int type, int days);
    // The notice of the day, 0 for none.
    static std::int32_t DayNotice(const GameWork::TURN& turn);
    // Makes window slot (at 400, 72) and types the name of dungeon map into it, centred outside
    // Japanese, at the message speed; true when the typing was pushed. The caller opens it.
    static bool TypeMapName(QXFramework::Behaviour& board, int slot, int map);

private:
    int m_frames = 0;
    GameWork::Param* m_fighter;
    GameWork::PlayerParam* m_player;
    int m_days = 0;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Game
