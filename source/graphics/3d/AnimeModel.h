// An animated model instance: its own node list and an animation clock that advances one step per
// drawn frame.
#pragma once

#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"

namespace QX3D {

class AnimeModel : public Model {
public:
    struct PlayState {
        std::uint8_t stopped = 0;
        std::uint8_t loop = 0;
        std::int32_t animation = 0;
        std::int32_t keyFrame = 0;
        std::int32_t tick = 0;
        std::uint32_t countdown = 0;
    };

    static std::shared_ptr<AnimeModel> Create(std::shared_ptr<AnimeModelData> data);

    void Update() override;
    void Draw(bool skip) override;

    std::uint32_t Rewind();
    void SetAnime(const PlayState& state);
    static void SetTimeUnit(std::uint32_t multiplier);
    static std::uint32_t TimeUnit();
    void Attach(std::size_t object, const std::shared_ptr<Model>& model, std::uint32_t bit);
    void Detach(std::size_t object, std::uint32_t bit);

    AnimeModelData& Data() const { return static_cast<AnimeModelData&>(*data); }

    std::shared_ptr<AnimeModelData::Nodes> nodes;
    std::uint8_t updated = 0;
    std::uint8_t paused = 0;
    std::uint32_t countdown = 0;
    std::int32_t tick = 0;
    std::uint32_t keyFrame = 0;
    std::uint32_t animation = 0;
    std::uint8_t loop = 0;
    std::uint8_t stopped = 0;
    std::int32_t face = -1;

protected:
    explicit AnimeModel(std::shared_ptr<AnimeModelData> data);
    // Animation 0 (or the given one), rewound, one update, the updated byte cleared.
    void Start(std::uint32_t first);

private:
    struct CreateHelper;
    const AnimeModelData::Animation* Current() const;
};

} // namespace QX3D
