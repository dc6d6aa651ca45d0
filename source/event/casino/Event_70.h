// The card casino: a piece that stops on a casino square (Event::CasinoKind 0 for the first kind, 1
// for the second) enters here. The host welcomes the player; the first casino draws one game on
// arrival, the second offers pairs, shuffle and higher-or-lower in a row of buttons. The player
// stakes 100 to 100,000 G (or, in the second casino's shuffle game, their life), plays with up to
// eight cards that deal, turn and slide on the table, and after each win may stake the prize on
// another round. A computer player plays by the choices of CasinoRules::cpuThink.
//
// The script body and its coroutines write the card records only; updateCards (the end-of-pass
// draw hook) steps them, makes or drops their card objects and re-registers the objects in drawing
// order every pass. The texture dictionaries' files are read and their pictures prepared in the
// constructor (which runs on the event loader thread); their textures and the cards' vertex buffers
// are made from them in the body's first step, on the game thread, before any card is drawn.
#pragma once

#include "event/base/EventBehaviour.h"
#include "event/casino/CardInfo.h"
#include "event/casino/CasinoRules.h"
#include "graphics_core/resource/ResourceFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace QX2D {
class TXD;
}

namespace Event {

class Event_70 : public EventBehaviour {
public:
    class CardSprite;
    class CardObject;
    class CoSteps;
    class CoSelect;
    class CoBetMoney;
    class CoRetryChk;
    class CoGetGift;
    class CoSelCard;
    class CoPair;
    class CoShuffle;
    class CoHiOrLow;

    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    ~Event_70() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Texts.
    static constexpr TextID kAngelQuestion = 2267, kLoss = 2268, kPairAmount = 2269, kAmount = 2270;
    static constexpr TextID kWagerHeading = 2271, kPrizeHeading = 2272, kConfirmHint = 2273;
    static constexpr TextID kLifeLost = 2274, kPrizeMoney = 2275, kPrizeName = 2276;
    static constexpr TextID kHigherLower = 2279, kHiLoQuestion = 2280, kLifeRow = 2281, kMissForgiven = 2282;
    static constexpr TextID kNoMoney = 2284, kPickTwo = 2287, kPickOne = 2288;
    static constexpr TextID kStakeAll = 2289, kTryAgain = 2290, kRulesPair = 2291;
    static constexpr TextID kWagerQuestion = 2294, kTreasureQuestion = 2295, kWelcome = 2296;
    // Sounds.
    static constexpr int kCursorSE = 56, kDecideSE = 57, kCancelSE = 58, kMoneySE = 49, kRefusedSE = 60;
    // Scene objects: the room and the mask, the corner pieces and the sign, the game buttons, the
    // menu cursor with its trail, and the hand cursor.
    static constexpr int kRoomBG = 3, kMaskBG = 4;
    static constexpr int kFirstCorner = 356, kSign = 360;
    static constexpr int kFirstButton = 242, kCursor = 350, kHand = 350;
    // Window slots: the message window, the confirm hint and higher-or-lower choice, the wager
    // heading, the rules and the wager list.
    static constexpr int kMessageSlot = 0, kHintSlot = 3, kHeadingSlot = 4, kRulesSlot = 5, kListSlot = 5;
    // The board map number while the casino room is shown.
    static constexpr int kNoBoardMap = 9999;
    static constexpr int kLifeDamage = 9999;

    // ---- The parts of a visit; each start form pushes its coroutine and returns true ----
    bool cselect();
    bool betMoney();
    bool retryChk();
    bool getGift(int code);
    bool selCard(int start, int count);
    bool pair();
    bool shuffle();
    bool hiOrLow();
    // The rules window of a game, its closing, the confirm hint window; each true when the caller
    // waits.
    bool dispRule(int game);
    bool delRule();
    bool makeBtnWin();
    void delBtnWin();

    // The end-of-pass step of the cards (the draw hook's work).
    void updateCards();
    // Makes card active for its value (face, back, position 0, depth 1000).
    static void setCard(CardInfo& card);
    // A computer acting player's choice of kind (CasinoRules::cpuThink) into Game::CpuAnswerNo or
    // the next list wait's row; nothing for a person.
    void cpuThink(int kind, int count);
    // The prize of (row, column) of the current game for the chosen wager row.
    int getPrize(int row, int column) const;

    // The player whose pad or one-shot keys drive the visit: the acting player, or the one who
    // controls it.
    int InputPlayer() const;
    int ActingFighter() const;
    // The card hook installed or removed (draw hook 2), and every card object unregistered.
    void InstallCardHook();
    void RemoveCardHook();
    void UnregisterCards();
    // A texture dictionary and the entry a card shows now; null when the picture is missing.
    std::shared_ptr<QX2D::TXD> Dictionary(int sheet) const;
    // The vertex buffer of a slot, or null.
    CardSprite* Sprite(int slot) const;

    // ---- State (the games' coroutines share it) ----
    GameWork::Param* m_param = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
    int m_betWin = 0;
    int m_ruleDisp = 0;
    std::array<int, 4> m_bet = CasinoRules::kBet;
    int m_cancelOk = 1;
    int m_game = 0;
    int m_betNo = 0;
    int m_stage = 0;
    int m_pairLeft = 0;
    std::array<int, 4> m_pairPrize{};
    int m_cardA = 0;
    int m_cardB = 1;
    std::array<CardInfo, CasinoRules::kCardSlots> m_card{};
    std::array<std::shared_ptr<CardObject>, CasinoRules::kCardSlots> m_cardObject{};
    int m_savedMapNo = 0;
    int m_play = 0;
    std::int16_t m_selResult = 0;
    int m_selCard = 0;
    int m_retry = 0;
    std::array<std::int16_t, CasinoRules::kCardSlots> m_cpuSeen{};
    std::int16_t m_cpuBetLife = 0;
    std::int8_t m_sortByDepth = 0;
    // Set once a life wager's miss has put the board back with its own draw hook.
    bool m_boardHookBack = false;

    // The casino type of this visit, taken on arrival.
    int CasinoType() const { return m_casinoType; }
    // Whether the pad reading was switched off by this event and is still off.
    bool ReadingOff() const { return m_readingOff; }
    // Re-registrations of card objects so far (each pass that draws cards re-registers them all).
    int Registrations() const { return m_registrations; }

protected:
    explicit Event_70(int eventNo);

private:
    // Textures and buffers, on the game thread.
    void PrepareDrawing();
    // The room's backgrounds, then its sprites and objects, on two frames.
    void BuildRoom();
    void BuildScene();

    int m_casinoType = 0;
    bool m_readingOff = false;
    bool m_prepared = false;
    int m_registrations = 0;
    // The dictionaries' files read by the constructor with their pictures prepared, and the
    // dictionaries made from them.
    struct DictionaryFile {
        QX2D::ResourceBytes bytes;
        std::shared_ptr<const Kernel::Utility::DecodedImages> pictures;
    };
    static DictionaryFile ReadDictionary(const std::string& path);
    static std::shared_ptr<QX2D::TXD> MakeDictionary(DictionaryFile& file, const std::string& path);
    DictionaryFile m_txdFile0;
    DictionaryFile m_txdFile1;
    std::shared_ptr<QX2D::TXD> m_txd0;
    std::shared_ptr<QX2D::TXD> m_txd1;
    std::array<std::unique_ptr<CardSprite>, CasinoRules::kCardSlots> m_cardSprite;
};

} // namespace Event
