// The god's reward (event 6), after a decisive battle. In a story stage (TURN `event` not 0) the god
// (in chapter 8 the goddess) hands over the chapter's treasures, praises a holder of the Boon-sai
// and, after chapters 1 and 4, asks whether the players play on; when they stop, every alliance is
// split. Otherwise one draw brings either the god, whose roulettes choose the kind of reward and who
// gives it, or the goddess, who offers one rival's possession after another.
//
// Each piece (god, kind, who, sc_trs, praise, goddess) is a coroutine of its own that its method
// pushes on the behaviour's stack; the body yields until the stack is empty again. The pieces talk
// to each other through the members kindNo, whoNo, giverParam and goodsKind.
#pragma once

#include "event/god/Event_G2.h"
#include "event/rules/RewardRules.h"
#include "game/script/Maker.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Event {

class Event_12 : public Event_G2 {
public:
    using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

    // The pieces' coroutines.
    class CoGod;
    class CoKind;
    class CoWho;
    class CoScTrs;
    class CoPraise;
    class CoGoddess;
    class CoUnEnd;

    // Reward kinds, in roulette order.
    enum Kind : int { kTreasure = 0, kMoney = 1, kSpoils = 2, kPower = 3, kVillages = 4, kSavings = 5 };
    static constexpr int kKinds = 6;
    // The kinds' names, by kind.
    static constexpr std::array<TextID, kKinds> KindNames{1741, 1738, 1737, 1739, 1742, 1740};

    // The god's treasure lottery: (treasure id, weight); the weights sum to 255.
    static constexpr const auto& TreasureLottery = RewardRules::TreasureLottery;
    // What the god gives for Spoils: items and field magic.
    static constexpr std::array<int, 14> GiftItems{3, 36, 20, 38, 41, 19, 42, 25, 43, 26, 46, 17, 14, 49};
    static constexpr std::array<int, 13> GiftMagic{19, 22, 23, 13, 24, 27, 28, 31, 32, 34, 35, 42, 43};
    // The treasures of story chapters 1-9 (first, second; -1 none).
    static constexpr const auto& StageTreasures = RewardRules::StageTreasures;

    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // The script body.
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // ---- The pieces: each pushes its coroutine and returns true; the caller yields until the
    // stack is empty ----
    // The god's reward scene: the entrance, the kind roulette, the givers and the gift.
    bool god(const QXFramework::Behaviour::Ptr& self);
    // The kind roulette: kindNo 0-5.
    bool kind(const QXFramework::Behaviour::Ptr& self);
    // The giver roulette: whoNo (a player, -1 everyone) and, for a player, giverParam.
    bool who(const QXFramework::Behaviour::Ptr& self);
    // The chapter's treasures for the current player.
    bool sc_trs(const QXFramework::Behaviour::Ptr& self);
    // The god's praise of a Boon-sai holder.
    bool praise(const QXFramework::Behaviour::Ptr& self);
    // The goddess's offers.
    bool goddess(const QXFramework::Behaviour::Ptr& self);

    // ---- Pickers (every draw from CRandom) ----
    // True for the current player and for the devil (PlayerParam `flg` 0x4).
    bool skipPlayer(int player) const;
    // A treasure id that player holds in its own table, by sweeps with one draw per held id until
    // one is taken; -1 when it holds none.
    static int pickTreasure(int player);
    // Player's own treasure count + delta within 0-99; a gain sets the 0x80 mark.
    static void addTreasure(int player, int id, int delta);
    // The most expensive item or field magic (a draw chooses the kind when both are held; the later
    // slot on equal prices); goodsKind 0 or 256. -1 when nothing is held.
    int pickGoods(GameWork::PlayerParam* player);
    // A piece of equipment drawn among the filled slots; goodsKind 512-1536. -1 when none.
    int pickArms(GameWork::PlayerParam* player);
    // A village of player, by sweeps with one draw per drawable village; for the current player the
    // cities (level 2) are skipped. -1 when it owns none, -2 when every owned one was skipped.
    int pickVillage(int player);
    // The god's treasure: one draw over the lottery; 0 when the draw passes every row.
    static int drawTreasure();

    // ---- The alliance split ----
    // Starts the split of the alliance of `player` (whose `union_p` is not -1) on the behaviour's
    // stack, speaking through the event; the caller yields until the stack is empty. When it has
    // ended both partners have `union_p` -1 and `union_d` 0.
    static void unEnd(const QXFramework::Behaviour::Ptr& behaviour, EventBehaviour* event, int player);

    // ---- State the pieces share ----
    GameWork::Param* fighterParam = nullptr;
    GameWork::PlayerParam* playerParam = nullptr;
    int whoNo = 0;
    int kindNo = 0;
    int goodsKind = 0;
    GameWork::PlayerParam* giverParam = nullptr;
    int splitIndex = 0;

protected:
    explicit Event_12(int eventNo);

private:
    // The devil's bit of PlayerParam `flg`.
    static constexpr unsigned kDevilFlag = 0x4;

    enum Step : int;
    // One operation of the body's course; true when something was pushed.
    bool RunOp(const QXFramework::Behaviour::Ptr& self, int op);
    // The continue question after chapters 1 and 4; true when the question was pushed.
    bool ContinueQuestion();
    bool End();

    std::span<const int> m_course;
    std::size_t m_op = 0;
    bool m_ownerInput = false;
};

} // namespace Event
