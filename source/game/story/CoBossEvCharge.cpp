#include "game/story/CoBossEvCharge.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/BoardEffectStep.h"
#include "game/map/BoardMap.h"
#include "game/message/CoMsgBoss.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/Treasures.h"
#include "game/script/GameBehaviour.h"
#include "game/story/BossInMakers.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "graphics_core/2d/BG_CellAnime.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/board/FieldMap.h"
#include "graphics/board/FieldPlayer.h"
#include "framework/display/S2DObject.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/graphics/Graphics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Game {

namespace {

using QXFramework::Behaviour;

enum Step : int {
    kStart = Behaviour::Co::kStart,
    kWaiting,
    kFinish,
    // The storm.
    kStormFlashes,
    kStormDark,
    kStormNextFlash,
    kStormBolt,
    kStormShadow,
    kStormVoice,
    kStormScrolled,
    // The ice.
    kIceObtained,
    kIceLoad,
    kIceLoading,
    kIceShake,
    kIceFall,
    kIceSettle,
    kIceQuiet,
    kIceWarning,
    kIceWarningEnd,
    kIceGuardDown,
    kIceEnd,
    // The castle, and the envoy's first branch: the boss vanishes.
    kCastleStance2,
    kCastleStance3,
    kVanishScroll,
    kVanishPause,
    kVanishSprite,
    kVanishHold,
    kCastleEnd,
    // The fried egg and the necklace.
    kTreasureStance,
    kTreasureObtained,
    kEggStance,
    kEggStance2,
    kEggQuestion,
    kEggQuestionEnd,
    kEggAnswer,
    kEggDrop,
    kEggDropping,
    kEggEnd,
    kNecklaceLoad,
    kNecklaceGrow,
    kNecklaceStance,
    kNecklaceLaugh,
    kNecklaceMeet,
    kNecklaceEnd,
    // Heaven's envoy.
    kEnvoyDecree,
    kEnvoyFought,
    kEnvoyStance,
    kEnvoyScold,
    kEnvoyGift,
    kEnvoyStance2,
    kEnvoyPause,
    kEnvoyDown,
    kEnvoyEnd,
    // The Great Demon Lord's offer.
    kOfferAnswer,
    kOfferRefused,
    kOfferAccepted,
    kOfferAlliance,
    kOfferAwait,
    kOfferGone,
    kOfferStance,
    kOfferStretch,
    kOfferPause,
    kOfferRise,
    kOfferFade,
    kOfferDeus,
};

constexpr int kSquareSize = 24;
constexpr int kSquareX = 148;
constexpr int kSquareYHigh = 156;
constexpr int kSquareYView = 108;
// Behaviour objects of the scene.
constexpr int kStormShadowObject = 104;
constexpr int kVanishObject = 117;
constexpr int kTreasureObject2 = 118;
constexpr int kFirstEffectObject = 350;
constexpr int kIceObjects = 20;
constexpr int kNecklaceObjects = 4;
// Board sprite entries.
constexpr int kBoardEntry8 = 8;
constexpr int kBoardEntry9 = 9;
constexpr int kFirstMark = 0x100;
constexpr int kSecondMark = 0x200;
constexpr int kEnvoyEvent = 11;
constexpr int kOfferEvent = 1;
constexpr int kEnvoyRow = 15;
constexpr int kIceFrames = 300;

constexpr int kIceFramesAfterGuard = 130;

GameBehaviour::TextArgs NameOf(const GameWork::Param* param) {
    return {QXFramework::String_Arg(param ? param->name : std::string())};
}

std::shared_ptr<QXFramework::Object> PieceOf(GameBehaviour& game, int player) {
    QXFramework::Main* main = game.GetMain();
    return main ? main->GetObject(player) : nullptr;
}

void Hide(GameBehaviour& game, int id) {
    if (auto object = game.GetObject(id)) object->SetVisible(0);
}

void MoveBy(QXFramework::Object& object, int dx, int dy) {
    if (auto* position = dynamic_cast<QXFramework::Position*>(&object))
        position->SetPosition(position->GetX() + dx, position->GetY() + dy);
}

void Zoom(QXFramework::Object& object, int dx, int dy) {
    if (auto* object2D = dynamic_cast<QXFramework::Object2DBase*>(&object))
        object2D->AddScale(float(dx) / 4096.0f, float(dy) / 4096.0f);
}

Kernel::TextureHandle* BoardMapTexture(GameBehaviour& game) {
    QX2D::FieldMap* map = LoadedFieldMap(game.GetMain());
    QX2D::BG_CellAnime* ground = map ? map->GetGroundBG() : nullptr;
    if (!ground || !ground->GetTexture()) return nullptr;
    return ground->GetTexture()->texture;
}

} // namespace

CoBossEvCharge::CoBossEvCharge() : m_fighter(GameWork::World().currentPlayer) {
    auto [playerParam, param] = GetFighterParams(m_fighter);
    m_playerParam = playerParam;
    m_param = param;
}

CoBossEvCharge::~CoBossEvCharge() = default;

std::shared_ptr<QXFramework::Behaviour::Co> MakeBossEvCharge() {
    return GameBehaviour::MakeCo<CoBossEvCharge>();
}

const std::vector<std::string>& CoBossEvCharge::ChargeEffectFiles() {
    static const std::vector<std::string> files{"EFFECT32_00.spranm", "EFFECT32_01.spranm"};
    return files;
}

bool CoBossEvCharge::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = kWaiting;
    return true;
}

bool CoBossEvCharge::Then(bool started, int next) {
    m_resume = next;
    return started;
}

bool CoBossEvCharge::Finish() {
    m_resume = kFinished;
    return false;
}

bool CoBossEvCharge::HandOver(int kind) {
    auto [acting, boss] = GetParamPair(kBossFighter, m_fighter);
    m_actingParam = acting;
    m_bossParam = boss;
    if (m_bossParam) m_bossParam->status[0] = 0;
    if (m_param) BoardCursor = {int(m_param->cx), int(m_param->cy)};
    CollectTargets(unsigned(kind), 1, LoadedMapId);
    return Finish();
}

void CoBossEvCharge::ScrollToPlayer(GameBehaviour& game, int rowOffset, int speed) {
    const int cx = m_param ? int(m_param->cx) : 0;
    const int cy = m_param ? int(m_param->cy) : 0;
    game.ScrollBGHandle(kSquareSize * cx - kSquareX, kSquareSize * cy - rowOffset, speed);
}

// The texture's pixels are read back once; every write then changes the copy and hands the whole
// copy to the device, so that the storm never depends on reading device memory twice.
void CoBossEvCharge::WriteStormTexel(GameBehaviour& game, std::uint32_t colour) {
    Kernel::TextureHandle* texture = BoardMapTexture(game);
    if (!texture) return;
    const std::size_t count =
        std::size_t(Kernel::Graphics::GetTextureWidth(texture)) * Kernel::Graphics::GetTextureHeight(texture);
    if (count <= kStormTexel) return;
    if (!m_texelsRead || m_texels.size() != count) {
        const auto* pixels =
            static_cast<const std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, true, true));
        if (!pixels) return;
        m_texels.assign(pixels, pixels + count);
        Kernel::Graphics::UnlockTextureAddress(texture);
        m_texelsRead = true;
    }
    m_texels[kStormTexel] = colour;
    auto* pixels = static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, false, false));
    if (!pixels) return;
    std::memcpy(pixels, m_texels.data(), count * sizeof(std::uint32_t));
    Kernel::Graphics::UnlockTextureAddress(texture);
}

// Ice falls at random moments and places; the C library's generator is used, never the game's, so
// machines of an online game may show different ice.
void CoBossEvCharge::MakeFallingIce(GameBehaviour& game) {
    if (std::rand() % 8 != 0) return;
    int id = -1;
    for (int n = kFirstEffectObject; n < kFirstEffectObject + kIceObjects; ++n)
        if (!game.GetObject(n)) {
            id = n;
            break;
        }
    if (id < 0) return;
    const int sequence = 2 * (std::rand() % 3);
    const int x = (4 * (std::rand() % 320) - 640) / 3;
    game.CreateSpriteObjectAt(id, m_effect, sequence, x, -130, 273);
}

void CoBossEvCharge::RemakeIce(GameBehaviour& game) {
    for (int n = kFirstEffectObject; n < kFirstEffectObject + kIceObjects; ++n) {
        auto object = game.GetObject(n);
        if (!object) continue;
        auto* sprite = dynamic_cast<QXFramework::S2DObject*>(object.get());
        auto* position = dynamic_cast<QXFramework::Position*>(object.get());
        const int sequence = sprite ? sprite->GetSequence() : 0;
        const int x = position ? position->GetX() : 0;
        const int y = position ? position->GetY() : 0;
        game.CreateSpriteObjectAt(n, m_effect, sequence + 1, x, y, 257);
    }
}

// Read on the game thread. A file that cannot be made leaves an empty entry in its place, so that
// the sprites made from it show nothing and the scene plays on.
void CoBossEvCharge::LoadNecklaceEffect(GameBehaviour& game) {
    const std::string path = GameWork::Item::EffectPath("EFFECT29_00.spranm").c_str();
    m_effect = int(game.SpriteAnimeCount());
    const QX2D::ResourceBytes bytes = GameWork::readEffectFile(path);
    std::string error = "the file cannot be read";
    std::shared_ptr<QX2D::SpriteAnime> set;
    if (bytes) set = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, path, &error);
    if (!set)
        std::fprintf(stderr,
                     "Game (boss charge): effect set %s is not loaded (%s); its sprites are not shown\n",
                     path.c_str(), error.c_str());
    game.AddSpriteAnimes({set});
}

// The player leaves the alliance: both sides are cleared and the player takes every treasure of
// the shared array into its own, flagged; the shared array and the ally's own keep what they hold.
void CoBossEvCharge::LeaveAlliance() {
    GameWork::PlayerParam& player = *m_playerParam;
    const unsigned* shared = AllianceTreasures(player);
    std::array<unsigned, 100> copy{};
    if (shared) std::copy_n(shared, copy.size(), copy.begin());
    if (auto* partner = GetFighterParams(player.union_p).first) {
        partner->union_p = -1;
        partner->union_d = 0;
    }
    player.union_p = -1;
    player.union_d = 0;
    if (!shared) return;
    for (int k = 0; k < 100; ++k) {
        const unsigned entry = copy[std::size_t(k)];
        if (entry == 0) continue;
        AddTreasure(m_fighter, k, int(entry & kTreasureCountMask));
        player.trs[std::size_t(k)] |= kTreasureFlag;
    }
}

// With no area open there is no village to choose from: the draw is still made, so that every
// machine stays in step, and the player keeps its square.
void CoBossEvCharge::SendToVillage() {
    const std::uint32_t draw = CRandom::Rand();
    if (AreaFirstVillage <= 0 || !m_param) return;
    const std::size_t v = draw % std::uint32_t(AreaFirstVillage);
    if (v >= std::size(GameWork::World().villages)) return;
    const GameWork::VILLAGE& village = GameWork::World().villages[v];
    if (m_playerParam) m_playerParam->ct = int(village.continent);
    m_param->cx = village.cx;
    m_param->cy = village.cy;
    m_param->map = 0;
}

void CoBossEvCharge::StandardDrawHooks(GameBehaviour& game) {
    std::shared_ptr<MainLoop> loop;
    if (QXFramework::Main* main = game.GetMain()) loop = FindMainLoop(*main);
    game.SetDrawHooks(nullptr, Makers::fieldFrameUpdate(),
                      loop ? Behaviour::Ptr(loop) : game.shared_from_this());
}

bool CoBossEvCharge::operator()(QXFramework::Behaviour::Ptr self) {
    auto* board = dynamic_cast<GameBehaviour*>(self.get());
    if (!board) return Finish();
    GameBehaviour& game = *board;
    GameWork::TURN& turn = GameWork::World().turn;
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_event = turn.event;
            turn.event = m_event + 1;
            switch (turn.story) {
            case 1:
                return Then(bool(MsgBoss(game, 282, 0)), kFinish);
            case 2:
                ScrollToPlayer(game, kSquareYHigh, 1);
                m_step = 0;
                return Then(true, kStormFlashes);
            case 3:
                return Then(bool(MsgBoss(game, 284, 3)), kFinish);
            case 4:
                return Then(bool(MsgBoss(game, 260, 3)), kFinish);
            case 5:
                if (PlayerObject(game, m_fighter, 15, 0)) return Then(true, kIceObtained);
                m_resume = kIceObtained;
                continue;
            case 6:
                if (PlayerObject(game, m_fighter, 15, 1)) return Then(true, kCastleStance2);
                m_resume = kCastleStance2;
                continue;
            case 7:
            case 8:
                Hide(game, kVanishObject);
                Hide(game, kTreasureObject2);
                if (PlayerObject(game, m_fighter, 15, 0)) return Then(true, kTreasureStance);
                m_resume = kTreasureStance;
                continue;
            case 9: {
                static constexpr struct {
                    int event;
                    TextID text;
                    int kind;
                } kLines[] = {{1, 271, 0}, {11, 272, 0}, {21, 273, 3}, {31, 274, 3}};
                for (const auto& line : kLines)
                    if (line.event == m_event)
                        return Then(bool(MsgBoss(game, line.text, line.kind)), kFinish);
                return Finish();
            }
            case 10:
                if (m_event == kEnvoyEvent && m_playerParam) {
                    if (m_playerParam->flg & kFirstMark) {
                        m_afterVanish = kEnvoyDecree;
                        ScrollToPlayer(game, kSquareYHigh, 1);
                        return Then(true, kVanishPause);
                    }
                    if (PlayerObject(game, m_fighter, 0, 0)) return Then(true, kEnvoyScold);
                    m_resume = kEnvoyScold;
                    continue;
                }
                if (m_event == kOfferEvent && m_playerParam) {
                    CpuAnswerNo = 1;
                    return Then(game.MessageWait(4267, 64, NameOf(m_param)), kOfferAnswer);
                }
                return Finish();
            default:
                return Finish();
            }

        case kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case kFinish:
            return Finish();

        // ---- The storm ----
        case kStormFlashes:
            QXFramework::PlaySE(50);
            WriteStormTexel(game, kLightning);
            return Wait(10, kStormDark);
        case kStormDark:
            WriteStormTexel(game, kDark);
            return Wait(80, kStormNextFlash);
        case kStormNextFlash:
            if (++m_step < 2) {
                m_resume = kStormFlashes;
                continue;
            }
            QXFramework::PlaySE(50);
            if (game.Flash(255, 255, 255, 0, 8, 64)) return Then(true, kStormBolt);
            m_resume = kStormBolt;
            continue;
        case kStormBolt:
            Hide(game, kStormShadowObject);
            game.CreateSpriteObjectAt(kFirstEffectObject, kBoardEntry8, 0, 0, -8, 283);
            return Wait(64, kStormShadow);
        case kStormShadow:
            QXFramework::PlayVoiceByKey(0, 287, 27);
            return Then(game.MessageWait(3205, 0), kStormVoice);
        case kStormVoice:
            ScrollToPlayer(game, kSquareYView, 6);
            return Then(true, kStormScrolled);
        case kStormScrolled:
            return HandOver(5);

        // ---- The ice ----
        case kIceObtained:
            QXFramework::PlaySE(153);
            return Then(game.MessageWait(4767, 0, NameOf(m_param)), kIceLoad);
        case kIceLoad:
            m_load.Start("Read F_EF_32", ChargeEffectFiles());
            if (PlayerObject(game, m_fighter, 16, 1)) return Then(true, kIceLoading);
            m_resume = kIceLoading;
            continue;
        case kIceLoading:
            // The loaded sets are touched only once the thread has ended.
            if (m_load.Reading()) return true;
            m_load.Append(game);
            m_effect = m_load.First();
            if (PlayerObject(game, m_fighter, 19, 0)) return Then(true, kIceShake);
            m_resume = kIceShake;
            continue;
        case kIceShake: {
            std::shared_ptr<MainLoop> loop;
            if (QXFramework::Main* main = game.GetMain()) loop = FindMainLoop(*main);
            game.SetDrawHooks(Makers::boardEffectStep(),
                              Makers::fieldFrameUpdate(), loop ? Behaviour::Ptr(loop) : self);
            BoardEffectMode[0] = 1;
            BoardEffectParam = 16;
            BoardEffectTimer = 0;
            BoardEffectMode[1] = 1;
            QXFramework::PlaySE(155);
            m_count = 0;
            m_resume = kIceFall;
            continue;
        }
        case kIceFall:
            if (m_count < kIceFrames) {
                MakeFallingIce(game);
                ++m_count;
                return true;
            }
            RemakeIce(game);
            if (PlayerObject(game, m_fighter, 0, 0)) return Then(true, kIceSettle);
            m_resume = kIceSettle;
            continue;
        case kIceSettle:
            QXFramework::StopSE(155, 15);
            return Wait(32, kIceQuiet);
        case kIceQuiet:
            BoardEffectMode[1] = 0;
            QXFramework::PlayVoiceByKey(1935, 282, 27);
            return Then(game.MessageWait(4765, 33), kIceWarning);
        case kIceWarning:
            return Then(game.MessageWait(4766, 4), kIceWarningEnd);
        case kIceWarningEnd:
            game.CreateSpriteObjectAt(kFirstEffectObject, kBoardEntry9, 3, 0, -138, 283);
            m_count = 0;
            m_resume = kIceGuardDown;
            continue;
        case kIceGuardDown:
            if (m_count < kIceFramesAfterGuard) {
                game.MoveObject(kFirstEffectObject, 0, 1, 0, 0, 0);
                ++m_count;
                return true;
            }
            m_resume = kIceEnd;
            continue;
        case kIceEnd:
            StandardDrawHooks(game);
            if (m_effect >= 0) game.EraseSpriteAnime(std::size_t(m_effect));
            return HandOver(5);

        // ---- The castle ----
        case kCastleStance2:
            if (PlayerObject(game, m_fighter, 15, 1)) return Then(true, kCastleStance3);
            m_resume = kCastleStance3;
            continue;
        case kCastleStance3:
            m_afterVanish = kCastleEnd;
            if (PlayerObject(game, m_fighter, 0, 0)) return Then(true, kVanishScroll);
            m_resume = kVanishScroll;
            continue;
        case kVanishScroll:
            ScrollToPlayer(game, kSquareYHigh, 1);
            return Then(true, kVanishPause);
        case kVanishPause:
            return Wait(60, kVanishSprite);
        case kVanishSprite:
            game.CreateSpriteObjectAt(kVanishObject, kBoardEntry9, 1, 0, -32, 5387);
            return Then(game.AnimeWait(kVanishObject, false), kVanishHold);
        case kVanishHold:
            game.CreateSpriteObjectAt(kVanishObject, kBoardEntry9, 2, 0, -32, 283);
            return Wait(60, m_afterVanish);
        case kCastleEnd:
            if (GameWork::Param* boss = GetFighterParams(kBossFighter).second) {
                boss->hp = 0;
                boss->status[0] = 0;
            }
            return Finish();

        // ---- The fried egg and the necklace ----
        case kTreasureStance:
            QXFramework::PlaySE(153);
            return Then(game.MessageWait(turn.story == 7 ? 4255 : 1189, 0, NameOf(m_param)),
                        turn.story == 7 ? kEggStance : kNecklaceLoad);
        case kEggStance:
            if (PlayerObject(game, m_fighter, 16, 1)) return Then(true, kEggStance2);
            m_resume = kEggStance2;
            continue;
        case kEggStance2:
            if (PlayerObject(game, m_fighter, 0, 0)) return Then(true, kEggQuestion);
            m_resume = kEggQuestion;
            continue;
        case kEggQuestion:
            CpuAnswerNo = std::int32_t(CRandom::Rand() % 2);
            QXFramework::PlayVoiceByKey(1310, 535, 27);
            return Then(game.MessageWait(4251, 33), kEggQuestionEnd);
        case kEggQuestionEnd:
            return Then(game.MessageWait(4252, 67), kEggAnswer);
        case kEggAnswer:
            return Then(game.MessageWait(YesNoResult == 0 ? 4253 : 4254, 4), kEggDrop);
        case kEggDrop:
            if (auto egg = game.CreateSpriteObjectAt(kFirstEffectObject, kBoardEntry8, 5, 0, -60, 273))
                egg->SetScale(6.0f, 6.0f);
            QXFramework::PlaySE(47);
            m_count = 0;
            m_resume = kEggDropping;
            continue;
        case kEggDropping:
            if (m_count < 32) {
                game.MoveObject(kFirstEffectObject, 0, 0, -640, -640, 184320);
                ++m_count;
                return true;
            }
            return Wait(60, kEggEnd);
        case kEggEnd:
            return HandOver(5);

        case kNecklaceLoad: {
            LoadNecklaceEffect(game);
            QXFramework::PlaySE(46);
            static constexpr int kPieces[kNecklaceObjects][3] = {
                {-40, -28, 274}, {40, -28, 274}, {-40, 52, 273}, {40, 52, 273}};
            for (int i = 0; i < kNecklaceObjects; ++i)
                if (auto piece = game.CreateSpriteObjectAt(kFirstEffectObject + i, m_effect, 0, kPieces[i][0],
                                                           kPieces[i][1], std::uint32_t(kPieces[i][2])))
                    piece->SetScale(0.0f, 0.0f);
            m_count = 0;
            m_resume = kNecklaceGrow;
            continue;
        }
        case kNecklaceGrow:
            if (m_count < 64) {
                for (int i = 0; i < kNecklaceObjects; ++i)
                    if (auto piece = game.GetObject(kFirstEffectObject + i)) Zoom(*piece, 64, 85);
                ++m_count;
                return true;
            }
            if (PlayerObject(game, m_fighter, 16, 1)) return Then(true, kNecklaceStance);
            m_resume = kNecklaceStance;
            continue;
        case kNecklaceStance:
            QXFramework::PlayVoiceByKey(2302, 829, 27);
            return Then(game.MessageWait(1188, 0), kNecklaceLaugh);
        case kNecklaceLaugh:
            QXFramework::PlaySE(46);
            m_count = 0;
            m_resume = kNecklaceMeet;
            continue;
        case kNecklaceMeet:
            if (m_count < 40) {
                static constexpr int kMoves[kNecklaceObjects][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
                for (int i = 0; i < kNecklaceObjects; ++i)
                    if (auto piece = game.GetObject(kFirstEffectObject + i))
                        MoveBy(*piece, kMoves[i][0], kMoves[i][1]);
                ++m_count;
                return true;
            }
            m_resume = kNecklaceEnd;
            continue;
        case kNecklaceEnd:
            return HandOver(5);

        // ---- Heaven's envoy ----
        case kEnvoyDecree:
            if (m_playerParam->flg & kSecondMark)
                return Then(game.MessageWait(4762, 0, NameOf(m_param)), kEnvoyFought);
            return Then(game.MessageWait(4763, 0), kEnvoyFought);
        case kEnvoyFought:
            return HandOver(0);
        case kEnvoyScold: {
            m_gift = kGiftMagic[CRandom::Rand() % kGiftMagic.size()];
            std::string marked;
            const int players = std::min(GameWork::GetPlayerCount(), 4);
            for (int q = 0; q < players; ++q)
                if (GameWork::GetPlayerParam(q).flg & kSecondMark) {
                    marked = GameWork::GetPlayerParam(q).p.name;
                    break;
                }
            const char* magic = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsMagic, m_gift);
            return Then(
                game.MessageWait(
                    4764, 0, {QXFramework::String_Arg(magic ? magic : ""), QXFramework::String_Arg(marked)}),
                kEnvoyGift);
        }
        case kEnvoyGift:
            return Then(GameWork::GoodsScenes::GetMagic(game, m_fighter, m_gift, 0, 0, 0), kEnvoyStance);
        case kEnvoyStance:
            if (PlayerObject(game, m_fighter, 1, 0)) return Then(true, kEnvoyStance2);
            m_resume = kEnvoyStance2;
            continue;
        case kEnvoyStance2:
            m_count = 0;
            return Wait(10, kEnvoyDown);
        case kEnvoyDown:
            if (m_count < 24) {
                game.MovePieceBy(m_fighter, 0, 4);
                ++m_count;
                return true;
            }
            m_resume = kEnvoyEnd;
            continue;
        case kEnvoyEnd:
            // The envoy acts again at the next charge.
            if (m_param) m_param->cy = kEnvoyRow;
            turn.event -= 1;
            return Finish();

        // ---- The Great Demon Lord's offer ----
        case kOfferAnswer:
            if (YesNoResult != 0) return Then(game.MessageWait(4268, 0), kOfferRefused);
            return Then(game.MessageWait(4269, 1), kOfferAccepted);
        case kOfferRefused:
            return HandOver(0);
        case kOfferAccepted:
            if (m_playerParam->union_p != -1) return Then(game.MessageWait(4270, 3), kOfferAlliance);
            m_resume = kOfferAwait;
            continue;
        case kOfferAlliance:
            LeaveAlliance();
            m_resume = kOfferAwait;
            continue;
        case kOfferAwait:
            return Then(game.MessageWait(4271, 2), kOfferGone);
        case kOfferGone:
            if (GameWork::Param* boss = GetFighterParams(kBossFighter).second) boss->hp = 0;
            m_playerParam->flg |= kFirstMark | kSecondMark;
            if (PlayerObject(game, m_fighter, 1, 0)) return Then(true, kOfferStance);
            m_resume = kOfferStance;
            continue;
        case kOfferStance:
            if (auto piece = PieceOf(game, m_fighter)) {
                if (auto* player = dynamic_cast<QX2D::FieldPlayer*>(piece.get())) player->SetDrawParam(false);
                if (auto* position = dynamic_cast<QXFramework::Position*>(piece.get()))
                    position->SetPosition(0, -8);
            }
            m_count = 0;
            m_resume = kOfferStretch;
            continue;
        case kOfferStretch:
            if (m_count < 32) {
                if (auto piece = PieceOf(game, m_fighter)) Zoom(*piece, 128, -64);
                ++m_count;
                return true;
            }
            QXFramework::PlaySE(47);
            return Wait(10, kOfferPause);
        case kOfferPause:
            m_count = 0;
            m_resume = kOfferRise;
            continue;
        case kOfferRise:
            if (m_count < 16) {
                if (auto piece = PieceOf(game, m_fighter)) {
                    Zoom(*piece, -512, 256);
                    MoveBy(*piece, 0, -6);
                }
                ++m_count;
                return true;
            }
            if (auto piece = PieceOf(game, m_fighter)) piece->SetVisible(0);
            SendToVillage();
            QXFramework::StopBGM(30);
            m_resume = kOfferFade;
            if (game.FadeOut(32)) return true;
            continue;
        case kOfferFade:
            return Then(game.HellAnm(0), kOfferDeus);
        case kOfferDeus:
            SetupDeus();
            return Finish();

        default:
            return Finish();
        }
    }
}

} // namespace Game
