// The Data screen's village detail window over the board map: the village's name, size, revenue
// and owner (Game::WriteVillageDetail), until decide or cancel.
#pragma once

#include "game/data/CoData.h"

namespace Game {

class CoData::CoInspectVillage : public QXFramework::Behaviour::Co {
public:
    explicit CoInspectVillage(int village) : m_village(village) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_village;
    int m_frames = 0;
};

} // namespace Game
