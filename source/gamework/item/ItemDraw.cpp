// The per-frame paint of the item effects (draw hook 0 while an item sequence runs), the sprite
// placement the sequences share, and the flash priority they restore after their flashes.
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/effects/ObjMoveStep.h"
#include "gamework/item/Item.h"
#include "gamework/item/ItemSprite.h"
#include "framework/display/S2DObject.h"

#include <cstdlib>
#include <cstring>

namespace GameWork {

namespace ItemDrawLocal {

using QXFramework::Behaviour;

// Mode 8 draws the acting player's piece and its after-images 1-39.
constexpr int kPieceImages = 40;
constexpr int kAfterImageFade = 6;
// Mode 1 draws the first 30 streaks, each moved in up to 6 sub-steps a frame.
constexpr int kDrawnStreaks = 30;
constexpr int kStreakSubSteps = 6;
constexpr int kShakePhases = 6;
// Mode 10: an object that rises above this line is hidden.
constexpr int kRiseTop = -130;

// Sprites are addressed by their sprite id (the object registered in Main under id + 500).
// The object of sprite id `sprite` of owner, or null.
std::shared_ptr<QXFramework::Object> ObjectOf(Behaviour& owner, int sprite) {
    return owner.GetObject(sprite);
}

QXFramework::Position* PositionOf(Behaviour& owner, int sprite) {
    return dynamic_cast<QXFramework::Position*>(ObjectOf(owner, sprite).get());
}

void Hide(Behaviour& owner, int sprite) {
    if (auto object = ObjectOf(owner, sprite)) object->SetVisible(0);
}

bool MissingOrHidden(Behaviour& owner, int sprite) {
    const auto object = ObjectOf(owner, sprite);
    return !object || object->GetVisible() == 0;
}

// The first of count sprites from first that is missing or hidden, as an index; -1 when all show.
int FirstFree(Behaviour& owner, int first, int count) {
    for (int i = 0; i < count; ++i)
        if (MissingOrHidden(owner, first + i)) return i;
    return -1;
}

// Mode 1: each streak is drawn, then slides by its step in up to 6 sub-steps; one that reaches the
// left or top edge (x0 or y0 at 0) is cleared.
void DrawStreaks(Item& item, Behaviour& owner) {
    for (int k = 0; k < kDrawnStreaks; ++k) {
        auto& s = item.streak[std::size_t(k)];
        if (s[1] == 0 || s[2] == 0) continue;
        const Behaviour::GLINE line{s[0], s[1], s[2] - 16, s[3], s[4] - 16, s[5],
                                    s[6], s[7], s[8],      s[9], s[10]};
        owner.DrawLine(line, 0);
        for (int step = 0; step < kStreakSubSteps; ++step) {
            s[13] -= s[11];
            s[14] -= s[12];
            s[15] -= s[11];
            s[16] -= s[12];
            for (std::size_t i = 0; i < 4; ++i)
                s[1 + i] = s[13 + i] / 1000;
            if (s[1] == 0 || s[2] == 0) {
                s.fill(0);
                break;
            }
        }
    }
}

// Mode 5: six moves a cycle that add up to nothing; the strength falls by one at the end of each.
void Shake(Item& item, Behaviour& owner) {
    const int power = item.shakePower;
    if (power == 0) item.effectMode = 0;
    const int dx = power >> 3;
    const int dy = power >> 4;
    int moveX = 0, moveY = 0;
    switch (((item.shakeCount % kShakePhases) + kShakePhases) % kShakePhases) {
    case 0:
        moveX = -dx, moveY = -dy;
        break;
    case 1:
    case 4:
        moveY = 2 * dy;
        break;
    case 2:
    case 3:
        moveX = dx, moveY = -dy;
        break;
    default:
        moveX = -dx, moveY = -dy;
        --item.shakePower;
        break;
    }
    ++item.shakeCount;
    owner.MoveBGObject(0, moveX, moveY, 0, 0);
}

// Mode 8: the acting player's piece is drawn only through its pictures: picture 0 in place of the
// piece, and the after-images whose timers run, each fading towards blue as it goes.
void DrawPieceImages(Item& item, Behaviour& owner) {
    std::shared_ptr<QXFramework::Object2DBase> piece;
    const int user = World().currentPlayer;
    if (QXFramework::Main* main = owner.GetMain(); main && user >= 0 && user < 4)
        piece = std::dynamic_pointer_cast<QXFramework::Object2DBase>(main->GetObject(user));
    const auto show = [&](const Item::PieceImage& image) {
        if (piece) owner.GetMain()->AddObject(Item::Sprite::Create(piece, image), nullptr, 0, 1);
    };
    if (piece) piece->SetVisible(0);
    show(item.pieceImage[0]);
    for (int k = 1; k < kPieceImages; ++k) {
        if (item.trailTimer[std::size_t(k)] == 0) continue;
        Item::PieceImage& image = item.pieceImage[std::size_t(k)];
        show(image);
        --item.trailTimer[std::size_t(k)];
        image.red -= kAfterImageFade;
        image.green -= kAfterImageFade;
    }
}

// Mode 9: the light lines, and sparkles placed with the C library's generator (a local look that
// is no part of the game state every machine shares).
void DrawLight(Item& item, const Behaviour::Ptr& owner) {
    std::array<Behaviour::GLINE, Item::kLightLineCount> lines;
    static_assert(sizeof(lines) == sizeof(item.lightLines));
    std::memcpy(lines.data(), item.lightLines.data(), sizeof(lines));
    owner->DrawLines(lines.data(), 0, Item::kLightLineCount, 1);

    Behaviour& self = *owner;
    if (EffectPhase == 1) {
        if (std::rand() % 8 == 0) {
            if (const int i = FirstFree(self, 352, 10); i >= 0) {
                const bool first = (std::rand() & 1) == 0;
                const int r1 = std::rand();
                const int r2 = std::rand() & 63;
                Item::PutSprite(352 + i, EffectSpriteSet, first ? 1 : 3, r2 - 32, -40 - r1 % 120,
                                first ? 0x100 : 0x102, owner);
            }
        }
    } else if (EffectPhase == 2) {
        const QXFramework::Main* main = self.GetMain();
        if (main && main->GetPassCount() % 8 == 0)
            if (const int i = FirstFree(self, 352, 10); i >= 0)
                Item::PutSprite(352 + i, EffectSpriteSet, 5, 0, 0, 0x1101, owner);
        if (std::rand() % 6 == 0) {
            if (const int i = FirstFree(self, 370, 10); i >= 0) {
                const auto slot = std::size_t(i);
                item.sparkleSlot[slot] = 0;
                item.flyStep.x[slot] = std::int16_t((std::rand() & 127) - 64);
                item.flyStep.y[slot] = std::int16_t((std::rand() & 127) - 64);
                const int sequence = (std::rand() & 1) == 0 ? 9 : 7;
                Item::PutSprite(370 + i, EffectSpriteSet, sequence, item.flyStep.x[slot],
                                item.flyStep.y[slot], 0x101, owner);
            }
        }
        for (int i = 0; i < 10; ++i)
            if (item.sparkleSlot[std::size_t(i)] == 0 && ObjectOf(self, 370 + i))
                item.sparkleSlot[std::size_t(i)] = std::int16_t(Game::ObjMoveStep(370 + i, 0, 0, 2, self));
    }
    if (EffectPhase == 1 || EffectPhase == 2)
        for (int i = 0; i < 10; ++i)
            if (item.sparkleSlot[std::size_t(i)] == -1) Hide(self, 370 + i);
}

} // namespace ItemDrawLocal

void Item::DrawEffect(Ptr owner) {
    if (!owner) return;
    ItemDrawLocal::Behaviour& self = *owner;
    if (effectMode == 1) ItemDrawLocal::DrawStreaks(*this, self);
    if (effectMode == 3)
        for (int sprite = 352; sprite <= 359; ++sprite)
            if (auto* position = ItemDrawLocal::PositionOf(self, sprite)) position->MoveY(1);
    if (effectMode == 4)
        for (int k = 0; k < int(trailTimer.size()); ++k) {
            if (trailTimer[std::size_t(k)] != 0)
                --trailTimer[std::size_t(k)];
            else
                ItemDrawLocal::Hide(self, 351 + k);
        }
    if (effectMode == 5) ItemDrawLocal::Shake(*this, self);
    if (effectMode == 6) {
        for (int sprite = 350; sprite <= 419; ++sprite)
            if (auto object = std::dynamic_pointer_cast<QXFramework::Object2DBase>(ItemDrawLocal::ObjectOf(self, sprite)))
                object->SetPaletteBank(trailTimer[0]);
        for (int sprite = 350; sprite <= 359; ++sprite)
            if (auto object = std::dynamic_pointer_cast<QXFramework::Object2DBase>(ItemDrawLocal::ObjectOf(self, sprite)))
                object->AddScale(1.0f / 16.0f, 1.0f / 16.0f);
    }
    if (effectMode == 7)
        for (std::size_t i = 0; i < flyStep.state.size(); ++i)
            if (flyStep.state[i] == 0)
                flyStep.state[i] = std::int16_t(
                    Game::ObjMoveStep(360 + int(i), flyStep.x[i], flyStep.y[i], flyStep.step[i], self));
    if (effectMode == 8) ItemDrawLocal::DrawPieceImages(*this, self);
    if (effectMode == 9) ItemDrawLocal::DrawLight(*this, owner);
    if (effectMode == 10)
        for (int sprite = 350; sprite <= 354; ++sprite)
            if (auto* position = ItemDrawLocal::PositionOf(self, sprite)) {
                position->MoveY(-2);
                if (position->GetY() < ItemDrawLocal::kRiseTop) ItemDrawLocal::Hide(self, sprite);
            }
}

void Item::PutSprite(int id, int setIndex, int sequence, int x, int y, int attributes, Ptr owner) {
    if (!owner) return;
    if (auto object = owner->CreateSpriteObject(id, setIndex, sequence, std::uint32_t(attributes)))
        object->SetPosition(x, y - 8);
}

void Item::SetMainObjectPriority3(QXFramework::Behaviour& behaviour) {
    QXFramework::Main* main = behaviour.GetMain();
    if (main == nullptr || !main->GetFlashObject()) return;
    main->SetObjectPriority(main->GetFlashObject(), 3);
}

} // namespace GameWork
