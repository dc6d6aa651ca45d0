/*
 * Runs the grifter's entrance as a coroutine: each call resumes at m_resume, works through steps
 * until one has to wait, and returns true to be called again or false when it is over. The first
 * step settles the price and decides whether anything is shown; the later ones shrink the old
 * figures, put the grifter on the first one's object number and grow him to full size. The two
 * scaling steps share m_frames, so it is zeroed ahead of each.
 */
#include "event/character/CoGrifterReveal.h"

#include "event/base/EventPaths.h"
#include "event/character/CharacterEvent.h"
#include "event/character/GrifterRules.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/display/S2DObject.h"

namespace Event {

namespace CoGrifterRevealLocal {

// The values of m_resume. kShrink and kGrow are entered again each frame until their count is
// full; kDone has no case of its own and ends in the default branch.
enum Step : int {
    kSettle = 0,
    kPlateClosed,
    kShrink,
    kHidden,
    kGrow,
    kFirstLine,
    kSecondLine,
    kLastKey,
    kDone,
};

constexpr int kFigure = CharacterEvent::kCharacterSprite;
constexpr int kScaleFrames = 50;
// Over 50 frames the steps add up to 250/256 (about 0.98) in x and 250/512 (about 0.49) in y: a
// figure at scale 1 ends as a sliver 0.02 wide and 1.49 high.
constexpr float kScaleStepX = 5.0f / 256.0f;
constexpr float kScaleStepY = 5.0f / 512.0f;
constexpr int kRevealSE = 82;
constexpr int kAppearSE = 47;
constexpr int kLaughSE = 25;
constexpr int kNamePlate = 4;
constexpr int kGrifterFolderEvent = 21;

// Null when the object is missing or not a 2D one, so callers test the result. Fetch it anew each
// time, as DispGrifter replaces the sprite.
QXFramework::Object2DBase* Figure2D(const QXFramework::Behaviour::Ptr& self, int id) {
    return dynamic_cast<QXFramework::Object2DBase*>(self->GetObject(id).get());
}

} // namespace CoGrifterRevealLocal

// Sheet and layer come from the running event; without a CharacterEvent they fall back to 1 and 7,
// and an event without grifter lines also gets layer 7. The layer is merged into the pose's flag:
// on layer 7, pose 2 passes 0x17 and any other pose 0x407.
void DispGrifter(int pose, const QXFramework::Behaviour::Ptr& self) {
    auto* event = dynamic_cast<CharacterEvent*>(self.get());
    const int sheet = event ? event->GetGrifterSheet() : 1;
    const std::optional<GrifterLines> lines = event ? GrifterLinesFor(event->GetEventNo()) : std::nullopt;
    const std::uint32_t layer = static_cast<std::uint32_t>(lines ? lines->figureLayer : 7);
    self->CreateSpriteObjectAt(CoGrifterRevealLocal::kFigure, sheet, pose, 0, 40, (pose == 2 ? 0x10u : 0x400u) | layer);
}

void CoGrifterReveal::ScaleFigures(float dx, float dy, const QXFramework::Behaviour::Ptr& self) const {
    for (int i = 0; i < m_figures; ++i)
        if (auto* figure = CoGrifterRevealLocal::Figure2D(self, CoGrifterRevealLocal::kFigure + i)) figure->AddScale(dx, dy);
}

bool CoGrifterReveal::operator()(QXFramework::Behaviour::Ptr self) {
    auto* event = dynamic_cast<CharacterEvent*>(self.get());
    if (!event) return false;
    for (;;) {
        switch (m_resume) {
        case CoGrifterRevealLocal::kSettle: {
            const int player = GameWork::World().currentPlayer;
            // A false result ends the coroutine before any sound, window or sprite is touched, and
            // Revealed() stays false.
            if (!SettleGrifter(event->GetEventNo(), player, m_price)) {
                m_resume = kFinished;
                return false;
            }
            m_revealed = true;
            // An event that loaded the grifter's sheet with its own files has it already.
            if (event->GetGrifterSheet() < 0) {
                // The count has to be read before the load: it is the index the newly added sheet
                // will have.
                event->SetGrifterSheet(static_cast<int>(event->SpriteAnimeCount()));
                event->LoadSpriteAnimes({MakeEventPath(CoGrifterRevealLocal::kGrifterFolderEvent, "N_O_16.spranm", true, false)});
            }
            QXFramework::PlaySE(CoGrifterRevealLocal::kRevealSE);
            m_resume = CoGrifterRevealLocal::kPlateClosed;
            if (event->WindowDisable(CoGrifterRevealLocal::kNamePlate, 0x8003)) return true;
            continue;
        }
        case CoGrifterRevealLocal::kPlateClosed:
            m_frames = 0;
            m_resume = CoGrifterRevealLocal::kShrink;
            continue;
        case CoGrifterRevealLocal::kShrink:
            if (m_frames < CoGrifterRevealLocal::kScaleFrames) {
                ++m_frames;
                ScaleFigures(-CoGrifterRevealLocal::kScaleStepX, CoGrifterRevealLocal::kScaleStepY, self);
                return true;
            }
            for (int i = 0; i < m_figures; ++i)
                if (auto figure = event->GetObject(CoGrifterRevealLocal::kFigure + i)) figure->SetVisible(0);
            event->SetGrifter();
            m_resume = CoGrifterRevealLocal::kHidden;
            return true;
        case CoGrifterRevealLocal::kHidden: {
            QXFramework::Main::ClearWindow(CoGrifterRevealLocal::kNamePlate);
            const std::optional<GrifterLines> lines = GrifterLinesFor(event->GetEventNo());
            if (lines) event->OpenNameWindow(lines->plateChars, lines->plate);
            DispGrifter(0, self);
            // The new sprite starts with the whole shrink applied at once, so that the 50 steps of
            // kGrow, equal and opposite, bring it back to its created scale. The first of them
            // runs in this same call, before a frame passes.
            if (auto* figure = CoGrifterRevealLocal::Figure2D(self, CoGrifterRevealLocal::kFigure))
                figure->AddScale(-CoGrifterRevealLocal::kScaleStepX * CoGrifterRevealLocal::kScaleFrames, CoGrifterRevealLocal::kScaleStepY * CoGrifterRevealLocal::kScaleFrames);
            QXFramework::PlaySE(CoGrifterRevealLocal::kAppearSE);
            m_frames = 0;
            m_resume = CoGrifterRevealLocal::kGrow;
            continue;
        }
        case CoGrifterRevealLocal::kGrow:
            if (m_frames < CoGrifterRevealLocal::kScaleFrames) {
                ++m_frames;
                if (auto* figure = CoGrifterRevealLocal::Figure2D(self, CoGrifterRevealLocal::kFigure)) figure->AddScale(CoGrifterRevealLocal::kScaleStepX, -CoGrifterRevealLocal::kScaleStepY);
                return true;
            }
            QXFramework::PlayVoiceByKey(727, 88, 26);
            DispGrifter(2, self);
            m_resume = CoGrifterRevealLocal::kFirstLine;
            continue;
        case CoGrifterRevealLocal::kFirstLine: {
            // The next step is stored before MsgWait, since a true result leaves the function
            // here. With no lines, or nothing to wait for, the next step follows in the same call.
            m_resume = CoGrifterRevealLocal::kSecondLine;
            const std::optional<GrifterLines> lines = GrifterLinesFor(event->GetEventNo());
            if (lines && event->MsgWait(lines->first, 1, 3)) return true;
            continue;
        }
        case CoGrifterRevealLocal::kSecondLine: {
            m_resume = CoGrifterRevealLocal::kLastKey;
            const std::optional<GrifterLines> lines = GrifterLinesFor(event->GetEventNo());
            if (lines && event->MsgWait(lines->second, 0, 3)) return true;
            continue;
        }
        case CoGrifterRevealLocal::kLastKey:
            QXFramework::StopBGM(0);
            QXFramework::PlaySE(CoGrifterRevealLocal::kLaughSE);
            event->MessageKeyWait();
            m_resume = CoGrifterRevealLocal::kDone;
            return true;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
