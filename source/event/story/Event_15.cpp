/*
 * Announces the destination of the current story chapter and shows it on the board map. For
 * chapters 1-9 a table entry feeds the common script Story: entrance, opening, an explanation
 * repeated for as long as the answer is yes, then the map with its mark, a closing message and a
 * fade out. FieldDisp runs the change from the god's scene to the map as a coroutine of its own.
 * Chapter 10 has a shorter script with one message and no map. Progress lies in m_resume and
 * m_line, and both scripts finish through End, which releases the shared input.
 */
#include "event/story/Event_15.h"

#include "event/base/EventWork.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/map/ReadMapRequest.h"
#include "game/message/MessageWords.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"

#include <array>
#include <mutex>

namespace Event {

namespace Event_15Local {

constexpr int kFadeFrames = 32;
constexpr int kQuestionFlags = 65;
constexpr int kClosingFlags = 33;
constexpr int kClosingMode = 1;
constexpr int kYes = 0;
constexpr int kBoardWindowSlots = 10;
constexpr int kMarkSprite = 4;
constexpr int kMarkSequence = 1;
constexpr unsigned kMarkAttr = 0x13;
constexpr int kDarken = -100;
constexpr TextID kDestination = 1799, kGoddessDestination = 1800;
constexpr int kNoPose = AnnouncementLine::kNone;

constexpr std::array kOpening1{VoicedLine(4179, 155, 1, 3266)};
constexpr std::array kExplain1{PlainLine(1, 3270), PlainLine(0, 3271), VoicedLine(720, 226, 0, 3272)};
constexpr std::array kOpening2{VoicedLine(391, 239, 3, 3267)};
constexpr std::array kExplain2{PlainLine(3, 3273), PlainLine(0, 3274)};
constexpr std::array kOpening3{VoicedLine(391, 239, 3, 3267)};
constexpr std::array kExplain3{PlainLine(3, 3275), PlainLine(0, 3276)};
constexpr std::array kOpening4{VoicedLine(391, 239, 0, 3267)};
constexpr std::array kExplain4{PlainLine(0, 3277)};
constexpr std::array kExplain5{PlainLine(1, 3279)};
constexpr std::array kAfterNo5{VoicedLine(2152, 173, 1, 3280)};
constexpr std::array kOpening6{VoicedLine(4179, 155, 1, 3281)};
constexpr std::array kExplain6{PlainLine(1, 3282)};
constexpr std::array kOpening7{VoicedLine(391, 239, 2, 3267)};
constexpr std::array kExplain7{PlainLine(2, 3283)};
constexpr std::array kAfterNo7{VoicedLine(1410, 190, 2, 3284)};
constexpr std::array kOpening8{GoddessVoicedLine(455, 258, 0, 3285), PlainLine(kNoPose, 3286)};
constexpr std::array kExplain8{PlainLine(1, 3287), PlainLine(0, 3288), PlainLine(1, 3289)};
constexpr std::array kAfterNo8{GoddessVoicedLine(818, 186, 1, 3269)};
constexpr std::array kOpening9{VoicedLine(2608, 372, 3, 3268)};
constexpr std::array kExplain9{PlainLine(3, 3290), PlainLine(2, 3291)};

using Span = std::span<const AnnouncementLine>;

// The repeat offer: pose 0, asked as yes/no.
constexpr AnnouncementLine Question(TextID text) {
    AnnouncementLine line = PlainLine(0, text);
    line.flags = kQuestionFlags;
    return line;
}

// One entry per chapter from 1 to 9, in order. An empty Span skips its step: chapter 5 has no
// opening and starts with the explanation, and most chapters say nothing after the no. Chapter 4
// closes with a text of its own, 3278, and the goddess of chapter 8 with hers.
const std::array<Event_15::Objective, 9> kObjectives{{
    {false, 1, 0, false, kOpening1, kExplain1, Span{}, 47, 53, kDestination},
    {false, 0, 1, false, kOpening2, kExplain2, Span{}, 35, 73, kDestination},
    {false, 3, 0, false, kOpening3, kExplain3, Span{}, 81, 83, kDestination},
    {false, 0, 1, false, kOpening4, kExplain4, Span{}, 54, 35, 3278},
    {false, 1, 0, false, Span{}, kExplain5, kAfterNo5, 85, 15, kDestination},
    {false, 1, 1, false, kOpening6, kExplain6, Span{}, 10, 63, kDestination},
    {false, 2, 0, true, kOpening7, kExplain7, kAfterNo7, 115, 42, kDestination},
    {true, 0, 0, false, kOpening8, kExplain8, kAfterNo8, 80, 108, kGoddessDestination},
    {false, 3, 0, false, kOpening9, kExplain9, Span{}, 10, 103, kDestination},
}};

} // namespace Event_15Local

std::shared_ptr<EventBehaviour> Event_15::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_15>(eventNo);
}

Event_15::Event_15(int eventNo) : Event_G2(eventNo) {
    // Waits until the start-up preload has filled the field resources.
    { std::lock_guard<std::recursive_mutex> preloaded(Game::FieldResourceMutex); }
    // The road animations come first, as on the board, so that the map's layers and the
    // destination mark find them where the board keeps them; the god's sheets follow.
    const auto& road = Game::GetFieldResources().roadSprites;
    AddSpriteAnimes(SpriteAnimeList(road.begin(), road.end()));
    // Taken after the road animations have been added, so that the base lies behind them; read any
    // earlier, it would point into the road's own numbers.
    SpriteAnimeBase = static_cast<int>(SpriteAnimeCount());
}

const Event_15::Objective* Event_15::ObjectiveOf(int story) {
    // Chapter 9 is the last with an entry, at index 8; 0, negative values and 10 upwards give
    // null. The pointer leads into the static table and is not owned by the caller.
    if (story < 1 || story > static_cast<int>(Event_15Local::kObjectives.size())) return nullptr;
    return &Event_15Local::kObjectives[static_cast<std::size_t>(story - 1)];
}

bool Event_15::operator()(QXFramework::Behaviour::Ptr) {
    // Done on every resume, not only the first, before the chapter is looked at.
    Game::LoadedMapId = 0;
    const int story = GameWork::World().turn.story;
    if (story == 10) return Story10();
    if (const Objective* objective = ObjectiveOf(story)) return Story(*objective);
    // No chapter script has run here, so there is no shared input to release and End is not
    // needed.
    m_resume = kFinished;
    return false;
}

// The same objective must be passed on every resume. Steps that only move the script on use
// continue; a step that starts something to wait for stores the next step first and then returns.
bool Event_15::Story(const Objective& o) {
    for (;;) {
        switch (m_resume) {
        case kStart:
            BeginLocalSharedInput();
            // The lights are out: no sparkles, a darkened map and a black flash after the run.
            if (o.endFlash) Work.endFlash = 1;
            m_resume = kEntered;
            return o.goddess ? GodesIN(o.pose, o.zoom) : GodIN(o.pose, o.zoom);
        case kEntered:
            m_line = 0;
            m_resume = kOpening;
            continue;
        case kOpening:
            // The index also advances on the call that finds no line left. An opening of one line
            // is called with 0, which speaks, and with 1, which ends the step and leaves m_line at
            // 2; hence the reset before the explanation.
            if (SayLineAt(*this, o.opening, m_line++, o.goddess)) return true;
            m_line = 0;
            m_resume = kExplain;
            continue;
        case kExplain:
            if (SayLineAt(*this, o.explanation, m_line++, o.goddess)) return true;
            // A computer player answers no, so a game of computers hears the explanation once.
            Game::CpuAnswerNo = 1;
            m_resume = kAnswered;
            return SayLine(*this, Event_15Local::Question(o.goddess ? kGoddessAgain : kAgain), o.goddess);
        // Yes plays the explanation from its first line and asks again, any other answer goes on.
        // Both ways count lines from the start, so the reset comes before the choice.
        case kAnswered:
            m_line = 0;
            m_resume = GetWaitValue() == Event_15Local::kYes ? kExplain : kAfterNo;
            continue;
        case kAfterNo:
            if (SayLineAt(*this, o.afterNo, m_line++, o.goddess)) return true;
            // Stored before the coroutine starts, so that the closing message comes when the map
            // is in place.
            m_resume = kShown;
            return FieldDisp(*this, o.column, o.row);
        case kShown:
            m_resume = kClosed;
            return MsgWait(o.closing, Event_15Local::kClosingFlags, Event_15Local::kClosingMode);
        case kClosed:
            m_resume = kEnd;
            return FadeOut(kFadeFrames);
        case kEnd:
        default:
            return End();
        }
    }
}

// Uses the step names of Story but goes from kEntered directly to kClosed. There is no loop, since
// each step does its one thing and returns; kEnd has no case of its own and ends by the default.
bool Event_15::Story10() {
    switch (m_resume) {
    case kStart:
        BeginLocalSharedInput();
        m_resume = kEntered;
        return GodIN(3, 1);
    case kEntered:
        GodAnime(3);
        m_resume = kClosed;
        return MsgWait(kHellWarning, 1, 3);
    case kClosed:
        m_resume = kEnd;
        return FadeOut(kFadeFrames);
    default:
        return End();
    }
}

bool Event_15::End() {
    EndLocalSharedInput();
    m_resume = kFinished;
    return false;
}

// Swaps the god's scene for the board map centred on the given column and row. The coroutine works
// on the calling event's own GameBehaviour, which it receives as self, and takes its steps in a
// fixed order: dark screen, old scene off, map read, sprites, mark, fade in.
bool Event_15::FieldDisp(Game::GameBehaviour& behaviour, int column, int row) {
    class CoFieldDisp : public QXFramework::Behaviour::Co {
    public:
        CoFieldDisp(int column, int row) : m_column(column), m_row(row) {}

        bool operator()(QXFramework::Behaviour::Ptr self) override {
            // A null self or one of another type gives null, and the coroutine finishes without
            // touching the screen.
            auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
            if (!game) {
                m_resume = kFinished;
                return false;
            }
            switch (m_resume) {
            case kStart:
                // The map is requested before the fade and waited for only after it, so reading
                // can overlap with the darkening. The request is a member because it has to
                // outlive the yields in between.
                game->ReadMap(0, &m_request);
                m_resume = kFaded;
                if (game->FadeOut(kFadeFrames)) return true;
                [[fallthrough]];
            case kFaded:
                // The god's draw hooks and windows go only when the screen is dark, so the player
                // does not see the scene being taken apart.
                game->SetDrawHooks(nullptr, nullptr, nullptr);
                for (int slot = 0; slot < Event_15Local::kBoardWindowSlots; ++slot)
                    QXFramework::Main::ClearWindow(slot);
                m_resume = kRead;
                [[fallthrough]];
            case kRead:
                // m_resume stays at kRead while this returns true, so each resume asks again until
                // the map is there. Everything below relies on the map that was read.
                if (game->ReadMapWait(m_request)) return true;
                InstallBoardHook(*game, self);
                game->SetMapPosition(m_column, m_row);
                Game::GameBehaviour::UpdateBattleMarks(-1);
                m_resume = kPlaced;
                if (Game::InitSprite(*game)) return true;
                [[fallthrough]];
            case kPlaced:
                // The mark comes after InitSprite has finished, as it is a sprite of the set
                // prepared there.
                game->CreateSpriteObjectAt(Event_15Local::kMarkSprite, 0, Event_15Local::kMarkSequence, 0, 0, Event_15Local::kMarkAttr);
                m_resume = kDarkened;
                // Story sets Work.endFlash at its start for chapter 7. The darkening comes before
                // the fade in, so the map is already dark when it appears.
                if (Work.endFlash && game->Flash(Event_15Local::kDarken, Event_15Local::kDarken, Event_15Local::kDarken, 8, 1, 0)) return true;
                [[fallthrough]];
            case kDarkened:
                m_resume = kFadedIn;
                // Yields whatever FadeIn returns; the next resume finds kFadedIn, which has no
                // case, and finishes by the default.
                game->FadeIn(kFadeFrames);
                return true;
            default:
                m_resume = kFinished;
                return false;
            }
        }

    private:
        enum : int { kFaded = 1, kRead, kPlaced, kDarkened, kFadedIn };

        // The board's own draw hook with the turn cycle as its owner; hook 0 stays empty.
        static void InstallBoardHook(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) {
            QXFramework::Main* main = game.GetMain();
            // Without a Main or a running turn cycle the pointer is null, and the coroutine itself
            // becomes the owner of the hook instead.
            std::shared_ptr<Game::MainLoop> loop = main ? Game::FindMainLoop(*main) : nullptr;
            game.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(),
                              loop ? QXFramework::Behaviour::Ptr(loop) : self);
        }

        int m_column;
        int m_row;
        Game::ReadMapRequest m_request;
    };
    return behaviour.StartCo(Game::GameBehaviour::MakeCo<CoFieldDisp>(column, row));
}

} // namespace Event
