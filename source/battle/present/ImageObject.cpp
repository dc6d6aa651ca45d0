/*
 * Draws a fading ribbon behind a moving segment. Each Draw pushes the segment's two end points,
 * already transformed by the carrier's current matrix, onto a history and rebuilds the strip from
 * newest to oldest. Because the stored points are already transformed, the strip itself is drawn
 * with identity matrices. The ribbon's length therefore counts Draw calls, not time.
 */
#include "battle/present/ImageObject.h"

#include "graphics/3d/Coordinate.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>

namespace Battle {

namespace ImageObjectLocal {

constexpr std::uint32_t kStripKind = 3;

// Red lands in the lowest byte and alpha is fixed at 255: {255, 128, 0} gives 0xFF0080FF. The
// clamp keeps an out-of-range channel from spilling into its neighbours.
std::uint32_t PackColour(const ImageObject::Colour3& c) {
    const auto byte = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
    return byte(c[0]) | (byte(c[1]) << 8) | (byte(c[2]) << 16) | (0xFFu << 24);
}

} // namespace ImageObjectLocal

// Row-vector convention: the translation sits in row 3, and there is no divide by w.
std::array<float, 3> TransformPoint(const Kernel::CMatrix& m, const std::array<float, 3>& p) {
    std::array<float, 3> out{};
    for (int c = 0; c < 3; ++c)
        out[std::size_t(c)] = p[0] * m.m[0][c] + p[1] * m.m[1][c] + p[2] * m.m[2][c] + m.m[3][c];
    return out;
}

// A part index outside the model's objects yields the model's own matrix, so callers still get a
// usable position.
Kernel::CMatrix ModelPartMatrix(const QXFramework::S3DObject& object, int part) {
    const std::shared_ptr<QX3D::Model>& model = object.GetModel();
    if (!model) return Kernel::CMatrix::Identity();
    const Kernel::CMatrix& own = model->GetMatrix();
    if (!model->data || part < 0 || std::size_t(part) >= model->data->objects.size()) return own;
    return QX3D::Multiply(model->data->objects[std::size_t(part)].matrix, own);
}

std::shared_ptr<ImageObject> ImageObject::Create(std::shared_ptr<Kernel::CMatrix> anchor,
                                                 std::shared_ptr<QXFramework::S3DObject> modelObject, int part,
                                                 const Point3& tip, const Point3& base, const Colour3& colour,
                                                 int length) {
    return QXFramework::CreateObject<ImageObject>(std::move(anchor), std::move(modelObject), part, tip, base, colour,
                                                  length);
}

ImageObject::ImageObject(std::shared_ptr<Kernel::CMatrix> anchor, std::shared_ptr<QXFramework::S3DObject> modelObject,
                         int part, const Point3& tip, const Point3& base, const Colour3& colour, int length)
    : m_length(std::clamp(length, 1, kMaxLength)), m_colour(colour), m_anchor(std::move(anchor)),
      m_modelObject(std::move(modelObject)), m_part(part), m_tip(tip), m_base(base),
      m_vertices(std::size_t(2 * m_length + 2)) {
    // Without a graphics device the trail keeps its vertices on the CPU only.
    if (Kernel::Graphics::GetObject() != nullptr) {
        m_strip = std::make_shared<QX3D::Polygon>(ImageObjectLocal::kStripKind, std::uint32_t(2 * m_length + 2));
        // Both faces show; the trail is see-through and does not hide what is behind it.
        m_strip->culling = 0;
        m_strip->blend = 1;
        m_strip->depthWrite = false;
    }
}

ImageObject::~ImageObject() = default;

// The anchor takes precedence over the model part, and is read afresh on each Draw.
Kernel::CMatrix ImageObject::Carrier() const {
    if (m_anchor) return *m_anchor;
    if (m_modelObject) return ModelPartMatrix(*m_modelObject, m_part);
    return Kernel::CMatrix::Identity();
}

bool ImageObject::Draw() {
    // The ranges overlap, so the copy must run from the back; the oldest pair drops out and entry
    // 0 is freed for the new one.
    std::copy_backward(m_history.begin(), m_history.end() - 1, m_history.end());
    const Kernel::CMatrix carrier = Carrier();
    m_history[0] = {TransformPoint(carrier, m_tip), TransformPoint(carrier, m_base)};

    constexpr Point3 kEmpty{0.0f, 0.0f, 0.0f};
    Colour3 colour = m_colour;
    m_written = 0;
    for (int j = 0; j <= m_length; ++j) {
        const auto& pair = m_history[std::size_t(j)];
        // An all-zero tip marks the end of the recorded history, so a young trail is shorter than
        // m_length.
        if (pair[0] == kEmpty) break;
        // The dimming below compounds, since it scales the already dimmed colour. With m_length 4,
        // a channel of 200 runs 200, 150, 75, 18, 0 over the five pairs.
        const std::uint32_t packed = ImageObjectLocal::PackColour(colour);
        for (const Point3& p : pair) {
            QX3D::Vertex& v = m_vertices[std::size_t(m_written++)];
            v = QX3D::Vertex{p[0], p[1], p[2], 0.0f, 0.0f, 0.0f, packed, 0.0f, 0.0f};
        }
        // Older segments fade toward black.
        for (int& c : colour)
            c = c * (m_length - j - 1) / m_length;
    }
    // A strip needs two pairs to have any area, so the first Draw only records its points.
    if (m_written > 3 && m_strip) {
        m_strip->SetVertices(m_vertices.data(), std::uint32_t(m_written));
        m_strip->count = std::uint32_t(m_written);
        const Kernel::CMatrix identity = Kernel::CMatrix::Identity();
        m_strip->Draw(identity, identity);
    }
    return true;
}

} // namespace Battle
