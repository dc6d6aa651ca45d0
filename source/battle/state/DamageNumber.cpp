#include "battle/state/DamageNumber.h"

#include "battle/load/BattleResources.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/core/FinalizerList.h"
#include "framework/script/Main.h"
#include "graphics/3d/PolyObject.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/draw/Polygon.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Battle {

namespace DamageNumberLocal {

DamageNumberRow g_row;
int g_draws = 0;
int g_shown = 0;
bool g_forgetRegistered = false;

// The game's shutdown lets go of the number (and the buffers of its polygon) while the graphics
// device that made them is still there: a battle left before its clean-up would otherwise hand a
// number of a finished game, with buffers of a destroyed device, to the next game in the process.
void Forget() {
    g_row = DamageNumberRow{};
    g_forgetRegistered = false;
}

constexpr int kNothingToShow = -2;
constexpr std::uint32_t kStripKind = 3;
constexpr std::int32_t kBlend = 2;
constexpr std::size_t kMissCell = 0;
constexpr std::size_t kFirstDigitCell = 1;
constexpr float kDigitWidth = 44.0f;
constexpr float kDigitHalfHeight = 29.0f;
constexpr float kLowestStart = -100.0f;
// Vertex colour words (r in the low byte) of colour indices 0-2: white, the miss blue, the heal green.
constexpr std::array<std::uint32_t, 3> kColours{0xFFFFFFFFu, 0xFFFFB64Du, 0xFF4DFF5Au};
constexpr std::uint32_t kMissColour = 1;

// The number's display object: a camera-facing polygon object that counts its draws, so that a
// battle on the null device shows in its records that the number was on the screen.
class DamageNumberObject : public QXFramework::PolyObject {
public:
    bool Draw() override {
        ++g_draws;
        return PolyObject::Draw();
    }
};

QX3D::Vertex At(float x, float y, std::uint32_t colour, float u, float v) {
    return QX3D::Vertex{x, y, 0.0f, 0.0f, 0.0f, -1.0f, colour, u, v};
}

const QX2D::TXD::Parts* Cell(const QX2D::TXD* image, std::size_t cell) {
    return image && cell < image->parts.size() ? &image->parts[cell] : nullptr;
}

std::shared_ptr<QX3D::Polygon> MissMark(const QX2D::TXD* image) {
    auto polygon = QX::MakeShared<QX3D::Polygon>(kStripKind, 4u);
    const std::uint32_t colour = kColours[kMissColour];
    const std::uint32_t colours[4] = {colour, colour, colour, colour};
    const QX2D::TXD::Parts* cell = Cell(image, kMissCell);
    const float w = cell ? cell->width : 0.0f, h = cell ? cell->height : 0.0f;
    polygon->SetRect({-w / 2.0f, -h / 2.0f, w, h}, cell ? cell->uLeft : 0.0f, cell ? cell->vTop : 0.0f,
                     cell ? cell->uRight : 0.0f, cell ? cell->vBottom : 0.0f, colours, 1.0f);
    return polygon;
}

int DigitCount(int value) {
    return value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
}

// One strip of digit rectangles joined by degenerate triangles, centred on x 0.
std::shared_ptr<QX3D::Polygon> Digits(const QX2D::TXD* image, int value, std::uint32_t colour) {
    const int d = DigitCount(value);
    const std::uint32_t count = std::uint32_t(d * 6 - 2);
    auto polygon = QX::MakeShared<QX3D::Polygon>(kStripKind, count);
    std::vector<QX3D::Vertex> vertices;
    vertices.reserve(count);
    constexpr std::array<int, 4> kPlaces{1000, 100, 10, 1};
    for (int i = 0; i < d; ++i) {
        const int digit = (value / kPlaces[std::size_t(4 - d + i)]) % 10;
        const QX2D::TXD::Parts* cell = Cell(image, kFirstDigitCell + std::size_t(digit));
        const float ua = cell ? cell->uLeft : 0.0f, va = cell ? cell->vTop : 0.0f;
        const float ub = cell ? cell->uRight : 0.0f, vb = cell ? cell->vBottom : 0.0f;
        const float x0 = -kDigitWidth / 2.0f * float(d) + kDigitWidth * float(i), x1 = x0 + kDigitWidth;
        const std::array<QX3D::Vertex, 4> quad{
            At(x0, -kDigitHalfHeight, colour, ua, va), At(x0, kDigitHalfHeight, colour, ua, vb),
            At(x1, -kDigitHalfHeight, colour, ub, va), At(x1, kDigitHalfHeight, colour, ub, vb)};
        // The join repeats the last corner of the previous rectangle and the first of this one.
        if (i > 0) {
            vertices.push_back(vertices.back());
            vertices.push_back(quad[0]);
        }
        vertices.insert(vertices.end(), quad.begin(), quad.end());
    }
    polygon->SetVertices(vertices.data(), std::uint32_t(vertices.size()));
    return polygon;
}

} // namespace DamageNumberLocal

DamageNumberRow& DamageNumber() {
    return DamageNumberLocal::g_row;
}

int DamageNumberDraws() {
    return DamageNumberLocal::g_draws;
}

int DamageNumbersShown() {
    return DamageNumberLocal::g_shown;
}

void ShowDamageNumber(int slot, int value, int colour) {
    if (value == DamageNumberLocal::kNothingToShow) return;
    ++DamageNumberLocal::g_shown;
    if (!DamageNumberLocal::g_forgetRegistered) {
        RegisterFinalizer(&DamageNumberLocal::Forget);
        DamageNumberLocal::g_forgetRegistered = true;
    }
    DamageNumberRow& row = DamageNumberLocal::g_row;
    // A number still on the screen gives way to the new one.
    if (row.object)
        if (QXFramework::Main* main = row.object->GetMain()) main->RemoveObject3D(row.object);
    row = DamageNumberRow{};
    row.active = 1;
    row.phase = -1;
    row.slot = slot;
    row.value = value;
    row.colour = colour;

    auto object = QXFramework::CreateObject<DamageNumberLocal::DamageNumberObject>();
    object->faceCamera = true;
    const float* at = SlotModelPosition(slot);
    object->position = {at[0], at[1], at[2], 1.0f};
    object->rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    object->position[1] = std::min(float(-(GetSlotModelHeight(slot) / 2)), DamageNumberLocal::kLowestStart);

    const QX2D::TXD* image = Resources().digits.get();
    std::shared_ptr<QX3D::Polygon> polygon =
        value < 0
            ? DamageNumberLocal::MissMark(image)
            : DamageNumberLocal::Digits(image, std::min(value, 9999),
                                        DamageNumberLocal::kColours[std::size_t(std::clamp(colour, 0, 2))]);
    if (image && image->texture) polygon->texture = image->texture->texture;
    polygon->blend = DamageNumberLocal::kBlend;
    // The number stands over the model: it starts at the fighter's middle, inside its body, and
    // the model in front of it hides nothing of it.
    polygon->depthTest = false;
    polygon->depthWrite = false;
    object->AddPolygon(std::move(polygon));
    row.object = std::move(object);
}

bool IsDamageNumberShown() {
    return DamageNumberLocal::g_row.active != 0;
}

} // namespace Battle
