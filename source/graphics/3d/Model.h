// One placed instance of shared model data: a coordinate, a lazily built model matrix and the
// switches of how it draws (plain, into the bound outline targets, or through its own outline pass).
#pragma once

#include "graphics/3d/Coordinate.h"
#include "graphics/3d/ModelData.h"

#include <memory>

namespace QX3D {

class Model {
public:
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    static std::shared_ptr<Model> Create(std::shared_ptr<ModelData> data);
    static std::shared_ptr<Model> Load(std::int32_t id);

    virtual void Update() {}
    virtual void Draw(bool skip);

    const Kernel::CMatrix& GetMatrix();
    const std::array<float, 4>& GetPosition() const { return coordinate[0].position; }
    void SetPosition(const std::array<float, 4>& p);
    void SetPositionXYZ(float x, float y, float z);
    void SetScale(float x, float y, float z);
    void ClearStateByte() { sceneFlag = 0; }
    std::vector<std::pair<Kernel::CMatrix, std::vector<std::shared_ptr<Polygon>>>> MakePolygons();

    // The model-effect option: with it off, character models draw without outlines.
    static void SetOutlineSwitch(bool on);
    static bool OutlineSwitch();

    std::shared_ptr<ModelData> data;
    // The model's two state bytes. The first (ownPass): 0 draws an animated model into the outline
    // pass targets and resolves it on its own, any other value draws it straight (the shared outline
    // layer). The second (sceneFlag), cleared by ClearStateByte: while it is set the battle leaves
    // the first alone (the entrance, the surrender's fade and the teleport).
    std::uint8_t ownPass = 1;
    std::uint8_t sceneFlag = 0;
    std::uint8_t alternateShader = 0;
    std::shared_ptr<Kernel::CMatrix> matrix;
    std::unique_ptr<Coordinate[]> coordinate;
    std::uint8_t drawn = 0;
    std::uint8_t matrixDirty = 0;
    std::uint8_t compositionOrder = 0;

    // The draw mode of the last draw (-1: nothing drawn), for tests.
    std::int32_t lastMode = -1;

protected:
    explicit Model(std::shared_ptr<ModelData> data);
    // Steps 2 to 5 of a draw: matrix, mode, culling back to the default.
    void DrawData();

private:
    struct CreateHelper;
};

} // namespace QX3D
