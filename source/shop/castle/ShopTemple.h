// What the castle and the church share: the panel menu's leave index, the money window, the fee of
// the step under way, and the warp to another continent with its map, whose lit continent follows
// the list's cursor.
#pragma once

#include "shop/base/ShopKit.h"

#include <vector>

namespace Shop {

class ShopTemple : public ShopKit {
public:
    class CoWarp;
    class CoDevilPrompt;

    // The texts of a warp: the question for the continent, the fee's question, the refusal for too
    // little money and the word before the warp.
    struct WarpTexts {
        TextID which;
        TextID fee;
        TextID shortOfMoney;
        TextID begin;
    };

    // The texts of the word to a devil: the question, the blessing, and whether the music stops once
    // the devil has turned back.
    struct DevilTexts {
        TextID question;
        TextID blessing;
        bool stopMusic;
    };

    // Whether the customer is a devil to be asked to turn back (one whose devil form is kept by its
    // flag is not asked).
    bool AsksDevil() const;
    // Starts the word to a devil on the shop's stack; the visit ends after it, faded out.
    void StartDevilPrompt(const DevilTexts& texts);
    // Rewrites the money window (slot 2), creating and opening it when it is not open.
    void DispMoney();
    // Starts the warp on the shop's stack; menuCursor becomes the leave index after a completed
    // warp and is left as it was otherwise.
    void StartWarp(const WarpTexts& texts);
    // A step of the draw hook: while the continent list waits for a press, the continent at its
    // cursor is lit on the map (BG object 5) whenever the cursor has moved.
    void PreviewWarp();

    // The panel menu's cursor; also the service chosen while it runs.
    int menuCursor = 0;
    // The fee or the prize of the step under way.
    int price = 0;
    // The index of the leave panel: 2 without the warp panel, 3 with it.
    int leaveIndex = 2;
    // The continent list's cursor, its second key-wait value and its selection handle.
    int listCursor = 0;
    int listValue = 0;
    int listHandle = 0;
    // The continents of the list, in row order.
    std::vector<int> warpContinents;
    int waitCounter = 0;

protected:
    ShopTemple(ShopKind kind, int number) : ShopKit(kind, number) {}
};

} // namespace Shop
