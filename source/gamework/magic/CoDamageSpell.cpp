/*
 * Holds the steps the damage spells build their scenes from. Helpers that span frames return true
 * while they must be waited for and keep their own position in a member, which they set back on
 * finishing so that the next target can use them again. A set's life runs from LoadSet through
 * repeated SetLoading calls, which fill S, to Drop, which empties it; the destructor covers a
 * spell that ends before Drop. Sprite helpers accept an id with no object behind it.
 */
#include "gamework/magic/CoDamageSpell.h"

#include "foundation/records/PlayerParam.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "graphics/board/FieldMap.h"

namespace GameWork {

namespace CoDamageSpellLocal {

// Used for the brightening in Closing as well, so both fades take the same time.
constexpr int kDarkenFrames = 3;
constexpr int kSquare = 24;
constexpr int kViewX = 148;
constexpr int kViewY = 108;
constexpr int kScrollSpeed = 12;

} // namespace CoDamageSpellLocal

// Copies the list, so a change to the shared Game::TargetList during the scene does not alter whom
// this spell visits. The second bound keeps a count larger than the array from reading past its
// end.
CoDamageSpell::CoDamageSpell(int caster, int magic) : m_caster(caster), m_magic(magic) {
    const Game::TargetRecord& list = Game::TargetList;
    for (int k = 0; k < list.count && k < int(list.fighters.size()); ++k)
        m_targets.push_back(list.fighters[std::size_t(k)]);
}

CoDamageSpell::~CoDamageSpell() {
    // The owner is known only once a set was appended, and it is held weakly: with no owner, or
    // one already gone, there is no list to erase from.
    if (const auto owner = m_owner.lock()) {
        m_load.Erase(*owner);
        m_damageLoad.Erase(*owner);
    }
}

Magic& CoDamageSpell::Effects() {
    return Magic::GetInstance();
}

bool CoDamageSpell::Darken(Game::GameBehaviour& game) {
    m_faded = game.FieldDarken(CoDamageSpellLocal::kDarkenFrames);
    return m_faded;
}

void CoDamageSpell::AfterDarken(Game::GameBehaviour& game) {
    // Clearing m_faded makes this a one-time step for each fade that Darken really started.
    if (!m_faded) return;
    m_faded = false;
    if (QX2D::FieldMap* map = Game::LoadedFieldMap(game.GetMain())) map->DisableCloud();
}

void CoDamageSpell::ScrollTo(Game::GameBehaviour& game, int fighter) {
    using namespace CoDamageSpellLocal;
    const Param& p = Game::FighterParam(fighter);
    // Turns a square into the scroll position that centres it: square (10, 5) gives 10 * 24 - 148
    // = 92 and 5 * 24 - 108 = 12.
    game.ScrollBG(int(p.cx) * kSquare - kViewX, int(p.cy) * kSquare - kViewY, kScrollSpeed);
}

void CoDamageSpell::LoadSet(std::string threadName, std::vector<std::string> names) {
    S = -1;
    m_load.Start(std::move(threadName), std::move(names));
}

bool CoDamageSpell::SetLoading(Game::GameBehaviour& game) {
    if (m_load.Reading()) return true;
    // S below 0 means not yet appended, so further calls after the read return false without
    // appending a second time. LoadSet and Drop both put S back to -1 for the next read.
    if (S < 0) {
        m_owner = game.weak_from_this();
        m_load.Append(game);
        S = m_load.First();
    }
    return false;
}

bool CoDamageSpell::Approach(Game::GameBehaviour& game, const std::string& threadName,
                             const std::vector<std::string>& names, int casterFlags) {
    enum Step : int { kStart, kPosed, kDarkened, kScrolled };
    for (;;) {
        switch (m_approach) {
        case kStart:
            LoadSet(threadName, names);
            // The step is stored before the pose call, since a true return leaves the function and
            // the next call must not start the read again.
            m_approach = kPosed;
            if (m_caster >= 0 && Game::PlayerObject(game, m_caster, kSpellPose, casterFlags)) return true;
            continue;
        case kPosed:
            m_approach = kDarkened;
            if (Darken(game)) return true;
            continue;
        case kDarkened:
            AfterDarken(game);
            ScrollTo(game, m_target);
            m_approach = kScrolled;
            return true;
        default:
            m_approach = kStart;
            return false;
        }
    }
}

bool CoDamageSpell::Brace(Game::GameBehaviour& game, int flags, bool waitForPose, int pose) {
    enum Step : int { kStart, kLoading };
    if (m_brace == kStart) {
        m_brace = kLoading;
        const bool posing = Game::PlayerObject(game, m_target, pose, flags);
        // Without waitForPose the pose is left running and the read is polled in this same call;
        // m_brace keeps the pose from being started again on later polls.
        if (posing && waitForPose) return true;
    }
    if (SetLoading(game)) return true;
    m_brace = kStart;
    return false;
}

bool CoDamageSpell::Opening(Game::GameBehaviour& game, const std::string& threadName,
                            const std::vector<std::string>& names, int casterFlags, int braceFlags) {
    // Approach returns to its first step when it finishes, so calling it again while Brace is
    // waiting would repeat the whole approach. m_approached prevents that, and is cleared at the
    // end for the next target.
    if (!m_approached) {
        if (Approach(game, threadName, names, casterFlags)) return true;
        m_approached = true;
    }
    if (Brace(game, braceFlags)) return true;
    m_approached = false;
    return false;
}

bool CoDamageSpell::Closing(Game::GameBehaviour& game, int fighter) {
    enum Step : int { kStart, kBrightened, kStood };
    for (;;) {
        switch (m_closing) {
        case kStart:
            m_closing = kBrightened;
            if (game.FieldBrighten(CoDamageSpellLocal::kDarkenFrames)) return true;
            continue;
        case kBrightened:
            m_closing = kStood;
            if (Game::PlayerObject(game, fighter, kNormalPose, 0)) return true;
            continue;
        default:
            // The sets are erased last, when the field is bright and the fighter stands again, so
            // sprites can use them until then.
            Drop(game);
            m_closing = kStart;
            return false;
        }
    }
}

void CoDamageSpell::LoadDamageSet() {
    m_damageLoad.Start("Read F_PL_DMG", {"/Field/Player/PL_DMG_00.spranm", "/Field/Player/PL_DMG_01.spranm"});
}

bool CoDamageSpell::DamageSetLoading(Game::GameBehaviour& game) {
    if (m_damageLoad.Reading()) return true;
    // No guard like S stands here: each call after the read has ended runs Append, so a caller
    // stops polling at the first false.
    m_owner = game.weak_from_this();
    m_damageLoad.Append(game);
    Effects().damageSpriteSet = m_damageLoad.First();
    return false;
}

void CoDamageSpell::Drop(Game::GameBehaviour& game) {
    m_damageLoad.Erase(game);
    m_load.Erase(game);
    // Both indices go to -1 along with the sets, so neither keeps pointing at an erased place in
    // the list.
    Effects().damageSpriteSet = -1;
    S = -1;
}

void CoDamageSpell::Put(Game::GameBehaviour& game, int id, int set, int sequence, int x, int y, unsigned flags) {
    Item::PutSprite(id, set, sequence, x, y, int(flags), game.shared_from_this());
}

QXFramework::Position* CoDamageSpell::Create(Game::GameBehaviour& game, int id, int set, int sequence, int x, int y,
                                             unsigned flags) {
    auto made = game.CreateSpriteObject(id, set, sequence, flags);
    if (!made) return nullptr;
    made->SetPosition(x, y);
    // Looked up again by id to return it as a Position; null means that nothing was created or
    // that the object has no position.
    return At(game, id);
}

QXFramework::Position* CoDamageSpell::CreateAt(Game::GameBehaviour& game, int id, int set, int sequence, int x, int y,
                                               unsigned flags) {
    if (!game.CreateSpriteObjectAt(id, set, sequence, x, y, flags)) return nullptr;
    return At(game, id);
}

std::shared_ptr<QXFramework::Object> CoDamageSpell::Object(const Game::GameBehaviour& game, int id) {
    return game.GetObject(id);
}

QXFramework::Position* CoDamageSpell::At(const Game::GameBehaviour& game, int id) {
    // The pointer is borrowed: the shared pointer from GetObject ends with this call, so use the
    // result before the object under that id is removed or replaced.
    return dynamic_cast<QXFramework::Position*>(game.GetObject(id).get());
}

bool CoDamageSpell::Gone(const Game::GameBehaviour& game, int id) {
    const auto object = game.GetObject(id);
    return !object || object->GetVisible() == 0;
}

void CoDamageSpell::Hide(const Game::GameBehaviour& game, int id) {
    if (const auto object = game.GetObject(id)) object->SetVisible(0);
}

int CoDamageSpell::Sequence(const Game::GameBehaviour& game, int id) {
    const auto* sprite = dynamic_cast<const QXFramework::S2DObject*>(game.GetObject(id).get());
    // -1 stands for a missing object or one that is not a sprite, so a comparison with a real
    // sequence number simply fails.
    return sprite ? sprite->GetSequence() : -1;
}

void CoDamageSpell::Scale(const Game::GameBehaviour& game, int id, float x, float y) {
    if (auto* object = dynamic_cast<QXFramework::Object2DBase*>(game.GetObject(id).get())) object->SetScale(x, y);
}

void CoDamageSpell::Shake(int strength) {
    Magic& m = Effects();
    m.fxMode = 5;
    m.fxParam = strength;
    // Only sets the shared effect fields and does not wait; phase 0 starts the shake from its
    // beginning even if one was running.
    m.fxPhase = 0;
}

} // namespace GameWork
