// The square dispatch: when the acting player's piece has come to rest, the kind of the square under
// it decides what follows: a warp to another map, a village (its visit, or the devil's action on
// it), a shop or the castle, the lair, the casino, a box, a damage square, or, on an ordinary
// square, a fight against what stands there, a landing event, a treasure find and a monster. It
// leaves Game::MasuResult for the turn cycle: not 0 when the square's own scene has already faded
// the screen out.
//
// Its nested coroutines run on the same stack above it: the battle entry (CoBtIn), the battle and
// what the board does after it (CoBattle), the event battle (CoEvbattle), the final free-for-all
// (CoEvEndbattle), the treasure find (CoGetTrs) and the opening of a box square (CoStartBox).
#pragma once

#include "framework/script/Behaviour.h"
#include "game/rules/BattleRounds.h"

#include <array>
#include <cstdint>
#include <memory>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class CoDisMasu : public QXFramework::Behaviour::Co {
public:
    class CoBtIn;
    class CoBattle;
    class CoEvbattle;
    class CoEvEndbattle;
    class CoGetTrs;
    class CoStartBox;

    // Square kinds.
    static constexpr int kFirstWarp = 180;
    static constexpr int kFirstVillage = 120;
    static constexpr int kLastVillage = 173;
    static constexpr int kLastVillageTest = 179;
    static constexpr int kFirstShop = 60;
    static constexpr int kLastShop = 119;
    static constexpr int kLair = 59;
    static constexpr int kCasinoFirst = 52;
    static constexpr int kCasinoSecond = 53;
    static constexpr int kEmpty = 51;
    static constexpr int kCastle = 50;
    static constexpr int kFirstBox = 40;
    static constexpr int kSpecialBox = 44;
    static constexpr int kDamageA = 20;
    static constexpr int kDamageB = 34;
    // The devil's character type.
    static constexpr unsigned kDevilType = 8;
    // Board events the dispatch runs.
    static constexpr int kEventLandingChooser = 12;
    static constexpr int kEventGokuhi = 27;
    static constexpr int kEventVisitEnded = 39;
    static constexpr int kEventCasino = 49;
    // The text of the gain of an unowned village.
    static constexpr int kVillageGainedText = 2561;

    // For the acting fighter: the current player of the game record.
    CoDisMasu();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The starters: each makes its coroutine for the acting fighter and pushes it on the
    // behaviour's stack (its first step runs on the next pass; the caller yields until it has
    // ended), and returns it.
    static std::shared_ptr<CoBtIn> StartCoBtIn(GameBehaviour& behaviour);
    static std::shared_ptr<CoBattle> StartCoBattle(GameBehaviour& behaviour);
    static std::shared_ptr<CoEvbattle> StartCoEvbattle(GameBehaviour& behaviour);
    static std::shared_ptr<CoEvEndbattle> StartCoEvEndbattle(GameBehaviour& behaviour);
    static std::shared_ptr<CoGetTrs> StartCoGetTrs(GameBehaviour& behaviour);
    static std::shared_ptr<CoStartBox> StartCoStartBox(GameBehaviour& behaviour, int kind);

    // The raw kind read under the piece.
    int SquareKind() const { return m_kind; }

private:
    enum Resume : int {
        kBegin = 0,
        kAfterBarrier,
        kAfterTrap,
        kAfterEntryCheck,
        kDispatch,
        // Ends when what was started has ended: leaving Game::MasuResult, or with 0 or 1.
        kEnd,
        kEnd0,
        kEnd1,
        kWarp,
        kWarpGrow,
        kWarpPause,
        kWarpShrink,
        kWarpMove,
        kVillage,
        kVillageGain,
        kVillageGained,
        kVillageGokuhi,
        kVillageFade,
        kVillageVisit,
        kVillageEnd,
        kShopOverlay,
        kShop,
        kLairScrolled,
        kLairBattle,
        kBoxOpened,
        kDamageDone,
        kOrdinary,
        kLandingEvent,
        kEventFight,
        kBecomeDevil,
    };

    // One step: true yields, false ends; again set goes on with m_resume in the same pass.
    bool Step(GameBehaviour& game, const QXFramework::Behaviour::Ptr& self, bool& again);
    int FirstStepOfSquare() const;
    // Sets Game::MasuResult and ends.
    bool Finish(int result);
    // Ends, leaving Game::MasuResult as the started scene left it.
    bool End();
    // Starts co on the behaviour's stack and goes on at next when it has ended.
    bool StartAndWait(GameBehaviour& game, const std::shared_ptr<QXFramework::Behaviour::Co>& co, int next);
    // Goes on at next: at once (again set) unless started says something runs on the stack.
    bool Then(bool started, int next, bool& again);

    int m_frames = 0;
    int m_loop = 0;
    int m_kind = 0;
    int m_player = 0;
    GameWork::Param* m_param = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
};

// The battle entry: the fighters at or near the square (Game::TargetList) after the story rules
// about the story boss, the transition into the battle, then CoBattle.
class CoDisMasu::CoBtIn : public QXFramework::Behaviour::Co {
public:
    static std::shared_ptr<CoBtIn> Create();
    CoBtIn();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kAfterCharge, kAfterEvent, kAfterTransition, kDone };
    bool Finish(int result);
    bool Enter(GameBehaviour& game);

    int m_player = 0;
    GameWork::Param* m_param = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
};

// The battle of Game::BattleEntry and what the board does after it: a freed village, the boss
// counter, the story follow-ups of a boss fight, the shadow, the battle marks.
class CoDisMasu::CoBattle : public QXFramework::Behaviour::Co {
public:
    static std::shared_ptr<CoBattle> Create();
    CoBattle();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kAfterBattle,
        kBossBeaten,
        kFollowUp,
        kOverlay,
        kScene,
        kAfterScene,
        kCleanUp,
        kEnd,
        kEnd0,
    };
    bool Step(GameBehaviour& game, bool& again);
    bool Then(bool started, int next, bool& again);
    bool Finish(int result);

    int m_bossIndex = -1;
    int m_followUp = 0;
    int m_devil = -1;
    int m_player = 0;
    GameWork::Param* m_param = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
    GameWork::Param* m_ownMonster = nullptr;
};

// The event battle: every player that an event flagged (flg bit 0x80) fights in turn, with the
// monster of enemy record 55 while it lives, until fewer than two are left.
class CoDisMasu::CoEvbattle : public QXFramework::Behaviour::Co {
public:
    static constexpr unsigned kEventBattleFlag = 0x80;
    static constexpr int kEventMonsterFighter = 59;
    static constexpr int kClosingEvent = 33;

    static std::shared_ptr<CoEvbattle> Create();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kLoop, kAfterBattle, kPause, kAfterEvent };

    int m_frames = 0;
    int m_saved = 0;
    int m_p = 0;
    RoundGuard m_guard;
};

// The final free-for-all among the surviving players after the last story boss, until fewer than
// two are left.
class CoDisMasu::CoEvEndbattle : public QXFramework::Behaviour::Co {
public:
    static std::shared_ptr<CoEvEndbattle> Create();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kAfterTransition, kLoop, kAfterBattle, kPause };

    int m_frames = 0;
    int m_saved = 0;
    bool m_fought = false;
    int m_p = 0;
    RoundGuard m_guard;
};

// The treasure find of an ordinary square, then (unless the player is down, untouchable or the
// monsters hibernate) a fight against a monster drawn for the square.
class CoDisMasu::CoGetTrs : public QXFramework::Behaviour::Co {
public:
    static constexpr int kFoundText = 2793;
    static constexpr int kHibernatingText = 2568;

    static std::shared_ptr<CoGetTrs> Create();
    CoGetTrs();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kAfterMessage, kPause, kAfterHibernation, kAfterTransition, kDone };
    bool Finish(int result);
    bool Fight(GameBehaviour& game);

    int m_frames = 0;
    int m_treasure = -1;
    int m_chance = 0;
    int m_player = 0;
    GameWork::Param* m_param = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
    int m_monster = -1;
};

// The opening of a box square (kinds 40-44) before the box window of its kind: the field darkens,
// the clouds go, and (not for the special box 44) the box pops up and opens.
class CoDisMasu::CoStartBox : public QXFramework::Behaviour::Co {
public:
    // The box sprite's script id; the box window replaces or removes it.
    static constexpr int kBoxSpriteId = 4;
    static constexpr int kBoxSpriteList = 1;
    static constexpr std::uint32_t kBoxPriority = 0x1011;

    static std::shared_ptr<CoStartBox> Create(int kind);
    explicit CoStartBox(int kind) : kind(kind) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int kind;

private:
    enum Resume : int { kBegin = 0, kAfterDarken, kGrow, kSettle, kOpened, kDone };

    int m_frames = 0;
    int m_loop = 0;
    int m_sequence = 0;
};

} // namespace Game
