/*
 * Plays a revival as a step machine on m_resume, where true yields and false ends it. With the
 * piece in its fall pose the field darkens and the effect files load; then a light grows, sparkles
 * and four bursts play, the piece gets up, the light shrinks and the field brightens. phase counts
 * the bursts and m_frame paces the loop. Once the owner has proved to be a GameBehaviour, the way
 * out is Finish, which replaces the draw hooks set during the effect.
 */
#include "gamework/death/CoAnmRevive.h"

#include "foundation/records/PlayerParam.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/SceneWork.h"
#include "gamework/death/Death.h"
#include "graphics/board/FieldMap.h"

#include <cstdlib>
#include <string>

namespace GameWork {

namespace CoAnmReviveLocal {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kSprites,
    kPosed,
    kDarkened,
    kReading,
    kWaiting,
    kGrow,
    kLoop,
    kGotUp,
    kStoodUp,
    kShrink,
    kBrightened,
    kEnd,
};

constexpr int kFirstMarker = 10;
constexpr int kLight = 350;
constexpr int kFirstSparkle = 351;
constexpr int kBusySparkles = 10;
constexpr int kBurst = 370;
constexpr std::uint32_t kLightFlags = 0x112;
constexpr std::uint32_t kSparkleFlags = 0x101;
constexpr std::uint32_t kBurstFlags = 0x1101;
constexpr int kDarkenFrames = 3;
// 32 steps of 0.03125 make exactly 1, and both values are exact in binary, so the light grows from
// 0 to full size and shrinks back to 0 without a remainder.
constexpr int kScaleSteps = 32;
constexpr float kScaleStep = 0.03125f;
// The bursts start from this frame of the loop on.
constexpr int kFirstBurstFrame = 61;
constexpr int kGotUpPhase = 4;
constexpr int kLastPhase = 5;
// Piece animations: the fall, getting up, the ordinary pose.
constexpr int kFallPose = 23;
constexpr int kGetUp = 15;
constexpr int kOrdinaryPose = 1;

void NoDraw(Behaviour::Ptr) {}

// A finished sprite may be gone or merely invisible; both count as a free slot.
bool MissingOrHidden(Behaviour& self, int id) {
    const auto object = self.GetObject(id);
    return !object || object->GetVisible() == 0;
}

} // namespace CoAnmReviveLocal

CoAnmRevive::CoAnmRevive(int player) : player(player) {}

bool Death::AnmRevive(QXFramework::Behaviour& behaviour, int player) {
    behaviour.GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoAnmRevive>(player));
    return true;
}

// Returns true for the caller to pass on as the first yield, and kWaiting yields frames - 1 more
// times before it goes on at next.
bool CoAnmRevive::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoAnmReviveLocal::kWaiting;
    return true;
}

void CoAnmRevive::AddSparkle(CoAnmReviveLocal::Behaviour& self) {
    // Takes the first free id from 351 to 360. When all ten are busy, the sparkle goes to 361, so
    // one is made on each call.
    int id = CoAnmReviveLocal::kFirstSparkle + CoAnmReviveLocal::kBusySparkles;
    for (int i = 0; i < CoAnmReviveLocal::kBusySparkles; ++i)
        if (CoAnmReviveLocal::MissingOrHidden(self, CoAnmReviveLocal::kFirstSparkle + i)) {
            id = CoAnmReviveLocal::kFirstSparkle + i;
            break;
        }
    // Two separate statements fix the order of the draws, which would be unspecified inside the
    // argument list. x falls between -32 and 31 and y between -36 and 27.
    const int r1 = std::rand();
    const int r2 = std::rand();
    self.CreateSpriteObjectAt(id, m_set, 4, r2 % 64 - 32, r1 % 64 - 36, CoAnmReviveLocal::kSparkleFlags);
}

void CoAnmRevive::ScaleLight(CoAnmReviveLocal::Behaviour& self, float delta) {
    if (auto light =
            std::dynamic_pointer_cast<QXFramework::Object2DBase>(self.GetObject(CoAnmReviveLocal::kLight)))
        light->AddScale(delta, delta);
}

// Returns false so that the last step can return it directly.
bool CoAnmRevive::Finish(CoAnmReviveLocal::Behaviour& self) {
    m_load.Erase(self);
    self.SetDrawHooks(nullptr, Death::KeysOnlyFrame, nullptr);
    m_resume = kFinished;
    return false;
}

bool CoAnmRevive::operator()(QXFramework::Behaviour::Ptr owner) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    CoAnmReviveLocal::Behaviour& self = *game;
    for (;;) {
        switch (m_resume) {
        case kStart:
            if (GameWork::PlayerParam* pp = Game::GetFighterParams(player).first) pp->battle = 0;
            // The next step is stored before the call, so a yield and an immediate return both go
            // on at kSprites.
            m_resume = CoAnmReviveLocal::kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;

        case CoAnmReviveLocal::kSprites:
            for (int i = 0; i < 8; ++i)
                if (auto marker = self.GetObject(CoAnmReviveLocal::kFirstMarker + 8 * player + i))
                    marker->SetVisible(0);
            m_resume = CoAnmReviveLocal::kPosed;
            if (Game::PlayerObject(self, player, CoAnmReviveLocal::kFallPose, 0)) return true;
            continue;

        case CoAnmReviveLocal::kPosed:
            if (QXFramework::Main* main = self.GetMain())
                if (auto piece = main->GetObject(player)) main->SetObjectPriority(piece, 2);
            // Read before Append lengthens the list, so that it is the index of the first
            // animation this load adds.
            SceneAnimeBase = int(self.SpriteAnimeCount());
            // Whatever drew before (a death's beam, the devil's screen) ends here.
            self.SetDrawHooks(nullptr, CoAnmReviveLocal::NoDraw, nullptr);
            {
                std::vector<std::string> files;
                for (int n = 0; n < kFileCount; ++n)
                    files.push_back("EFFECT28_0" + std::to_string(n) + ".spranm");
                m_load.Start("Read F_EF_28", std::move(files));
            }
            m_resume = CoAnmReviveLocal::kReading;
            // The files are already being read while the field darkens. If FieldDarken returns
            // false, the cloud step is left out and kReading follows at once.
            if (game->FieldDarken(CoAnmReviveLocal::kDarkenFrames)) {
                m_resume = CoAnmReviveLocal::kDarkened;
                return true;
            }
            continue;

        case CoAnmReviveLocal::kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(self.GetMain())) map->DisableCloud();
            m_resume = CoAnmReviveLocal::kReading;
            continue;

        case CoAnmReviveLocal::kReading:
            if (m_load.Reading()) return true;
            m_load.Append(self);
            // Without the first file the revival plays its course with nothing to show.
            m_set = m_load.FirstLoaded() ? SceneAnimeBase : -1;
            // The light starts at scale 0, so nothing shows until kGrow has enlarged it.
            if (auto light = self.CreateSpriteObjectAt(CoAnmReviveLocal::kLight, m_set, 3, 0, -8,
                                                       CoAnmReviveLocal::kLightFlags))
                light->SetScale(0.0f, 0.0f);
            m_count = 0;
            return Wait(1, CoAnmReviveLocal::kGrow);

        case CoAnmReviveLocal::kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case CoAnmReviveLocal::kGrow:
            ScaleLight(self, CoAnmReviveLocal::kScaleStep);
            if (++m_count < CoAnmReviveLocal::kScaleSteps) return Wait(1, CoAnmReviveLocal::kGrow);
            QXFramework::PlaySE(2);
            phase = 0;
            m_frame = 0;
            return Wait(1, CoAnmReviveLocal::kLoop);

        case CoAnmReviveLocal::kLoop:
            // Frames 0, 4, 8 and so on bring a sparkle, which makes 16 of them before the first
            // burst at frame 61.
            if (m_frame % 4 == 0) AddSparkle(self);
            // All bursts share one id, so a new one waits until the one before has vanished.
            if (m_frame >= CoAnmReviveLocal::kFirstBurstFrame &&
                CoAnmReviveLocal::MissingOrHidden(self, CoAnmReviveLocal::kBurst)) {
                // phase is 4 once the fourth burst has started, so this is reached when that burst
                // has ended, and the piece gets up after it.
                if (phase == CoAnmReviveLocal::kGotUpPhase) {
                    m_resume = CoAnmReviveLocal::kGotUp;
                    if (Game::PlayerObject(self, player, CoAnmReviveLocal::kGetUp, 9)) return true;
                    continue;
                }
                // The four bursts use sequences 0, 1, 1 and 2 for phases 0 to 3, and the first is
                // the one with a sound.
                const int sequence = phase == 0 ? 0 : phase == 3 ? 2 : 1;
                self.CreateSpriteObjectAt(CoAnmReviveLocal::kBurst, m_set, sequence, 0, -8,
                                          CoAnmReviveLocal::kBurstFlags);
                if (phase == 0) QXFramework::PlaySE(0);
                ++phase;
            }
            ++m_frame;
            return Wait(1, CoAnmReviveLocal::kLoop);

        case CoAnmReviveLocal::kGotUp:
            m_resume = CoAnmReviveLocal::kStoodUp;
            if (Game::PlayerObject(self, player, CoAnmReviveLocal::kOrdinaryPose, 8)) return true;
            continue;

        case CoAnmReviveLocal::kStoodUp:
            phase = CoAnmReviveLocal::kLastPhase;
            m_count = 0;
            return Wait(1, CoAnmReviveLocal::kShrink);

        case CoAnmReviveLocal::kShrink:
            ScaleLight(self, -CoAnmReviveLocal::kScaleStep);
            if (++m_count < CoAnmReviveLocal::kScaleSteps) return Wait(1, CoAnmReviveLocal::kShrink);
            // At scale 0 the light would still count as visible, so it is hidden before the field
            // brightens.
            if (auto light = self.GetObject(CoAnmReviveLocal::kLight)) light->SetVisible(0);
            m_resume = CoAnmReviveLocal::kBrightened;
            if (game->FieldBrighten(CoAnmReviveLocal::kDarkenFrames)) return true;
            continue;

        case CoAnmReviveLocal::kBrightened:
            m_resume = CoAnmReviveLocal::kEnd;
            if (Game::PlayerObject(self, player, CoAnmReviveLocal::kOrdinaryPose, 0)) return true;
            continue;

        case CoAnmReviveLocal::kEnd:
        // An unknown step ends through Finish as well, so the load is erased and the hooks are
        // replaced there too.
        default:
            return Finish(self);
        }
    }
}

} // namespace GameWork
