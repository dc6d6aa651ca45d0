// A move crystal's scene (GameWork::Item::crystal): the crystal of the value appears over the user,
// flashes its number and stays 30 frames. Values 0-3 are pictures 0-3 of the EFFECT26 files, 4-7
// those of the EFFECT13 files (7 the Multi Crystal, whose choice follows the scene). No record
// changes and nothing is drawn from CRandom.
#pragma once

#include "gamework/item/CoFieldItemScene.h"

#include <string>

namespace GameWork {

class CoCrystal : public CoFieldItemScene {
public:
    static constexpr int kCrystal = 350;
    static constexpr int kNumber = 351;
    static constexpr int kHoldFrames = 30;

    explicit CoCrystal(int value);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The file base and the picture (set) of a value; the picture is -1 outside 0-7.
    static std::string BaseName(int value);
    static int Picture(int value);

private:
    enum Resume : int { kBegin = 0, kLoaded, kShown, kHolding, kClosing };

    int m_value;
};

} // namespace GameWork
