/*
 * A saved record of one square on a map together with a pno value; all four fields start at zero.
 */
#pragma once

#include "foundation/save/Serializer.h"

namespace GameWork {

class TRAP : public Utility::Serializer {
public:
    unsigned int cx = 0;
    unsigned int cy = 0;
    unsigned int map = 0;
    unsigned int pno = 0;

protected:
    void Register() override {
        AddElement("cx", cx);
        AddElement("cy", cy);
        AddElement("map", map);
        AddElement("pno", pno);
    }
};

} // namespace GameWork
