/*
 * Plays a death as a resumable step machine: operator() switches on m_resume, returns true to
 * yield and false once finished, and goes straight on to the next step where nothing has to be
 * waited for. Both courses share the loading and the rise of the piece and split on roll; a
 * nonzero mode leaves once the picture has shrunk. Drawing runs beside the steps in BeamHook,
 * which reads the beam lines and sparksOn from the Death singleton and the sprite set from
 * BeamSet, so the steps change that shared state instead of drawing. The losses come after the
 * move and the announcement.
 */
#include "gamework/death/CoAnmDeath.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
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

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace GameWork {

namespace CoAnmDeathLocal {

using QXFramework::Behaviour;

// kStart takes the base class's start value and the rest count on from it. The numeric order does
// not decide the path: the steps name their successor through m_resume or Wait.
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
// The beam is brightened and darkened 22 times, one less than this, because both loops change
// their counter before they test it. The two loops have to agree, or the beam would not end at
// black.
constexpr int kBeamSteps = 23;
constexpr int kRiseSteps = 130;

// The list index of the beam's sparks (-1: none, their file could not be loaded).
int BeamSet = -1;

// Fills hook slot 1 while the effect plays; ClearDrawHooks puts Death::KeysOnlyFrame there
// afterwards.
void NoDraw(Behaviour::Ptr) {}

void ClearDrawHooks(Behaviour& self) {
    self.SetDrawHooks(nullptr, Death::KeysOnlyFrame, nullptr);
}

// Null when the id has no object or the object has no position. The result is a bare pointer that
// holds no share of the object, so use it at once, before a sprite is made again under the same
// id.
QXFramework::Position* PositionOf(Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Position*>(self.GetObject(id).get());
}

void Hide(Behaviour& self, int id) {
    if (auto object = self.GetObject(id)) object->SetVisible(0);
}

// Changes both ends of the line alike, so a line of one colour stays so. Nothing is clamped here;
// the step counts keep the values in range, at most 110 for red and green and 176 for blue.
void AddColour(Behaviour::GLINE& line, int red, int green, int blue) {
    line.red0 += red;
    line.green0 += green;
    line.blue0 += blue;
    line.red1 += red;
    line.green1 += green;
    line.blue1 += blue;
}

} // namespace CoAnmDeathLocal

// The music is noted at construction, before the first step can fade it out or replace it, so that
// the last step can bring it back.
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
        line.attr = std::int32_t(CoAnmDeathLocal::kLineFlags);
        line.x0 = k - 23;
        // Half a sine wave gives the lower edge: 4 degrees a line runs from 0 at k = 0 to 180 at k
        // = 45. Truncation to int makes the lowest point 7, as at k = 22, where 8 * sin(88
        // degrees) is about 7.995.
        line.y0 = int(8.0 * std::sin(double(4 * k) * std::numbers::pi / 180.0));
        line.x1 = k - 23;
        line.y1 = -120;
    }
}

void CoAnmDeath::BeamHook(const QXFramework::Behaviour::Ptr& owner) {
    if (!owner) return;
    Death& death = Death::GetInstance();
    owner->DrawLines(death.beamLines.data(), 1, kLineCount, 1);
    // The generator is asked only while sparksOn is 1, and then about one call in eight makes a
    // spark.
    if (death.sparksOn == 1 && std::rand() % 8 == 0) {
        int free = -1;
        for (int i = 0; i < CoAnmDeathLocal::kSparkCount && free < 0; ++i) {
            // A slot is free when its object is missing or has gone invisible. With all eight ids,
            // 352 to 359, still visible, no spark is made this time.
            const auto spark = owner->GetObject(CoAnmDeathLocal::kFirstSpark + i);
            if (!spark || spark->GetVisible() == 0) free = CoAnmDeathLocal::kFirstSpark + i;
        }
        if (free >= 0) {
            const bool first = std::rand() % 2 == 0;
            const int y = -40 - std::rand() % 120;
            const int x = std::rand() % 64 - 32;
            owner->CreateSpriteObjectAt(free, CoAnmDeathLocal::BeamSet, first ? 0 : 1, x, y,
                                        first ? 0x100 : 0x102);
        }
    }
    // While bit 0 of Main's state flags is set the sparks hold still.
    const QXFramework::Main* main = owner->GetMain();
    if (main && (main->GetStateFlags() & 1u) != 0) return;
    // This moves sparks that were made earlier even when sparksOn is back to 0, so clearing it
    // stops new sparks while those on screen go on falling.
    for (int i = 0; i < CoAnmDeathLocal::kSparkCount; ++i)
        if (auto* spark = CoAnmDeathLocal::PositionOf(*owner, CoAnmDeathLocal::kFirstSpark + i))
            spark->MoveY(1);
}

// The caller returns this true directly, which is the first yield; kWaiting supplies the others.
// Wait(6, next) yields once here and five times there, and the sixth resumption runs next. A count
// of 0 acts like 1.
bool CoAnmDeath::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoAnmDeathLocal::kWaiting;
    return true;
}

void CoAnmDeath::MakeSprite(CoAnmDeathLocal::Behaviour& self, int id, int sequence, int x, int y) {
    self.CreateSpriteObjectAt(id, m_set, sequence, x, y, CoAnmDeathLocal::kEffectFlags);
}

void CoAnmDeath::MoveSprites(CoAnmDeathLocal::Behaviour& self, int dy) {
    if (auto* sprite = CoAnmDeathLocal::PositionOf(self, CoAnmDeathLocal::kEffectSprite)) sprite->MoveY(dy);
    // The disaster has one effect sprite, so there is no second one to move.
    if (roll == 0) return;
    if (auto* sprite = CoAnmDeathLocal::PositionOf(self, CoAnmDeathLocal::kSecondEffectSprite))
        sprite->MoveY(dy);
}

void CoAnmDeath::AddRisingImage(CoAnmDeathLocal::Behaviour& self) {
    QXFramework::Main* main = self.GetMain();
    if (!main) return;
    auto piece = main->GetObject(player);
    auto* position = dynamic_cast<QXFramework::Position*>(piece.get());
    if (!position) return;
    // position points into the object that piece holds, so the coordinates are read before piece
    // is moved into Create.
    const int x = position->GetX();
    const int y = position->GetY() - 1;
    main->AddObject(Death::Sprite::Create(std::move(piece), x, y), nullptr, 0, 1);
}

// The beam grows from its two middle lines outward, one line pair more each step.
void CoAnmDeath::BrightenBeam() {
    auto& lines = Death::GetInstance().beamLines;
    for (int j = 0; j < m_count; ++j) {
        CoAnmDeathLocal::AddColour(lines[std::size_t(22 - j)], 5, 5, 8);
        CoAnmDeathLocal::AddColour(lines[std::size_t(23 + j)], 5, 5, 8);
    }
}

void CoAnmDeath::DarkenBeam() {
    auto& lines = Death::GetInstance().beamLines;
    for (int k = 0; k <= 22; ++k) {
        GLINE& line = lines[std::size_t(k)];
        if (line.blue0 == 0 || line.blue1 == 0) continue;
        CoAnmDeathLocal::AddColour(line, -5, -5, -8);
        CoAnmDeathLocal::AddColour(lines[std::size_t(45 - k)], -5, -5, -8);
    }
}

// Takes the square and ct from the stored rev_ values. If either record is missing, nothing is
// changed.
void CoAnmDeath::MoveToRevivalPoint() {
    const auto [pp, p] = Game::GetFighterParams(player);
    if (!pp || !p) return;
    p->cx = pp->rev_x;
    p->cy = pp->rev_y;
    pp->ct = int(pp->rev_ct);
    if (Game::LoadedMapId != CoAnmDeathLocal::kStayMap) p->map = 0;
}

// Returns false so that a step can end with "return Finish(self)". The draw hooks are not touched
// here; the steps clear them beforehand.
bool CoAnmDeath::Finish(CoAnmDeathLocal::Behaviour& self) {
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
    CoAnmDeathLocal::Behaviour& self = *game;
    // Looked up again on each entry, so no record pointer is kept across a yield.
    const auto [pp, p] = Game::GetFighterParams(player);
    for (;;) {
        switch (m_resume) {
        case kStart:
            // A nonzero mode counts as a disaster without rolling and skips the battle flag, the
            // markers and the fall pose.
            if (mode != 0) {
                roll = 0;
                m_resume = CoAnmDeathLocal::kPosed;
                continue;
            }
            if (pp) pp->battle = 0;
            roll = Death::GetInstance().RollDisaster(player);
            // This comes after the roll and whatever its result, so the item is taken even when
            // the roll already gave a disaster.
            if (Goods::GetInstance().FindGoods(player, CoAnmDeathLocal::kItemCategory,
                                               CoAnmDeathLocal::kGrimPeeper,
                                               CoAnmDeathLocal::kRemoveOne) != 0)
                roll = 0;
            game->SetPlayerPieceState(player);
            // Each player has eight consecutive marker ids: player 2 has 26 to 33.
            for (int i = 0; i < 8; ++i)
                CoAnmDeathLocal::Hide(self, CoAnmDeathLocal::kFirstMarker + 8 * player + i);
            m_resume = CoAnmDeathLocal::kPosed;
            if (Game::PlayerObject(self, player, CoAnmDeathLocal::kFallPose, 0)) return true;
            continue;

        case CoAnmDeathLocal::kPosed:
            // The length of the animation list before Append is the index at which the new set
            // will begin, so it has to be read before the files are appended.
            SceneAnimeBase = int(self.SpriteAnimeCount());
            // BeamHook is installed for the disaster too, so a 1 left here would let sparks fall
            // through it.
            Death::GetInstance().sparksOn = 0;
            effectName = roll == 0 ? "EFFECT01" : "EFFECT00";
            m_load.Start("Read " + effectName, {effectName + "_00.spranm"});
            if (mode == 0) QXFramework::StopBGM(CoAnmDeathLocal::kMusicFade);
            // The next step is set before the call, because a true result yields at once and the
            // coroutine must resume past this point. If FieldDarken returns false, the cloud step
            // is skipped.
            m_resume = CoAnmDeathLocal::kReading;
            if (game->FieldDarken(CoAnmDeathLocal::kDarkenFrames)) {
                m_resume = CoAnmDeathLocal::kDarkened;
                return true;
            }
            continue;

        case CoAnmDeathLocal::kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(self.GetMain())) map->DisableCloud();
            m_resume = CoAnmDeathLocal::kReading;
            continue;

        case CoAnmDeathLocal::kReading:
            if (m_load.Reading()) return true;
            m_load.Append(self);
            // Without its file the effect plays its course with nothing to show.
            m_set = m_load.FirstLoaded() ? SceneAnimeBase : -1;
            // The static hook has no access to this object's m_set, so the index is passed on
            // through the namespace variable.
            CoAnmDeathLocal::BeamSet = m_set;
            self.SetDrawHooks([](CoAnmDeathLocal::Behaviour::Ptr hooked) { BeamHook(hooked); },
                              CoAnmDeathLocal::NoDraw, nullptr);
            PrepareBeam(Death::GetInstance().beamLines);
            if (roll == 0) {
                if (mode == 0) QXFramework::PlayBGM(CoAnmDeathLocal::kDeathMusic, 1);
                MakeSprite(self, CoAnmDeathLocal::kEffectSprite, 1, 0, -40);
                if (auto sprite = std::dynamic_pointer_cast<QXFramework::Object2DBase>(
                        self.GetObject(CoAnmDeathLocal::kEffectSprite)))
                    sprite->SetScale(3.0f, 3.0f);
                m_count = 0;
                return Wait(1, CoAnmDeathLocal::kShrink);
            }
            // No test of mode is needed here: a nonzero mode has roll 0 and took the branch above.
            QXFramework::PlayBGM(CoAnmDeathLocal::kDeathMusic, 1);
            Death::GetInstance().sparksOn = 1;
            m_count = 0;
            return Wait(6, CoAnmDeathLocal::kBeamStep);

        case CoAnmDeathLocal::kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        // ---- The disaster ----
        case CoAnmDeathLocal::kShrink:
            if (auto sprite = std::dynamic_pointer_cast<QXFramework::Object2DBase>(
                    self.GetObject(CoAnmDeathLocal::kEffectSprite)))
                sprite->AddScale(-0.0625f, -0.0625f);
            // The 32 steps take 32 * 0.0625 = 2 off the starting scale of 3, so the picture ends
            // at its normal size.
            if (++m_count < 32) return Wait(1, CoAnmDeathLocal::kShrink);
            if (mode != 0) {
                // The Reaper's arrival: the picture stays for the caller, the board stays dark.
                CoAnmDeathLocal::ClearDrawHooks(self);
                return Finish(self);
            }
            m_resume = CoAnmDeathLocal::kFlashed;
            if (self.Flash(255, 255, 255, 0, 0, 16)) return true;
            continue;

        case CoAnmDeathLocal::kFlashed:
            return Wait(16, CoAnmDeathLocal::kSecondFlash);

        case CoAnmDeathLocal::kSecondFlash:
            m_resume = CoAnmDeathLocal::kFlashedDark;
            if (self.Flash(-150, -150, -150, 3, 0, 16)) return true;
            continue;

        case CoAnmDeathLocal::kFlashedDark:
            // Sequence 0 replaces the picture under the same id for 60 frames, after which kShadow
            // goes back to sequence 1.
            MakeSprite(self, CoAnmDeathLocal::kEffectSprite, 0, 0, -40);
            return Wait(60, CoAnmDeathLocal::kShadow);

        case CoAnmDeathLocal::kShadow:
            MakeSprite(self, CoAnmDeathLocal::kEffectSprite, 1, 0, -40);
            m_resume = CoAnmDeathLocal::kRisePose;
            if (Game::PlayerObject(self, player, CoAnmDeathLocal::kRiseAnimation,
                                   CoAnmDeathLocal::kRiseAnimationFlags))
                return true;
            continue;

        // ---- The ordinary death ----
        case CoAnmDeathLocal::kBeamStep:
            if (++m_count == CoAnmDeathLocal::kBeamSteps) {
                m_resume = CoAnmDeathLocal::kFigures;
                continue;
            }
            BrightenBeam();
            return Wait(6, CoAnmDeathLocal::kBeamStep);

        case CoAnmDeathLocal::kFigures:
            MakeSprite(self, CoAnmDeathLocal::kEffectSprite, 2, -32, -102);
            MakeSprite(self, CoAnmDeathLocal::kSecondEffectSprite, 3, 24, -102);
            m_count = 0;
            return Wait(2, CoAnmDeathLocal::kDescend);

        case CoAnmDeathLocal::kDescend:
            // 70 moves of one pixel bring the figures from y = -102 to -32, the height that kTurn
            // falls back on when a sprite is missing.
            MoveSprites(self, 1);
            if (++m_count < 70) return Wait(2, CoAnmDeathLocal::kDescend);
            return Wait(60, CoAnmDeathLocal::kTurn);

        case CoAnmDeathLocal::kTurn: {
            const QXFramework::Position* first =
                CoAnmDeathLocal::PositionOf(self, CoAnmDeathLocal::kEffectSprite);
            const QXFramework::Position* second =
                CoAnmDeathLocal::PositionOf(self, CoAnmDeathLocal::kSecondEffectSprite);
            // Both positions are read before MakeSprite reuses the ids. The first figure is
            // shifted 8 to the right as its sequence changes, from x = -32 to -24; the second
            // keeps its place.
            const int x0 = first ? first->GetX() : -32, y0 = first ? first->GetY() : -32;
            const int x1 = second ? second->GetX() : 24, y1 = second ? second->GetY() : -32;
            MakeSprite(self, CoAnmDeathLocal::kEffectSprite, 4, x0 + 8, y0);
            MakeSprite(self, CoAnmDeathLocal::kSecondEffectSprite, 5, x1, y1);
            m_resume = CoAnmDeathLocal::kRisePose;
            if (Game::PlayerObject(self, player, CoAnmDeathLocal::kRiseAnimation,
                                   CoAnmDeathLocal::kRiseAnimationFlags))
                return true;
            continue;
        }

        // ---- The piece rises (both) ----
        case CoAnmDeathLocal::kRisePose:
            m_count = 0;
            return Wait(2, CoAnmDeathLocal::kRiseStep);

        case CoAnmDeathLocal::kRiseStep:
            AddRisingImage(self);
            // The effect sprites climb one pixel a step together with the piece, so after 130
            // steps the figures have gone from y = -32 to -162.
            MoveSprites(self, -1);
            if (++m_count < CoAnmDeathLocal::kRiseSteps) return Wait(2, CoAnmDeathLocal::kRiseStep);
            CoAnmDeathLocal::Hide(self, CoAnmDeathLocal::kEffectSprite);
            // In a disaster the beam was never lit, so there is nothing to fade.
            if (roll == 0) {
                m_resume = CoAnmDeathLocal::kEnd;
                continue;
            }
            CoAnmDeathLocal::Hide(self, CoAnmDeathLocal::kSecondEffectSprite);
            Death::GetInstance().sparksOn = 0;
            m_count = CoAnmDeathLocal::kBeamSteps;
            return Wait(4, CoAnmDeathLocal::kFadeStep);

        case CoAnmDeathLocal::kFadeStep:
            if (--m_count == 0) {
                m_resume = CoAnmDeathLocal::kEnd;
                continue;
            }
            DarkenBeam();
            return Wait(4, CoAnmDeathLocal::kFadeStep);

        // ---- The end (mode 0) ----
        case CoAnmDeathLocal::kEnd:
            m_resume = CoAnmDeathLocal::kBrightened;
            if (game->FieldBrighten(CoAnmDeathLocal::kDarkenFrames)) return true;
            continue;

        case CoAnmDeathLocal::kBrightened:
            CoAnmDeathLocal::ClearDrawHooks(self);
            // The record gets its new square before PlayerObject sets the ordinary pose. A player
            // of the devil type skips that pose.
            MoveToRevivalPoint();
            m_resume = CoAnmDeathLocal::kRevived;
            if (p && int(p->type) != CoAnmDeathLocal::kDevilType && Game::PlayerObject(self, player, 1, 0))
                return true;
            continue;

        case CoAnmDeathLocal::kRevived:
            if (QXFramework::Main* main = self.GetMain())
                if (auto piece = main->GetObject(player)) piece->SetVisible(0);
            m_resume = CoAnmDeathLocal::kAnnounced;
            if (game->MessageWait(CoAnmDeathLocal::kDroppedDead, 0,
                                  {QXFramework::String_Arg(p ? p->name : std::string())}))
                return true;
            continue;

        case CoAnmDeathLocal::kAnnounced:
            m_resume = CoAnmDeathLocal::kLost;
            // The suffixes run opposite to roll: lose_goods1 belongs to the disaster, roll 0, and
            // lose_goods0 to the ordinary death.
            if (roll != 0 ? Death::GetInstance().lose_goods0(self, player)
                          : Death::GetInstance().lose_goods1(self, player))
                return true;
            continue;

        case CoAnmDeathLocal::kLost: {
            QXFramework::PlayBGM(savedBgm, savedBgmLoop);
            const int acting = World().currentPlayer;
            // The result is ignored because the achievements still follow; they are skipped when
            // the player whose turn it is has died.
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
