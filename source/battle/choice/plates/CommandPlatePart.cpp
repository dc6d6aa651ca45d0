#include "battle/choice/plates/CommandPlatePart.h"

namespace Battle {

std::shared_ptr<CommandPlatePart> CommandPlatePart::Create() {
    return QXFramework::CreateObject<CommandPlatePart>();
}

} // namespace Battle
