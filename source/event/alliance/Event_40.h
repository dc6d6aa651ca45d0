// The alliance event (event 32). In three events out of four the god gathers every player who is
// not the devil; each in turn names the ally it wants, pairs who named each other become allies,
// the result screen reveals the choices, and the old alliances are ended (their pool halved),
// extended or taken over. In the fourth the goddess offers the acting player a friend, who answers
// on its own pad. The event manager's music roll (Work.bgmRoll) chooses the version.
//
// Each piece (god, goddess, result, who, halve1, halve2, entryPLW) is a coroutine of its own that
// its method pushes on the behaviour's stack; the caller yields until the stack is empty again.
// The alliance operations are the event's static functions over the game record.
#pragma once

#include "event/god/Event_G2.h"
#include "game/script/Maker.h"

#include <array>
#include <memory>

namespace Event {

class Event_40 : public Event_G2 {
public:
    using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

    // The pieces' coroutines.
    class CoGod;
    class CoResult;
    class CoGoddess;
    class CoWho;
    class CoHalve;  // the shared halving screen; CoHalve1 (the god speaks) and CoHalve2 (the goddess)
    class CoHalve1;
    class CoHalve2;
    class CoEntryPLW;

    static constexpr int kMaxParticipants = 4;

    static constexpr int kAchievement = 25;

    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Unlocks an achievement for a player (UnlockAchievementForPlayer with the program's store).
    static Game::Maker<void(int player, int achievement)> unlockAchievement;

    // The script body: the participants, then the version; at the end the alliance achievement.
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // ---- The pieces: each pushes its coroutine and returns true; the caller yields until the
    // stack is empty ----
    bool god(const QXFramework::Behaviour::Ptr& self);
    bool goddess(const QXFramework::Behaviour::Ptr& self);
    bool result(const QXFramework::Behaviour::Ptr& self);
    bool who(const QXFramework::Behaviour::Ptr& self);
    bool halve1(const QXFramework::Behaviour::Ptr& self, int first, int second);
    bool halve2(const QXFramework::Behaviour::Ptr& self, int first, int second);
    static bool entryPLW(const QXFramework::Behaviour::Ptr& self, int slot, int player, int column, int row);

    // ---- The alliance operations (AllianceRules with the event's alliance length) ----
    static void unStart(int a, int b);
    static void unExtend(int a, int b);
    static void unChange(int a, int b);
    static void unChangeBoth(int a, int b);
    static void unLeave(int a, int b);
    static int unTreasureTotal(int p);
    static int ClampToKind10(int value);

    // Shows a player's board piece for the event: the piece registered under the player's index
    // (made and registered when missing) at (x, y) from the anchor, with the animation, draw
    // priority and scale (4096 = 1).
    void putPiece(int player, int animation, int x, int y, int priority, int scale);

    // Draw hook 1 of the god's version: the pieces' zoom steps, then the god's idle step.
    static void UnionPieceHook(QXFramework::Behaviour::Ptr owner);
    // Draw hook 1 of the result screen: the music countdown, the arrows' twinkle (C rand() only),
    // the computer players' automatic input.
    static void UnionResultHook(QXFramework::Behaviour::Ptr owner);

    // ---- State the pieces share ----
    int participantCount = 0;
    std::array<int, kMaxParticipants> participants{-1, -1, -1, -1};
    std::array<int, kMaxParticipants> slotOf{-1, -1, -1, -1};
    // The player each player named in the god's version (-1 none).
    std::array<int, kMaxParticipants> choice{-1, -1, -1, -1};
    int existingAlliances = 0;
    int mutualMatches = 0;
    // The goddess's chosen partner: -1 nobody, else a player index.
    int goddessPartner = -1;
    int loop = 0;

    // The result screen's layout (layout units from the anchor), by slot.
    struct Point {
        int x = 0;
        int y = 0;
    };
    std::array<Point, kMaxParticipants> piecePosition{};
    std::array<Point, kMaxParticipants> markerPosition{};
    // Arrow path from slot f to slot t: 8 cell numbers (all 0 for f == t).
    std::array<std::array<std::array<int, 8>, kMaxParticipants>, kMaxParticipants> arrowPath{};

    // ---- State shared by the event's coroutines and hooks (one copy in the program) ----
    static int allianceLength;
    static int anchorX;
    static int anchorY;
    static std::array<int, kMaxParticipants> zoomStep;  // 20.12 fixed point, 0 idle
    static int twinkleOff;                              // the arrows twinkle while 0
    static int musicCountdown;
    static int notedSheets;
    static int notedBGs;

protected:
    explicit Event_40(int eventNo);

private:
    enum Step : int;
};

} // namespace Event
