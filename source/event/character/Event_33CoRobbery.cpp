#include "event/character/Event_33CoRobbery.h"

#include "event/character/CoJankenRound.h"
#include "event/character/PeddlerRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/board/CoWantedPoster.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/Treasures.h"
#include "game/rules/WantedRules.h"
#include "gamework/goods/GoodsScenes.h"
#include "graphics_core/2d/UIPad.h"
#include "random/CRandom.h"
#include "screen/QXDraw.h"
#include "shop/ShopMakers.h"

#include <array>
#include <string>

namespace Event {

namespace Event_33CoRobberyLocal {

// Resume points.
enum Step : int {
    kChallenge = 0,
    kAnswered,
    kReady,
    kDeclined,
    kAside,
    kStepAside,
    kAsideWait,
    kRound,
    kRoundOver,
    kRevealWait,
    kTieSaid,
    kTieClosed,
    kStepBack,
    kBackWait,
    kPrize,
    kWinFanfare,
    kWinTch,
    kWinLetOff,
    kWinPause,
    kWinAnnounced,
    kWinGiven,
    kLossJingle,
    kLossHeck,
    kLossHanging,
    kLossClosed,
    kPosted,
    kLost,
};

constexpr int kHands = 3;
constexpr TextID kChallengeText = 2041, kBringIt = 2042, kTie = 2048, kTch = 2081, kLetOff = 2078;
constexpr TextID kHeckYeah = 2082, kHanging = 2054, kWantedLine = 2077;
// MsgWait flags: a new page; the same page; a yes/no after the text.
constexpr int kNewPage = 1, kSamePage = 0, kAskOn = 64;
// MessageWait flags of the prize's line.
constexpr unsigned kSystemLine = 3;
constexpr int kSpeaking = 3;

constexpr int kFightMusic = 22;
constexpr int kRevealSE = 12, kTickSE = 55, kFanfareSE = 153, kLossSE = 25;
constexpr int kTickEvery = 4;
constexpr int kVoiceGroup = 25;
constexpr int kWinVoice1 = 386, kWinVoice2 = 29, kLossVoice1 = 505, kLossVoice2 = 65;
constexpr int kRevealFrames = 60, kFanfareFrames = 180, kLossFrames = 100, kSlideSettle = 2;
constexpr int kGoodsFlags = 129;
constexpr int kMoneyWindow = 1;

// Poses of the merchant.
constexpr int kNormal = 0, kAnnoyed = 1, kGloating = 2, kFighting = 3;
constexpr int kTalking = 0, kStill = 1;

// The hands (sequences 3-5 of the wanted sheet) and their buttons' glyphs, the peddler's hand
// (sequence 6 + hand).
constexpr std::array<int, kHands> kColumns = {-80, 0, 80};
constexpr std::array<std::uint32_t, kHands> kGlyphs = {7, 8, 5};
constexpr int kHandRow = 60, kGlyphRow = 88, kGlyphPriority = 5;
constexpr int kFirstPlayerSequence = 3, kFirstPeddlerSequence = 6;
constexpr std::uint32_t kHandFlags = 21;
constexpr std::uint32_t kChosen = PackColor(192, 192, 192, 255);
constexpr std::uint32_t kDimmed = PackColor(64, 64, 64, 255);
constexpr std::uint32_t kPlain = PackColor(255, 255, 255, 255);

// The wanted poster: its map becomes the front background at (0, 31), the stamp sounds 45 frames
// after it appears, the music fades over 20 frames after the line.
Game::CoWantedPoster::Look PosterLook() {
    Game::CoWantedPoster::Look look;
    look.bgEntry = Event_33::kWantedMap;
    look.spriteEntry = Event_33::kWantedSheet;
    look.fadeInFrames = 32;
    look.bgObject = CharacterEvent::kFrontBG;
    look.bgX = 0;
    look.bgY = 31;
    look.bgFlags = 52;
    look.stampFrames = 45;
    look.endFade = 20;
    return look;
}

void ShowPeddlerHand(QXFramework::Behaviour& owner, int hand) {
    owner.CreateSpriteObjectAt(Event_33::CoRobbery::kPeddlerHandObject, Event_33::kWantedSheet,
                               kFirstPeddlerSequence + hand, 0, 0, kHandFlags);
}

void Colour(QXFramework::Behaviour& owner, int hand, std::uint32_t colour) {
    if (auto* sprite = dynamic_cast<QXFramework::S2DObject*>(
            owner.GetObject(Event_33::CoRobbery::kFirstHand + hand).get()))
        sprite->SetColor(colour);
    if (auto* glyph = dynamic_cast<QXFramework::UIPadObject*>(
            owner.GetObject(Event_33::CoRobbery::kFirstGlyph + hand).get()))
        glyph->SetColorAlt(colour);
}

} // namespace Event_33CoRobberyLocal

void Event_33::CoRobbery::ShowHands(QXFramework::Behaviour& self) {
    namespace L = Event_33CoRobberyLocal;
    for (int h = 0; h < L::kHands; ++h) {
        const int x = L::kColumns[std::size_t(h)];
        self.CreateSpriteObjectAt(kFirstHand + h, kWantedSheet, L::kFirstPlayerSequence + h, x, L::kHandRow,
                                  L::kHandFlags);
        self.CreateUIPadObject(kFirstGlyph + h, L::kGlyphs[std::size_t(h)], x, L::kGlyphRow,
                               L::kGlyphPriority, true);
        L::Colour(self, h, L::kPlain);
    }
}

void Event_33::CoRobbery::Reveal() {
    namespace L = Event_33CoRobberyLocal;
    Event_33& e = m_event;
    e.peddlerHand = e.robberyRound->OpponentHand();
    e.playerHand = e.robberyRound->PlayerHand();
    QX2D::UIPad::SetGlyphSwap(e.savedGlyphSwap);
    QXFramework::PlaySE(L::kRevealSE);
    e.peddlerHand = PeddlerRethrow(e.peddlerHand, e.playerHand);
    L::ShowPeddlerHand(e, e.peddlerHand);
    for (int h = 0; h < L::kHands; ++h)
        L::Colour(e, h, h == e.playerHand ? L::kChosen : L::kDimmed);
}

bool Event_33::CoRobbery::PostPoster() {
    namespace L = Event_33CoRobberyLocal;
    Event_33& e = m_event;
    const int bounty = PeddlerBounty({PeddlerPrizeKind(e.prizeKind), e.prizeId});
    GameWork::PlayerParam* robber = e.playerParam;
    Event_33* owner = &e;
    return e.CallCo(Game::GameBehaviour::MakeCo<Game::CoWantedPoster>(
        L::PosterLook(), L::kWantedLine, e.param->name, bounty,
        [owner](Game::GameBehaviour&) {
            owner->WindowRelease(L::kMoneyWindow);
            for (int id : {kMerchant, kOverlay})
                if (auto object = owner->GetObject(id)) object->SetVisible(0);
        },
        // The robber's record changes once the stamp is down, before the line names the bounty.
        [robber, bounty] { Game::PostWanted(*robber, bounty, Game::WantedStatus(CRandom::Rand())); }));
}

bool Event_33::CoRobbery::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_33CoRobberyLocal;
    Event_33& e = m_event;
    for (;;) {
        switch (m_resume) {
        case L::kChallenge:
            // An enemy fighter has no record to rob with: nothing happens and the visit ends.
            if (e.playerParam == nullptr || e.param == nullptr) {
                e.EndVisit();
                return Finish();
            }
            // Every question of the peddler sets the computer's answer again: it takes him on.
            Game::CpuAnswerNo = 0;
            m_resume = L::kAnswered;
            if (e.MsgWait(L::kChallengeText, L::kAskOn, L::kSpeaking)) return true;
            continue;
        case L::kAnswered:
            if (e.GetWaitValue() != 0) {
                m_declined = true;
                e.DispChara(L::kNormal, L::kTalking);
                e.msgClose(self);
                m_resume = L::kDeclined;
                return true;
            }
            // A fight, won or lost, ends the visit.
            e.EndVisit();
            QXFramework::StopBGM(0);
            QXFramework::PlayBGM(L::kFightMusic, 0);
            e.DispChara(L::kFighting, L::kStill);
            m_resume = L::kReady;
            if (e.MsgWait(L::kBringIt, L::kNewPage, L::kSpeaking)) return true;
            continue;
        case L::kReady:
            e.msgClose(self);
            m_resume = L::kAside;
            return true;
        case L::kDeclined:
            return Finish();
        case L::kAside:
            e.DispChara(L::kFighting, L::kTalking);
            // Counted once per accepted challenge, whatever the ties.
            ++e.playerParam->ass[1];
            e.HooksOff(self);
            e.DispChara(L::kFighting, L::kTalking);
            m_resume = L::kStepAside;
            [[fallthrough]];
        case L::kStepAside:
            if (e.SlideMerchant(kAsideX)) return true;
            m_frames = L::kSlideSettle;
            m_resume = L::kAsideWait;
            [[fallthrough]];
        case L::kAsideWait:
            if (m_frames-- > 0) return true;
            e.HooksOn(self);
            Game::SetSkipButtonMode(false);
            m_resume = L::kRound;
            continue;
        case L::kRound: {
            ShowHands(e);
            ++e.robberyRounds;
            Event_33* owner = &e;
            CoJankenRound::Hooks hooks;
            hooks.shuffled = [owner](int hand) {
                owner->peddlerHand = hand;
                L::ShowPeddlerHand(*owner, hand);
            };
            hooks.waited = [owner] {
                if (QXFramework::Main* main = owner->GetMain();
                    main && main->GetPassCount() % L::kTickEvery == 0)
                    QXFramework::PlaySE(L::kTickSE);
            };
            e.robberyRound = Game::GameBehaviour::MakeCo<CoJankenRound>(std::move(hooks));
            // The round plans a computer's hand first; the glyphs show the buttons unswapped meanwhile.
            QX2D::UIPad::SetGlyphSwap(false);
            m_resume = L::kRoundOver;
            if (e.CallCo(e.robberyRound)) return true;
            continue;
        }
        case L::kRoundOver:
            if (e.robberyRound->ConnectionLost()) {
                // The return to the title is under way: the sequence stops in the next frame, with the
                // buttons' usual meaning and the glyphs as they were.
                m_connectionLost = true;
                Game::SetSkipButtonMode(true);
                QX2D::UIPad::SetGlyphSwap(e.savedGlyphSwap);
                m_resume = L::kLost;
                return true;
            }
            Reveal();
            m_frames = L::kRevealFrames;
            m_resume = L::kRevealWait;
            [[fallthrough]];
        case L::kRevealWait:
            if (m_frames-- > 0) return true;
            for (int id = kFirstHand; id <= kPeddlerHandObject; ++id)
                if (auto object = e.GetObject(id)) object->SetVisible(0);
            if (e.playerHand == e.peddlerHand) {
                e.DispChara(L::kFighting, L::kStill);
                m_resume = L::kTieSaid;
                if (e.MsgWait(L::kTie, L::kNewPage, L::kSpeaking)) return true;
                continue;
            }
            Game::SetSkipButtonMode(true);
            e.HooksOff(self);
            e.DispChara(L::kFighting, L::kTalking);
            m_resume = L::kStepBack;
            continue;
        case L::kTieSaid:
            e.HooksOff(self);
            e.DispChara(L::kFighting, L::kTalking);
            e.msgClose(self);
            m_resume = L::kTieClosed;
            return true;
        case L::kTieClosed:
            e.HooksOn(self);
            m_resume = L::kRound;
            continue;
        case L::kStepBack:
            if (e.SlideMerchant(kHomeX)) return true;
            m_frames = L::kSlideSettle;
            m_resume = L::kBackWait;
            [[fallthrough]];
        case L::kBackWait:
            if (m_frames-- > 0) return true;
            e.HooksOn(self);
            m_resume = L::kPrize;
            [[fallthrough]];
        case L::kPrize: {
            PeddlerPrize prize{PeddlerPrizeKind::Treasure, 0};
            if (e.marketMode == 1)
                prize.id = std::int16_t(e.DrawFleaGoods());
            else
                prize = DrawPeddlerRarePrize();
            e.prizeKind = std::int16_t(prize.kind);
            e.prizeId = prize.id;
            if (PeddlerRobberyWon(e.peddlerHand, e.playerHand)) {
                e.DispChara(L::kAnnoyed, L::kTalking);
                QXFramework::StopBGM(0);
                QXFramework::PlaySE(L::kFanfareSE);
                m_frames = L::kFanfareFrames;
                m_resume = L::kWinFanfare;
            } else {
                e.DispChara(L::kGloating, L::kTalking);
                QXFramework::StopBGM(0);
                QXFramework::PlaySE(L::kLossSE);
                m_frames = L::kLossFrames;
                m_resume = L::kLossJingle;
            }
            continue;
        }
        case L::kWinFanfare:
            if (m_frames-- > 0) return true;
            QXFramework::PlayVoiceByKey(L::kWinVoice1, L::kWinVoice2, L::kVoiceGroup);
            e.DispChara(L::kAnnoyed, L::kStill);
            m_resume = L::kWinTch;
            if (e.MsgWait(L::kTch, L::kNewPage, L::kSpeaking)) return true;
            continue;
        case L::kWinTch:
            m_resume = L::kWinLetOff;
            if (e.MsgWait(L::kLetOff, L::kSamePage, L::kSpeaking)) return true;
            continue;
        case L::kWinLetOff:
            e.HooksOff(self);
            e.DispChara(L::kAnnoyed, L::kTalking);
            m_resume = L::kWinPause;
            return true;
        case L::kWinPause: {
            e.HooksOn(self);
            const PeddlerPrize prize{PeddlerPrizeKind(e.prizeKind), e.prizeId};
            m_resume = L::kWinAnnounced;
            if (e.MessageWait(PeddlerPrizeLine(prize.kind), L::kSystemLine,
                              {QXFramework::String_Arg(PeddlerPrizeName(prize), std::string())}))
                return true;
            continue;
        }
        case L::kWinAnnounced: {
            const int current = GameWork::World().currentPlayer;
            m_resume = L::kWinGiven;
            switch (PeddlerPrizeKind(e.prizeKind)) {
            case PeddlerPrizeKind::Item:
                if (GameWork::GoodsScenes::GetItem(e, current, e.prizeId, 0, 0, L::kGoodsFlags)) return true;
                break;
            case PeddlerPrizeKind::Magic:
                if (GameWork::GoodsScenes::GetMagic(e, current, e.prizeId, 0, 0, L::kGoodsFlags)) return true;
                break;
            case PeddlerPrizeKind::Treasure:
                // A prize from the peddler is not appraised.
                Game::AddTreasure(current, e.prizeId, 1);
                Game::CalcFighterParam(current);
                break;
            }
            continue;
        }
        case L::kWinGiven:
            Shop::Makers::unlockRaidAchievement(GameWork::World().currentPlayer);
            m_won = true;
            return Finish();
        case L::kLossJingle:
            if (m_frames-- > 0) return true;
            QXFramework::PlayVoiceByKey(L::kLossVoice1, L::kLossVoice2, L::kVoiceGroup);
            e.DispChara(L::kGloating, L::kStill);
            m_resume = L::kLossHeck;
            if (e.MsgWait(L::kHeckYeah, L::kNewPage, L::kSpeaking)) return true;
            continue;
        case L::kLossHeck:
            m_resume = L::kLossHanging;
            if (e.MsgWait(L::kHanging, L::kSamePage, L::kSpeaking)) return true;
            continue;
        case L::kLossHanging:
            e.HooksOff(self);
            e.DispChara(L::kGloating, L::kTalking);
            e.msgClose(self);
            m_resume = L::kLossClosed;
            return true;
        case L::kLossClosed:
            e.HooksOn(self);
            m_resume = L::kPosted;
            if (PostPoster()) return true;
            continue;
        case L::kPosted:
        case L::kLost:
            return Finish();
        default:
            return false;
        }
    }
}

} // namespace Event
