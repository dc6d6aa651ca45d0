#include "game/standins/FighterStandIns.h"

#include "foundation/core/Service.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace {

// A coroutine that ends in its first step.
class CoEndsAtOnce : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        m_resume = kFinished;
        return false;
    }
};

} // namespace

FighterStandIns& FighterStandIns::Get() {
    return Utility::Service<FighterStandIns>::Get();
}

bool FighterStandIns::PlayerObject(QXFramework::Behaviour&, int, int, int) {
    return false;
}

std::shared_ptr<FighterStandIns::Co> FighterStandIns::MakeEntryStatusObject(int) {
    return GameBehaviour::MakeCo<CoEndsAtOnce>();
}

std::shared_ptr<FighterStandIns::Co> FighterStandIns::MakeDispDamage(int) {
    return GameBehaviour::MakeCo<CoEndsAtOnce>();
}

std::shared_ptr<FighterStandIns::Co> FighterStandIns::MakePlayerDamage(int, int, int) {
    return GameBehaviour::MakeCo<CoEndsAtOnce>();
}

std::shared_ptr<FighterStandIns::Co> FighterStandIns::MakeDevilDeath(int) {
    return GameBehaviour::MakeCo<CoEndsAtOnce>();
}

bool FighterStandIns::MessageWaitString(GameBehaviour&, std::string_view, unsigned, const Args&, int) {
    return false;
}

} // namespace Game
