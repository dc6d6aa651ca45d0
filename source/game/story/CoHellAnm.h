// Hell's Door opens once more on its square, throws out every player inside hell (maps 30-33) and
// closes for good; every player not sided with the Great Demon Lord (flg 0x200) is then placed on
// square (66, 60) of the main map, and the players standing there speak. Cause 0: the acting player
// has just sided with the Demon Lord; cause 1: the Demon Lord has fallen and every player also gets
// flg 0x100. Each thrown player takes two draws of the game's generator, nothing else draws.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace GameWork {
class Param;
}

namespace Game {

class CoHellAnm : public QXFramework::Behaviour::Co {
public:
    static constexpr int kGatherColumn = 66;
    static constexpr int kGatherRow = 60;
    // Per speaker type 0-7: the first line's voice keys {key 1, key 2} under cause 0 and cause 1.
    static const std::array<std::array<std::array<int, 2>, 2>, 8> kVoices;

    // Takes the acting fighter's record.
    explicit CoHellAnm(int cause);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Cause() const { return m_cause; }

private:
    int m_frame = 0;
    int m_cause;
    int m_player = 0;
    GameWork::Param* m_fighter = nullptr;
};

} // namespace Game
