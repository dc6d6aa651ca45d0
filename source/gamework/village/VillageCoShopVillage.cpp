/*
 * Frames a whole village visit, from loading the scene to handing the screen back to the board.
 * Its steps build the screen, fade in and wait for the other machines, then start either the
 * owner's screen or the visitor's, and resume when that has ended. The visitor's screen reports
 * through otherVillageResult, which can send the same visit on to the owner's screen. A failed
 * load jumps to kEnd, so both ways out share the final cleanup of windows and draw hooks.
 */
#include "gamework/village/VillageCoShopVillage.h"

#include "foundation/records/Est.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/SquareChecks.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/SceneWork.h"
#include "gamework/rules/Goods.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

#include <cstdio>

namespace GameWork {

namespace VillageCoShopVillageLocal {

// The two flags go to ResourcePath, which builds the path for the file.
struct SceneFile {
    const char* name;
    bool hd;
    bool localized;
};
// Sprite animations 0-5 of the village: the chief, the name plate and cursor, the town mayor, the
// city mayor, and the menu icons.
constexpr SceneFile kFiles[] = {{"M_O_06A.spranm", true, false},  {"M_O_06B.spranm", true, true},
                                {"M_O_07A.spranm", true, false},  {"M_O_08A.spranm", true, false},
                                {"M_O_06C.spranm", false, false}, {"M_O_06D.spranm", false, true}};
constexpr int kMusic = 19;
constexpr int kFade = 32;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kNameWindow = 4;
constexpr TextID kNameText = 4671;
constexpr TextID kFirstVillageName = 4547;
constexpr std::uint32_t kPlateFlags = 17;
// Vertical shift of the name plate by village level, added to -94: level 1 stands at -99 and level
// 2 at -101.
constexpr int kPlateDy[] = {0, -5, -7};

} // namespace VillageCoShopVillageLocal

// Sprites are addressed as SceneAnimeBase plus a fixed offset, so the order of kFiles must not
// change and one absent entry makes the scene unusable. The loop goes through all files even after
// a failure, so each unreadable one is reported.
bool Village::CoShopVillage::Load() {
    using namespace VillageCoShopVillageLocal;
    Village& v = m_village;
    const std::size_t first = v.SpriteAnimeCount();
    PathList paths;
    for (const SceneFile& file : kFiles)
        paths.push_back(ResourcePath("/Shop/VILLAGE/", file.name, file.hd, file.localized));
    v.LoadSpriteAnimes(paths);
    // A failure already noted by the village counts too, even if the six entries turn out to be
    // present.
    bool complete = !v.filesMissing;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (first + i >= v.SpriteAnimeCount() || !v.GetSpriteAnimes()[first + i]) {
            std::fprintf(stderr, "Village: scene file %s cannot be read; the visit ends\n", paths[i].c_str());
            complete = false;
        }
    v.filesMissing = !complete;
    return complete;
}

bool Village::CoShopVillage::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace VillageCoShopVillageLocal;
    Village& v = m_village;
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            v.afterimageTimers.fill(0);
            // Has to be taken before Load appends the files: it is the index that the first of
            // them will get.
            SceneAnimeBase = int(v.SpriteAnimeCount());
            PlaceNo = m_number;
            Game::CpuAnswerNo = 0;
            if (!Load()) {
                m_resume = kEnd;
                continue;
            }
            // From here the village's own frame update runs through the draw hook, until kEnd or
            // kFadedOut replaces it.
            v.SetDrawHooks(
                nullptr, [](QXFramework::Behaviour::Ptr self) { static_cast<Village&>(*self).UpdateFrame(); },
                owner);
            v.PlaceBackground();
            v.AdjustBackground();
            // With no speaker object yet, the starting place is kept in speakerX and speakerY,
            // which other steps use when object 0 has no position.
            if (auto* speaker = dynamic_cast<QXFramework::Position*>(v.GetObject(0).get())) {
                speaker->SetPosition(0, 32);
            } else {
                v.speakerX = 0;
                v.speakerY = 32;
            }
            SpeakerPose = 0;
            v.SetSpeakerPose(0);
            // The level picks the plate picture, level 0 giving 4 and level 2 giving 6. A level
            // above 2 falls back to the first shift.
            const unsigned lv = v.Record().lv;
            v.CreateSpriteObjectAt(1, SceneAnimeBase + 1, int(lv) + 4, 0, -94 + kPlateDy[lv < 3 ? lv : 0],
                                   kPlateFlags);
            v.WindowCreate(kNameWindow, 520, 72, 192, 48, 17);
            m_resume = kNameTyped;
            if (v.WindowTextOutIdLayout(
                    kNameWindow, kNameText,
                    {QXFramework::String_Arg(TextID(kFirstVillageName + m_number), std::string())},
                    GetMessageSpeed(), 0, 0.0f, 0.0f))
                return true;
            continue;
        }
        case kNameTyped:
            m_resume = kNameOpen;
            if (v.WindowEnable(kNameWindow, 3)) return true;
            continue;
        case kNameOpen:
            // Computer fighters without a player record have no item list to sort.
            if (Game::IsPlayerFighter(Acting())) Goods::GetInstance().SortItems(Acting());
            QXFramework::PlayBGM(kMusic, 0);
            v.FadeIn(kFade);
            m_frames = 0;
            m_resume = kFadedIn;
            return true;
        case kFadedIn:
            // The fade was started in the step before; this counts its 32 frames.
            if (++m_frames < kFade) return true;
            m_resume = kSynced;
            // The machines are brought together before the screen choice, since the steps that
            // follow ask for input.
            if (net::SyncWait(net::AsOnline(owner))) return true;
            continue;
        case kSynced:
            Game::TargetList.fighters[0] = 0;
            m_resume = kScreenDone;
            // The owner goes straight to kAfterMine, which skips the test of otherVillageResult;
            // that value belongs to the other screen.
            if (Identity() == int(v.Record().owner)) {
                m_resume = kAfterMine;
                v.MyVillage();
            } else {
                v.YourVillage();
            }
            return true;
        case kScreenDone:
            // Result 1 means the village is now the visitor's, so the owner's screen follows
            // within the same visit, without a new fade.
            if (v.otherVillageResult == 1) {
                m_resume = kAfterMine;
                v.MyVillage();
                return true;
            }
            // Result 3, set by CoYourVillage after the gag gift, turns the target that kSynced had
            // set to 0 into -1.
            if (v.otherVillageResult == 3) Game::TargetList.fighters[0] = -1;
            [[fallthrough]];
        case kAfterMine:
            // Summed after the screens because a visit can change an owner or a village's revenue.
            Game::SumVillageValues();
            QXFramework::StopBGM(kMusicFade);
            m_resume = kFadedOut;
            if (v.FadeOut(kFade)) return true;
            continue;
        case kFadedOut:
        case kEnd: {
            // A failed load arrives here without passing kAfterMine, where the music is otherwise
            // stopped.
            if (m_resume == kEnd) QXFramework::StopBGM(kMusicFade);
            for (const int slot : {7, 4, 0})
                QXFramework::Main::ClearWindow(slot);
            QXFramework::Main* main = v.GetMain();
            std::shared_ptr<Game::MainLoop> loop = main ? Game::FindMainLoop(*main) : nullptr;
            // The menus use the computer's answer word as their target; a leave (2) or a cancel (-1)
            // left in it would answer the board's next question with no.
            Game::CpuAnswerNo = 0;
            QXFramework::Behaviour::DrawHook0 = {};
            // The board's frame update is bound to the main loop found just above; without a main
            // object it is bound to an empty pointer.
            QXFramework::Behaviour::DrawHook1 = {Game::Makers::fieldFrameUpdate(), loop};
            m_resume = kFinished;
            return false;
        }
        default:
            return false;
        }
    }
}

} // namespace GameWork
