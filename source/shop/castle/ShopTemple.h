// What the castle and the church share: the opening and closing of the visit, the panel menu with
// its leave index, the money window, the fee of the step under way, the blessing, revival and
// healing effects, the shopkeeper's draw hook, and the warp to another continent with its map,
// whose lit continent follows the list's cursor.
#pragma once

#include "shop/base/ShopKit.h"

#include <array>
#include <cstdint>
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

    static constexpr int kMessageSlot = 0;
    static constexpr int kMoneySlot = 2;
    static constexpr int kListSlot = 3;
    static constexpr int kScreenFade = 32;

    // A panel of the menu: the sprite objects of its back and front, the front's sequence, its x, and
    // the attributes of back and front.
    struct Panel {
        int back, front, sequence, x;
        std::uint32_t backFlags, frontFlags;
    };
    using Panels = std::array<Panel, 4>;

    // The visit's start: the screen black, the computer's answers yes, no trail, no warp panel.
    void BeginVisit();
    // The picture's frame and the shopkeeper in his rest pose.
    void PlaceFrameAndKeeper(const Ptr& self);
    // A devil is asked to turn back and the visit ends after it (true: the word waits). Anyone else
    // gets the panels, backs from sprite set backSet and fronts from frontSet, with the leave index
    // of the open continents and the cursor on the first panel, and the menu comes next (false).
    bool DevilOrPanels(const DevilTexts& texts, int backSet, int frontSet);
    // Shows or hides the panels; the warp panel only while two continents are open.
    void ShowPanels(bool shown);
    // Adds amount (a fee when negative) to the customer's money with the till's sound.
    void PayCustomer(std::int64_t amount);
    // The effects of the services, one call a pass: true while the effect lasts. The blessing: a
    // white flash, the message window cleared, 40 passes. The revival: a yellow flash and the chime
    // over 230 passes without the music, which then plays again. The healing: a pink flash, 20
    // passes, the healed sound and 140 passes.
    bool Blessing();
    bool Revival(int music);
    bool Healing();
    // The steps both run, numbered after the castle's and the church's own. The panel menu: the
    // computer's plan, the money window and the panels from menuCursor; a cancel brings the menu
    // back with the cursor on leave, leave ends the visit, and a service hides the panels and starts.
    // After a service its list window goes and the menu comes again, unless the warp left the
    // cursor on leave. The end of the visit: the music stops and the screen fades out, then the
    // windows go and the draw hooks come off.
    static constexpr int kMenu = 1000;
    static constexpr int kMenuChosen = 1001;
    static constexpr int kEntryDone = 1002;
    static constexpr int kGoing = 1003;
    static constexpr int kGone = 1004;
    // What a shared step did: wait for the next pass, go on with the step now set, or end.
    enum class Went { kWait, kOn, kDone };
    // At the top of every pass: the customer's records; a customer gone ends the visit.
    void RefreshOrLeave();
    // Runs the shared step at the resume point; any other resume point ends the coroutine as it
    // stands.
    Went TempleStep(const Ptr& self);
    // The computer's panel before each panel menu.
    virtual void PlanCpuPanel() = 0;
    // Starts the service at menuCursor and sets the step that follows; false when it went on at once.
    virtual bool StartService(const Ptr& self) = 0;
    // The draw hook of both: the shopkeeper's rest and idle roll, the warp map and the kit.
    static void TempleDrawHook(const Ptr& owner);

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
    ShopTemple(ShopKind kind, int number, const Panels& panels) : ShopKit(kind, number), m_panels(panels) {}

private:
    const Panels& m_panels;
    // The stage of the effect under way, 0 when none runs.
    int m_effectStage = 0;
};

} // namespace Shop
