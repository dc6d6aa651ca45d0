// Plays one sequence of a shared sprite animation frame by frame.
#pragma once

#include "graphics_core/2d/SpriteAnime.h"

#include <cstdint>
#include <memory>

namespace QX2D {

class SpriteAnimePlayer {
public:
    virtual ~SpriteAnimePlayer() = default;

    // A stopped player on frame 0.
    static std::shared_ptr<SpriteAnimePlayer> Create(std::shared_ptr<SpriteAnime> anime);
    static std::shared_ptr<SpriteAnimePlayer> Create(std::shared_ptr<SpriteAnime> anime,
                                                     std::uint32_t sequence);

    // Starts a sequence on its first frame, which lasts one step longer than its time; returns the
    // steps left on it. A sequence the animation lacks leaves the player stopped and returns 0.
    std::int32_t Start(std::uint32_t sequence, bool loop);
    // One step: counts the frame time down and moves on at 0; past the last frame wraps when
    // looping, else stops on the last frame and returns false. Returns whether it plays.
    bool Step();
    void Draw(float x, float y, std::uint32_t colour, std::uint32_t flags, std::int32_t batchMode);

    std::shared_ptr<SpriteAnime> anime;
    bool playing = false;
    bool loop = false;
    std::uint32_t sequence = 0;
    std::uint32_t frame = 0;
    std::int32_t time = 0;
    bool hold = false;

protected:
    explicit SpriteAnimePlayer(std::shared_ptr<SpriteAnime> a) : anime(std::move(a)) {}

private:
    struct CreateHelper;
};

} // namespace QX2D
