// The shared, read-only data of a 3D model file (.mdl, a chunk file): texture, texture parts,
// palettes and objects, each object a list of draw batches merged from runs of primitives with
// equal material state. Instances (QX3D::Model, QX3D::AnimeModel) place and draw it.
#pragma once

#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/resource/CChunk.h"
#include "kernel/graphics/BufferHandle.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/TextureHandle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QX3D {

class Polygon;

class ModelData {
public:
    struct Parts {
        float x, y, width, height, uLeft, vTop, uRight, vBottom;
    };
    struct Primitive {
        std::uint8_t type = 0;
        std::uint8_t culling = 0;
        std::uint8_t variant = 0;
        std::uint8_t textured = 0;
        std::int32_t blend = -1;
        std::uint16_t palette = 0;
        std::uint16_t paletteRow = 0;
        std::uint32_t vertexCount = 0;
        Kernel::BufferHandle* buffer = nullptr;
        // Switches the battle's fades and effects set per primitive: the draw mode (1 on, -1 off, 2
        // the item fade's) and the fade flag. The fades keep them; drawing does not read them (an
        // effect that clears the flag on a model it shows still draws it).
        std::int32_t drawMode = -1;
        std::uint8_t enabled = 1;
        // The batch's vertices as the text layout report takes them to the screen, and the
        // brightest of their colours in each channel (alpha in the top byte).
        Draw::CoverRecord::MeshShape shape;
        std::uint32_t shapeColour = 0xFFFFFFFFu;
    };
    struct Object {
        std::vector<Primitive> batches;
        Kernel::CMatrix matrix = Kernel::CMatrix::Identity();
        std::uint32_t hide = 0;
        std::shared_ptr<ModelData> attached;
    };
    using MaterialSetup = void (*)(const ModelData& data, const Primitive& batch, std::int32_t mode);

    virtual ~ModelData();
    ModelData(const ModelData&) = delete;
    ModelData& operator=(const ModelData&) = delete;

    // The data of model id 0-292 (path by ModelPath); null, with a report, when the file is missing
    // or damaged.
    static std::shared_ptr<ModelData> Load(std::int32_t id);
    // The file of a model id for a language index; empty for an id without a file.
    static std::string ModelPath(std::int32_t id, std::int32_t language);
    // Builds data from a file image (plain or LZ77); null, with a report naming the file and the
    // byte, when the image is damaged.
    static std::shared_ptr<ModelData> MakeShared(std::int32_t id, const void* bytes, std::size_t size,
                                                 bool outline, std::string_view name = "model");

    // Draw kind of Draw::DrawPrimitives for a file primitive type.
    static std::uint32_t DrawKind(std::uint8_t type);

    void Draw(const Kernel::CMatrix& model, std::int32_t mode);
    void ForEachPrimitive(const std::function<void(Primitive&, std::size_t object)>& f);
    void SetDrawOrder(const std::vector<std::int32_t>& order);
    std::vector<std::pair<Kernel::CMatrix, std::vector<std::shared_ptr<Polygon>>>>
    MakePolygons(bool wholeBatches);
    void ApplyMaterial(Polygon& polygon, const Primitive& batch) const;

    void SetEdgeAll();
    void SetEdgeObject(std::size_t object, bool on);
    void SetEdgeObjects(const std::vector<std::size_t>& objects);
    void SetEdgeByColor(std::size_t object, std::uint32_t color);
    // False (marking what came before the damage) when the image is cut short or names an object,
    // batch or vertex that the data lacks; the report names the byte.
    bool ApplyEdgeFile(const void* bytes, std::size_t size, std::string_view name = "edge file");

    std::int32_t id = 0;
    Kernel::TextureHandle* texture = nullptr;
    std::vector<Parts> parts;
    std::vector<Kernel::TextureHandle*> palettes;
    std::vector<Object> objects;
    std::vector<std::int32_t> drawOrder;
    std::array<MaterialSetup, 2> setups{};
    bool outline = false;

    // Every draw call that Draw makes, for tests: shader set, draw kind, vertex count, object.
    struct DrawRecord {
        std::int32_t shader;
        std::uint32_t kind;
        std::uint32_t vertices;
        std::size_t object;
    };
    static void RecordDraws(std::vector<DrawRecord>* out);

protected:
    ModelData();
    // Parses the chunks of a model file (vertices, primitives, objects, the texture and its parts,
    // palettes); false with the reason in error.
    bool Build(std::int32_t id, const CChunk& file, bool outline, std::string* error);
    // The vertices of a batch, read back for edits and splitting.
    static void EditBuffer(const Primitive& batch, const std::function<void(Vertex*, std::uint32_t)>& f);

private:
    struct CreateHelper;
    static void UntexturedSetup(const ModelData& data, const Primitive& batch, std::int32_t mode);
    static void TexturedSetup(const ModelData& data, const Primitive& batch, std::int32_t mode);
    static void PalettedSetup(const ModelData& data, const Primitive& batch, std::int32_t mode);
};

} // namespace QX3D
