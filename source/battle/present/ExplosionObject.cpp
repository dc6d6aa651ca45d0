#include "battle/present/ExplosionObject.h"

#include "battle/state/Explosion.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "graphics/3d/Coordinate.h"
#include "graphics_core/draw/Polygon.h"

namespace Battle {

namespace ExplosionObjectLocal {

// Drawn with the scene's models.
constexpr int kPriority = 0x40000;

} // namespace ExplosionObjectLocal

ExplosionObject::ExplosionObject(std::shared_ptr<Explosion> explosion) : m_explosion(std::move(explosion)) {}

std::shared_ptr<ExplosionObject> ExplosionObject::Show(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                       std::shared_ptr<Explosion> explosion) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    if (!main || !explosion) return nullptr;
    auto object = QXFramework::CreateObject<ExplosionObject>(std::move(explosion));
    main->AddObject3D(object, -1, ExplosionObjectLocal::kPriority);
    return object;
}

bool ExplosionObject::Draw() {
    if (!m_explosion || m_explosion->pieces.empty()) return false;
    const Kernel::CMatrix identity = Kernel::CMatrix::Identity();
    for (const ExplosionPiece& piece : m_explosion->pieces) {
        if (!piece.polygon) continue;
        // The polygon keeps the turn and size of the model it came from; the piece turns, shrinks
        // and moves it from there.
        Kernel::CMatrix source = piece.sourceMatrix;
        source.m[3][0] = source.m[3][1] = source.m[3][2] = 0.0f;
        piece.polygon->Draw(QX3D::Multiply(source, piece.transform.MakeMatrix()), identity);
    }
    return true;
}

} // namespace Battle
