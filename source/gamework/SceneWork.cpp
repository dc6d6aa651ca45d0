#include "gamework/SceneWork.h"

namespace GameWork {

int SceneAnimeBase = 0;

} // namespace GameWork
