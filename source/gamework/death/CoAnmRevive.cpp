#include "gamework/death/CoAnmRevive.h"

#include "foundation/records/PlayerParam.h"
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
#include "framework/display/S2DObject.h"

#include <cstdlib>
#include <string>

namespace GameWork {

namespace {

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

bool MissingOrHidden(Behaviour& self, int id) {
    const auto object = self.GetObject(id);
    return !object || object->GetVisible() == 0;
}

} // namespace

CoAnmRevive::CoAnmRevive(int player) : player(player) {}

bool Death::AnmRevive(QXFramework::Behaviour& behaviour, int player) {
    behaviour.GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoAnmRevive>(player));
    return true;
}

bool CoAnmRevive::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = kWaiting;
    return true;
}

void CoAnmRevive::AddSparkle(Behaviour& self) {
    int id = kFirstSparkle + kBusySparkles;
    for (int i = 0; i < kBusySparkles; ++i)
        if (MissingOrHidden(self, kFirstSparkle + i)) {
            id = kFirstSparkle + i;
            break;
        }
    const int r1 = std::rand();
    const int r2 = std::rand();
    self.CreateSpriteObjectAt(id, m_set, 4, r2 % 64 - 32, r1 % 64 - 36, kSparkleFlags);
}

void CoAnmRevive::ScaleLight(Behaviour& self, float delta) {
    if (auto light = std::dynamic_pointer_cast<QXFramework::Object2DBase>(self.GetObject(kLight)))
        light->AddScale(delta, delta);
}

bool CoAnmRevive::Finish(Behaviour& self) {
    m_load.Erase(self);
    m_resume = kFinished;
    return false;
}

bool CoAnmRevive::operator()(QXFramework::Behaviour::Ptr owner) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Behaviour& self = *game;
    for (;;) {
        switch (m_resume) {
        case kStart:
            if (GameWork::PlayerParam* pp = Game::GetFighterParams(player).first) pp->battle = 0;
            m_resume = kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;

        case kSprites:
            for (int i = 0; i < 8; ++i)
                if (auto marker = self.GetObject(kFirstMarker + 8 * player + i)) marker->SetVisible(0);
            m_resume = kPosed;
            if (Game::PlayerObject(self, player, kFallPose, 0)) return true;
            continue;

        case kPosed:
            if (QXFramework::Main* main = self.GetMain())
                if (auto piece = main->GetObject(player)) main->SetObjectPriority(piece, 2);
            SceneAnimeBase = int(self.SpriteAnimeCount());
            // Whatever drew before (a death's beam, the devil's screen) ends here.
            self.SetDrawHooks(nullptr, NoDraw, nullptr);
            {
                std::vector<std::string> files;
                for (int n = 0; n < kFileCount; ++n)
                    files.push_back("EFFECT28_0" + std::to_string(n) + ".spranm");
                m_load.Start("Read F_EF_28", std::move(files));
            }
            m_resume = kReading;
            if (game->FieldDarken(kDarkenFrames)) {
                m_resume = kDarkened;
                return true;
            }
            continue;

        case kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(self.GetMain())) map->DisableCloud();
            m_resume = kReading;
            continue;

        case kReading:
            if (m_load.Reading()) return true;
            m_load.Append(self);
            // Without the first file the revival plays its course with nothing to show.
            m_set = m_load.FirstLoaded() ? SceneAnimeBase : -1;
            if (auto light = self.CreateSpriteObjectAt(kLight, m_set, 3, 0, -8, kLightFlags))
                light->SetScale(0.0f, 0.0f);
            m_count = 0;
            return Wait(1, kGrow);

        case kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case kGrow:
            ScaleLight(self, kScaleStep);
            if (++m_count < kScaleSteps) return Wait(1, kGrow);
            QXFramework::PlaySE(2);
            phase = 0;
            m_frame = 0;
            return Wait(1, kLoop);

        case kLoop:
            if (m_frame % 4 == 0) AddSparkle(self);
            if (m_frame >= kFirstBurstFrame && MissingOrHidden(self, kBurst)) {
                if (phase == kGotUpPhase) {
                    m_resume = kGotUp;
                    if (Game::PlayerObject(self, player, kGetUp, 9)) return true;
                    continue;
                }
                const int sequence = phase == 0 ? 0 : phase == 3 ? 2 : 1;
                self.CreateSpriteObjectAt(kBurst, m_set, sequence, 0, -8, kBurstFlags);
                if (phase == 0) QXFramework::PlaySE(0);
                ++phase;
            }
            ++m_frame;
            return Wait(1, kLoop);

        case kGotUp:
            m_resume = kStoodUp;
            if (Game::PlayerObject(self, player, kOrdinaryPose, 8)) return true;
            continue;

        case kStoodUp:
            phase = kLastPhase;
            m_count = 0;
            return Wait(1, kShrink);

        case kShrink:
            ScaleLight(self, -kScaleStep);
            if (++m_count < kScaleSteps) return Wait(1, kShrink);
            if (auto light = self.GetObject(kLight)) light->SetVisible(0);
            m_resume = kBrightened;
            if (game->FieldBrighten(kDarkenFrames)) return true;
            continue;

        case kBrightened:
            m_resume = kEnd;
            if (Game::PlayerObject(self, player, kOrdinaryPose, 0)) return true;
            continue;

        case kEnd:
        default:
            return Finish(self);
        }
    }
}

} // namespace GameWork
