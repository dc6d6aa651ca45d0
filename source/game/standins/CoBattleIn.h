// The transition from the board into a battle.
// Stand-in until the square-dispatch issue: keeps the kind, and keeps bit 0x20 clear while it lives (a
// presentation plays). It ends in its first step. The shared transition pieces that the field-resource
// preload builds are not made yet.
#pragma once

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

#include <memory>

namespace QX3D {
class ModelData;
}

namespace Game {

class CoBattleIn : public EndsAtFirstStep, public ClearsFlag20 {
public:
    explicit CoBattleIn(int kind) : kind(kind) {}

    // The shared transition pieces from the two halves of the field picture (models 255 and 256),
    // built once by the preload; released at shutdown.
    static void BuildPieces(const std::shared_ptr<QX3D::ModelData>& left,
                            const std::shared_ptr<QX3D::ModelData>& right);
    static void ReleasePieces();

    int kind;
};

} // namespace Game
