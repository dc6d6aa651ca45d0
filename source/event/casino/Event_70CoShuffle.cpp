/*
 * Plays the shuffle game as a state machine in m_resume, from the deal and the bet to the swaps,
 * the pick and its outcome. m_order maps each place in the row to the slot of the card lying
 * there, so a swap exchanges entries of m_order and x targets while the cards keep their slots in
 * m_card. The deal steps run twice in a life wager, with m_afterDeal naming the step that follows.
 * A won round can lead back to turning the cards down, and a lost life wager goes on to rebuild
 * the board.
 */
#include "event/casino/Event_70CoShuffle.h"

#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"

#include <string>

namespace Event {

namespace Event_70CoShuffleLocal {

enum Step : int {
    kStart = 0, kDeal, kDealGap, kDealLast, kBet, kFly, kFlyGap, kFlyLast, kRedealt, kFaceDown, kFaceDownGap,
    kFaceDownWait, kRest, kSwap, kSwapping, kAsk, kButton, kChosen, kTurning, kHit, kAngelTurning, kLifeGone,
    kLeft, kMapRead, kPlaced, kFadedIn, kDamaged, kDone
};

constexpr unsigned kMessageFlags = 3;
constexpr int kDealFrames = 20, kFlyFrames = 10, kFadeFrames = 32;
constexpr int kWindowSlots = 10;
constexpr TextID kWonNamed = 2298;

} // namespace Event_70CoShuffleLocal

// The card to find goes into slot 0, so it starts at the left end of the row and is carried
// elsewhere only by the swaps.
int Event_70::CoShuffle::DealValue(bool life, int card) {
    if (life) return card == 0 ? CasinoRules::kTreasureCard : CasinoRules::kLifeOtherCard;
    return card == 0 ? CasinoRules::kAngelCard : CasinoRules::kBlankCard;
}

bool Event_70::CoShuffle::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_70CoShuffleLocal;
    Event_70& e = m_event;
    const float w = float(Kernel::Graphics::kScreenWidth) / 2.0f, h = float(Kernel::Graphics::kScreenHeight) / 2.0f;
    for (;;) {
        switch (m_resume) {
        case kStart:
            // The first deal leads to the bet; kFlyLast changes this to kRedealt for the second
            // deal, which must not ask for a bet again.
            m_afterDeal = kBet;
            m_loop = 0;
            m_resume = kDeal;
            continue;
        case kDeal: {
            const int i = m_loop;
            CardInfo& card = e.m_card[std::size_t(i)];
            card.value = std::int16_t(DealValue(Life(), i));
            setCard(card);
            // col and row place the hand of CoSelCard, targetX and targetY the card itself, on a
            // scale three times as large. Slot 0 gets col -132 and x w - 384, slot 2 gets col -4
            // and x w, the middle of the screen.
            card.col = std::int16_t(64 * i - 132);
            card.row = 30;
            card.angleY = 0;
            card.targetAngleY = 0;
            card.moveCount = 0;
            card.moveFrames = kDealFrames;
            card.startX = w;
            card.startY = h - 480.0f;
            card.targetX = float((64 * i - 128) * 3) + w;
            card.targetY = h - 48.0f;
            m_frames = 0;
            // A card's move takes 20 frames but the next one is dealt after a gap of 10, so moves
            // overlap. The last card starts last, and it alone is waited for.
            m_resume = i < CasinoRules::kShuffleCards - 1 ? kDealGap : kDealLast;
            continue;
        }
        case kDealGap:
            if (m_frames++ < kDealGapFrames) return true;
            ++m_loop;
            m_resume = kDeal;
            continue;
        case kDealLast:
            // moveFrames was set to 20 by the deal and is brought back to 0 outside this coroutine
            // when the move is over.
            if (e.m_card[CasinoRules::kShuffleCards - 1].moveFrames != 0) return true;
            m_frames = 0;
            m_resume = m_afterDeal;
            if (m_afterDeal == kBet) {
                // Only the first deal resets the order. The second one follows before any swap and
                // fills the same slots at the same places, so the order still holds.
                for (int p = 0; p < CasinoRules::kShuffleCards; ++p) {
                    m_order[std::size_t(p)] = std::int16_t(p);
                    e.m_card[std::size_t(p)].startY = -16.0f;
                }
                if (e.betMoney()) return true;
            }
            continue;
        case kBet:
            // Life() reads m_betNo at each call, so the bet has to be finished before it can
            // choose the path here.
            if (!Life()) {
                m_resume = kFaceDown;
                continue;
            }
            m_loop = 0;
            m_resume = kFly;
            continue;
        case kFly: {
            CardInfo& card = e.m_card[std::size_t(m_loop)];
            card.moveCount = 0;
            card.moveFrames = kFlyFrames;
            // The target of the deal becomes the start of the flight, so each card leaves from
            // where it lies.
            card.startX = card.targetX;
            card.startY = card.targetY;
            card.targetX = w;
            card.targetY = h - 495.0f;
            m_frames = 0;
            // An inactive next card ends the run early; kFlyLast then waits for the card at
            // m_loop, the last one sent off.
            m_resume = m_loop < CasinoRules::kShuffleCards - 1 && e.m_card[std::size_t(m_loop + 1)].active != 0 ? kFlyGap
                                                                                                                 : kFlyLast;
            continue;
        }
        case kFlyGap:
            if (m_frames++ < kFlyGapFrames) return true;
            ++m_loop;
            m_resume = kFly;
            continue;
        case kFlyLast:
            if (e.m_card[std::size_t(m_loop)].moveFrames != 0) return true;
            for (int i = 0; i < CasinoRules::kShuffleCards; ++i)
                e.m_card[std::size_t(i)].active = 0;
            m_afterDeal = kRedealt;
            m_loop = 0;
            m_frames = 0;
            m_resume = kDeal;
            continue;
        case kRedealt:
            if (m_frames++ < kRestFrames) return true;
            // Set before kRest, which takes the number and speed of the swaps from the stage.
            e.m_stage = CasinoRules::kLifeStage;
            m_resume = kFaceDown;
            continue;
        case kFaceDown:
            m_last = 0;
            m_loop = 0;
            m_resume = kFaceDownGap;
            m_frames = kTurnGapFrames;
            continue;
        case kFaceDownGap: {
            // The first card turns at once, each later one after a gap of 6 frames.
            if (m_loop > 0 && m_frames++ < kTurnGapFrames) return true;
            if (m_loop >= CasinoRules::kShuffleCards) {
                m_resume = kFaceDownWait;
                continue;
            }
            CardInfo& card = e.m_card[std::size_t(m_loop)];
            // Cards already turned down are passed over. After a won round just the chosen card is
            // face up, so it alone turns, and m_last makes kFaceDownWait wait for that one.
            if (card.targetAngleY == 0) {
                card.targetAngleY = -2048;
                m_last = m_loop;
            }
            ++m_loop;
            m_frames = 0;
            if (m_loop >= CasinoRules::kShuffleCards) m_resume = kFaceDownWait;
            continue;
        }
        case kFaceDownWait: {
            const CardInfo& card = e.m_card[std::size_t(m_last)];
            if (card.angleY != card.targetAngleY) return true;
            m_frames = 0;
            m_resume = kRest;
            continue;
        }
        case kRest:
            if (m_frames++ < kRestFrames) return true;
            // Sorting by depth is on only while swaps are played; kSwap turns it off again before
            // the question. The swapping pair is raised by one depth meanwhile.
            e.m_sortByDepth = 1;
            m_swaps = CasinoRules::SwapCount(e.m_stage);
            m_speed = CasinoRules::SwapSpeed(e.m_stage);
            m_loop = 0;
            m_resume = kSwap;
            continue;
        case kSwap: {
            if (m_loop >= m_swaps) {
                e.m_sortByDepth = 0;
                m_resume = kAsk;
                if (e.MessageWait(Life() ? kTreasureQuestion : kAngelQuestion, kMessageFlags)) return true;
                continue;
            }
            const auto places = CasinoRules::DrawSwapPlaces(Life(), m_order, e.m_card, [] { return CRandom::Rand(); });
            // The order is exchanged first, so At() already gives the card bound for each place:
            // with places 1 and 3, m_a is the card still lying at 3 and going to 1.
            std::swap(m_order[std::size_t(places[0])], m_order[std::size_t(places[1])]);
            m_a = &At(places[0]);
            m_b = &At(places[1]);
            m_a->depth += 1.0f;
            m_b->depth += 1.0f;
            // x is taken from the old target before the targets are exchanged, so the slide begins
            // at the card's own place and ends at the other's.
            m_a->x = m_a->targetX;
            m_b->x = m_b->targetX;
            // The pair is moved apart in y while crossing. Each offset is taken back when its card
            // arrives, or the row would drift further with every swap.
            m_a->y -= 2.0f;
            m_b->y += 2.0f;
            std::swap(m_a->targetX, m_b->targetX);
            m_arrived = 0;
            m_resume = kSwapping;
            continue;
        }
        case kSwapping:
            // m_arrived has one bit for each card, 1 for m_a and 2 for m_b. A card that has
            // arrived is not slid again, and the swap is over at 3.
            if ((m_arrived & 1) == 0 && CasinoRules::SlideCard(*m_a, m_speed)) {
                m_arrived |= 1;
                m_a->y += 2.0f;
            }
            if ((m_arrived & 2) == 0 && CasinoRules::SlideCard(*m_b, m_speed)) {
                m_arrived |= 2;
                m_b->y -= 2.0f;
            }
            if (m_arrived != 3) return true;
            m_a->depth -= 1.0f;
            m_b->depth -= 1.0f;
            ++m_loop;
            m_resume = kSwap;
            return true;
        case kAsk:
            m_resume = kButton;
            if (e.makeBtnWin()) return true;
            continue;
        case kButton:
            // m_angel is a place, not a slot. After a single swap of places 0 and 3 the order is
            // 3, 1, 2, 0, 4, and the card from slot 0 is found at place 3.
            m_angel = 0;
            for (int p = 0; p < CasinoRules::kShuffleCards; ++p) {
                const int value = At(p).value;
                if (value != CasinoRules::kBlankCard && value != CasinoRules::kLifeOtherCard) {
                    m_angel = p;
                    break;
                }
            }
            e.cpuThink(3, m_angel);
            m_resume = kChosen;
            if (e.selCard(2, CasinoRules::kShuffleCards)) return true;
            continue;
        case kChosen:
            // The swap steps exchange targetX but not col, so the hand's index counts places from
            // the left and At() turns it into the card lying there.
            m_chosen = e.m_selCard;
            e.delBtnWin();
            // The card was turned down from 0 to -2048. Starting again from 2048 lets the angle
            // fall to 0, in the same direction as before.
            At(m_chosen).angleY = 2048;
            At(m_chosen).targetAngleY = 0;
            m_resume = kTurning;
            continue;
        case kTurning:
            if (At(m_chosen).angleY != At(m_chosen).targetAngleY) return true;
            if (m_chosen == m_angel) {
                if (Life()) {
                    m_resume = kHit;
                    if (e.MessageWait(kWonNamed, kMessageFlags,
                                      {QXFramework::String_Arg(std::string(CasinoRules::prizeName(CasinoRules::kLifePrize)))}))
                        return true;
                    continue;
                }
                m_resume = kHit;
                if (e.retryChk()) return true;
                continue;
            }
            // After a miss the card that was looked for is shown as well, before the message.
            At(m_angel).angleY = 2048;
            At(m_angel).targetAngleY = 0;
            m_resume = kAngelTurning;
            continue;
        case kHit:
            if (Life()) {
                m_resume = kDone;
                if (e.getGift(CasinoRules::kLifePrize)) return true;
                continue;
            }
            // A further round goes back to kFaceDown, not to the deal: the cards stay where the
            // swaps left them and m_order stays valid. kRest then reads m_stage anew.
            if (e.m_retry == 1) {
                m_resume = kFaceDown;
                continue;
            }
            m_resume = kDone;
            continue;
        case kAngelTurning:
            if (At(m_angel).angleY != At(m_angel).targetAngleY) return true;
            m_resume = Life() ? kLifeGone : kDone;
            if (e.MessageWait(Life() ? kLifeLost : kLoss, kMessageFlags)) return true;
            continue;
        case kLifeGone:
            m_resume = kLeft;
            if (e.FadeOut(kFadeFrames)) return true;
            continue;
        case kLeft: {
            // The casino leaves the screen before the board comes back: its room, sprites and cards.
            e.SetDrawHooks(nullptr, nullptr, nullptr);
            for (CardInfo& card : e.m_card)
                card.active = 0;
            e.UnregisterCards();
            for (auto& object : e.m_cardObject)
                object.reset();
            e.RemoveAllObjects();
            for (int slot = 0; slot < kWindowSlots; ++slot)
                QXFramework::Main::ClearWindow(slot);
            e.EraseSpriteAnimes(0, e.SpriteAnimeCount());
            e.EraseBGs(0, e.GetBGs().size());
            const auto& road = Game::GetFieldResources().roadSprites;
            e.AddSpriteAnimes(SpriteAnimeList(road.begin(), road.end()));
            // The request is a member because reading goes on over several resumes; kMapRead polls
            // it until ReadMapWait returns false.
            e.ReadMap(Game::LoadedMapId, &m_request);
            m_resume = kMapRead;
            continue;
        }
        case kMapRead: {
            if (e.ReadMapWait(m_request)) return true;
            QXFramework::Main* main = e.GetMain();
            std::shared_ptr<Game::MainLoop> loop = main ? Game::FindMainLoop(*main) : nullptr;
            // The hooks belong to the main loop if one is found; without a main script or a loop,
            // this coroutine stands in.
            e.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(),
                           loop ? QXFramework::Behaviour::Ptr(loop) : self);
            e.m_boardHookBack = true;
            e.SetMapPosition(int(e.m_param->cx), int(e.m_param->cy));
            m_resume = kPlaced;
            if (Game::InitSprite(e)) return true;
            continue;
        }
        case kPlaced:
            e.FadeIn(kFadeFrames);
            m_resume = kFadedIn;
            return true;
        case kFadedIn: {
            const int player = e.ActingFighter();
            // The amount is put in a global rather than passed, so it is set before PlayerDamage
            // is called. The acting fighter is given for both player arguments.
            Game::DamageValue = kLifeDamage;
            m_resume = kDamaged;
            if (e.PlayerDamage(player, player, 1)) return true;
            continue;
        }
        case kDamaged:
            m_resume = kDone;
            if (e.FadeOut(kFadeFrames)) return true;
            continue;
        case kDone:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
