// The ranking's start and its animation: the backdrop, the title, the pieces that walk in to last
// week's places and on to this week's, the podium that springs up under them, and the slides that
// make room for the later pages. Pieces and the podium follow movement records that the draw hook
// advances once a frame.
#include "event/base/EventPaths.h"
#include "event/ranking/Event_Rank.h"
#include "event/ranking/RankingWork.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "graphics/board/FieldPlayer.h"
#include "framework/display/BGObject.h"
#include "graphics/scene/NetIcon.h"

#include <algorithm>
#include <cstdio>

namespace Event {

bool Event_Rank::ArrivalFlag = true;

namespace RankingAnimationLocal {

constexpr int kBackdrop = 3;
constexpr std::uint32_t kBackdropAttr = 30;
constexpr float kBackdropScaleX = 4.0f / 3.0f, kBackdropScaleY = 20.0f / 19.0f;
constexpr int kBackdropShift = 53;
constexpr int kWeeklyFade = 32, kFinalFlashFrames = 16, kFinalFlashPriority = 15;

constexpr int kFanfareSE = 64, kCheerSE = 127;
constexpr std::uint32_t kFanfareFade = 5;
constexpr int kSheet = 0;
constexpr int kWeeklyTitle = 0, kFinalTitle = 3, kSparkSequence = 1, kPodiumSequence = 2;
constexpr std::uint32_t kTitleAttr = 5131, kOnceAttr = 11, kLoopAttr = 27;
constexpr int kTitleY = 40, kTitleTop = -120, kTitleRise = 15;

// Counted in frames from the title. Pieces made on frame 80 need 80 frames to walk in and so
// arrive near frame 160, before the count passes 171 and ArrivalFlag is cleared. A longer walk or
// an earlier end would leave them in the walking animation until Settle.
constexpr int kLastFrame = 171;
constexpr int kPiecesFrame = 80, kSparkFrame = 159, kPodiumFrame = 162;
constexpr int kPiecePriority = 10;
constexpr int kWalkIn = 80, kWalkInFrom = 320;
constexpr int kMoveFrames = 120, kSettleFrames = 60;
constexpr int kBounceFrames = 46;
constexpr int kSlideFrames = 10, kPodiumSlide = 260;

constexpr int kStanding = 1, kWalking = 2, kLastPlace = 20;

int PlayerCount() {
    return std::min(static_cast<int>(GameWork::PlayerVector().size()), Ranking::kSlots);
}

// Does nothing while there is no turn icon, so the destructor can call it at any time.
void SetTurnPlateFlag(bool on) {
    if (QX2D::NetIcon::TurnIcon* plate = QX2D::NetIcon::Current().GetTurnIcon()) plate->rankingEvent = on;
}

} // namespace RankingAnimationLocal

// The ranking's own sheet goes in first, in keeping with kSheet being 0; the eight face sheets,
// FACE00A to FACE07A, follow it.
Event_Rank::Event_Rank(int eventNo) : EventBehaviour(eventNo) {
    LoadBGs({MakeEventDirPath("EVRAPI", "EVRAPI_00.mpd", true, false)});
    PathList sheets{MakeEventDirPath("EVRAPI", "EVRAPI_00.spranm", false, true)};
    char face[32];
    for (int c = 0; c < 8; ++c) {
        std::snprintf(face, sizeof face, "FACE%02dA_00.spranm", c);
        sheets.push_back(ResourcePath("/Field/Face/", face, true, false));
    }
    LoadSpriteAnimes(sheets);
}

// The pieces were added to Main directly, so each is taken out there before the event lets go of
// its own pointer. Slots that never got a piece are skipped.
Event_Rank::~Event_Rank() {
    RankingAnimationLocal::SetTurnPlateFlag(false);
    for (std::shared_ptr<QX2D::FieldPlayer>& piece : m_pieces) {
        if (piece && piece->GetMain()) piece->GetMain()->RemoveObject(piece);
        piece.reset();
    }
}

void Event_Rank::ShowBackdrop() {
    // The turn plate reads the players' computer flags while the ranking is shown. Set here on the
    // game thread: the constructor may run on the loader thread while the plate runs.
    RankingAnimationLocal::SetTurnPlateFlag(true);
    ArrivalFlag = true;
    auto backdrop = CreateBGObjectAt(RankingAnimationLocal::kBackdrop, 0, 0, 0, RankingAnimationLocal::kBackdropAttr);
    // A missing backdrop costs only its scaling and shift; both flags above are already set by
    // then.
    if (!backdrop) return;
    if (auto* scaled = dynamic_cast<QXFramework::Object2DBase*>(backdrop.get()))
        scaled->SetScale(RankingAnimationLocal::kBackdropScaleX, RankingAnimationLocal::kBackdropScaleY);
    if (auto* position = dynamic_cast<QXFramework::Position*>(backdrop.get())) position->Move(RankingAnimationLocal::kBackdropShift, 0);
}

void Event_Rank::StartFade(bool finalRanking) {
    if (!finalRanking) {
        FadeIn(RankingAnimationLocal::kWeeklyFade);
        return;
    }
    // The final ranking comes straight from the ending: the screen fade goes at once and the
    // flash layer that covers the hall fades to nothing.
    QXFramework::GetScriptHost().StartFade(1, 0, 0);
    Flash(0, 0, 0, RankingAnimationLocal::kFinalFlashPriority, RankingAnimationLocal::kFinalFlashFrames, 0);
}

// Only notes the move, from where the object stands now; Advance carries it out frame by frame. A
// running move of the same record is replaced. Without an object the old record stays as it was.
void Event_Rank::MoveTo(std::size_t record, int x, int y, int frames) {
    std::shared_ptr<QXFramework::Object> object =
        record < m_pieces.size() ? m_pieces[record] : GetObject(record == kTitleRecord ? kTitleSprite : kPodiumSprite);
    auto* position = dynamic_cast<QXFramework::Position*>(object.get());
    if (!position) return;
    m_moves[record] = Movement{0, frames, position->GetX(), position->GetY(), x, y};
}

// Takes one record one frame further. A walk from x 187 to -133 in 80 frames stands at 187 - 320 *
// 20 / 80 = 107 after 20 frames.
void Event_Rank::Advance(std::size_t record) {
    Movement& m = m_moves[record];
    if (!m.Running()) return;
    const bool piece = record < m_pieces.size();
    std::shared_ptr<QXFramework::Object> object =
        piece ? m_pieces[record] : GetObject(record == kTitleRecord ? kTitleSprite : kPodiumSprite);
    // Counted before the object is checked, so a move whose object has gone still runs out and
    // does not stay running for ever.
    ++m.elapsed;
    auto* position = dynamic_cast<QXFramework::Position*>(object.get());
    if (!position) return;
    position->SetPosition(Ranking::MovedTo(m.startX, m.endX, m.elapsed, m.length),
                          Ranking::MovedTo(m.startY, m.endY, m.elapsed, m.length));
    if (m.Running()) return;
    position->SetPosition(m.endX, m.endY);
    // Only the walk-in switches to standing. Later slides run with the flag cleared and keep the
    // animation Settle chose.
    if (piece && ArrivalFlag) m_pieces[record]->Play(RankingAnimationLocal::kStanding, true);
}

// Static because it serves as a draw hook, so it finds the event through the owner. The key update
// runs even when the owner is not a ranking.
void Event_Rank::AnimationHook(QXFramework::Behaviour::Ptr owner) {
    if (auto* rank = dynamic_cast<Event_Rank*>(owner.get()))
        for (std::size_t r = 0; r < rank->m_moves.size(); ++r) rank->Advance(r);
    Game::CpuKeyUpdate();
}

std::array<int, 2> Event_Rank::Destination(std::size_t record) const {
    const Movement& m = m_moves[record];
    if (m.Running()) return {m.endX, m.endY};
    std::shared_ptr<QXFramework::Object> object =
        record < m_pieces.size() ? m_pieces[record] : GetObject(record == kTitleRecord ? kTitleSprite : kPodiumSprite);
    if (auto* position = dynamic_cast<QXFramework::Position*>(object.get()))
        return {position->GetX(), position->GetY()};
    // A placeholder for an object that is not there; the slides check that the piece or podium
    // exists before they use it.
    return {0, 0};
}

void Event_Rank::SlidePieces(int dx, int frames) {
    // From where a running slide is going, so that quick page turns never leave the pieces astray.
    for (std::size_t p = 0; p < m_pieces.size(); ++p) {
        if (!m_pieces[p]) continue;
        // Five frames into a ten-frame slide from -133 to -261 a piece stands at -197. Adding 128
        // to that would end at -69, while adding it to the destination brings the piece back to
        // -133.
        const std::array<int, 2> to = Destination(p);
        MoveTo(p, to[0] + dx, to[1], frames);
    }
}

// All pieces gather at x -133, the first slot, and keep the height they are bound for. The flag
// set at the end is what allows SlidePiecesBack to undo the move.
void Event_Rank::SlidePiecesAway() {
    for (std::size_t p = 0; p < m_pieces.size(); ++p)
        if (m_pieces[p]) MoveTo(p, SlotX(0), Destination(p)[1], RankingAnimationLocal::kSlideFrames);
    const std::array<int, 2> podium = Destination(kPodiumRecord);
    if (GetObject(kPodiumSprite)) MoveTo(kPodiumRecord, podium[0] - RankingAnimationLocal::kPodiumSlide, podium[1], RankingAnimationLocal::kSlideFrames);
    m_piecesAway = true;
}

void Event_Rank::SlidePiecesBack() {
    // Without this check the first net-worth page, which comes before any slide away, would push
    // the podium 260 units too far right.
    if (!m_piecesAway) return;
    m_piecesAway = false;
    // currentPlace turns a player into a place: a player in place 2 returns to x 2 * 48 - 133 =
    // -37.
    for (std::size_t p = 0; p < m_pieces.size(); ++p)
        if (m_pieces[p]) MoveTo(p, SlotX(RankWork.orders.currentPlace[p]), Destination(p)[1], RankingAnimationLocal::kSlideFrames);
    const std::array<int, 2> podium = Destination(kPodiumRecord);
    if (GetObject(kPodiumSprite)) MoveTo(kPodiumRecord, podium[0] + RankingAnimationLocal::kPodiumSlide, podium[1], RankingAnimationLocal::kSlideFrames);
}

// The animation from the title to the settled podium, pushed on the event's coroutine stack.
class Event_Rank::CoAnimation : public QXFramework::Behaviour::Co {
public:
    explicit CoAnimation(Event_Rank& event) : m_event(event) {}

    // Runs in four stages: the timed entrance, the move to the new places with a rest, the
    // podium's bounce, and the settled pose. Each return of true gives up one frame.
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Event_Rank& e = m_event;
        for (;;) {
            switch (m_resume) {
            case kStart:
                // Installed before any move is noted, since only this hook advances the records.
                // It is left in place at the end because the page slides depend on it too.
                e.SetDrawHooks(&Event_Rank::AnimationHook, nullptr, nullptr);
                QXFramework::PlaySE(RankingAnimationLocal::kFanfareSE);
                e.CreateSpriteObjectAt(kTitleSprite, RankingAnimationLocal::kSheet, RankWork.finalRanking ? RankingAnimationLocal::kFinalTitle : RankingAnimationLocal::kWeeklyTitle, 0,
                                       RankingAnimationLocal::kTitleY, RankingAnimationLocal::kTitleAttr);
                m_frame = m_scale = m_lift = 0;
                m_resume = kFrames;
                continue;
            case kFrames:
                // Counts 0 to 171 inclusive, so this stage yields 172 times.
                if (m_frame <= RankingAnimationLocal::kLastFrame) {
                    if (m_frame == RankingAnimationLocal::kPiecesFrame) MakePieces();
                    if (m_frame == RankingAnimationLocal::kSparkFrame)
                        e.CreateSpriteObjectAt(kSparkSprite, RankingAnimationLocal::kSheet, RankingAnimationLocal::kSparkSequence, -56, -24, RankingAnimationLocal::kOnceAttr);
                    // The podium's sprite number carries a second spark for now; Podium creates
                    // the real podium under the same number later.
                    if (m_frame == RankingAnimationLocal::kPodiumFrame)
                        e.CreateSpriteObjectAt(kPodiumSprite, RankingAnimationLocal::kSheet, RankingAnimationLocal::kSparkSequence, 56, -24, RankingAnimationLocal::kOnceAttr);
                    ++m_frame;
                    return true;
                }
                // Cleared before Moves, so that arriving at a new place does not restart the
                // standing animation.
                ArrivalFlag = false;
                Moves();
                continue;
            case kWaiting:
                // A count of 180 yields 180 times. It ends at -1, and Podium sets it back to 0
                // before the bounce counts up.
                if (m_frame-- > 0) return true;
                Podium();
                continue;
            case kBouncing:
                if (m_frame < RankingAnimationLocal::kBounceFrames) {
                    Bounce(m_frame++);
                    return true;
                }
                Settle();
                m_resume = kFinished;
                return false;
            default:
                m_resume = kFinished;
                return false;
            }
        }
    }

private:
    enum : int { kFrames = 1, kWaiting, kBouncing };

    // Needs the places from Prepare. A player whose piece cannot be created keeps an empty slot,
    // which is why the piece is checked wherever it is used.
    void MakePieces() {
        Event_Rank& e = m_event;
        QXFramework::Main* main = e.GetMain();
        std::vector<GameWork::Player>& players = GameWork::PlayerVector();
        for (int p = 0; p < RankingAnimationLocal::PlayerCount(); ++p) {
            const GameWork::PlayerParam& param = players[static_cast<std::size_t>(p)].m_param;
            const int type = static_cast<int>(param.p.type);
            std::shared_ptr<QX2D::FieldPlayer> piece = QX2D::FieldPlayer::Create(type, 2, param.paletteIndex);
            // A character whose sets are not in the cache yet is loaded now.
            if (!piece) piece = QX2D::FieldPlayer::Create(type, 0, param.paletteIndex);
            if (!piece) continue;
            // The pieces stand in screen layout, not on the board map.
            piece->SetDrawParam(false);
            piece->SetScale(1.0f, 1.0f);
            // The walk ends at the previous place. For place 1 that is x 48 - 133 = -85, so the
            // piece starts at 235 and covers 4 units a frame.
            const int slot = SlotX(RankWork.orders.previousPlace[static_cast<std::size_t>(p)]);
            piece->SetPosition(slot + RankingAnimationLocal::kWalkInFrom, kPieceY);
            piece->Play(RankingAnimationLocal::kWalking, true);
            piece->SetVisible(1);
            if (main) main->AddMainObject(piece, p, RankingAnimationLocal::kPiecePriority);
            // Stored before MoveTo, which looks the piece up in m_pieces and takes the position
            // set above as its start.
            e.m_pieces[static_cast<std::size_t>(p)] = piece;
            e.MoveTo(static_cast<std::size_t>(p), slot, kPieceY, RankingAnimationLocal::kWalkIn);
        }
    }

    // Sends only the players whose place changed to their new slots. The wait covers the move plus
    // a rest: 120 + 60 = 180 frames, or just 60 when the order stayed the same.
    void Moves() {
        Event_Rank& e = m_event;
        bool moved = false;
        for (int p = 0; p < RankingAnimationLocal::PlayerCount(); ++p) {
            if (!RankWork.orders.Moved(p)) continue;
            moved = true;
            if (e.m_pieces[static_cast<std::size_t>(p)])
                e.MoveTo(static_cast<std::size_t>(p), SlotX(RankWork.orders.currentPlace[static_cast<std::size_t>(p)]),
                         kPieceY, RankingAnimationLocal::kMoveFrames);
        }
        m_frame = (moved ? RankingAnimationLocal::kMoveFrames : 0) + RankingAnimationLocal::kSettleFrames;
        m_resume = kWaiting;
    }

    void Podium() {
        Event_Rank& e = m_event;
        // The last-place animation is played only with a full set of players; with fewer, the
        // final slot of the order belongs to nobody.
        if (RankingAnimationLocal::PlayerCount() == Ranking::kSlots) {
            if (const auto& last = e.m_pieces[static_cast<std::size_t>(RankWork.orders.current[Ranking::kSlots - 1])])
                last->Play(RankingAnimationLocal::kLastPlace, true);
        }
        QXFramework::StopSE(RankingAnimationLocal::kFanfareSE, RankingAnimationLocal::kFanfareFade);
        QXFramework::PlaySE(RankingAnimationLocal::kCheerSE);
        // The title leaves upwards in 15 frames, well within the 46 of the bounce, so it has
        // finished moving when Settle hides it.
        if (auto title = std::dynamic_pointer_cast<QXFramework::Position>(e.GetObject(kTitleSprite)))
            e.MoveTo(kTitleRecord, title->GetX(), RankingAnimationLocal::kTitleTop, RankingAnimationLocal::kTitleRise);
        e.CreateSpriteObjectAt(kPodiumSprite, RankingAnimationLocal::kSheet, RankingAnimationLocal::kPodiumSequence, -86, 87, RankingAnimationLocal::kLoopAttr);
        m_frame = 0;
        m_resume = kBouncing;
    }

    // m_scale and m_lift carry over from frame to frame, so the steps must run in order from 0,
    // starting with the zeros set in kStart.
    void Bounce(int f) {
        Event_Rank& e = m_event;
        Ranking::BounceStep(f, m_scale, m_lift);
        // Only the height changes; a scale of 2048 draws the podium at half height and 4096 at
        // full height.
        if (auto podium = std::dynamic_pointer_cast<QXFramework::Object2DBase>(e.GetObject(kPodiumSprite)))
            podium->SetScale(podium->GetScaleX(), static_cast<float>(m_scale) / 4096.0f);
        // k is a place here, and orders.current gives the player standing on it, so each piece
        // follows the height of its own step.
        for (int k = 0; k < RankingAnimationLocal::PlayerCount(); ++k)
            if (const auto& piece = e.m_pieces[static_cast<std::size_t>(RankWork.orders.current[k])])
                piece->SetY(Ranking::BouncedPieceY(m_lift, k));
    }

    void Settle() {
        Event_Rank& e = m_event;
        // Title and spark are hidden, not removed; the podium stays for the pages that follow.
        if (auto title = e.GetObject(kTitleSprite)) title->SetVisible(0);
        if (auto spark = e.GetObject(kSparkSprite)) spark->SetVisible(0);
        for (int p = 0; p < RankingAnimationLocal::PlayerCount(); ++p) {
            const auto& piece = e.m_pieces[static_cast<std::size_t>(p)];
            if (!piece) continue;
            const auto type = static_cast<unsigned int>(piece->Character());
            // Chosen by character and place. This also replaces the last-place animation that
            // Podium started.
            piece->Play(Ranking::SettledPieceAnime(type, RankWork.orders.currentPlace[p]), true);
        }
    }

    // A plain reference is enough, since the coroutine runs on this event's own stack.
    Event_Rank& m_event;
    // Counts up during the entrance and the bounce, but down during the wait between them.
    int m_frame = 0;
    // The podium's vertical scale and the pieces' bounce, in 1/4096.
    int m_scale = 0, m_lift = 0;
};

// Always returns true, so the event yields and goes on with its next step after the animation.
bool Event_Rank::Animate() {
    GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoAnimation>(*this));
    return true;
}

} // namespace Event
