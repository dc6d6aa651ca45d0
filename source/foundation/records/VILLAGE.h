/*
 * A saved record of one village: its level, owner, money figures and square. The fields are public
 * and hold whatever is written to them.
 */
#pragma once

#include "foundation/save/Serializer.h"

namespace GameWork {

// A default-built village has owner 0, which means player 0 and not an unowned one; that state
// must be set explicitly as 4.
class VILLAGE : public Utility::Serializer {
public:
    unsigned int lv = 0;
    // Owning player 0-3; 4 when nobody owns the village.
    unsigned int owner = 0;
    int trs = 0;
    unsigned int continent = 0;
    int income = 0;
    int total = 0;
    int next = 0;
    unsigned int cx = 0;
    unsigned int cy = 0;

protected:
    void Register() override {
        AddElement("lv", lv);
        AddElement("owner", owner);
        AddElement("trs", trs);
        AddElement("continent", continent);
        AddElement("income", income);
        AddElement("total", total);
        AddElement("next", next);
        AddElement("cx", cx);
        AddElement("cy", cy);
    }
};

} // namespace GameWork
