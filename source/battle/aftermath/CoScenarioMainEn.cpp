#include "battle/aftermath/CoScenarioMainEn.h"

#include "battle/aftermath/Fireworks.h"
#include "battle/aftermath/ScenarioMovieFrameHook.h"
#include "framework/script/Main.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/movie/Movie.h"

#include <cstdio>

namespace Battle {

CoScenarioMainEn::CoScenarioMainEn(int winner)
    : CoScenarioMainBase(winner),
      m_drawHook([this](QXFramework::Main& main) { ScenarioMovieFrameHook(*this, main); }, 0) {
    Kernel::Graphics::SelectTable(1);
    Kernel::CreateMovie();
}

CoScenarioMainEn::~CoScenarioMainEn() {
    // A sequence dropped before its end leaves no hook behind that would reach it.
    if (m_hookMain) m_hookMain->GetMidDrawHooks().Remove(m_drawHook);
    Kernel::DestroyMovie();
    Kernel::Graphics::SelectTable(0);
}

Kernel::CMovie::Handle* CoScenarioMainEn::OpenMovie() {
    if (!Kernel::g_Movie) return nullptr;
    // The file layer takes a file that cannot be opened for a fatal error: a missing movie is
    // told here and the direction plays without it. A damaged one opens, shows no frame and ends.
    if (!Kernel::g_File || !Kernel::g_File->Exists(kMoviePath)) {
        std::fprintf(stderr, "Battle: %s is missing; the scenario direction plays without its movie\n",
                     kMoviePath);
        return nullptr;
    }
    return Kernel::g_Movie->Open(kMoviePath, 1.0f, 0);
}

bool CoScenarioMainEn::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kOpen:
        Open(self);
        m_hookMain = self ? self->GetMain() : nullptr;
        if (m_hookMain) m_hookMain->GetMidDrawHooks().Add(m_drawHook);
        m_movie = OpenMovie();
        StartFireworks(self);
        m_frames = kInputDelay;
        m_resume = kDelay;
        [[fallthrough]];
    case kDelay:
        if (m_frames > 0) {
            --m_frames;
            return true;
        }
        m_resume = kPress;
        [[fallthrough]];
    case kPress:
        if (WaitForPress(self)) return true;
        if (m_hookMain) m_hookMain->GetMidDrawHooks().Remove(m_drawHook);
        m_hookMain = nullptr;
        m_resume = kClose;
        return true;
    case kClose:
        if (Kernel::g_Movie && m_movie) Kernel::g_Movie->Close(m_movie);
        m_movie = nullptr;
        StopFireworks(self);
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

} // namespace Battle
