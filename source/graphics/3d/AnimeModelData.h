// Model data with a node animation: animations of key frames whose packets add, remove, move and
// re-parent nodes; each node drives one object's matrix. Also a sheet of face images that can be
// copied into the model texture.
#pragma once

#include "graphics/3d/Coordinate.h"
#include "graphics/3d/ModelData.h"

#include <array>

namespace QX3D {

class AnimeModelData : public ModelData {
public:
    struct AnimationPacket {
        std::uint16_t node = 0;
        std::int32_t kind = 0;
        std::uint8_t sub = 0;
        std::array<std::uint8_t, 36> value{};
    };
    struct Animation {
        struct Frame {
            std::int32_t endTick = 0;
            std::vector<AnimationPacket> packets;
        };
        std::int32_t tickLength = 0;
        std::vector<Frame> frames;
    };
    // A node, held per model instance.
    struct Object {
        std::uint16_t id = 0;
        std::uint32_t attributes = 0; // bit 31 hides the target object
        std::int32_t target = -1;
        std::int32_t parent = -1;
        Coordinate coordinate;
        Kernel::CMatrix matrix = Kernel::CMatrix::Identity();
        std::uint8_t dirty = 0;
        std::uint8_t drivesAttachment = 0;
    };
    using Nodes = std::vector<Object>;

    static std::shared_ptr<AnimeModelData> Load(std::int32_t number);
    static std::string AnimePath(std::int32_t number);
    static std::shared_ptr<AnimeModelData> MakeShared(std::int32_t number, const void* bytes,
                                                      std::size_t size, bool outline,
                                                      std::string_view name = "model");

    void ApplyFrame(Nodes& nodes, const Animation::Frame& frame);
    void ComposeNodes(Nodes& nodes);
    void SetFace(std::int32_t n);
    void AttachModel(Nodes& nodes, std::size_t object, std::shared_ptr<ModelData> data, std::uint32_t bit);
    void DetachModel(Nodes& nodes, std::size_t object, std::uint32_t bit);

    std::vector<Animation> animations;
    std::uint32_t faceWidth = 0, faceHeight = 0, faceSize = 0, faceBytesPerPixel = 0;
    std::vector<std::uint8_t> facePixels;
    std::int32_t currentFace = -1;
    std::uint32_t nodeCapacity = 0;

protected:
    AnimeModelData() = default;
    bool BuildAnimations(const CChunk& file, std::string* error);

private:
    struct CreateHelper;
};

} // namespace QX3D
