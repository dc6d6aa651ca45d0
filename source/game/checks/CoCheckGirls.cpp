/*
 * Gives the girls travelling with the current player their chance to act, asking them in order 0
 * to 3 until one does something. Each girl present draws a number from 0 to 15: 0 makes her leave
 * for good, low numbers trigger her own action, and the rest pass the chance to the next girl.
 * Every scene is a chain of m_resume steps, each set before the call that may yield, and most
 * scenes end in kSlideOut and kDone. All exits go through Finish, which publishes the result word
 * in GirlsResult.
 */
#include "game/checks/CoCheckGirls.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "game/checks/BoardHooks.h"
#include "game/menu/MenuWords.h"
#include "game/menu/MenuWork.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/TurnCounters.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Game {

namespace CoCheckGirlsLocal {

constexpr TextID kReceived = 2434;
constexpr TextID kHealOffer = 2436;
constexpr TextID kFullyHealed = 2507;
constexpr TextID kGiftOffer = 2437;
constexpr TextID kCureOffer = 2439;
constexpr TextID kCuredAll = 2433;
constexpr TextID kFirstComplaint = 2440;
constexpr TextID kDropped = 2399;
constexpr TextID kBored = 2446;
constexpr TextID kSuddenlyUsed = 2430;

constexpr int kAsleep = 1;
constexpr int kSurrendered = 23;
constexpr int kDraws = 16;
constexpr int kGiftOverlayMap = 1;
constexpr int kFirstBoardMap = 4;

// Searched linearly by IsPlayableItem, so the order has no meaning; an item whose number is not
// listed is never used by girl 2.
constexpr std::array<int, 30> kPlayableItems = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 24,
                                                25, 26, 29, 30, 31, 32, 33, 34, 35, 37, 38, 39, 43, 45, 65};

// Each of the 16 values is one chance in sixteen, so a test such as m_draw <= 3, once 0 is dealt
// with, covers three chances in sixteen.
int Draw() {
    return int(CRandom::Rand() % kDraws);
}

QXFramework::String_Arg NameOf(int player) {
    return QXFramework::String_Arg(GameWork::GetPlayerParam(player).p.name);
}

// Moves girl n's sprite one unit a frame for 24 frames, away from the piece (sign 1) or back
// towards it (sign -1), on the side of the piece it stands on.
class CoGirlSlide : public QXFramework::Behaviour::Co {
public:
    CoGirlSlide(int girl, int sign) : m_girl(girl), m_sign(sign) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        // The frame count is tested before moving, so the call after the last move only finishes
        // the slide.
        if (m_frames == CoCheckGirls::kSlideFrames || !self) {
            m_resume = kFinished;
            return false;
        }
        ++m_frames;
        m_resume = 1;
        const int id = CoCheckGirls::Girls[std::size_t(m_girl)].sprite;
        // The direction follows the side the sprite is on: with sign 1, an offset of 10 moves by
        // +1 and an offset of -10 by -1, both outwards. If the sprite is missing, the frames still
        // count and the slide ends normally.
        if (auto* sprite = dynamic_cast<QXFramework::S2DObject*>(self->GetObject(id).get()))
            sprite->Move(sprite->GetOffsetX() >= 0.0f ? m_sign : -m_sign, 0);
        return true;
    }

private:
    int m_girl;
    int m_sign;
    int m_frames = 0;
};

} // namespace CoCheckGirlsLocal

// The index is the girl's number, used by has, Farewell and the slides. Each girl has a separate
// bit in the player's flg, so clearing one leaves the others in place.
const std::array<CoCheckGirls::Girl, 4> CoCheckGirls::Girls{{
    {0x8, 46, 2435, 74, 4408},
    {0x10, 47, 2438, 76, 4410},
    {0x20, 48, 2440, 75, 4409},
    {0x40, 49, 2447, 77, 4411},
}};

CoCheckGirls::CoCheckGirls(int* roll) : m_roll(roll) {}

bool CoCheckGirls::IsPlayableItem(int id) {
    return std::find(CoCheckGirlsLocal::kPlayableItems.begin(), CoCheckGirlsLocal::kPlayableItems.end(), id) != CoCheckGirlsLocal::kPlayableItems.end();
}

// The girl comes into view by moving away from the piece. StartCo's result is dropped here, so the
// caller must yield itself by returning true, or the next step would run before the slide.
void CoCheckGirls::GirlsIn(GameBehaviour& behaviour, int girl) {
    behaviour.StartCo(GameBehaviour::MakeCo<CoCheckGirlsLocal::CoGirlSlide>(girl, 1));
}

void CoCheckGirls::GirlsOut(GameBehaviour& behaviour, int girl) {
    behaviour.StartCo(GameBehaviour::MakeCo<CoCheckGirlsLocal::CoGirlSlide>(girl, -1));
}

// Returns false so that the coroutine can end with a plain return of this call.
bool CoCheckGirls::Finish() {
    GirlsResult = m_resultWord;
    m_resume = kFinished;
    return false;
}

// Only redirects the state machine; the caller must continue its loop for the farewell to start.
// It must come after any other assignment to m_resume, since it overwrites it.
void CoCheckGirls::Farewell(int girl) {
    m_girl = girl;
    m_resume = kFarewellIn;
}

bool CoCheckGirls::operator()(QXFramework::Behaviour::Ptr self) {
    auto* owner = dynamic_cast<GameBehaviour*>(self.get());
    // Looked up again on every resume, because locals do not survive a yield. Whatever a later
    // step needs, such as the draw, cost, item or girl, has to be kept in a member.
    m_player = GameWork::World().currentPlayer;
    if (!owner || m_player < 0 || m_player > 3 || m_player >= GameWork::GetPlayerCount()) return Finish();
    GameBehaviour& game = *owner;
    GameWork::PlayerParam& pp = GameWork::GetPlayerParam(m_player);
    GameWork::Param& p = pp.p;
    const auto has = [&pp](int girl) { return (pp.flg & Girls[std::size_t(girl)].bit) != 0; };

    for (;;) {
        switch (m_resume) {
        case kBegin:
            m_resultWord = 0;
            // No girl acts while the player is in battle, asleep or has surrendered.
            if (pp.battle != 0 || p.status[CoCheckGirlsLocal::kAsleep] != 0 || p.status[CoCheckGirlsLocal::kSurrendered] != 0) return Finish();
            m_resume = kGirl0;
            continue;

        // ---- Girl 0: farewell, healing or a gift ----
        case kGirl0:
            // The next girl is set as the default, so an absent girl or a high draw just
            // continues. Branches that act overwrite it.
            m_resume = kGirl1;
            if (!has(0)) continue;
            m_draw = CoCheckGirlsLocal::Draw();
            if (m_draw == 0) {
                Farewell(0);
                continue;
            }
            if (m_draw <= 3) {
                // Once a heal is drawn, the check ends here even if the player is already at full
                // HP: the later girls get no draw.
                m_resume = kDone;
                if (p.hp >= p.max_hp) continue;
                m_girl = 0;
                m_resume = kHealIn;
                GirlsIn(game, 0);
                return true;
            }
            // Draw 4 gives an item and 5 magic, decided in kGiftLine from the kept m_draw. Draws 6
            // to 15 fall through to girl 1.
            if (m_draw <= 5) {
                m_girl = 0;
                m_resume = kGiftOverlay;
                if (game.ReadOverlay(CoCheckGirlsLocal::kGiftOverlayMap)) return true;
            }
            continue;
        case kHealIn:
            m_resume = kHealLine;
            if (game.MessageWait(CoCheckGirlsLocal::kHealOffer, 0)) return true;
            continue;
        case kHealLine:
            m_resume = kHealFlash;
            if (game.Flash(100, 255, 100, 0, 10, 10)) return true;
            continue;
        case kHealFlash:
            // Added between the flash and the message, so the HP has changed by the time the text
            // reports it.
            AddHp(m_player, 9999);
            m_resume = kSlideOut;
            if (game.MessageWait(CoCheckGirlsLocal::kFullyHealed, 0, {CoCheckGirlsLocal::NameOf(m_player)})) return true;
            continue;
        case kGiftOverlay:
            m_resume = kGiftIn;
            GirlsIn(game, 0);
            return true;
        case kGiftIn:
            m_resume = kGiftLine;
            if (game.MessageWait(CoCheckGirlsLocal::kGiftOffer, 0, {CoCheckGirlsLocal::NameOf(m_player)})) return true;
            continue;
        case kGiftLine:
            m_resume = kSlideOut;
            if (m_draw == 4)
                game.GirlsGetItem();
            else
                game.GirlsGetMagic();
            return true;

        // ---- Girl 1: farewell or the cure ----
        case kGirl1:
            m_resume = kGirl2;
            if (!has(1)) continue;
            m_draw = CoCheckGirlsLocal::Draw();
            if (m_draw == 0) {
                Farewell(1);
                continue;
            }
            if (m_draw <= 3) {
                // As with the heal, a cure drawn without an ailment to cure ends the whole check.
                m_resume = kDone;
                if (!HasCompanionAilment(p.status)) continue;
                m_girl = 1;
                m_resume = kCureIn;
                GirlsIn(game, 1);
                return true;
            }
            continue;
        case kCureIn:
            m_resume = kCureLine;
            if (game.MessageWait(CoCheckGirlsLocal::kCureOffer, 0, {CoCheckGirlsLocal::NameOf(m_player)})) return true;
            continue;
        case kCureLine:
            // The ailments are cleared before the flash, the pose and the status mark, so those
            // steps run on the cured state.
            CureCompanionAilments(p.status);
            m_resume = kCureFlash;
            if (game.Flash(255, 255, 255, 0, 10, 10)) return true;
            continue;
        case kCureFlash:
            m_resume = kCurePose;
            if (PlayerObject(game, m_player, CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case kCurePose:
            m_resume = kCureMark;
            if (game.EntryStatusObject(m_player)) return true;
            continue;
        case kCureMark:
            m_resume = kSlideOut;
            if (game.MessageWait(CoCheckGirlsLocal::kCuredAll, 0, {CoCheckGirlsLocal::NameOf(m_player)})) return true;
            continue;

        // ---- Girl 2: farewell, her costs or an item of the player's ----
        case kGirl2: {
            m_resume = kGirl3;
            if (!has(2)) continue;
            m_draw = CoCheckGirlsLocal::Draw();
            if (m_draw == 0) {
                Farewell(2);
                continue;
            }
            if (m_draw <= 5) {
                m_girl = 2;
                // The cost grows with the draw and the week: draw 3 in week 4 gives 100 * 3 * 4 =
                // 1200. It is stored because two later steps, the payment and its message, need
                // it.
                m_cost = 100 * m_draw * GameWork::World().turn.week;
                m_resume = kCostIn;
                GirlsIn(game, 2);
                return true;
            }
            // Draws 6 to 8 make her use one of the player's items; 9 to 15 pass on to girl 3. From
            // here on, any failed condition ends the check.
            if (m_draw > 8) continue;
            m_resume = kDone;
            // Must precede the draw of a slot, as a remainder by zero items is undefined.
            if (pp.n_item == 0) continue;
            const unsigned slot = CRandom::Rand() % pp.n_item;
            // The remainder keeps the index within 0 to 15, whatever n_item holds.
            m_item = int(pp.item[std::size_t(slot % 16)]);
            if (!IsPlayableItem(m_item)) continue;
            // On maps numbered below 4, darkness rules the item out.
            if (LoadedMapId < CoCheckGirlsLocal::kFirstBoardMap && GameWork::World().turn.dark != 0) continue;
            const std::string reason = GameWork::Goods::GetInstance().CheckUseItem(m_item, 2);
            m_girl = 2;
            m_resume = kPlayReason;
            // A reason is shown before the use result is looked at; an empty one goes on to
            // kPlayReason at once.
            if (!reason.empty() && game.MessageWaitString(reason, 0)) return true;
            continue;
        }
        case kCostIn:
            m_resume = kCostLine;
            // The draw picks the line: draws 1 to 5 give texts 2441 to 2445. Text 2440 itself is
            // her farewell.
            if (game.MessageWait(CoCheckGirlsLocal::kFirstComplaint + m_draw, 0)) return true;
            continue;
        case kCostLine:
            AddCapped(p.money, -std::int64_t(m_cost), 9, 1);
            m_resume = kSlideOut;
            if (game.MessageWait(CoCheckGirlsLocal::kDropped, 0,
                                 {CoCheckGirlsLocal::NameOf(m_player), QXFramework::String_Arg::FromNumber(m_cost)}))
                return true;
            continue;
        case kPlayReason:
            m_resume = kDone;
            // A result of -1 stops the scene before she has slid in, so kDone is enough and no
            // slide back is needed.
            if (GameWork::Goods::GetInstance().GetUseResult() == -1) continue;
            m_resume = kPlayOverlay;
            if (game.ReadOverlay(CoCheckGirlsLocal::kGiftOverlayMap)) return true;
            continue;
        case kPlayOverlay:
            m_resume = kPlayIn;
            GirlsIn(game, 2);
            return true;
        case kPlayIn:
            m_resume = kPlayLine;
            if (game.MessageWait(CoCheckGirlsLocal::kBored, 0)) return true;
            continue;
        case kPlayLine:
            // Raised before the item's effect starts; UpdateCpuInputFlag is called for the player
            // once the effect is over. m_roll is the pointer given to the constructor, passed on
            // so that the effect can reach the caller's roll.
            AutoInputFlag = 1;
            m_resume = kPlayUsed;
            GameWork::Item::GetInstance().EffectItem(self, m_item, m_roll);
            return true;
        case kPlayUsed: {
            // The one place where the result word can differ from 0, so GirlsResult tells the
            // caller about an item's outcome only.
            m_resultWord = GameWork::Item::GetResultWord();
            RestoreBoardDrawHooks(game);
            MenuWork::Get().helpMode = MenuWork::kHelpItemList;
            UpdateCpuInputFlag(m_player);
            const char* name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsItem, m_item);
            m_resume = kSlideOut;
            if (game.MessageWait(CoCheckGirlsLocal::kSuddenlyUsed, 0, {QXFramework::String_Arg(name ? name : "")})) return true;
            continue;
        }

        // ---- Girl 3: only her farewell ----
        case kGirl3:
            m_resume = kDone;
            // She draws only if present, since the test stops at has(3). One chance in sixteen
            // replaces kDone with the farewell.
            if (has(3) && CoCheckGirlsLocal::Draw() == 0) Farewell(3);
            continue;

        // ---- A farewell: the girl leaves her treasure and goes for good ----
        case kFarewellIn:
            m_resume = kFarewellLine;
            GirlsIn(game, m_girl);
            return true;
        case kFarewellLine:
            m_resume = kFarewellGift;
            if (game.MessageWait(Girls[std::size_t(m_girl)].farewell, 0)) return true;
            continue;
        case kFarewellGift: {
            const Girl& girl = Girls[std::size_t(m_girl)];
            // The bit goes first, so she no longer counts as a companion from the next check on.
            // Her sprite is hidden here, which is why the farewell goes to kDone without the slide
            // back.
            pp.flg &= ~girl.bit;
            AddTreasure(m_player, girl.treasure, 1);
            if (const auto sprite = game.GetObject(girl.sprite)) sprite->SetVisible(0);
            m_resume = kDone;
            if (game.MessageWait(CoCheckGirlsLocal::kReceived, 0,
                                 {CoCheckGirlsLocal::NameOf(m_player), QXFramework::String_Arg(GetText(girl.treasureName))}))
                return true;
            continue;
        }

        // Shared ending of the heal, gift, cure, cost and item scenes. m_girl must hold the girl
        // who slid in, or the wrong sprite would move.
        case kSlideOut:
            m_resume = kDone;
            GirlsOut(game, m_girl);
            return true;
        case kDone:
        default:
            return Finish();
        }
    }
}

} // namespace Game
