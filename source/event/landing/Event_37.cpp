/*
 * Plays the dark merchant's scene as a step machine: operator() keeps its place in m_resume,
 * returns true while it waits and false once the scene is over. BgObj turns the back layer into a
 * textured fan that is darkened and pulled apart while two sprite halves slide away and the
 * merchant enters. The player's union_p then selects one of two dialogues, a contract that leaves
 * its result in days and followUp, or the sale of the soul, which reloads the board and deals
 * lethal damage there. FrameUpdate runs beside the steps as a draw hook and shares idle,
 * particleFlag and the sprite ids with them. The steps must therefore switch those flags or drop
 * the hook before they take the sprites apart.
 */
#include "event/landing/Event_37.h"

#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/ModelVertex.h"
#include "kernel/graphics/DrawBatch.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace Event {

namespace Event_37Local {

namespace R = DarkMerchantRules;

constexpr int kSheet = 0;
// These are object ids, not sheet indexes: SceneBackground gives the back layer sheet 1 and the
// front layer sheet 0.
constexpr int kBackBG = 3, kFrontBG = 4;
constexpr int kSceneY = 24;
constexpr std::uint32_t kFirstBackAttr = 22, kLaterBackAttr = 30, kFrontAttr = 19;
constexpr int kFadeFrames = 32;
constexpr int kTornPriority = 6;

constexpr int kPlateChars = 13;
constexpr TextID kPlate = 2151, kGreeting = 2154, kPlayerName = 2140;
constexpr TextID kGloomy = 2141, kAuraLine = 2134, kHelp = 2142, kWish = 2135, kProvisoLine = 2143;
constexpr TextID kKnowDarkling = 2144, kExplainItem = 2147, kExplainLanding = 2148, kLikePower = 2146;
constexpr TextID kRegret = 2150, kHonestLine = 2155, kDealItem = 2152, kDealLanding = 2153, kContractLine = 2145;
constexpr TextID kCutest = 2136, kNotBlack = 2137, kSellSoul = 2138, kSoulSold = 2139;
constexpr int kVoice1 = 0, kVoice2 = 192, kVoiceGroup = 24;
constexpr int kNarration = 1, kClear = 1, kContinue = 0;
constexpr unsigned kMessageFlags = 3, kQuestionFlags = 67;
// Compared with Game::YesNoResult after each question; every other value counts as a refusal.
constexpr int kYes = 0;

// The halves: sequences 3 and 4 at (0, -16); the merchant's dark layer sequence 0, his entrance
// sequence 2 (held at its end), then his idle sequence 1.
constexpr int kLeftHalfSequence = 3, kRightHalfSequence = 4, kHalvesY = -16;
constexpr std::uint32_t kHalvesAttr = 20;
constexpr int kShadowSequence = 0, kEntranceSequence = 2, kIdleSequence = 1, kMerchantY = 32;
constexpr std::uint32_t kShadowAttr = 24, kEntranceAttr = 1287, kIdleAttr = 1031;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr int kHeld = 3; // a held sprite that has played its sequence through

// The counter runs 128, 256 and so on to 4096, which makes 32 frames. The halves move one unit on
// every second frame, 16 in all. The sides tear only on those same frames, so the first tear comes
// at 896, not at 768.
constexpr int kOpeningStart = 128, kOpeningStep = 128, kOpeningTearFrom = 768, kOpeningEnd = 4096;
constexpr float kOpeningTear = 3.0f;
// Added to the opening, 60 frames of 3 units carry each half 180 further, to 196 from its starting
// place.
constexpr int kTearingFrames = 60, kTearingHalves = 3;
constexpr float kTearingSides = 9.0f, kTearingMiddle = 0.5625f;
constexpr int kOpeningSE = 82, kEntranceSE = 4, kDealSE = 50, kSoulSE = 0;
// An odd start keeps the counter odd: 1, 3 up to 127 when lighting and 127 down to 1 when fading,
// 64 frames each way.
constexpr int kLightStep = 2, kLightTop = 127;

constexpr int kWindowSlots = 10;
constexpr int kLethalDamage = 9999;
// The chance is taken per frame and only while the idle sequence is held at its end, so the pause
// between two plays averages about 512 frames.
constexpr int kIdleChance = 512;

// The particles of the sold soul.
constexpr int kStartChance = 32, kFarStart = 1700, kNearRange = 1500, kLimitRange = 64, kLimitBase = 32;
// The shrink is an integer 5/6 per frame. kLineX and kLineY are the point the lines fly out from.
constexpr int kShrinkNum = 5, kShrinkDen = 6, kLineScale = 4096, kLineX = 4, kLineY = -24, kLinePriority = 2;

// The 36-byte vertex of buffer kind 0, as the device reads it.
using Vertex = QX3D::Vertex;
constexpr std::uint32_t kTriangleList = 2;

// Selects between the two wordings of the explanation and the deal, decides whether the preset
// answer to the deal is random, and is passed on to the contract's length.
bool IsLanding() {
    return Work.notRequest29 != 0;
}

} // namespace Event_37Local

// ---- the torn background ----

Event_37::BgObj::BgObj(std::shared_ptr<QXFramework::Object> background) : m_background(std::move(background)) {
    // The fan starts at the full screen size. The tears later change m_fan in place and add up, so
    // nothing brings it back to this shape.
    m_fan = DarkMerchantRules::MakeFan(static_cast<float>(Kernel::Graphics::ScreenWidth),
                                       static_cast<float>(Kernel::Graphics::ScreenHeight));
    // The object owns this buffer. If it could not be created it stays null, and Upload, Draw and
    // the destructor each skip it.
    m_buffer = Kernel::Graphics::CreateBuffer(0, DarkMerchantRules::kFanVertices);
    Upload();
}

Event_37::BgObj::~BgObj() {
    if (m_buffer != nullptr) Kernel::Graphics::ReleaseBufferLater(m_buffer);
}

void Event_37::BgObj::SetColour(std::uint32_t colour) {
    m_colour = colour;
    Upload();
}

void Event_37::BgObj::TearSides(float d) {
    DarkMerchantRules::TearSides(m_fan, d);
    Upload();
}

void Event_37::BgObj::TearMiddles(float d) {
    DarkMerchantRules::TearMiddles(m_fan, d);
    Upload();
}

// Rewrites the whole buffer from m_fan and m_colour, so every change of shape or colour has to end
// here to become visible. m_fan must not hold more than the kFanVertices the buffer was created
// for.
void Event_37::BgObj::Upload() {
    if (m_buffer == nullptr) return;
    auto* v = static_cast<Event_37Local::Vertex*>(Kernel::Graphics::LockBufferAddress(m_buffer));
    if (v == nullptr) return;
    for (std::size_t i = 0; i < m_fan.size(); ++i) {
        v[i].x = m_fan[i].x;
        v[i].y = m_fan[i].y;
        v[i].z = 0.0f;
        // One colour serves all vertices, so the picture darkens evenly however far it is torn.
        v[i].color = m_colour;
        v[i].u = m_fan[i].u;
        v[i].v = m_fan[i].v;
    }
    Kernel::Graphics::UnlockBufferAddress(m_buffer);
}

// Works in two passes: the background is first drawn into the board's screen target, then that
// target is used as the texture of the fan. Tearing the fan thus tears the finished picture.
// Returns true even when there is nothing to draw with.
bool Event_37::BgObj::Draw() {
    Kernel::TextureHandle* target = Game::BoardScreenTarget;
    if (target == nullptr || m_buffer == nullptr || !m_background) return true;
    const Kernel::Graphics::DrawBatch batch;
    // Both surfaces are saved before the switch and put back below. The target has to be unbound
    // before it can be read as a texture, and whatever is drawn afterwards expects the former
    // surfaces.
    Kernel::TextureHandle* savedTarget = Kernel::Graphics::GetRenderTarget(0);
    Kernel::TextureHandle* savedDepth = Kernel::Graphics::GetDepthBuffer();
    Kernel::Graphics::SetRenderTarget(0, target);
    Kernel::Graphics::SetDepthBuffer(nullptr);
    ::Draw::ResetViewport();
    Kernel::Graphics::Clear(1, 0, 1.0f, 0);
    m_background->Draw();
    Kernel::Graphics::SetRenderTarget(0, savedTarget);
    Kernel::Graphics::SetDepthBuffer(savedDepth);
    ::Draw::ResetViewport();
    Utility::CSprite::SetDrawState(1, true);
    ::Draw::SetMaterialSwitch(false);
    Kernel::Graphics::SetTexture(0, target, 2, 1, 4, 2);
    ::Draw::DrawPrimitives(Event_37Local::kTriangleList, m_buffer, DarkMerchantRules::kFanVertices, nullptr, 0, 0);
    return true;
}

std::shared_ptr<Event_37::BgObj> Event_37::MakeBgObj(std::shared_ptr<QXFramework::Object> background) {
    return std::allocate_shared<BgObj>(QX::Allocator<BgObj>(), std::move(background));
}

// ---- the event ----

std::shared_ptr<EventBehaviour> Event_37::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_37>(eventNo, bgNo);
}

Event_37::Event_37(int eventNo, int bgNo) : EventBehaviour(eventNo) {
    PathList bgs;
    // The order of the four paths matters: SceneBackground picks its sheets by index 1 and 0, both
    // before and after kOffer erases the first two.
    bgs.push_back(MakeEventBGPath00(bgNo));
    bgs.push_back(MakeEventBGPath01(bgNo));
    bgs.push_back(ResourcePath("/Event/EVBG/", "EVBG23_00.mpd", true, false));
    bgs.push_back(ResourcePath("/Event/EVBG/", "EVBG23_01.mpd", true, false));
    LoadBGs(bgs);
    PathList sprites;
    sprites.push_back(MakeEventPath(eventNo, "N_O_23.spranm", true, false));
    LoadSpriteAnimes(sprites);
    this->bgNo = bgNo;
}

// Gives a borrowed pointer that may be null. Look it up again for each use rather than keeping it,
// since creating a sprite under the same id puts another object in its place.
QXFramework::Object* Event_37::Sprite(int id) const {
    return GetObject(id).get();
}

// Builds both layers under fixed ids. It runs at the start and again in kOffer, where only the
// back layer's attribute and the sheets behind the indexes differ.
void Event_37::SceneBackground(std::uint32_t backAttr) {
    using namespace Event_37Local;
    CreateBGObjectAt(kBackBG, 1, 0, kSceneY, backAttr);
    CreateBGObjectAt(kFrontBG, 0, 0, kSceneY, kFrontAttr);
    SetupEventBG();
    if (GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh)
        if (auto* front = dynamic_cast<QXFramework::BGObject*>(GetBGObject(kFrontBG).get()))
            front->SetScreenPosition(0.0f, 0.0f);
}

// Does nothing when the scene ended before the torn layer was made, for example when there was no
// player to meet.
void Event_37::RemoveTorn() {
    if (!torn) return;
    if (QXFramework::Main* main = GetMain()) main->RemoveObject(torn);
}

// Shared by both refusals of the contract. The next step is set before the message opens, so the
// caller only has to return true if it waits or loop on if it does not.
bool Event_37::Refuse() {
    m_resume = kEnd;
    return MessageWait(Event_37Local::kRegret, Event_37Local::kMessageFlags);
}

// Each step stores its successor in m_resume before it starts a call that may wait. If the call
// returns true, the method leaves and the next call resumes at the successor; if not, the loop
// goes there at once. Storing it after the call would repeat the message or fade. Steps with a
// counter are prepared by the step above and entered by fallthrough, so their first move happens
// in the same frame.
bool Event_37::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_37Local;
    for (;;) {
        switch (m_resume) {
        case kStart: {
            // Cleared first, so that an early end or a refusal leaves no follow-up; only kDays
            // sets another value.
            followUp = kNoFollowUp;
            const auto [player, fighter] = Game::GetFighterParams(GameWork::World().currentPlayer);
            playerParam = player;
            param = fighter;
            FadeBlack();
            SceneBackground(kFirstBackAttr);
            // The hook receives its owner as a plain behaviour, hence the cast back. It stays in
            // place until the scene ends or kLeaving clears it.
            SetDrawHooks(
                nullptr,
                [](QXFramework::Behaviour::Ptr owner) {
                    if (auto* event = dynamic_cast<Event_37*>(owner.get())) event->FrameUpdate();
                },
                self);
            FadeIn(kFadeFrames);
            m_resume = kOpened;
            return true;
        }
        case kOpened:
            // Nobody but a player meets him: an enemy in a player's place ends the scene at once.
            if (playerParam == nullptr || param == nullptr) {
                m_resume = kEnd;
                continue;
            }
            // From here on playerParam and param are used without further checks, relying on the
            // test above.
            OpenNameWindow(kPlateChars, kPlate);
            QXFramework::PlayVoiceByKey(kVoice1, kVoice2, kVoiceGroup);
            m_resume = kGreeted;
            if (MsgWait(kGreeting, kClear, kNarration)) return true;
            continue;
        case kGreeted:
            // The name must be set before the next message, because this MsgWait call passes no
            // arguments of its own.
            SetTextArgs({QXFramework::String_Arg(param->name, "")});
            m_resume = kNamed;
            if (MsgWait(kPlayerName, kContinue, kNarration)) return true;
            continue;
        case kNamed:
            // The torn layer holds its own reference to the back layer and draws it itself, which
            // is why the original is hidden. The following steps use torn unchecked, so they may
            // only be reached through here.
            torn = MakeBgObj(GetBGObject(kBackBG));
            if (QXFramework::Main* main = GetMain()) main->AddObject(torn, nullptr, 0, kTornPriority);
            if (auto back = GetBGObject(kBackBG)) back->SetVisible(0);
            counterA = R::kFirstGrey;
            m_resume = kDarken;
            [[fallthrough]];
        case kDarken:
            if (counterA >= R::kLastGrey) {
                torn->SetColour(R::Grey(counterA));
                counterA -= R::kGreyStep;
                return true;
            }
            m_resume = kAura;
            // union_p == -1 chooses the wording here and in kEntrance, and in kProviso it decides
            // between the contract and the soul.
            if (MessageWait(playerParam->union_p == -1 ? kGloomy : kAuraLine, kMessageFlags)) return true;
            continue;
        case kAura:
            CreateSpriteObjectAt(kLeftHalf, kSheet, kLeftHalfSequence, 0, kHalvesY, kHalvesAttr);
            CreateSpriteObjectAt(kRightHalf, kSheet, kRightHalfSequence, 0, kHalvesY, kHalvesAttr);
            counterA = kOpeningStart;
            counterB = 0;
            m_resume = kOpening;
            [[fallthrough]];
        case kOpening:
            if (counterA <= kOpeningEnd) {
                // Moving on even frames only gives half a unit per frame, which whole-number moves
                // could not do directly.
                if (counterB % 2 == 0) {
                    MoveObject(kLeftHalf, -1, 0, 0, 0, 0);
                    MoveObject(kRightHalf, 1, 0, 0, 0, 0);
                    if (counterA >= kOpeningTearFrom) torn->TearSides(kOpeningTear);
                }
                counterA += kOpeningStep;
                ++counterB;
                return true;
            }
            QXFramework::PlaySE(kOpeningSE);
            counterA = 0;
            m_resume = kTearing;
            [[fallthrough]];
        case kTearing:
            if (counterA < kTearingFrames) {
                MoveObject(kLeftHalf, -kTearingHalves, 0, 0, 0, 0);
                MoveObject(kRightHalf, kTearingHalves, 0, 0, 0, 0);
                torn->TearSides(kTearingSides);
                torn->TearMiddles(kTearingMiddle);
                ++counterA;
                return true;
            }
            // The layer begins black and is raised through the greys in kLit, once the backgrounds
            // have been exchanged.
            if (auto shadow = CreateSpriteObjectAt(kMerchantShadow, kSheet, kShadowSequence, 0, kMerchantY, kShadowAttr))
                shadow->SetColor(kBlack);
            QXFramework::PlaySE(kEntranceSE);
            CreateSpriteObjectAt(kMerchant, kSheet, kEntranceSequence, 0, kMerchantY, kEntranceAttr);
            m_resume = kEntrance;
            [[fallthrough]];
        case kEntrance: {
            // Without his sheet there is no merchant to wait for: the scene ends instead.
            QXFramework::Object* merchant = Sprite(kMerchant);
            if (merchant == nullptr) {
                m_resume = kEnd;
                continue;
            }
            if (merchant->GetVisible() != kHeld) return true;
            // Uses the entrance sprite's id, so the idle sprite takes its place. Setting idle
            // afterwards lets FrameUpdate replay this sequence; set earlier, it could have cut
            // into the entrance.
            CreateSpriteObjectAt(kMerchant, kSheet, kIdleSequence, 0, kMerchantY, kIdleAttr);
            idle = 1;
            m_resume = kOffer;
            if (MessageWait(playerParam->union_p == -1 ? kHelp : kWish, kMessageFlags)) return true;
            continue;
        }
        case kOffer:
            // The sheets have to go before the layers are rebuilt, since SceneBackground uses the
            // same indexes again. The torn layer is unaffected, as it keeps its own reference to
            // the old back layer.
            EraseBGs(0, 2);
            SceneBackground(kLaterBackAttr);
            m_resume = kFlashed;
            if (Flash(-200, -200, -200, 10, 1, 60)) return true;
            continue;
        case kFlashed:
            counterA = 1;
            m_resume = kLit;
            [[fallthrough]];
        case kLit:
            if (counterA <= kLightTop) {
                if (auto* shadow = dynamic_cast<QXFramework::Object2DBase*>(Sprite(kMerchantShadow)))
                    shadow->SetColor(R::Grey(counterA));
                counterA += kLightStep;
                return true;
            }
            m_resume = kProviso;
            if (MessageWait(kProvisoLine, kMessageFlags)) return true;
            continue;
        case kProviso:
            if (playerParam->union_p != -1) {
                // Game::CpuAnswerNo is written before every question in this scene, so that no
                // value from an earlier one carries over. Here it is 0 or 1 at random.
                Game::CpuAnswerNo = static_cast<std::int32_t>(CRandom::Rand() % 2);
                m_resume = kCute;
                if (MessageWait(kCutest, kQuestionFlags)) return true;
                continue;
            }
            Game::CpuAnswerNo = 0;
            m_resume = kContract;
            if (MessageWait(kKnowDarkling, kQuestionFlags)) return true;
            continue;
        // The Darkling contract.
        case kContract:
            m_resume = kExplained;
            // A yes skips the explanation: the test stops before MessageWait is called and the
            // loop goes straight on to kExplained.
            if (Game::YesNoResult != kYes && MessageWait(IsLanding() ? kExplainLanding : kExplainItem, kMessageFlags))
                return true;
            continue;
        case kExplained:
            Game::CpuAnswerNo = 0;
            m_resume = kPower;
            if (MessageWait(kLikePower, kQuestionFlags)) return true;
            continue;
        case kPower:
            if (Game::YesNoResult != kYes) {
                if (Refuse()) return true;
                continue;
            }
            m_resume = kHonest;
            if (MessageWait(kHonestLine, kMessageFlags)) return true;
            continue;
        case kHonest:
            // The answer is preset to 0 for the item and is 0 or 1 at random for the landing.
            Game::CpuAnswerNo = IsLanding() ? static_cast<std::int32_t>(CRandom::Rand() % 2) : 0;
            m_resume = kDeal;
            if (MessageWait(IsLanding() ? kDealLanding : kDealItem, kQuestionFlags)) return true;
            continue;
        case kDeal:
            if (Game::YesNoResult != kYes) {
                if (Refuse()) return true;
                continue;
            }
            QXFramework::PlaySE(kDealSE);
            m_resume = kSealed;
            if (Flash(200, 200, 0, 10, 1, 60)) return true;
            continue;
        case kSealed:
            // Must be off before the fade: otherwise FrameUpdate could replace the merchant with a
            // new sprite that lacks the grey reached so far.
            idle = 0;
            counterA = kLightTop;
            m_resume = kFading;
            [[fallthrough]];
        case kFading:
            if (counterA >= 1) {
                for (int id : {kMerchantShadow, kMerchant})
                    if (auto* sprite = dynamic_cast<QXFramework::Object2DBase*>(Sprite(id)))
                        sprite->SetColor(R::Grey(counterA));
                counterA -= kLightStep;
                return true;
            }
            // Worked out before the message, which shows the number, and kept in the member days
            // after the scene ends.
            days = R::ContractDays(IsLanding(), GameWork::World().turn.week, GameWork::PevInstance().m_DevilDay);
            m_resume = kDays;
            if (MessageWait(kContractLine, kMessageFlags, {QXFramework::String_Arg(std::to_string(days), "")})) return true;
            continue;
        case kDays:
            // The contract is not carried out here. The scene only records the follow-up and
            // leaves through the common fade-out.
            followUp = kBecomeDevilEnd;
            m_resume = kEnd;
            continue;
        // The soul.
        case kCute:
            if (Game::YesNoResult != kYes) {
                m_resume = kEnd;
                if (MessageWait(kNotBlack, kMessageFlags)) return true;
                continue;
            }
            Game::CpuAnswerNo = static_cast<std::int32_t>(CRandom::Rand() % 2);
            m_resume = kSoul;
            if (MessageWait(kSellSoul, kQuestionFlags)) return true;
            continue;
        case kSoul:
            if (Game::YesNoResult != kYes) {
                m_resume = kEnd;
                if (MessageWait(kNotBlack, kMessageFlags)) return true;
                continue;
            }
            QXFramework::PlaySE(kSoulSE);
            // The slots are emptied before the flag is raised, because FrameUpdate begins to draw
            // them as soon as it sees the flag.
            particles.fill(Particle{});
            particleFlag = 1;
            m_resume = kSold;
            if (MessageWait(kSoulSold, kMessageFlags)) return true;
            continue;
        case kSold:
            // Applied before the fade and the reload of the board, so the later steps already run
            // with the soul sold.
            R::SellSoul(GameWork::World().currentPlayer);
            QXFramework::StopBGM(0);
            m_resume = kLeaving;
            if (FadeOut(kFadeFrames)) return true;
            continue;
        case kLeaving: {
            // Dropping the hook is what stops the particles and the idle replay, since
            // particleFlag and idle stay set on this path. Left in place, FrameUpdate could create
            // a merchant again while the objects are being removed.
            SetDrawHooks(nullptr, nullptr, nullptr);
            // Only starts the reading of the board's map; mapRequest is polled in kMapRead.
            ReadMap(Game::LoadedMapId, &mapRequest);
            counterA = 0;
            m_resume = kMapWait;
            [[fallthrough]];
        }
        case kMapWait:
            // Waits 32 frames: the counter is tested at 0 to 31, and the next call goes on with
            // the clearing.
            if (counterA++ < kFadeFrames) return true;
            // The scene leaves before the board comes back: its objects, sheets and layers.
            RemoveAllObjects();
            ClearSpriteAnimes();
            {
                // Clearing the sheets above left the list empty, so the board's own road sprites
                // are put back before InitSprite runs in kMapRead.
                const auto& road = Game::GetFieldResources().roadSprites;
                AddSpriteAnimes(SpriteAnimeList(road.begin(), road.end()));
            }
            RemoveTorn();
            for (int slot = 0; slot < kWindowSlots; ++slot)
                WindowRelease(slot);
            m_resume = kMapRead;
            [[fallthrough]];
        case kMapRead: {
            // While the map is still being read the step repeats from this line. Everything below
            // therefore runs once, after the reading is done.
            if (ReadMapWait(mapRequest)) return true;
            QXFramework::Main* main = GetMain();
            std::shared_ptr<Game::MainLoop> loop = main ? Game::FindMainLoop(*main) : nullptr;
            // The board's frame update takes over the hook slot. It is owned by the main loop if
            // one is found, otherwise by this event.
            SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), loop ? QXFramework::Behaviour::Ptr(loop) : self);
            SetMapPosition(int(param->cx), int(param->cy));
            m_resume = kPlaced;
            if (Game::InitSprite(*this)) return true;
            continue;
        }
        case kPlaced:
            FadeIn(kFadeFrames);
            m_resume = kBack;
            return true;
        case kBack: {
            const int player = GameWork::World().currentPlayer;
            // The amount travels in a global, so it must be set directly before PlayerDamage. The
            // current player is passed for both player arguments.
            Game::DamageValue = kLethalDamage;
            m_resume = kDead;
            if (PlayerDamage(player, player, 1)) return true;
            continue;
        }
        case kDead:
            m_resume = kGone;
            if (FadeOut(kFadeFrames)) return true;
            continue;
        // The common way out for refusals, a missing player or merchant, and the sealed contract.
        // The sold soul leaves through kDead instead, as its board is already back.
        case kEnd:
            m_resume = kGone;
            if (FadeOut(kFadeFrames)) return true;
            continue;
        case kGone:
        default:
            // Needed for the endings that never pass kMapWait. The default label also catches
            // kFinished, so a further call returns false again.
            RemoveTorn();
            m_resume = kFinished;
            return false;
        }
    }
}

void Event_37::FrameUpdate() {
    using namespace Event_37Local;
    // Runs every frame, even while a question or message holds the steps.
    Game::CpuKeyUpdate();
    if (idle == 1) {
        QXFramework::Object* merchant = Sprite(kMerchant);
        if (merchant != nullptr && merchant->GetVisible() == kHeld && std::rand() % kIdleChance == 0)
            CreateSpriteObjectAt(kMerchant, kSheet, kIdleSequence, 0, kMerchantY, kIdleAttr);
    }
    if (particleFlag == 1) DrawParticles();
}

// Each slot is one line flying outwards from a fixed centre. far and near are divisors, not
// distances: as they shrink, the ends move out. near begins below far and therefore marks the
// outer end.
void Event_37::DrawParticles() {
    using namespace Event_37Local;
    for (Particle& p : particles) {
        if (p.active == 0) {
            // An empty slot starts with a chance of 1 in 32 per frame, which spreads the starts
            // out. A finished slot becomes empty and can start again the same way.
            if (std::rand() % kStartChance != 0) continue;
            p.active = 1;
            p.far = kFarStart;
            // Gives 1 to 1500, never 0, and always below kFarStart. The limit in the next line is
            // 32 to 95.
            p.near = kNearRange - std::rand() % kNearRange;
            p.limit = std::rand() % kLimitRange + kLimitBase;
            p.angle = std::rand() % 360;
            p.colours = {static_cast<std::uint32_t>(std::rand()), static_cast<std::uint32_t>(std::rand())};
        } else if (p.limit >= p.far) {
            p.active = 0;
            continue;
        } else {
            // With a limit of 64, far goes 1700, 1416, 1180 and on down until it is held at 64;
            // the next frame then frees the slot. near stops one lower, at 63, so the line keeps
            // some length at the end.
            p.far = std::max(p.far * kShrinkNum / kShrinkDen, p.limit);
            p.near = std::max(p.near * kShrinkNum / kShrinkDen, p.limit - 1);
        }
        const double a = p.angle * std::numbers::pi / 180.0;
        const double farDiv = std::max(p.far, 1), nearDiv = std::max(p.near, 1);
        QXFramework::Behaviour::GLINE line{};
        // At 90 degrees a far of 1700 gives 4096 / 1700, cut to 2, so x is 6. At a far of 64 it
        // gives 64, so x is 68. Equal steps of the divisor thus move the end faster the smaller it
        // gets.
        line.x0 = static_cast<std::int32_t>(std::sin(a) / farDiv * kLineScale) + kLineX;
        line.y0 = static_cast<std::int32_t>(std::cos(a) / farDiv * kLineScale) + kLineY;
        line.x1 = static_cast<std::int32_t>(std::sin(a) / nearDiv * kLineScale) + kLineX;
        line.y1 = static_cast<std::int32_t>(std::cos(a) / nearDiv * kLineScale) + kLineY;
        // Each end has its own random colour, read as red, green and blue from the lowest byte
        // upwards.
        line.red0 = int(p.colours[0] & 0xFF), line.green0 = int(p.colours[0] >> 8 & 0xFF), line.blue0 = int(p.colours[0] >> 16 & 0xFF);
        line.red1 = int(p.colours[1] & 0xFF), line.green1 = int(p.colours[1] >> 8 & 0xFF), line.blue1 = int(p.colours[1] >> 16 & 0xFF);
        DrawLine(line, kLinePriority);
    }
}

} // namespace Event
