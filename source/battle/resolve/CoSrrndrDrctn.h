// The scene of a surrender: the camera turns to the surrendering fighter over 120 frames (scaled
// by the frame divisor) and its face changes; a fighter in a player's form plays its surrender
// animation, its weapon put away unless it is transformed; a monster fades out with sound 0; then
// "... has surrendered!" is shown and waited for.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>
#include <vector>

namespace Battle {

class CoSrrndrDrctn : public QXFramework::Behaviour::Co {
public:
    explicit CoSrrndrDrctn(int side) : m_side(side) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    void Present(const QXFramework::Behaviour::Ptr& self);

    int m_side;
    std::string m_name;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
