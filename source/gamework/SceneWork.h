// The scene words of the game work that board scenes share.
#pragma once

namespace GameWork {

// The index in the running behaviour's sprite-animation list of the first animation a board scene
// loaded for itself (set just before it appends them).
extern int SceneAnimeBase;

// The village being visited (set when a visit starts, read by every village routine).
extern int PlaceNo;
// The village speaker's pose: 0 idle, 1 pleased, 2 angry, 3 dejected; 12-17 the visitors.
extern int SpeakerPose;
// 0 quiet, 1 a village message is typing, 2 its typing has reached a wait point.
extern int SpeakerTalkState;

} // namespace GameWork
