/*
 * Plain integers, all zero in a new record, that WorldRecord's users read and change directly.
 * Nothing here checks ranges, so whoever writes a field must keep its value valid; registration is
 * in the source file.
 */
#pragma once

#include "foundation/save/Serializer.h"

namespace GameWork {

// The calendar and world state of a game.
class TURN : public Utility::Serializer {
public:
    int week = 0;
    int day = 0;
    int season = 0;
    int boss = 0;
    int bs_cnt = 0;
    int map_size = 0;
    int loadfl = 0;
    int dark = 0;
    int story = 0;
    int event = 0;
    int nimotu = 0;
    int gokuhi = 0;
    int hour = 0;
    int minute = 0;
    int box = 0;
    int shop = 0;
    int hell_cx = 0;
    int hell_cy = 0;
    int hell_ct = 0;
    int num = 0;
    int goods = 0;
    int w_event = 0;

protected:
    void Register() override;
};

} // namespace GameWork
