// Shows a fighter on the board: a player's piece (a QX2D::FieldPlayer, owned by Main under the
// player's number) or a monster's sprite, with an animation that the fighter's statuses may
// override, the draw priority and tint of its state, and, when asked, a wait until the animation has
// played once.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace GameWork {
class Param;
}

namespace Game {

class CoPlayerObject : public QXFramework::Behaviour::Co {
public:
    // Flags: play once and wait for the end; play once without waiting; draw priority 2; draw
    // priority 1; use the given animation even for the ordinary pose.
    static constexpr int kPlayOnceWait = 0x1;
    static constexpr int kPriority2 = 0x2;
    static constexpr int kPlayOnce = 0x4;
    static constexpr int kPriority1 = 0x8;
    static constexpr int kKeepAnimation = 0x8000;
    // Fighters 0-3 are the players, 4-58 the enemy records.
    static constexpr int kLastFighter = 58;
    // The ordinary pose, the damage pose.
    static constexpr int kOrdinaryPose = 1;
    static constexpr int kDamagePose = 22;

    CoPlayerObject(int fighter, int animation, int flags);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The animation after the status poses: for the ordinary pose without kKeepAnimation, the pose
    // of the fighter's statuses and of the square under it (kind 13 or 36 on the displayed map).
    static int PoseFor(const GameWork::Param& param, bool isPlayer, int playerEscape, int squareKind,
                       int animation, int flags);
    // The tint (ARGB) of a fighter's statuses.
    static std::uint32_t TintFor(const GameWork::Param& param);
    // Board layout position of a square for pieces and monster sprites.
    static int SquareX(unsigned cx) { return int(cx) * 24 - 148; }
    static int SquareY(unsigned cy) { return int(cy) * 24 - 116; }

    int fighter;
    int animation;
    int flags;

private:
    bool ShowPlayer(QXFramework::Behaviour& self);
    bool ShowMonster(QXFramework::Behaviour& self);
    bool Finish() {
        m_resume = kFinished;
        return false;
    }

    GameWork::Param* m_param = nullptr;
    std::shared_ptr<QXFramework::Object> m_object;
    int m_x = 0;
    int m_y = 0;
    int m_variant = 0;
    bool m_wasVisible = true;
    int m_waitId = 0;
    bool m_waitMain = false;
};

// Makes a CoPlayerObject and runs its first step at once on the behaviour's stack; true while it
// still runs (only with kPlayOnceWait).
bool PlayerObject(QXFramework::Behaviour& behaviour, int fighter, int animation, int flags);

} // namespace Game
