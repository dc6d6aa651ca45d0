// The display object that draws one explosion of the battle (Explosion.h): every piece's polygon,
// turned and scaled by the piece and placed at its position, seen through the scene's camera. The
// explosion itself moves on in the battle's per-pass update whether or not it is drawn; the object
// leaves the scene once the explosion has no pieces left.
#pragma once

#include "framework/object/Object.h"

#include <memory>

namespace QXFramework {
class Behaviour;
}

namespace Battle {

struct Explosion;

class ExplosionObject : public QXFramework::Object {
public:
    explicit ExplosionObject(std::shared_ptr<Explosion> explosion);

    // Puts a drawer of the explosion into the behaviour's scene; null without a scene or explosion.
    static std::shared_ptr<ExplosionObject> Show(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                 std::shared_ptr<Explosion> explosion);

    bool Draw() override;

    const std::shared_ptr<Explosion>& GetExplosion() const { return m_explosion; }

private:
    std::shared_ptr<Explosion> m_explosion;
};

} // namespace Battle
