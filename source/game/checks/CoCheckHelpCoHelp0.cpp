/*
 * Plays the introduction as a chain of steps resumed through m_resume: a greeting, a pointer moved
 * across the status window, the command menu with its cursor taken down the rows, a marker on
 * three board squares, and a scroll back to the acting player. The next step is stored before a
 * call that may yield, so the resumed call picks up after it. m_row is the index into whichever
 * table is being shown and goes back to 0 before each of them. The pointer, menu, status windows
 * and gamepad sync are all taken down before the squares are shown.
 */
#include "game/checks/CoCheckHelp.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/effects/ObjMoveStep.h"
#include "game/message/MessageWords.h"
#include "game/script/GameBehaviour.h"
#include "graphics/board/Face.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <array>

namespace Game {

namespace CoCheckHelpCoHelp0Local {

constexpr FaceVoice kGuideVoice{1123, 216, 15};

// The pointer over the status window: script id, sequence of the guide's sheet, flags.
constexpr int kPointer = 353;
constexpr int kPointerSequence = 14;
constexpr int kPointerFlags = 16;
constexpr int kPointerStep = 8;

struct Field {
    int x, y;
    TextID text;
};
// The fields of the status window the pointer visits: name, ranking, funds, AT, DF, MG, SP, HP.
constexpr std::array<Field, 8> kFields{{{-64, -74, 2964},
                                        {16, -74, 2965},
                                        {128, -74, 2966},
                                        {-128, -56, 2967},
                                        {-80, -56, 2968},
                                        {-32, -56, 2969},
                                        {16, -56, 2970},
                                        {100, -56, 2971}}};

// The command menu as the turn shows it, and the lines on each row.
constexpr int kMenuSlot = 3;
constexpr TextID kMenuText = 2620;
// The menu comes in from the left edge and leaves by it, as the turn's command menu does: from the top
// it would slide down under the status panel.
constexpr int kMenuOpenStyle = 3;
// The index is the cursor row: row 0 shows 2973 and row 4 shows 2977.
constexpr std::array<TextID, 5> kCommandLines{2973, 2974, 2975, 2976, 2977};

struct Square {
    int column, row;
    TextID text;
};
// The kinds of squares: item, magic, empty and event squares.
constexpr std::array<Square, 3> kSquares{{{13, 29, 2980}, {13, 26, 2981}, {13, 15, 2982}}};

enum Step {
    kHello = 1,
    kSummary,
    kStatusWindows,
    kStatsIntro,
    kLevel,
    kFieldMove,
    kFieldShown,
    kMenuOpen,
    kMenuShown,
    kCommandsIntro,
    kPadSynced,
    kCommandShown,
    kUseShown,
    kMenuClosed,
    kStatusClosed,
    kPadStopped,
    kSquaresIntro,
    kSquareScrolled,
    kSquareShown,
    kOverview,
    kHome,
};

// Language 0 picks the smaller menu figures, 144 over 168 for the window and 4 over 5 for its
// selection.
bool Japanese() {
    return CurrentLanguage == 0;
}

} // namespace CoCheckHelpCoHelp0Local

bool CoCheckHelp::CoHelp0::operator()(QXFramework::Behaviour::Ptr self) {
    auto* board = dynamic_cast<GameBehaviour*>(self.get());
    if (!board) {
        m_resume = kFinished;
        return false;
    }
    GameBehaviour& game = *board;
    const int acting = GameWork::ResolveCharacterIndex(GameWork::World().currentPlayer, false);
    // The loop lets a step with nothing to wait for run on into the next in the same call: a false
    // answer leads to continue, a true one yields.
    for (;;) {
        switch (m_resume) {
        case kStart:
            MessageFaceVoice = CoCheckHelpCoHelp0Local::kGuideVoice;
            m_resume = CoCheckHelpCoHelp0Local::kHello;
            return Say(game, 2960, 33, 0x40);
        case CoCheckHelpCoHelp0Local::kHello:
            m_resume = CoCheckHelpCoHelp0Local::kSummary;
            return Say(game, 2961);
        case CoCheckHelpCoHelp0Local::kSummary: {
            // The pointer comes from the guide's own sheet.
            m_pointerEntry = game.SpriteAnimeCount();
            QX2D::Face* face = MessageFaceSlot.get();
            game.AddSpriteAnimes({face ? face->AnimeSet(0) : nullptr});
            m_resume = CoCheckHelpCoHelp0Local::kStatusWindows;
            if (game.BasicsWinAlloc()) return true;
            continue;
        }
        case CoCheckHelpCoHelp0Local::kStatusWindows:
            m_resume = CoCheckHelpCoHelp0Local::kStatsIntro;
            return Say(game, 2962);
        case CoCheckHelpCoHelp0Local::kStatsIntro:
            // Starts at x -128, level with the name field at -64, so the first move is 64 units
            // along x and none along y.
            game.CreateSpriteObjectAt(CoCheckHelpCoHelp0Local::kPointer, int(m_pointerEntry),
                                      CoCheckHelpCoHelp0Local::kPointerSequence, -128, -74,
                                      CoCheckHelpCoHelp0Local::kPointerFlags);
            m_row = 0;
            m_resume = CoCheckHelpCoHelp0Local::kLevel;
            return Say(game, 2963);
        case CoCheckHelpCoHelp0Local::kLevel:
        case CoCheckHelpCoHelp0Local::kFieldMove:
            // Tested before each move: after the eighth field m_row is 8 and the pointer's work is
            // over. The object goes before the sprite entry it was made from.
            if (m_row >= CoCheckHelpCoHelp0Local::kFields.size()) {
                game.RemoveObject(CoCheckHelpCoHelp0Local::kPointer);
                game.EraseSpriteAnime(m_pointerEntry);
                game.WindowCreateSelect(CoCheckHelpCoHelp0Local::kMenuSlot, 184, 192,
                                        CoCheckHelpCoHelp0Local::Japanese() ? 144u : 168u, 288, false);
                m_resume = CoCheckHelpCoHelp0Local::kMenuOpen;
                if (game.WindowTextOutStringId(CoCheckHelpCoHelp0Local::kMenuSlot,
                                               CoCheckHelpCoHelp0Local::kMenuText,
                                               QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
                    return true;
                continue;
            }
            m_resume = CoCheckHelpCoHelp0Local::kFieldMove;
            // A 0 means the pointer is still on its way: the call yields and the same row is tried
            // again next time. On arrival the field's line is said.
            if (ObjMoveStep(CoCheckHelpCoHelp0Local::kPointer, CoCheckHelpCoHelp0Local::kFields[m_row].x,
                            CoCheckHelpCoHelp0Local::kFields[m_row].y, CoCheckHelpCoHelp0Local::kPointerStep,
                            game) == 0)
                return true;
            m_resume = CoCheckHelpCoHelp0Local::kFieldShown;
            return Say(game, CoCheckHelpCoHelp0Local::kFields[m_row].text);
        case CoCheckHelpCoHelp0Local::kFieldShown:
            ++m_row;
            m_resume = CoCheckHelpCoHelp0Local::kFieldMove;
            continue;
        case CoCheckHelpCoHelp0Local::kMenuOpen:
            m_resume = CoCheckHelpCoHelp0Local::kMenuShown;
            if (game.WindowEnable(CoCheckHelpCoHelp0Local::kMenuSlot,
                                  CoCheckHelpCoHelp0Local::kMenuOpenStyle))
                return true;
            continue;
        case CoCheckHelpCoHelp0Local::kMenuShown:
            m_resume = CoCheckHelpCoHelp0Local::kCommandsIntro;
            return Say(game, 2972);
        case CoCheckHelpCoHelp0Local::kCommandsIntro:
            m_resume = CoCheckHelpCoHelp0Local::kPadSynced;
            // The sync for the acting player starts before the selection exists and is stopped
            // after the selection has been freed.
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), acting, false)) return true;
            continue;
        case CoCheckHelpCoHelp0Local::kPadSynced:
            // Set up once the menu window is open and before the first SetSelCursor on that slot;
            // SelWinFree undoes it after the window has been closed.
            game.SelWinAlloc(CoCheckHelpCoHelp0Local::kMenuSlot, 1, 1,
                             CoCheckHelpCoHelp0Local::Japanese() ? 4 : 5, 5, 1, 0);
            m_row = 0;
            m_resume = CoCheckHelpCoHelp0Local::kCommandShown;
            continue;
        case CoCheckHelpCoHelp0Local::kCommandShown:
            // m_resume stays at this step while rows remain, so each finished line comes back
            // here. The cursor is set before m_row advances: entry with 0 puts it on row 0 and
            // says 2973, entry with 4 says 2977, and entry with 5 goes on to 2978.
            if (m_row < CoCheckHelpCoHelp0Local::kCommandLines.size()) {
                GameBehaviour::SetSelCursor(CoCheckHelpCoHelp0Local::kMenuSlot, int(m_row));
                return Say(game, CoCheckHelpCoHelp0Local::kCommandLines[m_row++]);
            }
            m_resume = CoCheckHelpCoHelp0Local::kUseShown;
            return Say(game, 2978);
        case CoCheckHelpCoHelp0Local::kUseShown:
            m_resume = CoCheckHelpCoHelp0Local::kMenuClosed;
            if (game.WindowDisable(CoCheckHelpCoHelp0Local::kMenuSlot, 0x4003)) return true;
            continue;
        case CoCheckHelpCoHelp0Local::kMenuClosed:
            GameBehaviour::SelWinFree(CoCheckHelpCoHelp0Local::kMenuSlot);
            m_resume = CoCheckHelpCoHelp0Local::kStatusClosed;
            if (game.BasicsWinFree()) return true;
            continue;
        case CoCheckHelpCoHelp0Local::kStatusClosed:
            m_resume = CoCheckHelpCoHelp0Local::kPadStopped;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        case CoCheckHelpCoHelp0Local::kPadStopped:
            m_row = 0;
            m_resume = CoCheckHelpCoHelp0Local::kSquaresIntro;
            return Say(game, 2979);
        case CoCheckHelpCoHelp0Local::kSquaresIntro:
        case CoCheckHelpCoHelp0Local::kSquareScrolled:
            // Each square takes two passes through this code. At kSquaresIntro the marker is
            // hidden and the scroll pushed; at kSquareScrolled, after the yield, the marker
            // appears and the line is said. With m_row at 3 the lesson moves on to its closing
            // line.
            if (m_row >= CoCheckHelpCoHelp0Local::kSquares.size()) {
                game.RemoveObject(kMarker);
                m_resume = CoCheckHelpCoHelp0Local::kOverview;
                return Say(game, 2983, 2);
            }
            if (m_resume == CoCheckHelpCoHelp0Local::kSquaresIntro) {
                // On row 0 there is no marker yet, and ShowMarker does nothing when the object is
                // not found.
                ShowMarker(game, false);
                game.ScrollBGToSquare(CoCheckHelpCoHelp0Local::kSquares[m_row].column,
                                      CoCheckHelpCoHelp0Local::kSquares[m_row].row);
                m_resume = CoCheckHelpCoHelp0Local::kSquareScrolled;
                return true;
            }
            // The marker is created once, after the first scroll, and merely shown again for the
            // later rows.
            if (m_row == 0)
                MakeMarker(game);
            else
                ShowMarker(game, true);
            m_resume = CoCheckHelpCoHelp0Local::kSquareShown;
            return Say(game, CoCheckHelpCoHelp0Local::kSquares[m_row].text);
        case CoCheckHelpCoHelp0Local::kSquareShown:
            ++m_row;
            m_resume = CoCheckHelpCoHelp0Local::kSquaresIntro;
            continue;
        case CoCheckHelpCoHelp0Local::kOverview:
            m_resume = CoCheckHelpCoHelp0Local::kHome;
            return ScrollHome(game);
        // kHome arrives here once the scroll back has ended.
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
