#include "battle/rules/choice/CommandMasks.h"

namespace Battle {

bool IsSurrenderForbidden() {
    return false;
}

int StatusCommandMask(int, bool) {
    return 0;
}

int PlateCommandMask(int) {
    return 0;
}

void ComputeCommandMasks() {}

} // namespace Battle
