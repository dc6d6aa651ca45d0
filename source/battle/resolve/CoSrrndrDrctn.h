// The scene of a surrender: the surrendering fighter leaves and "... has surrendered!" is shown.
// The camera, poses and fades are the presentation's; on the null presentation only the message
// remains.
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
    int m_side;
    std::string m_name;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
