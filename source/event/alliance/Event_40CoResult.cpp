/*
 * Plays the result screen for the choices that CoGod has gathered, as a step machine that yields
 * by returning true and keeps its place in m_resume. It loads its own background and sprite sheet;
 * with four participants it then follows one randomly drawn player's arrow before showing
 * everyone's choice, and with three it goes straight to the general result. The choices and
 * mutualMatches are only read here. Positions and arrow paths go by slot, so a player number has
 * to pass through slotOf before it meets them.
 */
#include "event/alliance/Event_40CoResult.h"

#include "event/base/EventPaths.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/FilesAhead.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/DecodedImages.h"
#include "random/CRandom.h"

#include <cstdio>

namespace Event {

// Both files of the screen are read through this one function object. A reader that yields nothing
// is tolerated: kFaded reports the path and goes on.
Game::Maker<QX2D::ResourceBytes(const std::string& path)> readUnionFile{&Game::FilesAhead::ReadOrAhead};

// The order matters: kFaded takes entry 0 as the background and entry 1 as the sprite sheet.
std::vector<std::string> UnionResultPaths() {
    return {"/Event/EVUNION/EVUNION_00.mpd",
            std::string(MakeEventDirPath("EVUNION", "EVUNION_00.spranm", false, true))};
}

namespace Event_40CoResultLocal {

using QXFramework::String_Arg;

enum Step : int {
    kSaid = 1,
    kFaded,
    kDarkened,
    kFadedIn,
    kLighten,
    kLightened,
    kPaused,
    kRevealSaid,
    kRevealClosed,
    kMarkerWait,
    kMarked,
    kPath,
    kRetract,
    kRetracted,
    kPity,
    kOthers,
    kAllShown,
    kDarkAll,
    kLastWait,
    kFinalFlash,
    kFinal,
    kEnd,
};

constexpr int kMode = 3;
constexpr int kLine = 1;
constexpr TextID kEveryoneChose = 2176, kSeeChoice = 2196, kAllies = 2177, kPityLine = 2172,
                 kNowOthers = 2190;
constexpr TextID kResultsThree = 2195, kResults = 2179;
constexpr unsigned kOpenType = 1, kClearTypeClose = 4, kOpenTypeClose = 0;
constexpr int kBGM = 31, kSeSuspense = 64, kSeHappy = 153, kSeSad = 25;
constexpr float kQuiet = 0.2f;
constexpr int kQuietFrames = 160;
constexpr unsigned kCoverAttr = 16, kBGAttr = 30, kBoardAttr = 24, kMarkerAttr = 275, kCellAttr = 277;
constexpr int kBoardY = 40;
constexpr int kPathCells = 8;
constexpr int kDecide = 0x10, kCancel = 0x20;

void Report(const std::string& path) {
    std::fprintf(stderr, "Event_40: the result screen's file %s is missing or damaged\n", path.c_str());
}

} // namespace Event_40CoResultLocal

// Cells 0 to 7 form the horizontal line, 8 to 15 the vertical one, and from 16 on come four
// diagonals of six cells each. Cell 30, for example, is 14 past the start: group 14 / 6 = 2, place
// 14 % 6 = 2, hence x = 6 + 12 = 18 and y = -24 + 8 = -16.
Event_40::Point Event_40::CoResult::CellPosition(int cell) {
    if (cell < 8) return {-42 + 12 * cell, 0};
    if (cell < 16) return {0, -28 + 8 * (cell - 8)};
    const int k = (cell - 16) % 6;
    switch ((cell - 16) / 6) {
    case 0:
        return {-36 + 6 * k, -4 - 4 * k};
    case 1:
        return {-36 + 6 * k, 4 + 4 * k};
    case 2:
        return {6 + 6 * k, -24 + 4 * k};
    default:
        return {6 + 6 * k, 24 - 4 * k};
    }
}

// The object's id follows from the cell number, which lets kRetract and RemoveCells take a cell
// away without keeping a list of what was made.
void Event_40::CoResult::CreateCell(int cell) {
    const Point at = CellPosition(cell);
    m_event.CreateSpriteObjectAt(kFirstCell + cell, SpriteAnimeBase + notedSheets, 1, at.x, at.y,
                                 Event_40CoResultLocal::kCellAttr);
}

void Event_40::CoResult::RemoveCells() {
    for (int cell = 0; cell < kCells; ++cell)
        m_event.RemoveObject(kFirstCell + cell);
}

// The id goes by player but the position by slot. The two numbers can differ when only three take
// part, so they must not be swapped.
void Event_40::CoResult::CreateMarker(int player, int slot) {
    const Point at = m_event.markerPosition[std::size_t(slot)];
    m_event.CreateSpriteObjectAt(kFirstMarker + player, SpriteAnimeBase + notedSheets, 2, at.x, at.y,
                                 Event_40CoResultLocal::kMarkerAttr);
}

// Slot 0 keeps priority 9 whatever the caller asks; only the other slots follow the argument,
// which is 4 or 7 in this coroutine.
int Event_40::CoResult::PiecePriority(int slot, int others) const {
    return slot == 0 ? 9 : others;
}

void Event_40::CoResult::PutAt(int player, int animation, int others) {
    const int slot = m_event.slotOf[std::size_t(player)];
    const Point at = m_event.piecePosition[std::size_t(slot)];
    m_event.putPiece(player, animation, at.x, at.y, PiecePriority(slot, others), 4096);
}

bool Event_40::CoResult::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_40CoResultLocal;
    Event_40& e = m_event;
    const int count = e.participantCount;
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = L::kSaid;
            if (e.MsgWait(L::kEveryoneChose, L::kLine, L::kMode)) return true;
            continue;
        case L::kSaid:
            QXFramework::StopBGM(20);
            m_resume = L::kFaded;
            if (e.FadeOut(24)) return true;
            continue;
        case L::kFaded: {
            // CoGod's piece hook is removed before this screen sets up its own objects; the hook
            // for this screen follows in kDarkened.
            e.SetDrawHooks(nullptr, nullptr, nullptr);
            for (int slot = 0; slot <= 9; ++slot)
                QXFramework::Main::ClearWindow(slot);
            QXFramework::PlayBGM(L::kBGM, 0);
            // Both counts are taken before the new entries are added, so they are the indexes
            // those entries will get. Moving them below AddBGs and AddSpriteAnimes would point
            // every object one entry too far.
            notedSheets = int(e.SpriteAnimeCount());
            notedBGs = int(e.GetBGs().size());
            // A file that cannot be had leaves an empty entry: the screen shows less, but it runs
            // its course and its draw, so every machine stays in step.
            const std::vector<std::string> paths = UnionResultPaths();
            const std::string& bgPath = paths[0];
            const std::string& sheetPath = paths[1];
            std::shared_ptr<QX2D::BG> bg;
            if (const QX2D::ResourceBytes bytes = readUnionFile(bgPath)) {
                // Lives until the end of the block, so the decoded pictures are at hand while
                // CreateFromFile runs. The sheet below is handled in the same way.
                const Kernel::Utility::DecodedImages::Use pictures(
                    Game::FilesAhead::PicturesOf(bgPath, bytes));
                bg = QX2D::BG::CreateFromFile(bytes.data, bytes.size, false, 0, bgPath);
            }
            if (!bg) L::Report(bgPath);
            std::shared_ptr<QX2D::SpriteAnime> sheet;
            if (const QX2D::ResourceBytes bytes = readUnionFile(sheetPath)) {
                const Kernel::Utility::DecodedImages::Use pictures(
                    Game::FilesAhead::PicturesOf(sheetPath, bytes));
                sheet = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, sheetPath);
            }
            if (!sheet) L::Report(sheetPath);
            // Added even when the pointer is empty, so that the indexes noted above stay true for
            // the objects created next.
            e.AddBGs({bg});
            e.AddSpriteAnimes({sheet});
            const int sheetIndex = SpriteAnimeBase + notedSheets;
            e.CreateSpriteObjectAt(kCover, sheetIndex, 3, 0, 0, L::kCoverAttr);
            e.CreateBGObjectAt(kSceneBG, notedBGs, 0, 0, L::kBGAttr);
            e.CreateSpriteObjectAt(kBoard, sheetIndex, 0, 0, L::kBoardY, L::kBoardAttr);
            for (int slot = 0; slot < count; ++slot)
                PutAt(e.participants[std::size_t(slot)], 1, 4);
            m_resume = L::kDarkened;
            if (e.Flash(-100, -100, -100, 1, 1, 0)) return true;
            continue;
        }
        case L::kDarkened:
            e.SetDrawHooks(nullptr, &Event_40::UnionResultHook, self);
            e.FadeIn(16);
            m_resume = L::kFadedIn;
            m_wait = 0;
            return true;
        case L::kFadedIn:
            if (m_wait++ < 60) return true;
            m_loop = 0;
            m_resume = L::kLighten;
            continue;
        case L::kLighten:
            // Sixteen passes each lower the cover's three colour channels by 8, 128 in all, with
            // the alpha held at 0xFF: a channel at 128 ends at 0, one at 255 at 127. The passes
            // are counted even if the cover is not there, so the timing stays the same.
            if (m_loop < 16) {
                ++m_loop;
                if (auto cover = std::dynamic_pointer_cast<QXFramework::S2DObject>(e.GetObject(kCover))) {
                    std::uint32_t colour = cover->GetColor();
                    std::uint32_t darker = 0xFF000000u;
                    for (int shift = 0; shift <= 16; shift += 8) {
                        // Signed on purpose: a channel at 4 gives -4, which the next line turns
                        // into 0 instead of letting it wrap into the neighbouring channels.
                        const int byte = int((colour >> shift) & 0xFF) - 8;
                        darker |= std::uint32_t(byte < 0 ? 0 : byte) << shift;
                    }
                    cover->SetColor(darker);
                }
                return true;
            }
            e.RemoveObject(kCover);
            m_resume = L::kLightened;
            if (e.Flash(0, 0, 0, 1, 16, 0)) return true;
            continue;
        case L::kLightened:
            m_wait = 0;
            m_resume = L::kPaused;
            continue;
        case L::kPaused:
            if (m_wait++ < 60) return true;
            // Only four participants get the single reveal and its random draw. Three skip every
            // reveal step and go on at kAllShown.
            if (count == kMaxParticipants) {
                // With four participants a player's slot is its index.
                m_a = int(CRandom::Rand() % 4);
                m_b = e.choice[std::size_t(m_a)];
                m_resume = L::kRevealSaid;
                if (e.MessageWait(L::kSeeChoice, L::kOpenType,
                                  {L::String_Arg(GameWork::GetPlayerParam(m_a).p.name)}))
                    return true;
                continue;
            }
            m_resume = L::kAllShown;
            if (e.MessageWait(L::kResultsThree, L::kOpenTypeClose)) return true;
            continue;

        // ---- The reveal of one player's choice ----
        case L::kRevealSaid:
            PutAt(m_a, 20, 4);
            m_resume = L::kRevealClosed;
            if (e.MessageWindowClose(false)) return true;
            continue;
        case L::kRevealClosed:
            QXFramework::PlaySE(L::kSeSuspense);
            // The arrow is built cell by cell from here, so the board is cleared first. kAllShown
            // sets twinkleOff back to 0.
            twinkleOff = 1;
            RemoveCells();
            m_wait = 0;
            m_resume = L::kMarkerWait;
            return true;
        case L::kMarkerWait:
            if (m_wait++ < 15) return true;
            CreateMarker(m_a, e.slotOf[std::size_t(m_a)]);
            m_wait = 0;
            m_resume = L::kMarked;
            return true;
        case L::kMarked:
            if (m_wait++ < 15) return true;
            m_cell = 0;
            // Starts at the limit, so the first cell appears without a delay. After each cell the
            // count restarts at 1, since the pass that made it counts too: the cells come 45
            // passes apart.
            m_wait = 45;
            m_resume = L::kPath;
            continue;
        case L::kPath: {
            const int from = e.slotOf[std::size_t(m_a)];
            // Without a choice both ends are the player's own slot, which keeps a negative index
            // out of slotOf and arrowPath.
            const int to = m_b >= 0 ? e.slotOf[std::size_t(m_b)] : from;
            const auto& path = e.arrowPath[std::size_t(from)][std::size_t(to)];
            // Only seven of the eight cells are laid here. The last is held back for the usual
            // pause and is created only if the choice turns out to be mutual.
            if (m_cell < L::kPathCells - 1) {
                if (m_wait++ < 45) return true;
                m_wait = 1;
                CreateCell(path[std::size_t(m_cell++)]);
                return true;
            }
            if (m_wait++ < 45) return true;
            if (m_b >= 0 && e.choice[std::size_t(m_b)] == m_a) {
                QXFramework::SetBGMVolume(L::kQuiet);
                musicCountdown = L::kQuietFrames;
                QXFramework::StopSE(L::kSeSuspense, 5);
                QXFramework::PlaySE(L::kSeHappy);
                CreateCell(path[L::kPathCells - 1]);
                CreateMarker(m_b, e.slotOf[std::size_t(m_b)]);
                PutAt(m_a, 15, 4);
                PutAt(m_b, 15, 4);
                m_resume = L::kOthers;
                if (e.MessageWait(L::kAllies, L::kOpenType,
                                  {L::String_Arg(GameWork::GetPlayerParam(m_a).p.name),
                                   L::String_Arg(GameWork::GetPlayerParam(m_b).p.name)}))
                    return true;
                continue;
            }
            // Path cell 0, seen from B, is the one that was never laid, so the retreat begins at
            // 1. This relies on the path from B to A being the path from A to B reversed.
            m_cell = 1;
            m_wait = 0;
            m_resume = L::kRetract;
            continue;
        }
        case L::kRetract: {
            // The arrow goes back head first: the path from B to A, from its second cell on.
            const int from = m_b >= 0 ? e.slotOf[std::size_t(m_b)] : e.slotOf[std::size_t(m_a)];
            const auto& path = e.arrowPath[std::size_t(from)][std::size_t(e.slotOf[std::size_t(m_a)])];
            if (m_cell < L::kPathCells) {
                // The first cell goes after four yields; the later ones follow four passes apart,
                // because the count restarts at 1.
                if (m_wait++ < 4) return true;
                m_wait = 1;
                e.RemoveObject(kFirstCell + path[std::size_t(m_cell++)]);
                return true;
            }
            e.RemoveObject(kFirstMarker + m_a);
            m_wait = 0;
            m_resume = L::kRetracted;
            return true;
        }
        case L::kRetracted:
            if (m_wait++ < 15) return true;
            QXFramework::SetBGMVolume(L::kQuiet);
            musicCountdown = L::kQuietFrames;
            QXFramework::StopSE(L::kSeSuspense, 5);
            QXFramework::PlaySE(L::kSeSad);
            PutAt(m_a, 17, 4);
            m_resume = L::kOthers;
            if (e.MessageWait(L::kPityLine, L::kOpenType,
                              {L::String_Arg(GameWork::GetPlayerParam(m_a).p.name)}))
                return true;
            continue;
        case L::kOthers:
            m_resume = L::kAllShown;
            if (e.MessageWait(L::kNowOthers, L::kClearTypeClose)) return true;
            continue;

        // ---- Everyone's choice ----
        case L::kAllShown:
            QXFramework::PlaySE(L::kSeSuspense);
            twinkleOff = 0;
            RemoveCells();
            // Runs over all the player numbers, since the reveal may have marked the drawn player
            // and its ally, whichever they were.
            for (int player = 0; player < kMaxParticipants; ++player)
                e.RemoveObject(kFirstMarker + player);
            for (int slot = 0; slot < count; ++slot)
                PutAt(e.participants[std::size_t(slot)], 1, 7);
            m_resume = L::kDarkAll;
            if (e.Flash(-100, -100, -100, 6, 24, 0)) return true;
            continue;
        case L::kDarkAll:
            m_wait = 0;
            m_resume = L::kLastWait;
            continue;
        case L::kLastWait:
            // Only the local pad shortens the pause; nothing follows from it but the timing.
            if (m_wait++ < 240 && (GamepadInstance().GetTrigger() & (L::kDecide | L::kCancel)) == 0)
                return true;
            m_resume = L::kFinalFlash;
            continue;
        case L::kFinalFlash:
            twinkleOff = 1;
            RemoveCells();
            for (int slot = 0; slot < count; ++slot) {
                const int x = e.participants[std::size_t(slot)];
                const int y = e.choice[std::size_t(x)];
                // Both sides have to name each other: choices {2, 3, 0, 1} mark all four players,
                // while {1, 2, 0} mark nobody. A pair is met once from each side, so each partner
                // gets its own marker and pose.
                if (y >= 0 && e.choice[std::size_t(y)] == x) {
                    CreateMarker(x, slot);
                    PutAt(x, 15, 4);
                    const auto& path = e.arrowPath[std::size_t(slot)][std::size_t(e.slotOf[std::size_t(y)])];
                    // Lays the whole path at once, including the eighth cell that the single
                    // reveal keeps for a match.
                    for (const int cell : path)
                        CreateCell(cell);
                } else {
                    PutAt(x, 20, 4);
                }
            }
            m_resume = L::kFinal;
            if (e.Flash(0, 0, 0, 8, 1, 0)) return true;
            continue;
        case L::kFinal:
            QXFramework::SetBGMVolume(L::kQuiet);
            musicCountdown = L::kQuietFrames;
            QXFramework::StopSE(L::kSeSuspense, 5);
            // mutualMatches includes a pair added by AutoPair, which keeps the sound in line with
            // the markers drawn from e.choice.
            QXFramework::PlaySE(e.mutualMatches > 0 ? L::kSeHappy : L::kSeSad);
            m_resume = L::kEnd;
            if (e.MessageWait(L::kResults, L::kOpenType)) return true;
            continue;
        case L::kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
