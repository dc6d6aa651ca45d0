// Demo::CDemo: the mode that plays the opening movie in the game's language and then shows the
// title. After 30 updates any pad's decide or cancel ends it early; the switch to the title has
// no fade frames, only a one-frame fade from black.
#pragma once

#include "screen/Mode.h"
#include "framework/script/Coroutine.h"
#include "kernel/movie/CMovie.h"

#include <cstdint>
#include <memory>

namespace Demo {

class CDemo : public Mode, public Utility::Coroutine<> {
public:
    static constexpr std::uint32_t kDecideOrCancel = 0x30;
    static constexpr std::int32_t kAllPadsInputMode = 2;
    static constexpr std::int32_t kWaitUpdates = 30;
    static constexpr int kDone = -1; // the resume point of a finished run

    // Saves the input mode and combines all pads, makes a movie player and opens the movie.
    CDemo();
    // Restores the input mode and destroys the movie player.
    ~CDemo() override;

    // The factory that the demo mode request binds.
    static std::unique_ptr<Utility::Task<>> Create();
    // Binds Create to the demo mode request (ChangeModeToDemo); called once at game start-up.
    static void InstallModeFactory();
    // The opening movie of a language (English for an unknown one).
    static const char* MovieFileFor(int language);

    // Runs the coroutine part, then draws the current movie frame.
    void Update() override;
    // The coroutine part, once per update; false when finished.
    bool operator()() override { return Run(); }
    bool Run();

    bool HasMovie() const { return m_movie != nullptr; }
    // The playing movie (null before it opened and after it closed).
    Kernel::CMovie::Handle* GetMovie() const { return m_movie; }

private:
    void Draw();

    std::int32_t m_savedInputMode = 0;
    std::int32_t m_wait = 0;
    Kernel::CMovie::Handle* m_movie = nullptr;
};

} // namespace Demo
