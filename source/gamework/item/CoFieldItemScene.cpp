/*
 * Carries the shared work of the field item scenes: loading effect sets, placing and moving
 * sprites by object id, counting waits and closing down. A scene calls Open and yields, then
 * reaches its sets through Set, whose -1 for a set outside the load runs on into Put and clears
 * the id. The sprite helpers do nothing when an id holds no fitting object, so a scene's own step
 * counts do not depend on its pictures. Closing ends in EraseSets, which the destructor also calls
 * for a scene dropped earlier.
 */
#include "gamework/item/CoFieldItemScene.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"
#include "graphics/board/FieldMap.h"

#include <utility>

namespace GameWork {

namespace CoFieldItemSceneLocal {

constexpr int kDarkenFrames = 3;
constexpr int kBrightenFrames = 3;
constexpr int kPlayers = 4;

} // namespace CoFieldItemSceneLocal

CoFieldItemScene::CoFieldItemScene() : m_user(World().currentPlayer) {}

CoFieldItemScene::~CoFieldItemScene() {
    EraseSets();
}

void CoFieldItemScene::Open(Game::GameBehaviour& game, int piecePriority, std::string threadName,
                            CoLoadEffectSets::Names files, bool darken) {
    // Held weakly, so the scene does not keep its owner alive; EraseSets has nothing to do once
    // the owner is gone.
    m_owner = game.weak_from_this();
    // Read before the loader starts, while the list's length is still the index the next appended
    // set will get.
    EffectSpriteSet = int(game.SpriteAnimeCount());
    SetPiecePriority(game, piecePriority);
    m_load = CoLoadEffectSets::Create(std::move(threadName), std::move(files), darken);
    game.StartCo(m_load);
}

int CoFieldItemScene::Set(int k) const {
    // With First() 12 and three sets, k = 2 gives 14 and k = 3 gives -1.
    if (!m_load || m_load->First() < 0 || k < 0 || k >= m_load->Count()) return -1;
    return m_load->First() + k;
}

void CoFieldItemScene::EraseSets() {
    if (!m_load) return;
    if (const auto owner = m_owner.lock()) m_load->EraseSets(*owner);
}

std::shared_ptr<CoLoadEffectSets> CoFieldItemScene::HandOverSets() {
    return std::exchange(m_load, nullptr);
}

std::shared_ptr<QXFramework::Object> CoFieldItemScene::Piece(const Game::GameBehaviour& game) const {
    const QXFramework::Main* main = game.GetMain();
    // The player index doubles as the piece's object id in Main, so an index outside 0 to 3 must
    // not reach GetObject, where it could name some other object.
    if (!main || m_user < 0 || m_user >= CoFieldItemSceneLocal::kPlayers) return nullptr;
    return main->GetObject(m_user);
}

void CoFieldItemScene::SetPiecePriority(Game::GameBehaviour& game, int priority) const {
    // GetMain() needs no check of its own here: Piece returns null when there is no Main.
    if (const auto piece = Piece(game)) game.GetMain()->SetObjectPriority(piece, priority);
}

bool CoFieldItemScene::Waiting() {
    // Wait(30) makes this return true on 30 calls and false on the 31st, so the step after it runs
    // 30 frames later.
    if (m_wait <= 0) return false;
    --m_wait;
    return true;
}

void CoFieldItemScene::Put(const QXFramework::Behaviour::Ptr& self, int id, int set, int sequence, int x,
                           int y, int attributes) {
    if (!self) return;
    const auto& sets = self->GetSpriteAnimes();
    // The negative test must come first, since the cast would turn -1 into a huge index. An entry
    // can exist and still be null, which also counts as no set.
    if (set < 0 || std::size_t(set) >= sets.size() || !sets[std::size_t(set)]) {
        self->RemoveObject(id);
        return;
    }
    Item::PutSprite(id, set, sequence, x, y, attributes, self);
}

std::shared_ptr<QXFramework::Object> CoFieldItemScene::Object(const QXFramework::Behaviour& self, int id) {
    return self.GetObject(id);
}

// The pointer is not owning: the shared pointer behind it ends with this statement. Use it at once
// and fetch it again after a yield or after the object is replaced.
QXFramework::Position* CoFieldItemScene::At(const QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Position*>(self.GetObject(id).get());
}

QXFramework::Object2DBase* CoFieldItemScene::Sprite2D(const QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Object2DBase*>(self.GetObject(id).get());
}

bool CoFieldItemScene::Gone(const QXFramework::Behaviour& self, int id) {
    const auto object = self.GetObject(id);
    return !object || object->GetVisible() == 0;
}

void CoFieldItemScene::Hide(const QXFramework::Behaviour& self, int id) {
    if (const auto object = self.GetObject(id)) object->SetVisible(0);
}

void CoFieldItemScene::SetScale(const QXFramework::Behaviour& self, int id, float x, float y) {
    if (auto* sprite = Sprite2D(self, id)) sprite->SetScale(x, y);
}

void CoFieldItemScene::AddScale(const QXFramework::Behaviour& self, int id, float dx, float dy) {
    if (auto* sprite = Sprite2D(self, id)) sprite->AddScale(dx, dy);
}

void CoFieldItemScene::Move(const QXFramework::Behaviour& self, int id, int dx, int dy) {
    if (auto* at = At(self, id)) at->Move(dx, dy);
}

// With first 390, and 390 and 391 showing but 392 hidden, the result is 2, not 392; callers add
// first themselves.
int CoFieldItemScene::FirstFree(const QXFramework::Behaviour& self, int first, int count) {
    for (int i = 0; i < count; ++i)
        if (Gone(self, first + i)) return i;
    return -1;
}

// Each step stores its successor before it starts a wait, so the next call goes on behind the
// wait; when nothing has to be waited for, the loop takes the next step in the same frame.
bool CoFieldItemScene::Closing(Game::GameBehaviour& game) {
    enum Step : int { kBrighten = 0, kStand, kDone };
    for (;;) {
        switch (m_closing) {
        case kBrighten:
            m_closing = kStand;
            if (game.FieldBrighten(CoFieldItemSceneLocal::kBrightenFrames)) return true;
            continue;
        case kStand:
            m_closing = kDone;
            if (Game::PlayerObject(game, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        default:
            // Rewound for another closing, so a caller must stop calling once it has received
            // false, or the field brightening starts over.
            m_closing = kBrighten;
            EraseSets();
            return false;
        }
    }
}

bool CoFieldItemScene::Darken(Game::GameBehaviour& game) {
    m_faded = game.FieldDarken(CoFieldItemSceneLocal::kDarkenFrames);
    return m_faded;
}

void CoFieldItemScene::AfterDarken(Game::GameBehaviour& game) {
    // The exchange clears the mark, so one fade disables the clouds at most once and a call
    // without a fade leaves them alone.
    if (!std::exchange(m_faded, false)) return;
    if (QX2D::FieldMap* map = Game::LoadedFieldMap(game.GetMain())) map->DisableCloud();
}

} // namespace GameWork
