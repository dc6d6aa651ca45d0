/*
 * Plays the scene for a charge at the story's boss. The first step reads the story and event
 * numbers, advances the event and branches into one scene; each call then runs steps until one has
 * to wait. Then, Wait and Finish are the ways out of a call, and all of them set m_resume first.
 * Some scenes only finish, while others go through HandOver, which collects targets for what
 * follows. The castle and the envoy share the vanish steps and find their way back through
 * m_afterVanish. Fighter pointers are taken once, in the constructor, and used throughout.
 */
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
#include "game/story/ExitSteps.h"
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

namespace CoBossEvChargeLocal {

using QXFramework::Behaviour;

// The steps of all scenes share one numbering, because m_resume and m_next hold a single step
// whichever scene is running. A new step needs its own case in the switch, or the default ends the
// scene.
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
// The two row offsets differ by 48, which is two squares of 24, so the same player is shown at two
// different heights on the screen.
constexpr int kSquareYHigh = 156;
constexpr int kSquareYView = 108;
// Behaviour objects of the scene.
constexpr int kStormShadowObject = 104;
constexpr int kVanishObject = 117;
constexpr int kTreasureObject2 = 118;
// Scene effects count up from this id. The ice uses 350 to 369 and the necklace 350 to 353, while
// the storm, the guard and the egg use 350 itself; creating one there takes the place of what held
// the id.
constexpr int kFirstEffectObject = 350;
constexpr int kIceObjects = 20;
constexpr int kNecklaceObjects = 4;
// Board sprite entries.
constexpr int kBoardEntry8 = 8;
constexpr int kBoardEntry9 = 9;
// Bits of the player's flg. Accepting the offer sets both; the first sends the envoy's event to
// the decree, and the second picks its text and the name told to other players.
constexpr int kFirstMark = 0x100;
constexpr int kSecondMark = 0x200;
// Compared with the event number from before kStart advances it.
constexpr int kEnvoyEvent = 11;
constexpr int kOfferEvent = 1;
constexpr int kEnvoyRow = 15;
constexpr int kIceFrames = 300;

constexpr int kIceFramesAfterGuard = 130;

// A null record gives an empty name, so the message still gets its one argument.
GameBehaviour::TextArgs NameOf(const GameWork::Param* param) {
    return {QXFramework::String_Arg(param ? param->name : std::string())};
}

// Pieces are looked up in Main by player number, unlike the scene's own sprites, which belong to
// the behaviour.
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

// Takes the change in units of 1/4096, so 4096 means 1.0 and 64 means 0.015625. An object that is
// not 2D is left alone.
void Zoom(QXFramework::Object& object, int dx, int dy) {
    if (auto* object2D = dynamic_cast<QXFramework::Object2DBase*>(&object))
        object2D->AddScale(float(dx) / 4096.0f, float(dy) / 4096.0f);
}

// Follows map, ground and texture one by one and gives null as soon as a link is absent, for
// instance while no field map is loaded.
Kernel::TextureHandle* BoardMapTexture(GameBehaviour& game) {
    QX2D::FieldMap* map = LoadedFieldMap(game.GetMain());
    QX2D::BG_CellAnime* ground = map ? map->GetGroundBG() : nullptr;
    if (!ground || !ground->GetTexture()) return nullptr;
    return ground->GetTexture()->texture;
}

} // namespace CoBossEvChargeLocal

// The fighter is fixed here, so the scene stays with the player whose turn it was when the
// coroutine was made. Either pointer may be null: m_param is tested where it is used, and story 10
// tests m_playerParam once before entering the steps that dereference it.
CoBossEvCharge::CoBossEvCharge() : m_fighter(GameWork::World().currentPlayer) {
    auto [playerParam, param] = GetFighterParams(m_fighter);
    m_playerParam = playerParam;
    m_param = param;
}

CoBossEvCharge::~CoBossEvCharge() = default;

std::shared_ptr<QXFramework::Behaviour::Co> MakeBossEvCharge() {
    return GameBehaviour::MakeCo<CoBossEvCharge>();
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid while the loading thread runs.
const std::vector<std::string>& CoBossEvCharge::ChargeEffectFiles() {
    static const std::vector<std::string> files{"EFFECT32_00.spranm", "EFFECT32_01.spranm"};
    return files;
}

// Yields the given number of frames, this one included. Wait(10) yields here, then kWaiting counts
// 9 down to 1 with a yield each, and at 0 the next step runs in the same call.
bool CoBossEvCharge::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoBossEvChargeLocal::kWaiting;
    return true;
}

// The arguments are evaluated first, so the message or animation has already been started when the
// next step is stored. The result of that start is passed on as the result of the whole call.
bool CoBossEvCharge::Then(bool started, int next) {
    m_resume = next;
    return started;
}

bool CoBossEvCharge::Finish() {
    m_resume = kFinished;
    return false;
}

// Ends a scene that leads on to something. The cursor is put on the fighter's own square before
// the targets are collected, and stays where it was if the fighter has no record. The kind goes to
// CollectTargets: 5 after the storm, ice, egg and necklace, 0 after the envoy's decree and a
// refused offer.
bool CoBossEvCharge::HandOver(int kind) {
    auto [acting, boss] = GetParamPair(kBossFighter, m_fighter);
    m_actingParam = acting;
    m_bossParam = boss;
    if (m_bossParam) m_bossParam->status[0] = 0;
    if (m_param) BoardCursor = {int(m_param->cx), int(m_param->cy)};
    CollectTargets(unsigned(kind), 1, LoadedMapId);
    return Finish();
}

// Turns the fighter's square into a scroll position. Square (20, 15) gives x = 24 * 20 - 148 =
// 332, and y = 360 - 156 = 204 with the high offset or 252 with the view offset. Without a record,
// square (0, 0) is used.
void CoBossEvCharge::ScrollToPlayer(GameBehaviour& game, int rowOffset, int speed) {
    const int cx = m_param ? int(m_param->cx) : 0;
    const int cy = m_param ? int(m_param->cy) : 0;
    game.ScrollBGHandle(CoBossEvChargeLocal::kSquareSize * cx - CoBossEvChargeLocal::kSquareX, CoBossEvChargeLocal::kSquareSize * cy - rowOffset, speed);
}

// The texture's pixels are read back once; every write then changes the copy and hands the whole
// copy to the device, so that the storm never depends on reading device memory twice.
void CoBossEvCharge::WriteStormTexel(GameBehaviour& game, std::uint32_t colour) {
    Kernel::TextureHandle* texture = CoBossEvChargeLocal::BoardMapTexture(game);
    if (!texture) return;
    // Counts the texture as width times height pixels of 32 bits with no padding between rows; the
    // copy and the write back both rely on this.
    const std::size_t count =
        std::size_t(Kernel::Graphics::GetTextureWidth(texture)) * Kernel::Graphics::GetTextureHeight(texture);
    // A texture too small to hold the texel is left untouched, which keeps the index below inside
    // the copy.
    if (count <= kStormTexel) return;
    // A different pixel count means another texture, so the old copy is dropped and the pixels are
    // read again.
    if (!m_texelsRead || m_texels.size() != count) {
        const auto* pixels =
            static_cast<const std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, true, true));
        if (!pixels) return;
        m_texels.assign(pixels, pixels + count);
        // The read lock is released before the texture is locked again for writing.
        Kernel::Graphics::UnlockTextureAddress(texture);
        m_texelsRead = true;
    }
    // The copy is changed before the write lock is tried. If that lock fails, the colour stays in
    // the copy and goes out with the next successful write.
    m_texels[kStormTexel] = colour;
    auto* pixels = static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, false, false));
    if (!pixels) return;
    std::memcpy(pixels, m_texels.data(), count * sizeof(std::uint32_t));
    Kernel::Graphics::UnlockTextureAddress(texture);
}

// Ice falls at random moments and places; the C library's generator is used, never the game's, so
// machines of an online game may show different ice.
void CoBossEvCharge::MakeFallingIce(GameBehaviour& game) {
    // One call in eight goes on to make a piece. Over the 300 frames of kIceFall that is about 37
    // tries, and fewer pieces if the ids run out.
    if (std::rand() % 8 != 0) return;
    int id = -1;
    // Takes the lowest free id of the twenty; when all are in use, this call makes nothing.
    for (int n = CoBossEvChargeLocal::kFirstEffectObject; n < CoBossEvChargeLocal::kFirstEffectObject + CoBossEvChargeLocal::kIceObjects; ++n)
        if (!game.GetObject(n)) {
            id = n;
            break;
        }
    if (id < 0) return;
    // Gives 0, 2 or 4. Falling ice uses even sequences because RemakeIce switches each piece to
    // the odd one that follows.
    const int sequence = 2 * (std::rand() % 3);
    // Spreads the pieces over the width: a draw of 0 gives -640 / 3 = -213 and a draw of 319 gives
    // 636 / 3 = 212.
    const int x = (4 * (std::rand() % 320) - 640) / 3;
    game.CreateSpriteObjectAt(id, m_effect, sequence, x, -130, 273);
}

// Replaces each piece with the next sequence at the same place, for example 2 with 3. Sequence and
// position are read before the new sprite takes over the id. It must run once per fall, since a
// second pass would advance the sequences again.
void CoBossEvCharge::RemakeIce(GameBehaviour& game) {
    for (int n = CoBossEvChargeLocal::kFirstEffectObject; n < CoBossEvChargeLocal::kFirstEffectObject + CoBossEvChargeLocal::kIceObjects; ++n) {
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
    // The index is taken before the set is added, so it names the entry that AddSpriteAnimes is
    // about to append.
    m_effect = int(game.SpriteAnimeCount());
    const QX2D::ResourceBytes bytes = GameWork::readEffectFile(path);
    // This text is reported when no bytes were read; otherwise CreateFromFile can put its own
    // reason here.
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
    // The partner is cleared first, since its number is known only from the player's union_p.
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
        // An entry holds more than the count, so the mask keeps the other bits from being added as
        // treasures. The flag is set afterwards, on the entry that AddTreasure has updated.
        AddTreasure(m_fighter, k, int(entry & kTreasureCountMask));
        player.trs[std::size_t(k)] |= kTreasureFlag;
    }
}

// One draw picks a village of the open continents (Game::ExitSteps::VillageDrop).
void CoBossEvCharge::SendToVillage() {
    ExitSteps::VillageDrop(m_fighter);
}

// Puts the hooks back after the ice scene: nothing on hook 0 and the field frame update on hook 1,
// owned by the turn loop or, without one, by this behaviour.
void CoBossEvCharge::StandardDrawHooks(GameBehaviour& game) {
    std::shared_ptr<MainLoop> loop;
    if (QXFramework::Main* main = game.GetMain()) loop = FindMainLoop(*main);
    game.SetDrawHooks(nullptr, Makers::fieldFrameUpdate(),
                      loop ? CoBossEvChargeLocal::Behaviour::Ptr(loop) : game.shared_from_this());
}

// Runs steps in a loop until one yields or the scene ends. A step that has nothing to wait for
// sets m_resume and continues, so several steps can pass in a single frame. An owner that is not a
// GameBehaviour ends the scene before anything is changed.
bool CoBossEvCharge::operator()(QXFramework::Behaviour::Ptr self) {
    auto* board = dynamic_cast<GameBehaviour*>(self.get());
    if (!board) return Finish();
    GameBehaviour& game = *board;
    GameWork::TURN& turn = GameWork::World().turn;
    for (;;) {
        switch (m_resume) {
        case kStart:
            // The scene keeps the old number and the world moves on to the next one, so the checks
            // below use m_event and not turn.event. At event 11, m_event is 11 and turn.event
            // becomes 12.
            m_event = turn.event;
            turn.event = m_event + 1;
            // Stories 1, 3, 4 and 9 show at most one boss message. Stories 2, 5, 6, 7, 8 and 10
            // have longer scenes, and any other number ends at once with the event already
            // advanced.
            switch (turn.story) {
            case 1:
                return Then(bool(MsgBoss(game, 282, 0)), CoBossEvChargeLocal::kFinish);
            case 2:
                ScrollToPlayer(game, CoBossEvChargeLocal::kSquareYHigh, 1);
                m_step = 0;
                return Then(true, CoBossEvChargeLocal::kStormFlashes);
            case 3:
                return Then(bool(MsgBoss(game, 284, 3)), CoBossEvChargeLocal::kFinish);
            case 4:
                return Then(bool(MsgBoss(game, 260, 3)), CoBossEvChargeLocal::kFinish);
            case 5:
                // This form recurs below: if PlayerObject starts an animation, the frame is
                // yielded and the next step waits for it; if not, the next step runs at once.
                if (PlayerObject(game, m_fighter, 15, 0)) return Then(true, CoBossEvChargeLocal::kIceObtained);
                m_resume = CoBossEvChargeLocal::kIceObtained;
                continue;
            case 6:
                if (PlayerObject(game, m_fighter, 15, 1)) return Then(true, CoBossEvChargeLocal::kCastleStance2);
                m_resume = CoBossEvChargeLocal::kCastleStance2;
                continue;
            // The egg and the necklace share their opening and part in kTreasureStance, where the
            // story number is read again.
            case 7:
            case 8:
                CoBossEvChargeLocal::Hide(game, CoBossEvChargeLocal::kVanishObject);
                CoBossEvChargeLocal::Hide(game, CoBossEvChargeLocal::kTreasureObject2);
                if (PlayerObject(game, m_fighter, 15, 0)) return Then(true, CoBossEvChargeLocal::kTreasureStance);
                m_resume = CoBossEvChargeLocal::kTreasureStance;
                continue;
            case 9: {
                // Area 9 speaks only at these four events. Event 12, for example, matches no row
                // and ends the scene without a message.
                static constexpr struct {
                    int event;
                    TextID text;
                    int kind;
                } kLines[] = {{1, 271, 0}, {11, 272, 0}, {21, 273, 3}, {31, 274, 3}};
                for (const auto& line : kLines)
                    if (line.event == m_event)
                        return Then(bool(MsgBoss(game, line.text, line.kind)), CoBossEvChargeLocal::kFinish);
                return Finish();
            }
            case 10:
                if (m_event == CoBossEvChargeLocal::kEnvoyEvent && m_playerParam) {
                    // A marked player goes through the shared vanish steps and then to the decree.
                    // The scroll is done here, so the scene enters at kVanishPause and passes over
                    // kVanishScroll.
                    if (m_playerParam->flg & CoBossEvChargeLocal::kFirstMark) {
                        m_afterVanish = CoBossEvChargeLocal::kEnvoyDecree;
                        ScrollToPlayer(game, CoBossEvChargeLocal::kSquareYHigh, 1);
                        return Then(true, CoBossEvChargeLocal::kVanishPause);
                    }
                    if (PlayerObject(game, m_fighter, 0, 0)) return Then(true, CoBossEvChargeLocal::kEnvoyScold);
                    m_resume = CoBossEvChargeLocal::kEnvoyScold;
                    continue;
                }
                if (m_event == CoBossEvChargeLocal::kOfferEvent && m_playerParam) {
                    // Set before the question is put, so that the answer is in place when the
                    // message runs.
                    CpuAnswerNo = 1;
                    return Then(game.MessageWait(4267, 64, CoBossEvChargeLocal::NameOf(m_param)), CoBossEvChargeLocal::kOfferAnswer);
                }
                return Finish();
            default:
                return Finish();
            }

        case CoBossEvChargeLocal::kWaiting:
            // The count is lowered before the test, because the call to Wait has already used up
            // the first frame.
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case CoBossEvChargeLocal::kFinish:
            return Finish();

        // ---- The storm ----
        case CoBossEvChargeLocal::kStormFlashes:
            QXFramework::PlaySE(50);
            WriteStormTexel(game, kLightning);
            return Wait(10, CoBossEvChargeLocal::kStormDark);
        case CoBossEvChargeLocal::kStormDark:
            WriteStormTexel(game, kDark);
            return Wait(80, CoBossEvChargeLocal::kStormNextFlash);
        case CoBossEvChargeLocal::kStormNextFlash:
            // Lets the bolt flash twice. m_step goes from 0 to 1 and repeats the pair, then to 2
            // and moves on, after 2 * (10 + 80) = 180 frames in all.
            if (++m_step < 2) {
                m_resume = CoBossEvChargeLocal::kStormFlashes;
                continue;
            }
            QXFramework::PlaySE(50);
            if (game.Flash(255, 255, 255, 0, 8, 64)) return Then(true, CoBossEvChargeLocal::kStormBolt);
            m_resume = CoBossEvChargeLocal::kStormBolt;
            continue;
        case CoBossEvChargeLocal::kStormBolt:
            // The sprite on object 104 is hidden in the same step that creates the bolt, so the
            // two are not shown together.
            CoBossEvChargeLocal::Hide(game, CoBossEvChargeLocal::kStormShadowObject);
            game.CreateSpriteObjectAt(CoBossEvChargeLocal::kFirstEffectObject, CoBossEvChargeLocal::kBoardEntry8, 0, 0, -8, 283);
            return Wait(64, CoBossEvChargeLocal::kStormShadow);
        case CoBossEvChargeLocal::kStormShadow:
            QXFramework::PlayVoiceByKey(0, 287, 27);
            return Then(game.MessageWait(3205, 0), CoBossEvChargeLocal::kStormVoice);
        case CoBossEvChargeLocal::kStormVoice:
            // Moves from the high view used for the flashes to the lower row offset, at speed 6
            // instead of 1, before the hand-over.
            ScrollToPlayer(game, CoBossEvChargeLocal::kSquareYView, 6);
            return Then(true, CoBossEvChargeLocal::kStormScrolled);
        case CoBossEvChargeLocal::kStormScrolled:
            return HandOver(5);

        // ---- The ice ----
        case CoBossEvChargeLocal::kIceObtained:
            QXFramework::PlaySE(153);
            return Then(game.MessageWait(4767, 0, CoBossEvChargeLocal::NameOf(m_param)), CoBossEvChargeLocal::kIceLoad);
        case CoBossEvChargeLocal::kIceLoad:
            // The files are read on a thread while the player's animation plays, so the board
            // keeps moving during the load.
            m_load.Start("Read F_EF_32", ChargeEffectFiles());
            if (PlayerObject(game, m_fighter, 16, 1)) return Then(true, CoBossEvChargeLocal::kIceLoading);
            m_resume = CoBossEvChargeLocal::kIceLoading;
            continue;
        case CoBossEvChargeLocal::kIceLoading:
            // The loaded sets are touched only once the thread has ended.
            if (m_load.Reading()) return true;
            // Append puts the sets into the behaviour's sprite list, and only then does First give
            // the index that the ice sprites are made from.
            m_load.Append(game);
            m_effect = m_load.First();
            if (PlayerObject(game, m_fighter, 19, 0)) return Then(true, CoBossEvChargeLocal::kIceShake);
            m_resume = CoBossEvChargeLocal::kIceShake;
            continue;
        case CoBossEvChargeLocal::kIceShake: {
            std::shared_ptr<MainLoop> loop;
            if (QXFramework::Main* main = game.GetMain()) loop = FindMainLoop(*main);
            // Hook 0 now runs the board effect step, which the values below control.
            // BoardEffectMode[1] stays set until kIceQuiet, and the hook stays until kIceEnd
            // restores the usual pair.
            game.SetDrawHooks(Makers::boardEffectStep(),
                              Makers::fieldFrameUpdate(), loop ? CoBossEvChargeLocal::Behaviour::Ptr(loop) : self);
            BoardEffectMode[0] = 1;
            BoardEffectParam = 16;
            BoardEffectTimer = 0;
            BoardEffectMode[1] = 1;
            QXFramework::PlaySE(155);
            m_count = 0;
            m_resume = CoBossEvChargeLocal::kIceFall;
            continue;
        }
        case CoBossEvChargeLocal::kIceFall:
            if (m_count < CoBossEvChargeLocal::kIceFrames) {
                MakeFallingIce(game);
                ++m_count;
                return true;
            }
            // Runs on the call after the 300th frame, when no more ice is being made, so every
            // piece still present is switched together.
            RemakeIce(game);
            if (PlayerObject(game, m_fighter, 0, 0)) return Then(true, CoBossEvChargeLocal::kIceSettle);
            m_resume = CoBossEvChargeLocal::kIceSettle;
            continue;
        case CoBossEvChargeLocal::kIceSettle:
            // Stops the sound that kIceShake started; the effect mode is cleared only after the 32
            // frames that follow.
            QXFramework::StopSE(155, 15);
            return Wait(32, CoBossEvChargeLocal::kIceQuiet);
        case CoBossEvChargeLocal::kIceQuiet:
            BoardEffectMode[1] = 0;
            QXFramework::PlayVoiceByKey(1935, 282, 27);
            return Then(game.MessageWait(4765, 33), CoBossEvChargeLocal::kIceWarning);
        case CoBossEvChargeLocal::kIceWarning:
            return Then(game.MessageWait(4766, 4), CoBossEvChargeLocal::kIceWarningEnd);
        case CoBossEvChargeLocal::kIceWarningEnd:
            // Takes over id 350, the first of the ice ids, so a piece of ice still held there
            // gives way to this sprite.
            game.CreateSpriteObjectAt(CoBossEvChargeLocal::kFirstEffectObject, CoBossEvChargeLocal::kBoardEntry9, 3, 0, -138, 283);
            m_count = 0;
            m_resume = CoBossEvChargeLocal::kIceGuardDown;
            continue;
        case CoBossEvChargeLocal::kIceGuardDown:
            // The sprite starts at y = -138 and moves by 1 in each of 130 frames, which brings it
            // to -8.
            if (m_count < CoBossEvChargeLocal::kIceFramesAfterGuard) {
                game.MoveObject(CoBossEvChargeLocal::kFirstEffectObject, 0, 1, 0, 0, 0);
                ++m_count;
                return true;
            }
            m_resume = CoBossEvChargeLocal::kIceEnd;
            continue;
        case CoBossEvChargeLocal::kIceEnd:
            StandardDrawHooks(game);
            // The index is negative as long as no set has been given a place in the list. The
            // hooks are restored before the set is erased.
            if (m_effect >= 0) game.EraseSpriteAnime(std::size_t(m_effect));
            return HandOver(5);

        // ---- The castle ----
        case CoBossEvChargeLocal::kCastleStance2:
            if (PlayerObject(game, m_fighter, 15, 1)) return Then(true, CoBossEvChargeLocal::kCastleStance3);
            m_resume = CoBossEvChargeLocal::kCastleStance3;
            continue;
        case CoBossEvChargeLocal::kCastleStance3:
            // Must be set before the vanish steps are entered, because kVanishHold goes wherever
            // this points.
            m_afterVanish = CoBossEvChargeLocal::kCastleEnd;
            if (PlayerObject(game, m_fighter, 0, 0)) return Then(true, CoBossEvChargeLocal::kVanishScroll);
            m_resume = CoBossEvChargeLocal::kVanishScroll;
            continue;
        case CoBossEvChargeLocal::kVanishScroll:
            ScrollToPlayer(game, CoBossEvChargeLocal::kSquareYHigh, 1);
            return Then(true, CoBossEvChargeLocal::kVanishPause);
        case CoBossEvChargeLocal::kVanishPause:
            return Wait(60, CoBossEvChargeLocal::kVanishSprite);
        case CoBossEvChargeLocal::kVanishSprite:
            game.CreateSpriteObjectAt(CoBossEvChargeLocal::kVanishObject, CoBossEvChargeLocal::kBoardEntry9, 1, 0, -32, 5387);
            // The wait is for sequence 1 on this object to play out; kVanishHold then puts
            // sequence 2 in its place under the same id.
            return Then(game.AnimeWait(CoBossEvChargeLocal::kVanishObject, false), CoBossEvChargeLocal::kVanishHold);
        case CoBossEvChargeLocal::kVanishHold:
            game.CreateSpriteObjectAt(CoBossEvChargeLocal::kVanishObject, CoBossEvChargeLocal::kBoardEntry9, 2, 0, -32, 283);
            return Wait(60, m_afterVanish);
        case CoBossEvChargeLocal::kCastleEnd:
            // The boss is beaten without a fight: its hp goes to 0 and the scene finishes without
            // HandOver, so no targets are collected.
            if (GameWork::Param* boss = GetFighterParams(kBossFighter).second) {
                boss->hp = 0;
                boss->status[0] = 0;
            }
            return Finish();

        // ---- The fried egg and the necklace ----
        case CoBossEvChargeLocal::kTreasureStance:
            QXFramework::PlaySE(153);
            // The same test picks both the text and the next step, so story 7 goes on to the egg
            // and story 8 to the necklace.
            return Then(game.MessageWait(turn.story == 7 ? 4255 : 1189, 0, CoBossEvChargeLocal::NameOf(m_param)),
                        turn.story == 7 ? CoBossEvChargeLocal::kEggStance : CoBossEvChargeLocal::kNecklaceLoad);
        case CoBossEvChargeLocal::kEggStance:
            if (PlayerObject(game, m_fighter, 16, 1)) return Then(true, CoBossEvChargeLocal::kEggStance2);
            m_resume = CoBossEvChargeLocal::kEggStance2;
            continue;
        case CoBossEvChargeLocal::kEggStance2:
            if (PlayerObject(game, m_fighter, 0, 0)) return Then(true, CoBossEvChargeLocal::kEggQuestion);
            m_resume = CoBossEvChargeLocal::kEggQuestion;
            continue;
        case CoBossEvChargeLocal::kEggQuestion:
            // Draws 0 or 1 from the game's own generator and so advances its sequence, which the
            // falling ice avoids.
            CpuAnswerNo = std::int32_t(CRandom::Rand() % 2);
            QXFramework::PlayVoiceByKey(1310, 535, 27);
            return Then(game.MessageWait(4251, 33), CoBossEvChargeLocal::kEggQuestionEnd);
        case CoBossEvChargeLocal::kEggQuestionEnd:
            return Then(game.MessageWait(4252, 67), CoBossEvChargeLocal::kEggAnswer);
        case CoBossEvChargeLocal::kEggAnswer:
            // The answer changes only the reply; both replies lead to the falling egg.
            return Then(game.MessageWait(YesNoResult == 0 ? 4253 : 4254, 4), CoBossEvChargeLocal::kEggDrop);
        case CoBossEvChargeLocal::kEggDrop:
            if (auto egg = game.CreateSpriteObjectAt(CoBossEvChargeLocal::kFirstEffectObject, CoBossEvChargeLocal::kBoardEntry8, 5, 0, -60, 273))
                egg->SetScale(6.0f, 6.0f);
            QXFramework::PlaySE(47);
            m_count = 0;
            m_resume = CoBossEvChargeLocal::kEggDropping;
            continue;
        case CoBossEvChargeLocal::kEggDropping:
            if (m_count < 32) {
                // In the 1/4096 units that Zoom uses, 32 steps of -640 come to -5.0, which takes
                // the egg from its starting scale of 6.0 down to 1.0.
                game.MoveObject(CoBossEvChargeLocal::kFirstEffectObject, 0, 0, -640, -640, 184320);
                ++m_count;
                return true;
            }
            return Wait(60, CoBossEvChargeLocal::kEggEnd);
        case CoBossEvChargeLocal::kEggEnd:
            return HandOver(5);

        case CoBossEvChargeLocal::kNecklaceLoad: {
            LoadNecklaceEffect(game);
            QXFramework::PlaySE(46);
            static constexpr int kPieces[CoBossEvChargeLocal::kNecklaceObjects][3] = {
                {-40, -28, 274}, {40, -28, 274}, {-40, 52, 273}, {40, 52, 273}};
            // The four pieces start at scale 0, so nothing shows until kNecklaceGrow enlarges
            // them. They sit at the corners of a box centred on (0, 12).
            for (int i = 0; i < CoBossEvChargeLocal::kNecklaceObjects; ++i)
                if (auto piece = game.CreateSpriteObjectAt(CoBossEvChargeLocal::kFirstEffectObject + i, m_effect, 0, kPieces[i][0],
                                                           kPieces[i][1], std::uint32_t(kPieces[i][2])))
                    piece->SetScale(0.0f, 0.0f);
            m_count = 0;
            m_resume = CoBossEvChargeLocal::kNecklaceGrow;
            continue;
        }
        case CoBossEvChargeLocal::kNecklaceGrow:
            if (m_count < 64) {
                // Over 64 frames each piece grows by 64 * 64 / 4096 = 1.0 in width and 64 * 85 /
                // 4096, about 1.33, in height.
                for (int i = 0; i < CoBossEvChargeLocal::kNecklaceObjects; ++i)
                    if (auto piece = game.GetObject(CoBossEvChargeLocal::kFirstEffectObject + i)) CoBossEvChargeLocal::Zoom(*piece, 64, 85);
                ++m_count;
                return true;
            }
            if (PlayerObject(game, m_fighter, 16, 1)) return Then(true, CoBossEvChargeLocal::kNecklaceStance);
            m_resume = CoBossEvChargeLocal::kNecklaceStance;
            continue;
        case CoBossEvChargeLocal::kNecklaceStance:
            QXFramework::PlayVoiceByKey(2302, 829, 27);
            return Then(game.MessageWait(1188, 0), CoBossEvChargeLocal::kNecklaceLaugh);
        case CoBossEvChargeLocal::kNecklaceLaugh:
            QXFramework::PlaySE(46);
            m_count = 0;
            m_resume = CoBossEvChargeLocal::kNecklaceMeet;
            continue;
        case CoBossEvChargeLocal::kNecklaceMeet:
            if (m_count < 40) {
                // Each row matches a row of kPieces and points at the centre. Forty steps take x
                // from -40 or 40 to 0, and y from -28 up to 12 or from 52 down to 12, so all four
                // pieces meet at (0, 12).
                static constexpr int kMoves[CoBossEvChargeLocal::kNecklaceObjects][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
                for (int i = 0; i < CoBossEvChargeLocal::kNecklaceObjects; ++i)
                    if (auto piece = game.GetObject(CoBossEvChargeLocal::kFirstEffectObject + i))
                        CoBossEvChargeLocal::MoveBy(*piece, kMoves[i][0], kMoves[i][1]);
                ++m_count;
                return true;
            }
            m_resume = CoBossEvChargeLocal::kNecklaceEnd;
            continue;
        case CoBossEvChargeLocal::kNecklaceEnd:
            return HandOver(5);

        // ---- Heaven's envoy ----
        case CoBossEvChargeLocal::kEnvoyDecree:
            // Only the text differs here, and the name is passed only to the first one; both lead
            // to the hand-over with kind 0.
            if (m_playerParam->flg & CoBossEvChargeLocal::kSecondMark)
                return Then(game.MessageWait(4762, 0, CoBossEvChargeLocal::NameOf(m_param)), CoBossEvChargeLocal::kEnvoyFought);
            return Then(game.MessageWait(4763, 0), CoBossEvChargeLocal::kEnvoyFought);
        case CoBossEvChargeLocal::kEnvoyFought:
            return HandOver(0);
        case CoBossEvChargeLocal::kEnvoyScold: {
            // The remainder keeps the index inside the gift table. The result is stored because
            // the gift itself is given in a later step.
            m_gift = kGiftMagic[CRandom::Rand() % kGiftMagic.size()];
            std::string marked;
            const int players = std::min(GameWork::GetPlayerCount(), 4);
            // Takes the first marked player among at most four. If nobody carries the mark, the
            // name stays empty and the message is still shown.
            for (int q = 0; q < players; ++q)
                if (GameWork::GetPlayerParam(q).flg & CoBossEvChargeLocal::kSecondMark) {
                    marked = GameWork::GetPlayerParam(q).p.name;
                    break;
                }
            // A null name becomes an empty string before it is wrapped as a text argument.
            const char* magic = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsMagic, m_gift);
            return Then(
                game.MessageWait(
                    4764, 0, {QXFramework::String_Arg(magic ? magic : ""), QXFramework::String_Arg(marked)}),
                CoBossEvChargeLocal::kEnvoyGift);
        }
        case CoBossEvChargeLocal::kEnvoyGift:
            return Then(GameWork::GoodsScenes::GetMagic(game, m_fighter, m_gift, 0, 0, 0), CoBossEvChargeLocal::kEnvoyStance);
        case CoBossEvChargeLocal::kEnvoyStance:
            if (PlayerObject(game, m_fighter, 1, 0)) return Then(true, CoBossEvChargeLocal::kEnvoyStance2);
            m_resume = CoBossEvChargeLocal::kEnvoyStance2;
            continue;
        case CoBossEvChargeLocal::kEnvoyStance2:
            m_count = 0;
            return Wait(10, CoBossEvChargeLocal::kEnvoyDown);
        case CoBossEvChargeLocal::kEnvoyDown:
            // Moves the piece 24 * 4 = 96 down, which is four squares of 24. This moves only the
            // piece; the record gets its row in kEnvoyEnd.
            if (m_count < 24) {
                game.MovePieceBy(m_fighter, 0, 4);
                ++m_count;
                return true;
            }
            m_resume = CoBossEvChargeLocal::kEnvoyEnd;
            continue;
        case CoBossEvChargeLocal::kEnvoyEnd:
            // The envoy acts again at the next charge.
            if (m_param) m_param->cy = CoBossEvChargeLocal::kEnvoyRow;
            // Takes back the step made in kStart: event 11 had become 12 and is 11 again. The
            // decree branch does not do this, so its event stays advanced.
            turn.event -= 1;
            return Finish();

        // ---- The Great Demon Lord's offer ----
        case CoBossEvChargeLocal::kOfferAnswer:
            // An answer of 0 accepts the offer and anything else refuses it.
            if (YesNoResult != 0) return Then(game.MessageWait(4268, 0), CoBossEvChargeLocal::kOfferRefused);
            return Then(game.MessageWait(4269, 1), CoBossEvChargeLocal::kOfferAccepted);
        case CoBossEvChargeLocal::kOfferRefused:
            return HandOver(0);
        case CoBossEvChargeLocal::kOfferAccepted:
            // A union_p of -1 means no alliance, so a player without a partner skips the extra
            // message and LeaveAlliance.
            if (m_playerParam->union_p != -1) return Then(game.MessageWait(4270, 3), CoBossEvChargeLocal::kOfferAlliance);
            m_resume = CoBossEvChargeLocal::kOfferAwait;
            continue;
        case CoBossEvChargeLocal::kOfferAlliance:
            LeaveAlliance();
            m_resume = CoBossEvChargeLocal::kOfferAwait;
            continue;
        case CoBossEvChargeLocal::kOfferAwait:
            return Then(game.MessageWait(4271, 2), CoBossEvChargeLocal::kOfferGone);
        case CoBossEvChargeLocal::kOfferGone:
            if (GameWork::Param* boss = GetFighterParams(kBossFighter).second) boss->hp = 0;
            // Sets both marks on the player who accepted. If that player comes to event 11, the
            // first mark leads kStart to the decree instead of the gift.
            m_playerParam->flg |= CoBossEvChargeLocal::kFirstMark | CoBossEvChargeLocal::kSecondMark;
            if (PlayerObject(game, m_fighter, 1, 0)) return Then(true, CoBossEvChargeLocal::kOfferStance);
            m_resume = CoBossEvChargeLocal::kOfferStance;
            continue;
        case CoBossEvChargeLocal::kOfferStance:
            // From here the scene moves and scales the piece itself, starting from a fixed place
            // at (0, -8). Each later step looks the piece up again and does nothing if it is gone.
            if (auto piece = CoBossEvChargeLocal::PieceOf(game, m_fighter)) {
                if (auto* player = dynamic_cast<QX2D::FieldPlayer*>(piece.get())) player->SetDrawParam(false);
                if (auto* position = dynamic_cast<QXFramework::Position*>(piece.get()))
                    position->SetPosition(0, -8);
            }
            m_count = 0;
            m_resume = CoBossEvChargeLocal::kOfferStretch;
            continue;
        case CoBossEvChargeLocal::kOfferStretch:
            if (m_count < 32) {
                // Squashes the piece over 32 frames: width gains 32 * 128 / 4096 = 1.0 and height
                // loses 0.5, so 1.0 by 1.0 becomes 2.0 by 0.5.
                if (auto piece = CoBossEvChargeLocal::PieceOf(game, m_fighter)) CoBossEvChargeLocal::Zoom(*piece, 128, -64);
                ++m_count;
                return true;
            }
            QXFramework::PlaySE(47);
            return Wait(10, CoBossEvChargeLocal::kOfferPause);
        case CoBossEvChargeLocal::kOfferPause:
            m_count = 0;
            m_resume = CoBossEvChargeLocal::kOfferRise;
            continue;
        case CoBossEvChargeLocal::kOfferRise:
            if (m_count < 16) {
                if (auto piece = CoBossEvChargeLocal::PieceOf(game, m_fighter)) {
                    // Sixteen steps take 2.0 off the width and add 1.0 to the height, so 2.0 by
                    // 0.5 ends at 0.0 by 1.5 while the piece rises 16 * 6 = 96.
                    CoBossEvChargeLocal::Zoom(*piece, -512, 256);
                    CoBossEvChargeLocal::MoveBy(*piece, 0, -6);
                }
                ++m_count;
                return true;
            }
            if (auto piece = CoBossEvChargeLocal::PieceOf(game, m_fighter)) piece->SetVisible(0);
            // The fighter is moved to a village once its piece is hidden and before the fade
            // begins.
            SendToVillage();
            QXFramework::StopBGM(30);
            // Stored before FadeOut is called, so the scene goes on at kOfferFade whether or not
            // the fade makes it wait.
            m_resume = CoBossEvChargeLocal::kOfferFade;
            if (game.FadeOut(32)) return true;
            continue;
        case CoBossEvChargeLocal::kOfferFade:
            return Then(game.HellAnm(0), CoBossEvChargeLocal::kOfferDeus);
        case CoBossEvChargeLocal::kOfferDeus:
            // Runs only after the animation started in kOfferFade, as the last act of an accepted
            // offer.
            SetupDeus();
            return Finish();

        // A step number without a case, kFinished included unless it equals one of the above, ends
        // the scene instead of looping for ever.
        default:
            return Finish();
        }
    }
}

} // namespace Game
