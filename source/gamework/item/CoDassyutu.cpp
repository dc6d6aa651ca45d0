/*
 * Runs the warp-out scene as a resumable state machine: a call goes on from m_resume, returns true
 * while it waits for a frame or a started step, and returns false at the end. The rippling strip
 * is registered with Main and stands in for the hidden piece, so it is taken out both when the
 * character vanishes and when the scene is destroyed. The wave table, the frame counter and the
 * spark flights live in the shared Item, where PlayerObj and the later steps read what this code
 * sets. The sparkles, the vanish picture and the sparks share sprite ids, so a step must finish or
 * hide its sprites before the next one places its own.
 */
#include "gamework/item/CoDassyutu.h"

#include "foundation/records/Param.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/ObjMoveStep.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/CoDassyutuPlayerObj.h"
#include "gamework/item/Item.h"
#include "gamework/rules/ItemSparkDraws.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace GameWork {

namespace CoDassyutuLocal {

constexpr int kPiecePriority = 2;
constexpr int kStripPriority = 1;
// Each effect file holds the characters of four consecutive types.
constexpr int kFirstFile = 38;
constexpr int kTypesPerFile = 4;
constexpr int kRisingSparkles = 10;
constexpr int kStillDivisor = 4096;
constexpr int kRippleFrames = 2;
constexpr int kSparkleAttributes = 4369;
constexpr int kVanishSequence = 9, kVanishAttributes = 4353;
constexpr int kSparkAttributes = 257;
constexpr int kBurstSequence = 8, kBurstAttributes = 4353;
constexpr int kFlashLayer = 3, kFlashFrames = 4;
constexpr int kBrightenFrames = 3;
constexpr int kPlayers = 4;

// Integer division picks the file: type 5 gives 38 + 5 / 4 = 39. A negative type counts as 0, so
// the number never falls below 38.
int FileNumber(int type) {
    return kFirstFile + std::max(type, 0) / kTypesPerFile;
}

} // namespace CoDassyutuLocal

CoDassyutu::CoDassyutu(Item& item) : m_item(item) {}

// A scene dropped before the vanish step would otherwise leave its strip registered with Main.
// After a normal end m_strip is already null and nothing happens.
CoDassyutu::~CoDassyutu() {
    RemoveStrip();
}

std::string CoDassyutu::EffectFile(int type) {
    return "EFFECT" + std::to_string(CoDassyutuLocal::FileNumber(type)) + "_00.spranm";
}

// Can be called repeatedly, since the null strip marks the work as done. If the behaviour or its
// Main is gone, only this reference is let go.
void CoDassyutu::RemoveStrip() {
    if (!m_strip) return;
    if (const auto self = m_self.lock())
        if (QXFramework::Main* main = self->GetMain()) main->RemoveObject(m_strip);
    m_strip.reset();
}

bool CoDassyutu::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoDassyutuLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    // Read anew on each call. On the first call the file is not opened yet, but the steps that use
    // the value run in later calls.
    const int set = Set(0);
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            m_self = self;
            m_param = Game::GetFighterParams(User()).second;
            const int type = m_param ? int(m_param->type) : 0;
            Open(*game, kPiecePriority, "Read F_EF_" + std::to_string(FileNumber(type)), {EffectFile(type)});
            m_resume = kLoaded;
            return true;
        }
        case kLoaded:
            // The next state is stored before the step is started: on true the scene resumes there
            // later, on false the loop goes there at once. The other waits below follow the same
            // pattern.
            m_resume = kPosed;
            if (Game::PlayerObject(*game, User(), Game::CoPlayerObject::kOrdinaryPose,
                                   Game::CoPlayerObject::kPriority2))
                return true;
            continue;
        case kPosed:
            m_resume = kPause;
            return true;
        case kPause: {
            // Without a piece or a Main no strip is made and the piece stays visible, but the rest
            // of the scene still runs.
            const auto piece = Piece(*game);
            QXFramework::Main* main = game->GetMain();
            if (piece && main) {
                const auto& sets = game->GetSpriteAnimes();
                const auto anime =
                    set >= 0 && std::size_t(set) < sets.size() ? sets[std::size_t(set)] : nullptr;
                m_strip = PlayerObj::Create(m_item, piece, anime, m_param ? int(m_param->type) : 0);
                main->AddObject(m_strip, nullptr, 0, kStripPriority);
                piece->SetVisible(0);
            }
            m_item.effectMode = kRisingSparkles;
            // PlayerObj::Draw counts this up once per draw to time its colour cycle, so it starts
            // from 0 here.
            m_item.shakePower = 0;
            QXFramework::PlaySE(0);
            m_item.SetRippleTables(kStillDivisor);
            Wait(kStillFrames);
            m_resume = kStill;
            continue;
        }
        case kStill:
            if (Waiting()) return true;
            m_control = kFirstControl;
            QXFramework::PlaySE(2);
            m_resume = kRipple;
            continue;
        case kRipple:
            // The tables are rebuilt for the current control first, because Ripple reads waveTable
            // right after.
            m_item.SetRippleTables(m_control);
            if (m_strip) m_strip->Ripple(m_item.waveTable);
            Wait(kRippleFrames);
            m_resume = kRippled;
            continue;
        case kRippled:
            if (Waiting()) return true;
            // The chance is drawn even when all five sparkle ids are taken; the further draws are
            // made only with a free id. Swapping the two tests would change the random sequence.
            if (ItemSparkDraws::DrawWarpSparkleChance())
                if (const int i = FirstFree(*self, kFirstSparkle, kSparkles); i >= 0) {
                    const ItemSparkDraws::Twinkle sparkle = ItemSparkDraws::DrawWarpSparkle();
                    Put(self, kFirstSparkle + i, set, sparkle.sequence, sparkle.x, sparkle.y,
                        kSparkleAttributes);
                }
            // The controls used are 2048, 2040 and so on down to 520. The next value, 512, is not
            // above kLastControl and ends the ripple after 192 steps.
            m_control -= kControlStep;
            if (m_control > kLastControl) {
                m_resume = kRipple;
                continue;
            }
            QXFramework::PlaySE(1);
            Put(self, kVanish, set, kVanishSequence, 0, 0, kVanishAttributes);
            m_item.effectMode = 0;
            RemoveStrip();
            for (int id = kFirstSparkle; id < kFirstSparkle + kSparkles; ++id)
                Hide(*self, id);
            m_resume = kVanished;
            // The vanish picture must end before the sparks are placed, since its id 360 lies
            // within their range 350-369.
            if (game->AnimeWait(kVanish, false)) return true;
            continue;
        case kVanished:
            m_resume = kFlashed;
            if (game->Flash(255, 255, 255, kFlashLayer, kFlashFrames, kFlashFrames)) return true;
            continue;
        case kFlashed:
            for (int k = 0; k < kSparks; ++k) {
                const auto i = std::size_t(k);
                // State 0 means the spark is still flying, and -1 that it has finished. Old values
                // from an earlier scene are overwritten here.
                m_item.flyStep.state[i] = 0;
                const ItemSparkDraws::BurstSpark spark = ItemSparkDraws::DrawWarpBurstSpark();
                m_item.flyStep.step[i] = std::int16_t(spark.step);
                m_item.flyStep.x[i] = std::int16_t(spark.x);
                m_item.flyStep.y[i] = std::int16_t(spark.y);
                Put(self, kFirstSpark + k, set, spark.sequence, 0, 0, kSparkAttributes);
            }
            Put(self, kBurst, set, kBurstSequence, 0, 0, kBurstAttributes);
            m_resume = kBursting;
            return true;
        case kBursting: {
            bool flying = false;
            for (int k = 0; k < kSparks; ++k) {
                const auto i = std::size_t(k);
                // A finished spark is passed over, so ObjMoveStep is not called for it again.
                if (m_item.flyStep.state[i] != 0) continue;
                if (Game::ObjMoveStep(kFirstSpark + k, m_item.flyStep.x[i], m_item.flyStep.y[i],
                                      m_item.flyStep.step[i], *self) != 0)
                    m_item.flyStep.state[i] = -1;
                else
                    flying = true;
            }
            // All flying sparks move once per call, and a single one still under way holds the
            // scene in this state.
            if (flying) return true;
            m_resume = kBurstDone;
            if (game->AnimeWait(kBurst, false)) return true;
            continue;
        }
        case kBurstDone:
            m_resume = kBrightened;
            if (game->FieldBrighten(kBrightenFrames)) return true;
            continue;
        case kBrightened:
        default:
            if (User() >= 0 && User() < kPlayers) game->SetPlayerPieceState(User());
            EraseSets();
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
