/*
 * Draws the current movie frame through an orthographic projection with its own render states,
 * then reports the drawn frame to the sequence that owns the movie. Shader, projection, states and
 * texture are all set before the draw call that depends on them.
 */
#include "battle/aftermath/ScenarioMovieFrameHook.h"

#include "battle/aftermath/CoScenarioMainEn.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/movie/Movie.h"

namespace Battle {

void ScenarioMovieFrameHook(CoScenarioMainEn& scenario, QXFramework::Main&) {
    Kernel::CMovie::Handle* movie = scenario.Movie();
    if (!movie || !Kernel::g_Movie) return;
    Kernel::TextureHandle* texture = Kernel::g_Movie->GetFrameTexture(movie);
    // A pass without a texture leaves before any draw state is touched and before the frame is
    // counted.
    if (!texture) return;
    Draw::SetShader(1);
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    Draw::SetProjection(projection);
    // Blended over the picture, no depth test, no stencil, all colours written.
    Kernel::Graphics::SetRenderState(0, 1);
    Kernel::Graphics::SetRenderState(3, 0);
    Kernel::Graphics::SetRenderState(5, 0);
    Kernel::Graphics::SetRenderState(7, 0);
    Kernel::Graphics::SetRenderState(4, 15);
    Kernel::Graphics::SetRenderState(1, 6, 7, 6, 7);
    Kernel::Graphics::SetTexture(0, texture, 2, 1, 4, 2);
    Kernel::g_Movie->Draw(movie, 0, 0, 0, 0, 0xFFFFFFFFu, 1.0f, 1.0f);
    // Counted only after a real draw, so the sequence's count does not advance on passes that
    // returned early.
    scenario.CountDrawnFrame();
}

} // namespace Battle
