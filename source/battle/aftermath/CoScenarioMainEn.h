// The scenario direction in the languages other than Japanese: after the opening the movie
// "/Scenario.ogv" plays over the stage (its frames drawn by a draw hook of the battle's Main) while
// the fireworks rise; input is taken after 180 frames, whatever the movie's length, and the
// winner's press ends the direction. The sequence owns the movie player from its making to its
// destruction.
#pragma once

#include "battle/aftermath/CoScenarioMainBase.h"
#include "framework/script/TEventHandler.h"
#include "kernel/movie/CMovie.h"

namespace QXFramework {
class Main;
}

namespace Battle {

class CoScenarioMainEn : public CoScenarioMainBase, public QXFramework::Behaviour::Co {
public:
    static constexpr const char* kMoviePath = "/Scenario.ogv";
    static constexpr int kInputDelay = 180;

    // Makes the movie player and selects the movie's colour conversion.
    explicit CoScenarioMainEn(int winner);
    // Takes the draw hook away, deletes the movie player and selects the plain conversion again.
    ~CoScenarioMainEn() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The open movie (null before it opens and after it closes).
    Kernel::CMovie::Handle* Movie() const { return m_movie; }
    // Frames of the movie drawn so far (for tests and diagnostics).
    int DrawnFrames() const { return m_drawnFrames; }
    void CountDrawnFrame() { ++m_drawnFrames; }

private:
    enum Resume : int { kOpen = kStart, kDelay, kPress, kClose };

    // The movie opened on the player; null without a player or without the file.
    static Kernel::CMovie::Handle* OpenMovie();

    Utility::TEventHandler<QXFramework::Main> m_drawHook;
    QXFramework::Main* m_hookMain = nullptr;
    Kernel::CMovie::Handle* m_movie = nullptr;
    int m_frames = 0;
    int m_drawnFrames = 0;
};

} // namespace Battle
