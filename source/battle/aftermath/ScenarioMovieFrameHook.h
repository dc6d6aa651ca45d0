// The draw hook of the scenario movie: on each drawing pass of the battle's Main while the movie
// sequence holds it, the movie's current frame is drawn over the picture.
#pragma once

namespace QXFramework {
class Main;
}

namespace Battle {

class CoScenarioMainEn;

// Draws the current frame of the sequence's movie; nothing while no movie is open or no frame has
// been decoded yet.
void ScenarioMovieFrameHook(CoScenarioMainEn& scenario, QXFramework::Main& main);

} // namespace Battle
