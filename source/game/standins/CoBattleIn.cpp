/*
 * Both calls are empty, so the models passed in are not kept.
 */
#include "game/standins/CoBattleIn.h"

namespace Game {

void CoBattleIn::BuildPieces(const std::shared_ptr<QX3D::ModelData>&,
                             const std::shared_ptr<QX3D::ModelData>&) {}

void CoBattleIn::ReleasePieces() {}

} // namespace Game
