/*
 * Steps through the timed frames of one sequence and hands the current frame to the shared
 * animation for drawing. The caller runs Start, then Step once per tick and Draw whenever a
 * picture is wanted; Draw reads the position without changing it.
 */
#include "graphics_core/2d/SpriteAnimePlayer.h"

#include "kernel/memory/QXAllocator.h"

namespace QX2D {

// Gives std::allocate_shared a public constructor, since the player's own is protected.
struct SpriteAnimePlayer::CreateHelper : SpriteAnimePlayer {
    explicit CreateHelper(std::shared_ptr<SpriteAnime> a) : SpriteAnimePlayer(std::move(a)) {}
};

std::shared_ptr<SpriteAnimePlayer> SpriteAnimePlayer::Create(std::shared_ptr<SpriteAnime> anime) {
    return std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>(), std::move(anime));
}

std::shared_ptr<SpriteAnimePlayer> SpriteAnimePlayer::Create(std::shared_ptr<SpriteAnime> anime,
                                                             std::uint32_t sequence) {
    auto player = Create(std::move(anime));
    player->sequence = sequence;
    return player;
}

std::int32_t SpriteAnimePlayer::Start(std::uint32_t id, bool looping) {
    sequence = id;
    loop = looping;
    frame = 0;
    const SpriteAnime::Sequence* first = anime ? anime->GetSequenceFrame(id, 0) : nullptr;
    if (first == nullptr) {
        playing = false;
        time = 0;
        return 0;
    }
    playing = true;
    time = static_cast<std::int32_t>(first->time) + 1;
    return time;
}

bool SpriteAnimePlayer::Step() {
    if (!playing || hold) return playing;
    // With a first frame time of 3, Start sets 4: three steps stay on frame 0 and the fourth moves
    // on. After a wrap the same frame lasts 3.
    if (--time != 0) return true;
    const SpriteAnime::Frames& frames = anime->FindSequence(sequence);
    if (frame + 1 >= frames.size()) {
        // The empty test keeps a looping player from indexing a sequence without frames.
        if (!loop || frames.empty()) {
            playing = false;
            return false;
        }
        frame = 0;
    } else {
        ++frame;
    }
    time = static_cast<std::int32_t>(frames[frame].time);
    return true;
}

void SpriteAnimePlayer::Draw(float x, float y, std::uint32_t colour, std::uint32_t flags,
                             std::int32_t batchMode) {
    if (anime)
        anime->DrawSequenceFrame(sequence, frame, {x, y}, {1.0f, 1.0f}, 0.0f, colour, flags, batchMode);
}

} // namespace QX2D
