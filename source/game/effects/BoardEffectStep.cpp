/*
 * Advances the board effect by one call. The two entries of BoardEffectMode are independent
 * selectors, so one effect of each can run in the same call. They share BoardEffectParam and
 * BoardEffectTimer, whose use depends on the mode, so both must be set up to suit the modes
 * chosen.
 */
#include "game/effects/BoardEffectStep.h"

#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "game/effects/ObjMoveStep.h"
#include "game/mode/GameFlags.h"

#include <cstdlib>

namespace Game {

std::array<int, 2> BoardEffectMode{};
// It is the shake's strength, the sprite entry for edge sprites, and a count raised at every sixth
// timer value in the centre, fall and line modes.
int BoardEffectParam = 0;
int BoardEffectTimer = 0;
// -1 marks a free slot and 0 a sprite on its way. The array starts as zeros, so slots must be set
// to -1 before an edge sprite can be released.
std::array<int, kBoardEffectSlots> BoardEffectSlots{};
std::array<std::array<int, kBoardEffectSlots>, 2> BoardEffectTargets{};
std::array<QXFramework::Behaviour::GLINE, kBoardEffectLineCount> BoardEffectLines{};

namespace BoardEffectStepLocal {

constexpr int kShake = 1;
constexpr int kEdgeRelease = 4;
constexpr int kCentreRelease = 6;
constexpr int kFall = 1;
constexpr int kEdgeMove = 2;
constexpr int kLineWall = 3;
// Centre sprites use objects 350 to 369, which take in the edge sprites' numbers from 351 on.
constexpr int kCentreFirst = 350;
constexpr int kCentreCount = 20;
constexpr int kEdgeFirst = 351;
constexpr int kFallSpeed = 4;
constexpr int kFallLimit = 130;
constexpr int kEdgeStep = 6;


void Shake(QXFramework::Behaviour& owner) {
    const int strength = BoardEffectParam;
    // The mode ends here, but the rest still runs, so the last move has offset 0.
    if (strength == 0) BoardEffectMode[0] = 0;
    const int dx = strength >> 3;
    const int dy = strength >> 4;
    const int phase = BoardEffectTimer % 6;
    // Strength drops once per six calls. The offsets shrink in steps: strength 40 gives dx 5 and
    // dy 2, and below 8 both are 0.
    if (phase == 5) BoardEffectParam -= 1;
    BoardEffectTimer += 1;
    owner.MoveBGObject(0, kBoardShakeX[std::size_t(phase)] * dx, kBoardShakeY[std::size_t(phase)] * dy, 0, 0);
}

void ReleaseEdgeSprite(QXFramework::Behaviour& owner) {
    if (std::rand() % 3 != 0) return;
    int k = 0;
    while (k < kBoardEffectSlots && BoardEffectSlots[std::size_t(k)] != -1)
        ++k;
    if (k == kBoardEffectSlots) return;
    const int sequence = 5 + std::rand() % 2;
    owner.CreateSpriteObjectAt(kEdgeFirst + k, BoardEffectParam, sequence, 0, -8, 272);
    int& tx = BoardEffectTargets[0][std::size_t(k)];
    int& ty = BoardEffectTargets[1][std::size_t(k)];
    // The target lies on the left or right side with a free y, or on the top or bottom with a free
    // x.
    if (std::rand() % 2 != 0) {
        tx = std::rand() % 2 != 0 ? -234 : 234;
        ty = std::rand() % 256 - 128;
    } else {
        tx = std::rand() % 428 - 214;
        ty = std::rand() % 2 != 0 ? -128 : 128;
    }
    BoardEffectSlots[std::size_t(k)] = 0;
}

void ReleaseCentreSprite(QXFramework::Behaviour& owner) {
    if (BoardEffectTimer % 6 == 0) BoardEffectParam += 1;
    if (std::rand() % 8 != 0) return;
    for (int i = 0; i < kCentreCount; ++i) {
        const auto object = owner.GetObject(kCentreFirst + i);
        // A hidden object counts as free and its number is used again.
        if (object && object->GetVisible() != 0) continue;
        // Drawn into variables because C++ leaves the order in which arguments are evaluated open;
        // the second draw gives x, the first y, each from -50 to 49.
        const int first = std::rand();
        const int second = std::rand();
        owner.CreateSpriteObjectAt(kCentreFirst + i, DamageValue, 0, second % 100 - 50, first % 100 - 50, 257);
        return;
    }
}

void Fall(QXFramework::Behaviour& owner) {
    for (int i = 0; i < kCentreCount; ++i) {
        const auto object = owner.GetObject(kCentreFirst + i);
        auto* place = dynamic_cast<QXFramework::Position*>(object.get());
        if (place == nullptr) continue;
        place->MoveY(kFallSpeed);
        // Hidden sprites go on falling but are not removed.
        if (object->GetVisible() != 0 && place->GetY() > kFallLimit) owner.RemoveObject(kCentreFirst + i);
    }
    if (BoardEffectTimer % 6 == 0) BoardEffectParam += 1;
}

void MoveEdgeSprites(QXFramework::Behaviour& owner) {
    for (int k = 0; k < kBoardEffectSlots; ++k) {
        int& slot = BoardEffectSlots[std::size_t(k)];
        // ObjMoveStep's result becomes the slot's state, so a sprite is moved only until that
        // result is no longer 0.
        if (slot == 0)
            slot = ObjMoveStep(kEdgeFirst + k, BoardEffectTargets[0][std::size_t(k)],
                               BoardEffectTargets[1][std::size_t(k)], kEdgeStep, owner);
    }
}

} // namespace BoardEffectStepLocal

void BoardEffectStep(const QXFramework::Behaviour::Ptr& owner) {
    if (!owner) return;
    QXFramework::Behaviour& self = *owner;
    if (BoardEffectMode[0] == BoardEffectStepLocal::kShake) BoardEffectStepLocal::Shake(self);
    if (BoardEffectMode[0] == BoardEffectStepLocal::kEdgeRelease) BoardEffectStepLocal::ReleaseEdgeSprite(self);
    if (BoardEffectMode[0] == BoardEffectStepLocal::kCentreRelease) BoardEffectStepLocal::ReleaseCentreSprite(self);
    if (BoardEffectMode[1] == BoardEffectStepLocal::kFall) BoardEffectStepLocal::Fall(self);
    if (BoardEffectMode[1] == BoardEffectStepLocal::kEdgeMove) BoardEffectStepLocal::MoveEdgeSprites(self);
    if (BoardEffectMode[1] == BoardEffectStepLocal::kLineWall) {
        if (BoardEffectTimer % 6 == 0) BoardEffectParam += 1;
        self.DrawLines(BoardEffectLines.data(), 0, kBoardEffectLineCount, 2);
    }
}

} // namespace Game
