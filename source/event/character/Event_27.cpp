/*
 * Plays two scenes behind one entrance, a forced sale and a free gift, parted in kVariant by the
 * player's grudge and its threshold. Steps is a resumable state machine, and GoodsPopUp is a
 * second one nested in it with its own popStep, entered again until it returns false. IdleEffects
 * works beside them: it replays the twitch sprite and, once the pop-up has set raysFlag, moves and
 * draws the rays. price, goodsId and giftIsMagic carry what was drawn from one step to the next.
 */
#include "event/character/Event_27.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace Event {

namespace Event_27Local {

// Resume points of Steps. After kVariant the sale and the gift run separately, and each ends the
// event by itself.
enum Step : int {
    kEntrance = 0,
    kEntranceFlash,
    kEntranceWait,
    kGreeting,
    kGreetingName,
    kVariant,
    kSaleOffer,
    kSalePopUp,
    kSalePaid,
    kSaleGoods,
    kSaleEnd,
    kGiftOffer,
    kGiftPopUp,
    kGiftGoods,
    kGiftEnd,
};

constexpr int kSceneY = 24;
constexpr std::uint32_t kBackBGFlags = 19;
constexpr std::uint32_t kFrontBGFlags = 30;
constexpr int kSpriteY = 32;
constexpr std::uint32_t kMerchantFlags = 0x18;
constexpr std::uint32_t kTwitchFlags = 0x407;
constexpr std::uint32_t kGoodsFlags = 0x16;
constexpr int kGoodsX = -32;
constexpr int kMerchantSequence = 0, kTwitchSequence = 1, kGoodsSequence = 5;

constexpr int kEntranceSE = 1;
constexpr int kPopUpSE = 0;
constexpr int kDarken = -200;
constexpr int kDarkenLayer = 5;
constexpr int kDarkenFrames = 1;
constexpr int kClearFrames = 60;
constexpr int kAfterEntranceFrames = 60;

constexpr int kPlateChars = 13;
constexpr TextID kPlate = 1916;
constexpr int kVoiceKey1 = 0, kVoiceKey2 = 192, kVoiceGroup = 24;
constexpr TextID kHello = 1917, kHelloName = 1918;
constexpr TextID kSaleOfferText = 1911, kSalePaidText = 1912, kGiftOfferText = 1913, kGiftReceivedText = 1914;
// System messages: clear the window, then type.
constexpr unsigned kSystemFlags = 3;
constexpr int kGoodsFlagsGiven = 129;

// The pop-up: the goods grow in 512ths of 4096 to 5120, then settle from 5632 to 4096 by 256.
constexpr std::int16_t kGrowFrom = 512, kGrowTo = 5120, kGrowStep = 512;
// The settling starts one growth step above kGrowTo, so the peak is 5632/4096 = 1.375 times the
// full size and the last frame is exactly 1.0.
constexpr std::int16_t kSettleFrom = 5632, kSettleTo = 4096, kSettleStep = 256;
constexpr float kScaleUnit = 4096.0f;
constexpr int kFlashInFrames = 13, kFlashOutFrames = 75;

// The rays: where they shoot out from, their start and their draw priority.
constexpr int kRayStartChance = 32;
// A depth divides the reach, so a smaller depth lies farther from the origin. The near end starts
// at 1700, above the 1500 that the far end can have at most, which puts the far end outside the
// near one from the start.
constexpr std::int16_t kRayNear = 1700;
constexpr int kRayFar = 1500;
constexpr int kRayLeast = 32, kRayLeastSpread = 64;
constexpr std::int32_t kRayMode = 0x40000000;
constexpr double kRayOriginX = -44.0, kRayOriginY = -8.0, kRayReach = 4096.0;
constexpr int kRayPriority = 2;
constexpr int kTwitchChance = 512;

} // namespace Event_27Local

std::shared_ptr<EventBehaviour> Event_27::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_27>(eventNo, bgNo);
}

Event_27::Event_27(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_23.spranm") {}

void Event_27::CreateSceneBG() {
    CreateBGObjectAt(kBackBG, 0, 0, Event_27Local::kSceneY, Event_27Local::kBackBGFlags);
}

void Event_27::HookFirst() {
    ShowGoodsHelp();
}

bool Event_27::Steps(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_27Local;
    for (;;) {
        switch (step) {
        case kEntrance:
            // He deals with players only: an enemy on the square meets nobody.
            if (playerParam == nullptr) return false;
            QXFramework::PlaySE(kEntranceSE);
            CreateBGObjectAt(kFrontBG, 1, 0, kSceneY, kFrontBGFlags);
            SetupEventBG();
            CreateSpriteObjectAt(kMerchantSprite, 0, kMerchantSequence, 0, kSpriteY, kMerchantFlags);
            CreateSpriteObjectAt(kTwitchSprite, 0, kTwitchSequence, 0, kSpriteY, kTwitchFlags);
            // Set once the twitch sprite has been made; until then IdleEffects leaves it alone.
            twitchFlag = true;
            step = kEntranceFlash;
            if (Flash(kDarken, kDarken, kDarken, kDarkenLayer, kDarkenFrames, kClearFrames)) return true;
            continue;
        case kEntranceFlash:
            StartFrameWait(kAfterEntranceFrames);
            step = kEntranceWait;
            continue;
        case kEntranceWait:
            if (FrameWait()) return true;
            step = kGreeting;
            continue;
        case kGreeting:
            OpenNameWindow(kPlateChars, kPlate);
            QXFramework::PlayVoiceByKey(kVoiceKey1, kVoiceKey2, kVoiceGroup);
            step = kGreetingName;
            if (MsgWait(kHello, 1, 1)) return true;
            continue;
        case kGreetingName:
            SetTextArgs({QXFramework::String_Arg(param->name)});
            step = kVariant;
            if (MsgWait(kHelloName, 0, 1)) return true;
            continue;
        case kVariant:
            // This is the one place where the two scenes part. The grudge is read here and changed
            // only in kGiftEnd, so a sale leaves it as it was.
            step = WeberGives(playerParam->grudge, playerParam->max_grudge) ? kGiftOffer : kSaleOffer;
            continue;

        case kSaleOffer: {
            // Drawn once and kept in the member: the offer, the payment and the paid line all use
            // this sum.
            price = DrawWeberSalePrice(GameWork::World().turn.week, GameWork::GetPlayerCount(),
                                       static_cast<int>(playerParam->rank));
            goodsId = kWeberIdol;
            giftIsMagic = false;
            const TextArgs args{QXFramework::String_Arg(GameWork::ItemTable[kWeberIdol].name, std::string()),
                                QXFramework::String_Arg(std::to_string(price))};
            step = kSalePopUp;
            if (MessageWait(kSaleOfferText, kSystemFlags, args)) return true;
            continue;
        }
        // step stays here while the pop-up runs, so each entry hands the frame to GoodsPopUp until
        // it reports false.
        case kSalePopUp:
            if (GoodsPopUp()) return true;
            step = kSalePaid;
            continue;
        case kSalePaid: {
            // The payment shares a pass with the change of step, so it is made once, however long
            // the line below waits.
            PayCharacter(price);
            const TextArgs args{QXFramework::String_Arg(GameWork::ItemTable[kWeberIdol].name, "Name"),
                                QXFramework::String_Arg(std::to_string(price), "Price")};
            step = kSaleGoods;
            if (MessageWait(kSalePaidText, kSystemFlags, args)) return true;
            continue;
        }
        case kSaleGoods:
            step = kSaleEnd;
            if (GameWork::GoodsScenes::GetItem(*this, GameWork::World().currentPlayer, kWeberIdol, 0, 0,
                                               kGoodsFlagsGiven))
                return true;
            continue;
        case kSaleEnd:
            // Written when the scene comes back from handing over the idol, as the last act of the
            // sale.
            param->status[kWeberIdolStatus] = kWeberIdolDays;
            return false;

        case kGiftOffer:
            step = kGiftPopUp;
            if (MessageWait(kGiftOfferText, kSystemFlags)) return true;
            continue;
        case kGiftPopUp: {
            if (GoodsPopUp()) return true;
            // The gift is drawn after the pop-up has ended, so the goods sprite shown there
            // doesn't depend on it. goodsId indexes one of two tables and giftIsMagic tells which;
            // the two must be set together, since kGiftGoods relies on the pair.
            const WeberGift gift = DrawWeberGift();
            giftIsMagic = gift.magic;
            goodsId = gift.id;
            const TextID name = giftIsMagic ? GameWork::MagicTable[static_cast<std::size_t>(goodsId)].name
                                            : GameWork::ItemTable[static_cast<std::size_t>(goodsId)].name;
            const TextArgs args{QXFramework::String_Arg(param->name),
                                QXFramework::String_Arg(name, std::string())};
            step = kGiftGoods;
            if (MessageWait(kGiftReceivedText, kSystemFlags, args)) return true;
            continue;
        }
        case kGiftGoods: {
            step = kGiftEnd;
            const int player = GameWork::World().currentPlayer;
            const bool pushed =
                giftIsMagic ? GameWork::GoodsScenes::GetMagic(*this, player, goodsId, 0, 0, kGoodsFlagsGiven)
                            : GameWork::GoodsScenes::GetItem(*this, player, goodsId, 0, 0, kGoodsFlagsGiven);
            if (pushed) return true;
            continue;
        }
        case kGiftEnd:
            // The gift uses up the grudge and raises the threshold by kWeberGrudgeStep, so the
            // next one takes a larger grudge than this one did.
            playerParam->flg |= kWeberGiftFlag;
            playerParam->grudge = 0;
            playerParam->max_grudge += kWeberGrudgeStep;
            return false;
        default:
            return false;
        }
    }
}

// Keeps its place in popStep, apart from the step of Steps, and puts it back to 0 at the end so
// that a later call starts afresh.
bool Event_27::GoodsPopUp() {
    using namespace Event_27Local;
    for (;;) {
        switch (popStep) {
        case 0:
            QXFramework::PlaySE(kPopUpSE);
            CreateSpriteObjectAt(kGoodsSprite, 0, kGoodsSequence, kGoodsX, 0, kGoodsFlags);
            // The flash rises over 13 frames while the scaling takes 17, ten growing and seven
            // settling, so it reaches its full yellow before the goods come to rest.
            flash = {{0, 0, 0}, {200, 200, 0}, 0, kFlashInFrames};
            FlashSet(flash);
            popScale = kGrowFrom;
            popStep = 1;
            continue;
        case 1:
            // Shows 512, 1024 up to 5120, one size a pass, ten in all. When popScale has gone past
            // 5120 the loop enters the settling in the same pass, so no frame is lost between the
            // two.
            if (popScale <= kGrowTo) {
                ScaleGoods();
                popScale = static_cast<std::int16_t>(popScale + kGrowStep);
                return true;
            }
            // The rays start at the peak size, and nothing here clears the flag, so they go on
            // through the messages that follow.
            raysFlag = true;
            popScale = kSettleFrom;
            popStep = 2;
            continue;
        case 2:
            if (popScale >= kSettleTo) {
                ScaleGoods();
                popScale = static_cast<std::int16_t>(popScale - kSettleStep);
                return true;
            }
            flash = {{200, 200, 0}, {0, 0, 0}, 0, kFlashOutFrames};
            FlashSet(flash);
            // The wait is as long as the fade-out, so the caller's next message comes when the
            // flash has died away.
            StartFrameWait(kFlashOutFrames);
            popStep = 3;
            continue;
        default:
            if (FrameWait()) return true;
            popStep = 0;
            return false;
        }
    }
}

void Event_27::ScaleGoods() {
    // Without the sheet there is no goods sprite: the pop-up still takes its frames.
    if (auto* goods = dynamic_cast<QXFramework::S2DObject*>(GetObject(kGoodsSprite).get())) {
        const float scale = static_cast<float>(popScale) / Event_27Local::kScaleUnit;
        goods->SetScale(scale, scale);
    }
}

// State 3 is the one Event_28 names kPlayedOut. The draw is made only when the twitch has played
// out, and about one in 512 such calls starts it again.
void Event_27::IdleEffects() {
    using namespace Event_27Local;
    if (twitchFlag) {
        const auto twitch = GetObject(kTwitchSprite);
        if (twitch && twitch->GetVisible() == 3 && std::rand() % kTwitchChance == 0)
            CreateSpriteObjectAt(kTwitchSprite, 0, kTwitchSequence, 0, kSpriteY, kTwitchFlags);
    }
    if (raysFlag) StepRays();
}

void Event_27::StepRays() {
    using namespace Event_27Local;
    for (Ray& ray : rays) {
        if (ray.active == 0) {
            // An idle slot wakes with a chance of 1 in 32. With all 200 idle that is about six new
            // rays in a call, which spreads their starts over time.
            if (std::rand() % kRayStartChance != 0) continue;
            ray.active = 1;
            ray.nearDepth = kRayNear;
            // Gives 1 to 1500, never 0, because PlaceRay divides by it. The least depth below
            // falls between 32 and 95.
            ray.farDepth = static_cast<std::int16_t>(kRayFar - std::rand() % kRayFar);
            ray.leastDepth = static_cast<std::int16_t>(kRayLeast + std::rand() % kRayLeastSpread);
            ray.angle = std::rand() % 360;
            ray.line.attr = kRayMode;
            // The colour values for end 0 lie between 128 and 255 and those for end 1 between 0
            // and 127, so the streak is stronger at one end.
            ray.line.red0 = 128 + std::rand() % 128;
            ray.line.green0 = 128 + std::rand() % 128;
            ray.line.blue0 = 128 + std::rand() % 128;
            ray.line.red1 = std::rand() % 128;
            ray.line.green1 = std::rand() % 128;
            ray.line.blue1 = std::rand() % 128;
        } else {
            // Tested before the depths shrink, so a ray is still drawn once at its last position.
            // The slot is freed in the following pass and can wake again in the one after that.
            if (ray.leastDepth >= ray.nearDepth) {
                ray.active = 0;
                continue;
            }
            // Each end keeps five sixths of its depth: 1700, 1416, 1180 and so on, reaching a
            // least depth of 32 after 22 passes. The far end stops one lower, so the two don't end
            // up at the same depth, and neither can reach 0.
            ray.nearDepth = static_cast<std::int16_t>(std::max(ray.nearDepth * 5 / 6, int{ray.leastDepth}));
            ray.farDepth = static_cast<std::int16_t>(std::max(ray.farDepth * 5 / 6, ray.leastDepth - 1));
        }
        PlaceRay(ray);
        DrawLine(ray.line, kRayPriority);
    }
}

// Turns angle and depth into end points at the distance kRayReach / depth from the origin. Depth
// 1700 lies 4096/1700 = 2.4 away and depth 32 lies 128 away, so shrinking depths move the streak
// outward, faster and faster. Angle 0 points along +y, since x takes the sine. Both depths must be
// other than 0.
void Event_27::PlaceRay(Ray& ray) {
    using namespace Event_27Local;
    const double theta = ray.angle * std::numbers::pi / 180.0;
    const double s = std::sin(theta), c = std::cos(theta);
    const double nearDepth = ray.nearDepth, farDepth = ray.farDepth;
    ray.line.x0 = static_cast<std::int32_t>(s / nearDepth * kRayReach + kRayOriginX);
    ray.line.y0 = static_cast<std::int32_t>(c / nearDepth * kRayReach + kRayOriginY);
    ray.line.x1 = static_cast<std::int32_t>(s / farDepth * kRayReach + kRayOriginX);
    ray.line.y1 = static_cast<std::int32_t>(c / farDepth * kRayReach + kRayOriginY);
}

} // namespace Event
