#pragma once

#include "foundation/records/BT_STAT.h"
#include "foundation/save/Serializer.h"

#include <array>
#include <string>

namespace GameWork {

// The combat state of one fighter: a player's (inside PlayerParam) or a monster's (inside EnemyParam).
class Param : public Utility::Serializer {
public:
    std::string name;
    unsigned int exp = 0;
    int money = 0;
    int hp = 0;
    int max_hp = 0;
    int atk = 0;
    int b_atk = 0;
    int def = 0;
    int b_def = 0;
    int spd = 0;
    int b_spd = 0;
    int mgc = 0;
    int b_mgc = 0;
    unsigned int lv = 0;
    int puppet = 0;
    unsigned int m_atk = 0;
    unsigned int m_def = 0;
    int m_atk_n = 0;
    int map = 0;
    unsigned int type = 0;
    // Field status entries; index 29 is the character this fighter stands for (-1 none).
    std::array<int, 32> status{};
    BT_STAT bt_stat;
    unsigned int cx = 0;
    unsigned int cy = 0;
    bool trick = false;

protected:
    void Register() override;
};

} // namespace GameWork
