// A weapon trail: a fading triangle strip between two points carried by a matrix (an anchor, or one
// part of a model object), remembered over the last frames so the strip sweeps behind the motion.
#pragma once

#include "framework/object/Object.h"
#include "graphics_core/draw/ModelVertex.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace QX3D {
class Polygon;
}
namespace QXFramework {
class S3DObject;
}

namespace Battle {

class ImageObject : public QXFramework::Object {
public:
    using Point3 = std::array<float, 3>;
    using Colour3 = std::array<int, 3>;
    static constexpr int kHistory = 12;
    static constexpr int kMaxLength = kHistory - 1;

    // length is kept within 1..11 (the history holds length + 1 pairs).
    static std::shared_ptr<ImageObject> Create(std::shared_ptr<Kernel::CMatrix> anchor,
                                               std::shared_ptr<QXFramework::S3DObject> modelObject, int part,
                                               const Point3& tip, const Point3& base, const Colour3& colour,
                                               int length);
    ~ImageObject() override;

    // Shifts the history, records where tip and base are now, refills the strip and draws it once it
    // has more than three vertices. Stays registered.
    bool Draw() override;

    int Length() const { return m_length; }
    // The vertices written by the last draw (2 per filled history pair) and the strip itself.
    int Written() const { return m_written; }
    const std::vector<QX3D::Vertex>& Vertices() const { return m_vertices; }
    const std::array<std::array<Point3, 2>, kHistory>& History() const { return m_history; }
    const std::shared_ptr<QX3D::Polygon>& Strip() const { return m_strip; }

protected:
    ImageObject(std::shared_ptr<Kernel::CMatrix> anchor, std::shared_ptr<QXFramework::S3DObject> modelObject,
                int part, const Point3& tip, const Point3& base, const Colour3& colour, int length);

private:
    // The matrix that carries the trail this frame.
    Kernel::CMatrix Carrier() const;

    int m_length;
    Colour3 m_colour;
    std::shared_ptr<Kernel::CMatrix> m_anchor;
    std::shared_ptr<QXFramework::S3DObject> m_modelObject;
    int m_part;
    Point3 m_tip;
    Point3 m_base;
    std::array<std::array<Point3, 2>, kHistory> m_history{};
    std::shared_ptr<QX3D::Polygon> m_strip;
    std::vector<QX3D::Vertex> m_vertices;
    int m_written = 0;
};

// The world matrix of part `part` of the object's model (the part's matrix under the model's own);
// the model's matrix alone when the part does not exist.
Kernel::CMatrix ModelPartMatrix(const QXFramework::S3DObject& object, int part);
// p transformed by m (row vector, translation in the last row).
std::array<float, 3> TransformPoint(const Kernel::CMatrix& m, const std::array<float, 3>& p);

} // namespace Battle
