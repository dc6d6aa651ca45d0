/*
 * Plays the single event of a visit to the player's own village as a step machine that is called
 * again and again. m_resume holds the next step: it is set before a message, walk, load or
 * question starts, true is returned while that runs, and continue goes straight on when there is
 * nothing to wait for. kDraw picks one of four branches or none. Rest and repair run to kEnd with
 * the chief on stage, while the parcel and granddaughter branches bring a visitor in as object 0
 * and meet again at kWalkOut, which returns the chief. The result for the caller is left in the
 * village's noFarewell.
 */
#include "gamework/village/VillageCoMyVillageEvent.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "gamework/SceneWork.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"

#include <bit>
#include <string>
#include <vector>

namespace GameWork {

namespace VillageCoMyVillageEventLocal {

constexpr std::uint32_t kDrawRange = 2147483647;
constexpr int kEvents = 16;
constexpr int kGirls = 4;
// The repair price is the village's income times this, so an income of 500 asks for 2000. The
// price is worked out once for the question and again for the payment, and both must use this
// factor.
constexpr int kRepairFactor = 4;
// A refused repair writes kStrikeDays into this entry of the visitor's status array.
constexpr int kStrikeSlot = 31;
constexpr int kStrikeDays = 8;
constexpr int kGirlAchievement = 44;
constexpr int kRestFrames = 50;
constexpr int kRiseFrames = 50;
// kRiseFrames steps of kRiseStep make 50 * 4 = 200, exactly kDrop, so the girl ends at the height
// she was lowered from. Change the three together.
constexpr int kRiseStep = 4;
constexpr int kDrop = 200;
constexpr int kDancePause = 30;
// Village names are consecutive texts, indexed by village number. The level words start three ids
// earlier, which leaves room for levels 0 to 2 before the names begin.
constexpr TextID kFirstVillageName = 4547;
constexpr TextID kFirstLevelWord = 4544;
constexpr std::array<TextID, 4> kGirlFirstText{4632, 4634, 4636, 4638};
// One entry shorter than the first texts: girl 3 goes through the dance steps and never reaches
// kGirlSecond, the step that indexes this array.
constexpr std::array<TextID, 3> kGirlSecondText{4633, 4635, 4637};

// Looks through the bags of all players, not just the visitor's. The count n_item is also held
// against the array size, so a larger count cannot read past the end.
bool AnyPlayerCarries(int item) {
    for (int p = 0; p < GetPlayerCount(); ++p) {
        const PlayerParam& player = GetPlayerParam(p);
        for (unsigned k = 0; k < player.n_item && k < player.item.size(); ++k)
            if (int(player.item[k]) == item) return true;
    }
    return false;
}

bool AnyPlayerTravelsWith(unsigned bit) {
    for (int p = 0; p < GetPlayerCount(); ++p)
        if (GetPlayerParam(p).flg & bit) return true;
    return false;
}

// Lists owners so that the position in the list is the village number; ParcelDestination's answer
// is used to index the villages again. AreaFirstVillage serves as the number of villages in play
// and is clamped to the size of the table.
std::vector<unsigned> OwnersInPlay() {
    std::vector<unsigned> owners;
    const int count = std::clamp(Game::AreaFirstVillage, 0, Game::kVillageCount);
    for (int v = 0; v < count; ++v)
        owners.push_back(World().villages[v].owner);
    return owners;
}

// Does nothing when the object does not exist or has no position, so a caller that needs the place
// kept must also set speakerX.
void SetX(Village& village, int id, int x) {
    if (auto* place = dynamic_cast<QXFramework::Position*>(village.GetObject(id).get())) place->SetX(x);
}

} // namespace VillageCoMyVillageEventLocal

// SpeakerPose is set first because SetSpeakerPose is not given the pose itself.
bool Village::CoMyVillageEvent::Pose(int pose) {
    SpeakerPose = pose;
    m_village.SetSpeakerPose(0);
    return false;
}

// Reads the state that CheckYesNo left in the message window. A window that no longer exists
// counts as no.
bool Village::CoMyVillageEvent::Answer() const {
    const auto window = Game::MessageWindow();
    return window && window->GetState() == Window::CWindowMessage::Yes;
}

// Starts the read and returns at once. It runs while the chief speaks and walks off, and the
// Loaded steps poll m_load before using the sprites.
void Village::CoMyVillageEvent::StartLoad(const char* thread, const char* file) {
    m_load.Start(thread, {std::string(NpcResourcePath(file).c_str())});
}

// Both records are looked up again on each call, since locals do not survive a wait. What has to
// last from step to step lives in members such as m_girl, m_frames and m_joined.
bool Village::CoMyVillageEvent::operator()(QXFramework::Behaviour::Ptr) {
    using namespace VillageCoMyVillageEventLocal;
    using VillageRules::OwnEvent;
    Village& v = m_village;
    VILLAGE& r = v.Record();
    const int acting = Acting();
    const auto [player, param] = Game::GetFighterParams(acting);
    for (;;) {
        switch (m_resume) {
        case kDraw: {
            // Cleared before the draw, so that a refusal in an earlier visit does not suppress
            // this visit's farewell.
            v.noFarewell = 0;
            const int d = int(CRandom::GetInstance()->Next(kDrawRange) % kEvents);
            // Steps beyond this one use player and param without a test, so a visitor lacking
            // either record must end the event here.
            if (!player || !param) {
                m_resume = kEnd;
                continue;
            }
            // The draw, 0 to 15, is weighed with the visitor's flags, the village level and
            // whether HP is below its maximum, so the same number can lead to different events.
            m_event = VillageRules::OwnEventOf(d, player->flg, int(r.lv), param->hp < param->max_hp);
            switch (m_event) {
            case OwnEvent::Rest:
                m_resume = kRestSaid;
                v.MessageWaitVillage(4608, 3, -1);
                return true;
            case OwnEvent::Parcel:
                // One parcel at a time among all players, and there must be a village to send it
                // to. If either condition fails the visit has no event; nothing else is drawn in
                // its place.
                if (AnyPlayerCarries(VillageRules::kParcel) ||
                    !VillageRules::HasParcelDestination(v.villageNo, OwnersInPlay())) {
                    m_resume = kEnd;
                    continue;
                }
                StartLoad("Read F_NPC_02", "NPC_02_00.spranm");
                m_resume = kParcelWalkOff;
                v.MessageWaitVillage(4614, 3, -1);
                return true;
            case OwnEvent::Repair:
                v.SetNameArg();
                // Widened to 64 bits before the multiplication, so a large income cannot overflow
                // in the product.
                v.messageArgs[1] =
                    QXFramework::String_Arg::FromNumber(std::int64_t(r.income) * kRepairFactor);
                m_resume = kRepairAsked;
                v.MessageWaitVillage(4610, 3, -1);
                return true;
            case OwnEvent::Granddaughter:
                // Kept for the whole branch: the same 0 to 3 selects the travel flag, the sprite
                // file, the pose and the words.
                m_girl = int(CRandom::Rand() % kGirls);
                // A girl who already travels with one of the players cannot be offered again, and
                // the event is dropped rather than drawn for another girl.
                if (AnyPlayerTravelsWith(VillageRules::kGirlBits[std::size_t(m_girl)])) {
                    m_resume = kEnd;
                    continue;
                }
                StartLoad("Read F_NPC_07", "NPC_07_00.spranm");
                v.SetNameArg();
                m_resume = kGirlWalkOff;
                v.MessageWaitVillage(4629, 3, -1);
                return true;
            case OwnEvent::None:
                break;
            }
            m_resume = kEnd;
            continue;
        }

        // ---- Rest ----
        case kRestSaid:
            QXFramework::PlaySE(SoundNo("SE003"));
            m_resume = kRestFlashed;
            if (v.Flash(128, 128, 255, 0, 8, 32)) return true;
            continue;
        case kRestFlashed:
            m_frames = 0;
            m_resume = kRestWait;
            return true;
        case kRestWait:
            // Counts before comparing: 49 calls return here and the 50th goes on to the message.
            if (++m_frames < kRestFrames) return true;
            m_resume = kRestShown;
            v.MessageWait(4609, 3, {QXFramework::String_Arg(std::string(param->name))});
            return true;
        case kRestShown:
            // The HP is added after the message has been shown, as the last act of the event.
            Game::AddHp(acting, 9999);
            m_resume = kEnd;
            continue;

        // ---- Parcel ----
        case kParcelWalkOff:
            m_resume = kParcelLoaded;
            // The chief goes to -200, and the visitor later starts at 200 and walks to 0, so they
            // leave and enter on opposite sides. The sign of the last argument follows the
            // direction of travel.
            v.CharacterMoveVillage(0, -200, -8);
            return true;
        case kParcelLoaded:
            // The walk may end before the read does, so the stage stays empty until the sprites
            // are there.
            if (m_load.Reading()) return true;
            m_load.Append(v);
            // An unreadable sprite is only noted in filesMissing; the event carries on so that its
            // steps and the walk back still take place.
            if (!m_load.MissingNames().empty()) v.filesMissing = true;
            // Object 0 changes from chief to visitor here, while it stands at the far end of the
            // walk. Moving it and changing the pose before the walk starts keeps the swap out of
            // view.
            SetX(v, 0, 200);
            Pose(12);
            m_resume = kParcelWalkedIn;
            v.CharacterMoveVillage(0, 0, -8);
            return true;
        case kParcelWalkedIn: {
            const int to = VillageRules::ParcelDestination(
                v.villageNo, OwnersInPlay(), [] { return CRandom::GetInstance()->Next(kDrawRange); });
            const QXFramework::String_Arg name(TextID(kFirstVillageName + to), std::string());
            const QXFramework::String_Arg level(TextID(kFirstLevelWord + int(World().villages[to].lv)),
                                                std::string());
            // The name and level pair is given twice, filling the first four arguments for the
            // messages that follow.
            v.messageArgs = {name, level, name, level, QXFramework::String_Arg()};
            // The destination is recorded before the question is put, and the refusal branch
            // leaves it as it is.
            World().turn.nimotu = to;
            m_resume = kParcelHello;
            v.MessageWaitVillage(4615, 0x23, 9);
            return true;
        }
        case kParcelHello:
            m_resume = kParcelAsk;
            v.MessageWaitVillage(4616, 3, -1);
            return true;
        case kParcelAsk:
            // A leftover computer answer from an earlier menu would otherwise decide this
            // question.
            Game::CpuAnswerNo = 0;
            m_resume = kParcelAnswered;
            if (v.CheckYesNo(0)) return true;
            continue;
        case kParcelAnswered:
            if (!Answer()) {
                m_resume = kWalkOut;
                v.MessageWaitVillage(4618, 3, -1);
                return true;
            }
            m_resume = kParcelAnswerSaid;
            v.MessageWaitVillage(4617, 3, -1);
            return true;
        case kParcelAnswerSaid:
            m_resume = kWalkOut;
            // The next step is set first, so the visitors leave whether or not handing over the
            // parcel needs a wait.
            if (GoodsScenes::GetItem(v, acting, VillageRules::kParcel, 0, 0, 0)) return true;
            continue;

        // ---- Repair ----
        case kRepairAsked:
            Game::CpuAnswerNo = 0;
            m_resume = kRepairAnswered;
            if (v.CheckYesNo(0)) return true;
            continue;
        case kRepairAnswered: {
            // Worked out again from the income because the price shown in the question was not
            // stored. The income must not change between the two steps.
            const std::int64_t cost = std::int64_t(r.income) * kRepairFactor;
            if (!Answer()) {
                Pose(2);
                v.SetNameArg();
                v.messageArgs[1] =
                    QXFramework::String_Arg(TextID(kFirstVillageName + v.villageNo), std::string());
                v.messageArgs[2] =
                    QXFramework::String_Arg(TextID(kFirstLevelWord + int(r.lv)), std::string());
                // Only an outright no brings the status entry and the missing farewell. Agreeing
                // without enough money brings neither.
                param->status[kStrikeSlot] = kStrikeDays;
                // A refusal ends the visit without a farewell.
                v.noFarewell = 1;
                m_resume = kEnd;
                v.MessageWaitVillage(4612, 3, -1);
                return true;
            }
            // Having exactly the price is enough: with a cost of 2000, 1999 is turned down and
            // 2000 is paid down to 0. The test also keeps the subtraction below from going
            // negative.
            if (param->money < cost) {
                Pose(2);
                m_resume = kEnd;
                v.MessageWaitVillage(4613, 3, -1);
                return true;
            }
            Pose(1);
            Game::AddCapped(param->money, -cost, 9, 1);
            QXFramework::PlaySE(SoundNo("SE050"));
            v.MoneyDisplayVillage();
            m_resume = kRepairDone;
            v.MessageWaitVillage(4611, 3, -1);
            return true;
        }
        case kRepairDone:
            Pose(0);
            m_resume = kEnd;
            continue;

        // ---- Granddaughter ----
        case kGirlWalkOff:
            m_resume = kGirlLoaded;
            v.CharacterMoveVillage(0, -200, -8);
            return true;
        case kGirlLoaded:
            if (m_load.Reading()) return true;
            m_load.Append(v);
            if (!m_load.MissingNames().empty()) v.filesMissing = true;
            SetX(v, 0, 200);
            Pose(17);
            m_resume = kGirlWalkedIn;
            v.CharacterMoveVillage(0, 0, -8);
            return true;
        case kGirlWalkedIn:
            m_resume = kGirlAsked;
            v.MessageWaitVillage(4630, 3, -1);
            return true;
        case kGirlAsked:
            Game::CpuAnswerNo = 0;
            m_resume = kGirlAnswered;
            if (v.CheckYesNo(0)) return true;
            continue;
        case kGirlAnswered: {
            if (!Answer()) {
                m_resume = kWalkOut;
                v.MessageWaitVillage(4631, 3, -1);
                return true;
            }
            // From here a second sprite animation is added for the girl herself, and kWalkedOut
            // uses this flag to remove two entries instead of one.
            m_joined = true;
            v.WindowClear(0);
            // The position is copied out before a new sprite is put into object 0, so the effect
            // appears where the visitor stood.
            const auto* place = dynamic_cast<const QXFramework::Position*>(v.GetObject(0).get());
            if (place) {
                v.speakerX = place->GetX();
                v.speakerY = place->GetY();
            }
            v.CreateSpriteObjectAt(0, SceneAnimeBase + 6, 1, v.speakerX, v.speakerY, 270);
            m_resume = kGirlShown;
            if (v.AnimeWait(0, false)) return true;
            continue;
        }
        case kGirlShown: {
            char name[32];
            // Girls 0 to 3 use files 3 to 6, so girl 2 loads NPC_05_00.spranm.
            std::snprintf(name, sizeof name, "NPC_0%d_00.spranm", m_girl + 3);
            // The count before loading is the index the new entry should get. Checking that index
            // afterwards finds both an entry that was not added and one that is empty.
            const std::size_t first = v.SpriteAnimeCount();
            const std::kstring path = NpcResourcePath(name);
            v.LoadSpriteAnimes({path});
            if (first >= v.SpriteAnimeCount() || !v.GetSpriteAnimes()[first]) {
                std::fprintf(stderr, "Village: visitor sprite %s cannot be read\n", path.c_str());
                v.filesMissing = true;
            }
            if (auto* place = dynamic_cast<QXFramework::Position*>(v.GetObject(0).get()))
                place->MoveY(kDrop);
            else
                v.speakerY += kDrop;
            Pose(13 + m_girl);
            m_frames = 0;
            m_resume = kGirlRise;
            continue;
        }
        case kGirlRise:
            // Counts after comparing, so the move runs for frames 0 to 49, which is the full 50
            // steps.
            if (m_frames++ < kRiseFrames) {
                v.MoveObject(0, 0, -kRiseStep, 0, 0, 0);
                return true;
            }
            if (m_girl == 3) {
                // Her little dance plays out without the frame update changing her picture.
                m_savedHook = QXFramework::Behaviour::DrawHook1;
                QXFramework::Behaviour::DrawHook0 = {};
                QXFramework::Behaviour::DrawHook1 = {};
                m_dances = 0;
                m_resume = kGirlDance;
                continue;
            }
            m_resume = kGirlSecond;
            v.MessageWaitVillage(kGirlFirstText[std::size_t(m_girl)], 0x23, 5 + m_girl);
            return true;
        case kGirlSecond:
            m_resume = kGirlSaid;
            v.MessageWaitVillage(kGirlSecondText[std::size_t(m_girl)], 3, -1);
            return true;
        case kGirlDance: {
            // Entries with 0 and 1 each play the animation once, and the third entry restores the
            // hook and goes on to the pause.
            if (m_dances++ >= 2) {
                QXFramework::Behaviour::DrawHook1 = m_savedHook;
                m_frames = 0;
                m_resume = kGirlPause;
                continue;
            }
            const auto* place = dynamic_cast<const QXFramework::Position*>(v.GetObject(0).get());
            v.CreateSpriteObjectAt(0, SceneAnimeBase + 7, 1, place ? place->GetX() : v.speakerX,
                                   place ? place->GetY() : v.speakerY, 5390);
            m_resume = kGirlDance;
            if (v.AnimeWait(0, false)) return true;
            continue;
        }
        case kGirlPause:
            if (m_frames++ < kDancePause) return true;
            m_resume = kGirlSaid;
            v.MessageWaitVillage(kGirlFirstText[3], 0x23, 8);
            return true;
        case kGirlSaid: {
            const unsigned bit = VillageRules::kGirlBits[std::size_t(m_girl)];
            player->flg |= bit;
            // flg says who travels now, while girls collects them over time and is only added to
            // here. All girls travelling at this moment are merged in, and three different ones
            // unlock the achievement.
            player->girls |= player->flg & VillageRules::kGirlMask;
            if (std::popcount(player->girls & VillageRules::kGirlMask) >= 3)
                UnlockAchievementForPlayer(AchievementStore::Instance(), acting, kGirlAchievement);
            m_resume = kWalkOut;
            continue;
        }

        // ---- The visitors leave, the chief comes back ----
        case kWalkOut:
            m_resume = kWalkedOut;
            v.CharacterMoveVillage(0, 200, 8);
            return true;
        case kWalkedOut: {
            // Removes what this event appended: the visitor's sprites, plus the girl's own if she
            // joined. With 8 entries and m_joined set, entries 6 and 7 go. Taking them from the
            // end keeps the indices counted from SceneAnimeBase valid.
            const std::size_t drop = m_joined ? 2 : 1;
            if (v.SpriteAnimeCount() >= drop) v.EraseSpriteAnimes(v.SpriteAnimeCount() - drop, drop);
            if (const auto second = v.GetObject(11)) second->SetVisible(0);
            v.PlaceBackground();
            v.AdjustBackground();
            SetX(v, 0, -200);
            // Without an object SetX has no effect, so the starting place is left in speakerX
            // instead.
            if (!v.GetObject(0)) v.speakerX = -200;
            Pose(0);
            m_resume = kWalkedIn;
            v.CharacterMoveVillage(0, 0, 8);
            return true;
        }
        // Both ways out end here. Returning false with kFinished set tells the caller that the
        // event is over, and a further call would fall to the default case.
        case kWalkedIn:
        case kEnd:
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace GameWork
