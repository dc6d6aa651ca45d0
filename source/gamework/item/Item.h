// The field items on the board: the rule of each item (EffectItem, which looks the item up in
// ItemEffectTable, changes the records, starts the item's own sequence and leaves the outcome in
// resultWord), the item sequences themselves (one method per sequence, each pushing its coroutine on
// the owner's stack), and the effect state that the sequences set and DrawEffect paints once a
// frame while it is installed as draw hook 0.
//
// The outcome of the last item use, resultWord: 0 the item was not used and stays in the pocket; 1
// used; 2 used, the int behind the result pointer holds the spaces to move; 3 used, the user was
// moved to another square (or, White Arrow, the user's battle mark is set); 4 used, the user leaves
// the area (Field Warp) or signed the Contract.
#pragma once

#include "foundation/core/Singleton.h"
#include "framework/script/Behaviour.h"
#include "kernel/memory/kstring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace GameWork {

class Item : public Utility::Singleton<Item> {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    // The number of shop records and area exits, and the end record's map.
    static constexpr int kShopWarpCount = 30;
    static constexpr int kAreaExitCount = 30;
    static constexpr int kPieceImageCount = 70;
    static constexpr int kStreakCount = 31;
    static constexpr int kLightLineCount = 46;

    struct ShopWarp {
        std::int16_t map;
        std::int16_t x;
        std::int16_t y;
        std::int16_t continent;
    };
    // The square a Field Warp leaves to, by board map number - 4; continent -1: the hell position.
    struct AreaExit {
        std::int16_t continent;
        std::int16_t x;
        std::int16_t y;
    };
    // A picture of the acting player's piece: position, tint (128 unchanged) and scale (4096 = 1.0).
    struct PieceImage {
        int x;
        int y;
        int red;
        int green;
        int blue;
        int reserved;
        int scaleX;
        int scaleY;
    };
    // Flying sprites of mode 7: target, step and state (0 on its way, -1 arrived); entries 0-9 of x
    // and y are also the sparkle targets of mode 9.
    struct FlySteps {
        std::array<std::int16_t, 20> x;
        std::array<std::int16_t, 20> step;
        std::array<std::int16_t, 20> y;
        std::array<std::int16_t, 20> state;
    };

    Item();

    // A one-frame tinted, scaled copy of another sprite object (gamework/item/ItemSprite.h).
    class Sprite;

    // --- The effect state ------------------------------------------------------------------------
    // What DrawEffect paints: 0 nothing; 1 streaks; 3 objects 852-859 sink; 4 trail timers of objects
    // 851-920; 5 screen shake; 6 palette and growth; 7 flying sprites; 8 piece images; 9 light and
    // sparkles; 10 objects 850-854 rise.
    int effectMode = 0;
    int shakePower = 0;
    int shakeCount = 0;
    std::array<int, 70> trailTimer{};
    std::array<ShopWarp, kShopWarpCount> shopWarpTable{};
    std::array<AreaExit, kAreaExitCount> areaExitTable{};
    std::array<std::array<int, 12>, 4> auraColour{};
    std::array<std::array<int, 17>, kStreakCount> streak{};
    FlySteps flyStep{};
    std::array<std::int16_t, 10> sparkleSlot{};
    std::array<std::array<int, 11>, kLightLineCount> lightLines{};
    std::array<PieceImage, kPieceImageCount> pieceImage{};
    // The Field Warp's wave: row k of its strip is shifted by waveTable[k].x (SetRippleTables).
    static constexpr int kWaveRows = 56;
    std::array<PieceImage, kWaveRows> waveTable{};
    int resultWord = 0;
    // Set by the Block Rock's sequence: 1 the rock was placed and the item is used up.
    int itemUsed = 0;

    // --- The rule of an item -----------------------------------------------------------------------
    // Pushes the item's rule and sequence (CoEffectItem) on owner's stack; the caller yields until it
    // has finished and then reads GetResultWord and, for spinners and crystals, *result.
    void EffectItem(Ptr owner, int id, int* result);
    // The outcome of the last item use.
    static int GetResultWord();

    // --- The item sequences: each pushes its coroutine on owner's stack ------------------------
    void kaihukuzai(Ptr owner);
    void gennkidama(Ptr owner);
    void crystal(int value, Ptr owner);
    void kogane(Ptr owner);
    // 0 Grab Robot, 1 Grab Robot G.
    void gettyu(int kind, Ptr owner);
    // 0 the robot comes back with the loot, 1 it is lost.
    void gettyu2(int lost, Ptr owner);
    void toorena(Ptr owner);
    void matokku(Ptr owner);
    void dassyutu(Ptr owner);
    void prin(Ptr owner);
    void TrapStatus(Ptr owner);
    void hennsou(Ptr owner);
    void jump(std::int16_t x, std::int16_t y, Ptr owner);
    void siraha(std::int16_t x, std::int16_t y, Ptr owner);
    void bannou(Ptr owner);
    void oharai(Ptr owner);
    void amago(Ptr owner);
    void concent(int aura, Ptr owner);
    void tosebon(Ptr owner);
    void kierundes(Ptr owner);
    void Yokerunn(Ptr owner);
    void Mogumogu(Ptr owner);
    void Makonde(Ptr owner);
    void Engel(Ptr owner);

    // --- What the sequences share --------------------------------------------------------------------
    // Paints the effect state once (draw hook 0 while an item sequence runs).
    void DrawEffect(Ptr owner);
    // Sprite object id (registered in Main as id + 500) of sprite set index, sequence and attributes,
    // put at (x, y - 8).
    static void PutSprite(int id, int setIndex, int sequence, int x, int y, int attributes, Ptr owner);
    // "/Field/Effect/" + name.
    static std::kstring EffectPath(std::string_view name);
    // Piece image index back to x 0, y 8, colour 128, scale 1.0.
    void ResetPieceImage(int index);
    // The screen flash object of the behaviour's Main gets draw priority 3.
    static void SetMainObjectPriority3(QXFramework::Behaviour& behaviour);
    // The wave rows at the phase counter (shakePower) for divisor: each row's x the ripple offset,
    // its colours 128 and its scales 1.0.
    void SetRippleTables(int divisor);

private:
    void Start(Ptr owner, std::shared_ptr<QXFramework::Behaviour::Co> co);
};

// The index in the acting behaviour's sprite-set list of the first set the running effect loaded.
extern int EffectSpriteSet;
// The phase word of effect mode 9.
extern int EffectPhase;

} // namespace GameWork
