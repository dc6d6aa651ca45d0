// The scene words of the game work that board scenes share.
#pragma once

namespace GameWork {

// The index in the running behaviour's sprite-animation list of the first animation a board scene
// loaded for itself (set just before it appends them).
extern int SceneAnimeBase;

} // namespace GameWork
