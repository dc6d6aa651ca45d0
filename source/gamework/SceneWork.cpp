/*
 * Defines the shared scene integers, all zero until a scene sets them.
 */
#include "gamework/SceneWork.h"

namespace GameWork {

int SceneAnimeBase = 0;
int PlaceNo = 0;
int SpeakerPose = 0;
int SpeakerTalkState = 0;

} // namespace GameWork
