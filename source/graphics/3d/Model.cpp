/*
 * Places shared model data in the world and draws it with or without outlines. The setters change
 * the coordinate and raise matrixDirty, and GetMatrix rebuilds the matrix when it is next asked
 * for. DrawData picks the draw mode from a switch common to all models, the data's own outline
 * flag and the instance's bytes.
 */
#include "graphics/3d/Model.h"

#include "graphics_core/draw/DrawSuspend.h"
#include "graphics/3d/ModelPass.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

namespace QX3D {
namespace ModelLocal {

bool g_outline = true;

} // namespace ModelLocal

struct Model::CreateHelper : Model {
    explicit CreateHelper(std::shared_ptr<ModelData> d) : Model(std::move(d)) {}
};

// The matrix is built here because matrixDirty starts at 0, so GetMatrix would otherwise return it
// unbuilt.
Model::Model(std::shared_ptr<ModelData> d)
    : data(std::move(d)), matrix(std::allocate_shared<Kernel::CMatrix>(QX::Allocator<Kernel::CMatrix>())),
      coordinate(new Coordinate[1]) {
    *matrix = coordinate[0].MakeMatrix();
}

Model::~Model() = default;

std::shared_ptr<Model> Model::Create(std::shared_ptr<ModelData> d) {
    if (d == nullptr) return nullptr;
    return std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>(), std::move(d));
}

std::shared_ptr<Model> Model::Load(std::int32_t id) {
    return Create(ModelData::Load(id));
}

void Model::SetOutlineSwitch(bool on) {
    ModelLocal::g_outline = on;
}
bool Model::OutlineSwitch() {
    return ModelLocal::g_outline;
}

// The matrix is rewritten in place, so holders of the shared pointer see the new values. Code that
// changes the coordinate or compositionOrder directly must raise matrixDirty itself.
const Kernel::CMatrix& Model::GetMatrix() {
    if (matrixDirty) {
        matrixDirty = 0;
        *matrix = compositionOrder ? coordinate[0].MakeMatrixAlt() : coordinate[0].MakeMatrix();
    }
    return *matrix;
}

void Model::SetPosition(const std::array<float, 4>& p) {
    coordinate[0].position = p;
    matrixDirty = 1;
}

void Model::SetPositionXYZ(float x, float y, float z) {
    coordinate[0].position[0] = x, coordinate[0].position[1] = y, coordinate[0].position[2] = z;
    matrixDirty = 1;
}

void Model::SetScale(float x, float y, float z) {
    coordinate[0].scale[0] = x, coordinate[0].scale[1] = y, coordinate[0].scale[2] = z;
    matrixDirty = 1;
}

void Model::Draw(bool skip) {
    drawn = 0;
    if (skip) return;
    DrawData();
}

void Model::DrawData() {
    const Kernel::CMatrix m = GetMatrix();
    // The matrix is brought up to date before this test, so it is current even when drawing is
    // suspended.
    if (DrawSuspend || data == nullptr) return;
    // Modes 0 and 1 are without and with outline, and alternateShader adds 2. With ownPass 1 the
    // targets already bound are used; otherwise the draw is wrapped in a pass of its own, whose
    // saved target must go back to ResolvePass.
    if (!ModelLocal::g_outline || !data->outline) {
        lastMode = alternateShader ? 2 : 0;
        data->Draw(m, lastMode);
    } else if (ownPass == 1) {
        lastMode = alternateShader ? 3 : 1;
        data->Draw(m, lastMode);
    } else {
        lastMode = alternateShader ? 3 : 1;
        Kernel::TextureHandle* saved = Draw::BeginModelPass();
        data->Draw(m, lastMode);
        Draw::ResolvePass(saved);
    }
    // ModelData::Draw leaves the culling of its last batch set, so the default is put back for
    // whatever draws next.
    Kernel::Graphics::SetRenderState(10, 2);
}

std::vector<std::pair<Kernel::CMatrix, std::vector<std::shared_ptr<Polygon>>>> Model::MakePolygons() {
    auto list = data->MakePolygons(false);
    const Kernel::CMatrix& m = GetMatrix();
    for (auto& [objectMatrix, polygons] : list)
        objectMatrix = Multiply(objectMatrix, m);
    return list;
}

} // namespace QX3D
