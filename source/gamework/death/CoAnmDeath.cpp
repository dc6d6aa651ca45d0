#include "gamework/death/CoAnmDeath.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/SceneWork.h"
#include "gamework/death/Death.h"
#include "gamework/death/DeathMakers.h"
#include "gamework/death/DeathSprite.h"
#include "gamework/rules/Goods.h"
#include "graphics/board/FieldMap.h"
#include "framework/display/S2DObject.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace GameWork {

namespace {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kPosed,
    kDarkened,
    kReading,
    kWaiting,
    // The disaster.
    kShrink,
    kFlashed,
    kSecondFlash,
    kFlashedDark,
    kShadow,
    // The ordinary death.
    kBeamStep,
    kFigures,
    kDescend,
    kTurn,
    // Both.
    kRisePose,
    kRiseStep,
    kFadeStep,
    kEnd,
    kBrightened,
    kRevived,
    kAnnounced,
    kLost,
};

// The Grim Peeper: carried, it turns any death into a disaster and is used up.
constexpr int kGrimPeeper = 50;
constexpr int kItemCategory = 0;
constexpr int kRemoveOne = 1;
constexpr int kDevilType = 8;
// The loaded map on which a dead player keeps the map value.
constexpr int kStayMap = 6;
// Script ids: the player's eight board markers, the effect sprites, the sparks.
constexpr int kFirstMarker = 10;
constexpr int kEffectSprite = 350;
constexpr int kSecondEffectSprite = 351;
constexpr int kFirstSpark = 352;
constexpr int kSparkCount = 8;
constexpr std::uint32_t kEffectFlags = 0x111;
// Piece animations: the fall, the rise, the ordinary pose.
constexpr int kFallPose = 23;
constexpr int kRiseAnimation = 24;
constexpr int kRiseAnimationFlags = 8;
constexpr int kDeathMusic = 36;
constexpr std::uint32_t kMusicFade = 20;
constexpr int kDarkenFrames = 3;
constexpr TextID kDroppedDead = 2395;
constexpr std::uint32_t kLineFlags = 0x50000000u;
constexpr int kBeamSteps = 23;
constexpr int kRiseSteps = 130;

// The list index of the beam's sparks (-1: none, their file could not be loaded).
int BeamSet = -1;

void NoDraw(Behaviour::Ptr) {}

void ClearDrawHooks(Behaviour& self) {
    self.SetDrawHooks(nullptr, NoDraw, nullptr);
}

QXFramework::Position* PositionOf(Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Position*>(self.GetObject(id).get());
}

void Hide(Behaviour& self, int id) {
    if (auto object = self.GetObject(id)) object->SetVisible(0);
}

void AddColour(Behaviour::GLINE& line, int red, int green, int blue) {
    line.red0 += red;
    line.green0 += green;
    line.blue0 += blue;
    line.red1 += red;
    line.green1 += green;
    line.blue1 += blue;
}

} // namespace

CoAnmDeath::CoAnmDeath(int player, int mode)
    : player(player), mode(mode), savedBgm(QXFramework::SoundPlayerInstance().CurrentBGM()),
      savedBgmLoop(QXFramework::SoundPlayerInstance().CurrentBGMLoops()) {}

bool Death::AnmDeath(QXFramework::Behaviour& behaviour, int player, int mode) {
    behaviour.GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoAnmDeath>(player, mode));
    return true;
}

void CoAnmDeath::PrepareBeam(std::array<GLINE, kLineCount>& lines) {
    lines.fill(GLINE{});
    for (int k = 0; k < kLineCount; ++k) {
        GLINE& line = lines[std::size_t(k)];
        line.attr = std::int32_t(kLineFlags);
        line.x0 = k - 23;
        line.y0 = int(8.0 * std::sin(double(4 * k) * std::numbers::pi / 180.0));
        line.x1 = k - 23;
        line.y1 = -120;
    }
}

void CoAnmDeath::BeamHook(const QXFramework::Behaviour::Ptr& owner) {
    if (!owner) return;
    Death& death = Death::GetInstance();
    owner->DrawLines(death.beamLines.data(), 1, kLineCount, 1);
    if (death.sparksOn == 1 && std::rand() % 8 == 0) {
        int free = -1;
        for (int i = 0; i < kSparkCount && free < 0; ++i) {
            const auto spark = owner->GetObject(kFirstSpark + i);
            if (!spark || spark->GetVisible() == 0) free = kFirstSpark + i;
        }
        if (free >= 0) {
            const bool first = std::rand() % 2 == 0;
            const int y = -40 - std::rand() % 120;
            const int x = std::rand() % 64 - 32;
            owner->CreateSpriteObjectAt(free, BeamSet, first ? 0 : 1, x, y, first ? 0x100 : 0x102);
        }
    }
    for (int i = 0; i < kSparkCount; ++i)
        if (auto* spark = PositionOf(*owner, kFirstSpark + i)) spark->MoveY(1);
}

bool CoAnmDeath::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = kWaiting;
    return true;
}

void CoAnmDeath::MakeSprite(Behaviour& self, int id, int sequence, int x, int y) {
    self.CreateSpriteObjectAt(id, m_set, sequence, x, y, kEffectFlags);
}

void CoAnmDeath::MoveSprites(Behaviour& self, int dy) {
    if (auto* sprite = PositionOf(self, kEffectSprite)) sprite->MoveY(dy);
    if (roll == 0) return;
    if (auto* sprite = PositionOf(self, kSecondEffectSprite)) sprite->MoveY(dy);
}

void CoAnmDeath::AddRisingImage(Behaviour& self) {
    QXFramework::Main* main = self.GetMain();
    if (!main) return;
    auto piece = main->GetObject(player);
    auto* position = dynamic_cast<QXFramework::Position*>(piece.get());
    if (!position) return;
    const int x = position->GetX();
    const int y = position->GetY() - 1;
    main->AddObject(Death::Sprite::Create(std::move(piece), x, y), nullptr, 0, 1);
}

// The beam grows from its two middle lines outward, one line pair more each step.
void CoAnmDeath::BrightenBeam() {
    auto& lines = Death::GetInstance().beamLines;
    for (int j = 0; j < m_count; ++j) {
        AddColour(lines[std::size_t(22 - j)], 5, 5, 8);
        AddColour(lines[std::size_t(23 + j)], 5, 5, 8);
    }
}

void CoAnmDeath::DarkenBeam() {
    auto& lines = Death::GetInstance().beamLines;
    for (int k = 0; k <= 22; ++k) {
        GLINE& line = lines[std::size_t(k)];
        if (line.blue0 == 0 || line.blue1 == 0) continue;
        AddColour(line, -5, -5, -8);
        AddColour(lines[std::size_t(45 - k)], -5, -5, -8);
    }
}

void CoAnmDeath::MoveToRevivalPoint() {
    const auto [pp, p] = Game::GetFighterParams(player);
    if (!pp || !p) return;
    p->cx = pp->rev_x;
    p->cy = pp->rev_y;
    pp->ct = int(pp->rev_ct);
    if (Game::LoadedMapId != kStayMap) p->map = 0;
}

bool CoAnmDeath::Finish(Behaviour& self) {
    m_load.Erase(self);
    m_resume = kFinished;
    return false;
}

bool CoAnmDeath::operator()(QXFramework::Behaviour::Ptr owner) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Behaviour& self = *game;
    const auto [pp, p] = Game::GetFighterParams(player);
    for (;;) {
        switch (m_resume) {
        case kStart:
            if (mode != 0) {
                roll = 0;
                m_resume = kPosed;
                continue;
            }
            if (pp) pp->battle = 0;
            roll = Death::GetInstance().RollDisaster(player);
            if (Goods::GetInstance().FindGoods(player, kItemCategory, kGrimPeeper, kRemoveOne) != 0) roll = 0;
            game->SetPlayerPieceState(player);
            for (int i = 0; i < 8; ++i)
                Hide(self, kFirstMarker + 8 * player + i);
            m_resume = kPosed;
            if (Game::PlayerObject(self, player, kFallPose, 0)) return true;
            continue;

        case kPosed:
            SceneAnimeBase = int(self.SpriteAnimeCount());
            Death::GetInstance().sparksOn = 0;
            effectName = roll == 0 ? "EFFECT01" : "EFFECT00";
            m_load.Start("Read " + effectName, {effectName + "_00.spranm"});
            if (mode == 0) QXFramework::StopBGM(kMusicFade);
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
            // Without its file the effect plays its course with nothing to show.
            m_set = m_load.FirstLoaded() ? SceneAnimeBase : -1;
            BeamSet = m_set;
            self.SetDrawHooks([](Behaviour::Ptr hooked) { BeamHook(hooked); }, NoDraw, nullptr);
            PrepareBeam(Death::GetInstance().beamLines);
            if (roll == 0) {
                if (mode == 0) QXFramework::PlayBGM(kDeathMusic, 1);
                MakeSprite(self, kEffectSprite, 1, 0, -40);
                if (auto sprite = std::dynamic_pointer_cast<QXFramework::Object2DBase>(self.GetObject(kEffectSprite)))
                    sprite->SetScale(3.0f, 3.0f);
                m_count = 0;
                return Wait(1, kShrink);
            }
            QXFramework::PlayBGM(kDeathMusic, 1);
            Death::GetInstance().sparksOn = 1;
            m_count = 0;
            return Wait(6, kBeamStep);

        case kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        // ---- The disaster ----
        case kShrink:
            if (auto sprite = std::dynamic_pointer_cast<QXFramework::Object2DBase>(self.GetObject(kEffectSprite)))
                sprite->AddScale(-0.0625f, -0.0625f);
            if (++m_count < 32) return Wait(1, kShrink);
            if (mode != 0) {
                // The Reaper's arrival: the picture stays for the caller, the board stays dark.
                ClearDrawHooks(self);
                return Finish(self);
            }
            m_resume = kFlashed;
            if (self.Flash(255, 255, 255, 0, 0, 16)) return true;
            continue;

        case kFlashed:
            return Wait(16, kSecondFlash);

        case kSecondFlash:
            m_resume = kFlashedDark;
            if (self.Flash(-150, -150, -150, 3, 0, 16)) return true;
            continue;

        case kFlashedDark:
            MakeSprite(self, kEffectSprite, 0, 0, -40);
            return Wait(60, kShadow);

        case kShadow:
            MakeSprite(self, kEffectSprite, 1, 0, -40);
            m_resume = kRisePose;
            if (Game::PlayerObject(self, player, kRiseAnimation, kRiseAnimationFlags)) return true;
            continue;

        // ---- The ordinary death ----
        case kBeamStep:
            if (++m_count == kBeamSteps) {
                m_resume = kFigures;
                continue;
            }
            BrightenBeam();
            return Wait(6, kBeamStep);

        case kFigures:
            MakeSprite(self, kEffectSprite, 2, -32, -102);
            MakeSprite(self, kSecondEffectSprite, 3, 24, -102);
            m_count = 0;
            return Wait(2, kDescend);

        case kDescend:
            MoveSprites(self, 1);
            if (++m_count < 70) return Wait(2, kDescend);
            return Wait(60, kTurn);

        case kTurn: {
            const QXFramework::Position* first = PositionOf(self, kEffectSprite);
            const QXFramework::Position* second = PositionOf(self, kSecondEffectSprite);
            const int x0 = first ? first->GetX() : -32, y0 = first ? first->GetY() : -32;
            const int x1 = second ? second->GetX() : 24, y1 = second ? second->GetY() : -32;
            MakeSprite(self, kEffectSprite, 4, x0 + 8, y0);
            MakeSprite(self, kSecondEffectSprite, 5, x1, y1);
            m_resume = kRisePose;
            if (Game::PlayerObject(self, player, kRiseAnimation, kRiseAnimationFlags)) return true;
            continue;
        }

        // ---- The piece rises (both) ----
        case kRisePose:
            m_count = 0;
            return Wait(2, kRiseStep);

        case kRiseStep:
            AddRisingImage(self);
            MoveSprites(self, -1);
            if (++m_count < kRiseSteps) return Wait(2, kRiseStep);
            Hide(self, kEffectSprite);
            if (roll == 0) {
                m_resume = kEnd;
                continue;
            }
            Hide(self, kSecondEffectSprite);
            Death::GetInstance().sparksOn = 0;
            m_count = kBeamSteps;
            return Wait(4, kFadeStep);

        case kFadeStep:
            if (--m_count == 0) {
                m_resume = kEnd;
                continue;
            }
            DarkenBeam();
            return Wait(4, kFadeStep);

        // ---- The end (mode 0) ----
        case kEnd:
            m_resume = kBrightened;
            if (game->FieldBrighten(kDarkenFrames)) return true;
            continue;

        case kBrightened:
            ClearDrawHooks(self);
            MoveToRevivalPoint();
            m_resume = kRevived;
            if (p && int(p->type) != kDevilType && Game::PlayerObject(self, player, 1, 0)) return true;
            continue;

        case kRevived:
            if (QXFramework::Main* main = self.GetMain())
                if (auto piece = main->GetObject(player)) piece->SetVisible(0);
            m_resume = kAnnounced;
            if (game->MessageWait(kDroppedDead, 0, {QXFramework::String_Arg(p ? p->name : std::string())}))
                return true;
            continue;

        case kAnnounced:
            m_resume = kLost;
            if (roll != 0 ? Death::GetInstance().lose_goods0(self, player)
                          : Death::GetInstance().lose_goods1(self, player))
                return true;
            continue;

        case kLost: {
            QXFramework::PlayBGM(savedBgm, savedBgmLoop);
            const int acting = World().currentPlayer;
            Finish(self);
            if (player != acting) DeathMakers::battleAchievements(acting, player);
            return false;
        }

        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
