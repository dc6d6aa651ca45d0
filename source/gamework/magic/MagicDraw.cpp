// The per-draw work of the field spells' board effects (GameWork::Magic::DrawEffect, draw hook 0
// while a spell runs). The spells place their first sprites, write a mode and its parameters and
// wait; this routine does the per-frame work: the fxMode branch (1 diagonal fall, 2 rising sparks
// with lines, 3 slow sparks with lines, 4 gathering particles, 5 the board shake, 6 fifty sprites to
// their targets, 8 icons; 7 is the boss's polygon sweep, which has nothing to do here), then the
// drawMode branch (1 drifting, 2 falling bombs, 3 ten sprites to their targets, 4 snow, 5 a piece
// in flight, 6 falling sparks, 7 sparks around three rocks, 8 lines). Each branch tests the field as
// it is at that moment, so a branch that switches a mode off or on shows in the later tests.
//
// Looks only: every random value comes from the C library's rand(), never from CRandom.
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/FieldMapBase.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/BoardEffectStep.h"
#include "game/effects/ObjMoveStep.h"
#include "game/mode/GameFlags.h"
#include "game/sprites/StatusIconOffset.h"
#include "gamework/goods/ItemIcon.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "gamework/magic/MagicSprite.h"
#include "gamework/rules/MagicEffectTable.h"
#include "graphics/board/FieldPlayer.h"

#include <cstdlib>

namespace GameWork {

namespace MagicDrawLocal {

using QXFramework::Behaviour;

// Compared with the kind column of MagicEffectTable for the spell being cast. A match makes
// FlyingPiece move the real piece instead of drawing a picture of it.
constexpr int kTelekinesisKind = 14;
constexpr int kBlastSound = 51;
// Together with kFirstMark this gives the ids of a player's status marks in Main: player 0 has
// 10-17, player 1 has 18-25.
constexpr int kMarksPerPlayer = 8;
constexpr int kFirstMark = 10;

std::shared_ptr<QXFramework::Object> Object(const Behaviour& self, int id) {
    return self.GetObject(id);
}
// The shared pointer is dropped on return, so the result is valid only while the behaviour still
// holds the object. Null when the id is missing or has no position.
QXFramework::Position* PositionOf(const Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Position*>(Object(self, id).get());
}
// The sequence object id plays, -1 when it is no sprite.
int SequenceOf(const Behaviour& self, int id) {
    const auto* sprite = dynamic_cast<const QXFramework::S2DObject*>(Object(self, id).get());
    return sprite ? sprite->GetSequence() : -1;
}
void Hide(const Behaviour& self, int id) {
    if (const auto object = Object(self, id)) object->SetVisible(0);
}
// A slot counts as free when nothing was ever put there or when its sprite is hidden. Hiding a
// sprite is therefore how the modes give its id back for reuse.
bool Free(const Behaviour& self, int id) {
    const auto object = Object(self, id);
    return !object || object->GetVisible() == 0;
}
// The first free id of first..last, -1 when none.
int FirstFree(const Behaviour& self, int first, int last) {
    for (int id = first; id <= last; ++id)
        if (Free(self, id)) return id;
    return -1;
}
// Index of the sprite set loaded last, -1 when none is loaded. A spell whose mode uses this must
// not load another set while the mode runs, or new sprites come from the wrong one.
int LastSet(const Behaviour& self) {
    return static_cast<int>(self.SpriteAnimeCount()) - 1;
}

// One spark of fxMode 2 and 3 in the first free slot of 350-359 (y drawn before x).
void Spark(Behaviour& self, int set, std::uint32_t priority) {
    // With all ten slots showing, no spark is made and no random number is used up. Otherwise x
    // falls in -32..31 and y in -56..7.
    const int id = FirstFree(self, 350, 359);
    if (id < 0) return;
    const int sequence = std::rand() % 2;
    const int y = std::rand() % 64 - 56;
    const int x = std::rand() % 64 - 32;
    self.CreateSpriteObjectAt(id, set, sequence, x, y, priority);
}

// Sprites 400-449 each move left and down by their own speed in pointX[0..49]. Snow stores its
// flakes' speeds by the same index, so the two modes can run together. Hidden sprites go on
// moving, which does no harm because a reused slot gets a new position.
void DiagonalFall(Magic& m, Behaviour& self) {
    for (int k = 0; k < 50; ++k)
        if (auto* at = PositionOf(self, 400 + k)) {
            const int speed = m.pointX[std::size_t(k)];
            at->Move(-speed, speed);
            if (at->GetY() > 128) Hide(self, 400 + k);
        }
}

void RisingSparks(Magic& m, Behaviour& self) {
    if (std::rand() % 10 == 0) Spark(self, m.fxParam, 0x1101);
    // Spark picks sequence 0 or 1. Only sequence 1 climbs, 8 a draw; sequence 0 plays where it was
    // put.
    for (int id = 350; id <= 359; ++id)
        if (SequenceOf(self, id) == 1)
            if (auto* at = PositionOf(self, id)) at->MoveY(-8);
    self.DrawLines(m.lines.data(), 1, m.lineCount, 1);
}

void SlowSparks(Magic& m, Behaviour& self) {
    m.fxTick += 1;
    // A nonzero fxPhase stops new sparks, while those already on the board keep climbing. With it
    // at 0, one is tried every 24th draw.
    if (m.fxPhase == 0 && m.fxTick % 24 == 0) Spark(self, m.fxParam, 0x1500);
    // The walk stops at the first missing id.
    for (int id = 350; id <= 359; ++id) {
        const auto object = Object(self, id);
        if (!object) break;
        auto* at = dynamic_cast<QXFramework::Position*>(object.get());
        if (!at) break;
        at->MoveY(-2);
        // At visibility 3 the spark is replaced by the next sequence under the same id and at the
        // same spot. If that fails, the pointer stays on the old sprite, which object keeps alive
        // for the height test below.
        if (object->GetVisible() == 3) {
            const int x = at->GetX();
            const int y = at->GetY();
            if (auto again = self.CreateSpriteObjectAt(id, m.fxParam, SequenceOf(self, id) + 1, x, y, 0x1110))
                at = again.get();
        }
        if (at->GetY() < -160) Hide(self, id);
    }
    self.DrawLines(m.lines.data(), 1, m.lineCount, 1);
}

void Gathering(Magic& m, Behaviour& self) {
    m.fxTick += 1;
    // Phase 0 emits: every fourth draw each source, 350 and 351, sends out one particle from its
    // own ten slots, 352-361 or 362-371. A missing source counts as (0, 0).
    if (m.fxPhase == 0 && m.fxTick % 4 == 0) {
        for (int r = 0; r < 2; ++r) {
            const int id = FirstFree(self, 352 + 10 * r, 361 + 10 * r);
            if (id < 0) continue;
            const auto* from = PositionOf(self, 350 + r);
            const int x = from ? from->GetX() : 0;
            const int y = from ? from->GetY() : 0;
            if (auto made = self.CreateSpriteObject(id, m.fxParam, 7, 0x101)) made->SetPosition(x, y);
        }
    } else if (m.fxPhase == 1) {
        // Phase 1 moves sprites 350-369. For sprite k the target is pointX[k], pointY[k], the
        // speed pointX[20 + k] and the arrival state pointY[20 + k]. State 0 means still under
        // way, so the spell must clear the states before it switches to this phase.
        for (std::size_t k = 0; k < 20; ++k)
            if (m.pointY[20 + k] == 0)
                m.pointY[20 + k] = std::int16_t(Game::ObjMoveStep(350 + int(k), m.pointX[k], m.pointY[k], m.pointX[20 + k], self));
    }
}

void Shake(Magic& m, Behaviour& self) {
    const int a = m.fxParam;
    if (a == 0) {
        m.fxMode = 0;
        return;
    }
    // Strength 20 gives 2 across and 1 down per table unit. Below 8 both are 0, so the last seven
    // cycles run without moving the board.
    const int dx = a >> 3;
    const int dy = a >> 4;
    // Adding 6 before the second remainder keeps the table index in 0-5 even for a negative
    // counter: -1 gives 5.
    const int phase = ((m.fxPhase % 6) + 6) % 6;
    // The strength drops only on the sixth step, after dx and dy were taken from the old value.
    // All six steps of a cycle thus share one strength and cancel out, which EndShake relies on.
    if (phase == 5) m.fxParam = a - 1;
    m.fxPhase += 1;
    self.MoveBGObject(0, Game::kBoardShakeX[std::size_t(phase)] * dx, Game::kBoardShakeY[std::size_t(phase)] * dy, 0, 0);
}

void FiftyToTargets(Magic& m, Behaviour& self) {
    for (std::size_t k = 0; k < 50; ++k) {
        // pointX[50 + k] is the arrival state of sprite 351 + k: 0 still moving, anything else
        // finished. Of the finished ones only -1 hides the sprite; other values leave it showing.
        if (m.pointX[50 + k] != 0) continue;
        m.pointX[50 + k] = std::int16_t(Game::ObjMoveStep(351 + int(k), m.pointX[k], m.pointY[k], 4, self));
        if (m.pointX[50 + k] == -1) Hide(self, 351 + int(k));
    }
}

void Icons(Magic& m, Behaviour& self) {
    QXFramework::Main* main = self.GetMain();
    if (!main) return;
    for (const auto& icon : m.icons)
        if (icon[Magic::kIconMark] != 0)
            main->AddObject(QXFramework::CreateObject<ItemIcon>(icon[Magic::kIconMark], float(icon[Magic::kIconX]),
                                                                 float(icon[Magic::kIconY])),
                            nullptr, 0, 1);
}

void Drift(Behaviour& self) {
    for (int id = 350; id <= 359; ++id)
        if (auto* at = PositionOf(self, id)) {
            // Sequence 5 drifts at half the speed of the others.
            if (SequenceOf(self, id) == 5) at->Move(-2, 2);
            else at->Move(-4, 4);
        }
}

void FallingBombs(Magic& m, Behaviour& self) {
    for (int id = 350; id <= 359; ++id) {
        const auto object = Object(self, id);
        auto* at = dynamic_cast<QXFramework::Position*>(object.get());
        if (!at) continue;
        at->MoveY(4);
        if (object->GetVisible() == 0) continue;
        const int sequence = SequenceOf(self, id);
        bool bursts = false;
        // The bursting height is rolled afresh each draw. Sequence 2 can burst from y -46 on and
        // surely does at 1; sequence 3 can from 1 on and surely does at 48.
        if (sequence == 2) bursts = at->GetY() > -(std::rand() % 48);
        else if (sequence == 3) bursts = at->GetY() > std::rand() % 48;
        if (!bursts) continue;
        // The fxMode tests are already over in this draw, so the shake starts with the next one.
        // fxParam and fxPhase are left alone: a shake under way continues, and its strength must
        // have been set beforehand.
        m.fxMode = 5;
        // Hiding the bomb makes it burst only once, since hidden bombs are skipped above. Its
        // blast goes ten ids higher, 360-369, with the bomb's own sprite set.
        object->SetVisible(0);
        const auto* sprite = dynamic_cast<const QXFramework::S2DObject*>(object.get());
        const int set = sprite ? int(sprite->GetSpriteIndex(self.shared_from_this())) : -1;
        if (auto blast = self.CreateSpriteObject(id + 10, set, 5, sequence == 2 ? 0x1102u : 0x1101u))
            blast->SetPosition(at->GetX(), at->GetY());
        QXFramework::SoundPlayerInstance().PlaySE(kBlastSound, false, 1.0f, true);
    }
}

void TenToTargets(Magic& m, Behaviour& self) {
    for (std::size_t k = 0; k < 10; ++k) {
        // Same scheme as FiftyToTargets for sprites 350-359: targets in the first ten entries,
        // arrival states in pointX[10..19].
        if (m.pointX[10 + k] != 0) continue;
        m.pointX[10 + k] = std::int16_t(Game::ObjMoveStep(350 + int(k), m.pointX[k], m.pointY[k], 8, self));
        if (m.pointX[10 + k] == -1) Hide(self, 350 + int(k));
    }
}

void Snow(Magic& m, Behaviour& self) {
    const int set = LastSet(self);
    if (const int id = FirstFree(self, 400, 439); id >= 0) {
        // Half the flakes use sequences 5-8, the other half 11 or 12.
        const int sequence = std::rand() % 2 == 1 ? std::rand() % 4 + 5 : std::rand() % 2 + 11;
        auto made = self.CreateSpriteObject(id, set, sequence, 0x111);
        const int x = std::rand() % 640 - 160;
        if (made) made->SetPosition(x, -128);
        // Speed 4-6, read by DiagonalFall when fxMode is 1. At speed 4 a flake needs 65 moves from
        // y -128 to pass 128 and free its slot.
        m.pointX[std::size_t(id - 400)] = std::int16_t(std::rand() % 3 + 4);
    }
    // With fxParam 0 the snow goes on without end. Set to 1, it starts a countdown with extra
    // sparks that clears drawMode after 90 draws; fxMode stays, so flakes on the board can finish
    // falling.
    if (m.fxParam != 0) {
        if (std::rand() % 10 == 0)
            if (const int id = FirstFree(self, 390, 394); id >= 0) {
                const int y = std::rand() % 64 - 40;
                const int x = std::rand() % 64 - 32;
                self.CreateSpriteObjectAt(id, set, 4, x, y, 0x1101);
            }
        const int before = m.fxParam;
        m.fxParam += 1;
        if (before == 90) m.drawMode = 0;
    }
}

void FlyingPiece(Magic& m, Behaviour& self) {
    QXFramework::Main* main = self.GetMain();
    if (!main) return;
    const int player = m.flyPiece[Magic::kFlyPlayer];
    const auto piece = std::dynamic_pointer_cast<QXFramework::Object2DBase>(main->GetObject(player));
    // Without a piece in Main there is nothing to fly.
    if (!piece) return;
    // The range check must come first, because castMagic indexes the table.
    const bool telekinesis = m.castMagic >= 0 && m.castMagic < int(MagicEffectTable.size()) &&
                             MagicEffectTable[std::size_t(m.castMagic)].kind == kTelekinesisKind;
    if (telekinesis) {
        int mapX = 0, mapY = 0;
        if (const auto map = main->GetFieldMap()) {
            mapX = map->GetX();
            mapY = map->GetY();
        }
        // The real piece is moved, and its eight status marks follow at their usual offsets. The
        // map's position is added so that they stay in place relative to a scrolled board.
        const int x = mapX + m.flyPiece[Magic::kFlyX] - Game::LiftOrigin.x;
        const int y = mapY + m.flyPiece[Magic::kFlyY] - Game::LiftOrigin.y;
        if (auto* at = dynamic_cast<QXFramework::Position*>(piece.get())) at->SetPosition(x, y);
        for (int i = 0; i < kMarksPerPlayer; ++i)
            if (auto* mark = dynamic_cast<QXFramework::Position*>(main->GetObject(player * kMarksPerPlayer + kFirstMark + i).get())) {
                const auto [ox, oy] = Game::GetStatusIconOffset(player, i);
                mark->SetPosition(x + ox, y + oy);
            }
        return;
    }
    // The real piece is hidden so that only the picture shows. The picture lasts one draw, so a
    // new one is added each time; nothing here makes the piece visible again.
    piece->SetVisible(0);
    if (auto* fieldPlayer = dynamic_cast<QX2D::FieldPlayer*>(piece.get())) fieldPlayer->SetAnimePause(false);
    main->AddObject(Magic::Sprite::Create(piece, m.flyPiece), nullptr, 0, 1);
}

void FallingSparks(Magic& m, Behaviour& self) {
    if (std::rand() % 20 == 0)
        if (const int id = FirstFree(self, 430, 439); id >= 0) {
            const int sequence = (std::rand() % 2) * 2 + 4;
            const int x = std::rand() % 300 - 150;
            Item::PutSprite(id, LastSet(self), sequence, x, -130, 0x111, self.shared_from_this());
        }
    if (m.fxPhase % 6 == 0) m.fxParam += 1;
    for (int id = 430; id <= 439; ++id) {
        auto* at = PositionOf(self, id);
        // Slots are filled from the lowest id, so the first missing one ends the walk. A spark
        // made at y -130 already moves in this same draw and is hidden on its 66th.
        if (!at) break;
        if (at->GetY() < 130) at->MoveY(4);
        else Hide(self, id);
    }
}

void RockSparks(Magic& m, Behaviour& self) {
    // One roll serves all three rocks, so their sparks appear in the same draw. Each visible rock
    // has ten slots of its own: 370-379, 380-389 and 390-399.
    if (std::rand() % 10 == 0)
        for (int g = 0; g < 3; ++g) {
            const auto rock = Object(self, 350 + g);
            const auto* at = dynamic_cast<const QXFramework::Position*>(rock.get());
            if (!at || rock->GetVisible() == 0) continue;
            const int id = FirstFree(self, 370 + 10 * g, 379 + 10 * g);
            if (id < 0) continue;
            const int x = at->GetX() + std::rand() % 48 - 24;
            const int y = at->GetY() + std::rand() % 16 + 16;
            self.CreateSpriteObjectAt(id, LastSet(self), 10, x, y, 0x120);
        }
    FallingSparks(m, self);
}

} // namespace MagicDrawLocal

void Magic::EndShake(QXFramework::Behaviour& owner) {
    if (fxMode != 5) return;
    fxMode = 0;
    // Each six-draw cycle adds up to nothing; only the draws made of the current cycle, all with
    // the present strength, are still to be undone.
    const int a = fxParam;
    // fxPhase already points at the next step, so steps 0 to phase - 1 are the ones to undo. A
    // counter of 8 gives phase 2 and takes back steps 0 and 1; a counter of 6 leaves nothing to
    // undo.
    const int phase = ((fxPhase % 6) + 6) % 6;
    int x = 0, y = 0;
    for (int k = 0; k < phase; ++k) {
        x += Game::kBoardShakeX[std::size_t(k)] * (a >> 3);
        y += Game::kBoardShakeY[std::size_t(k)] * (a >> 4);
    }
    fxParam = 0;
    fxPhase = 0;
    if (x != 0 || y != 0) owner.MoveBGObject(0, -x, -y, 0, 0);
}

// The order of the tests matters: Snow's new flake waits until the next draw for its first fall,
// because DiagonalFall has already run.
void Magic::DrawEffect(Ptr owner) {
    if (!owner) return;
    QXFramework::Behaviour& self = *owner;
    if (fxMode == 1) MagicDrawLocal::DiagonalFall(*this, self);
    if (fxMode == 2) MagicDrawLocal::RisingSparks(*this, self);
    if (fxMode == 3) MagicDrawLocal::SlowSparks(*this, self);
    if (fxMode == 4) MagicDrawLocal::Gathering(*this, self);
    if (fxMode == 5) MagicDrawLocal::Shake(*this, self);
    if (fxMode == 6) MagicDrawLocal::FiftyToTargets(*this, self);
    if (fxMode == 8) MagicDrawLocal::Icons(*this, self);
    if (drawMode == 1) MagicDrawLocal::Drift(self);
    if (drawMode == 2) MagicDrawLocal::FallingBombs(*this, self);
    if (drawMode == 3) MagicDrawLocal::TenToTargets(*this, self);
    if (drawMode == 4) MagicDrawLocal::Snow(*this, self);
    if (drawMode == 5) MagicDrawLocal::FlyingPiece(*this, self);
    if (drawMode == 6) MagicDrawLocal::FallingSparks(*this, self);
    if (drawMode == 7) MagicDrawLocal::RockSparks(*this, self);
    if (drawMode == 8) self.DrawLines(lines.data(), 2, lineCount, 2);
}

} // namespace GameWork
