#include "gamework/item/CoItemScene.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "gamework/item/Item.h"
#include "graphics/board/FieldMap.h"

#include <utility>

namespace GameWork {

namespace CoItemSceneLocal {

constexpr int kDarkenFrames = 3;
constexpr int kPlayers = 4;

} // namespace CoItemSceneLocal

CoItemScene::CoItemScene() : m_user(World().currentPlayer) {}

CoItemScene::~CoItemScene() {
    EraseSets();
}

void CoItemScene::Open(Game::GameBehaviour& game, int piecePriority, std::string threadName,
                       CoLoadEffectSets::Names files, bool darken) {
    m_owner = game.weak_from_this();
    EffectSpriteSet = int(game.SpriteAnimeCount());
    SetPiecePriority(game, piecePriority);
    m_load = CoLoadEffectSets::Create(std::move(threadName), std::move(files), darken);
    game.StartCo(m_load);
}

int CoItemScene::Set(int k) const {
    if (!m_load || m_load->First() < 0 || k < 0 || k >= m_load->Count()) return -1;
    return m_load->First() + k;
}

void CoItemScene::EraseSets() {
    if (!m_load) return;
    if (const auto owner = m_owner.lock()) m_load->EraseSets(*owner);
}

std::shared_ptr<CoLoadEffectSets> CoItemScene::HandOverSets() {
    return std::exchange(m_load, nullptr);
}

void CoItemScene::TakeOverSets(std::shared_ptr<CoLoadEffectSets> load, Game::GameBehaviour& game) {
    EraseSets();
    m_load = std::move(load);
    m_owner = game.weak_from_this();
}

std::shared_ptr<QXFramework::Object> CoItemScene::Piece(const Game::GameBehaviour& game) const {
    const QXFramework::Main* main = game.GetMain();
    if (!main || m_user < 0 || m_user >= CoItemSceneLocal::kPlayers) return nullptr;
    return main->GetObject(m_user);
}

void CoItemScene::SetPiecePriority(Game::GameBehaviour& game, int priority) const {
    if (const auto piece = Piece(game)) game.GetMain()->SetObjectPriority(piece, priority);
}

bool CoItemScene::Waiting() {
    if (m_wait <= 0) return false;
    --m_wait;
    return true;
}

void CoItemScene::Put(const QXFramework::Behaviour::Ptr& self, int id, int set, int sequence, int x, int y,
                      int attributes) {
    if (!self) return;
    const auto& sets = self->GetSpriteAnimes();
    if (set < 0 || std::size_t(set) >= sets.size() || !sets[std::size_t(set)]) {
        self->RemoveObject(id);
        return;
    }
    Item::PutSprite(id, set, sequence, x, y, attributes, self);
}

std::shared_ptr<QXFramework::Object> CoItemScene::Object(const QXFramework::Behaviour& self, int id) {
    return self.GetObject(id);
}

QXFramework::Position* CoItemScene::At(const QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Position*>(self.GetObject(id).get());
}

QXFramework::Object2DBase* CoItemScene::Sprite2D(const QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Object2DBase*>(self.GetObject(id).get());
}

bool CoItemScene::Gone(const QXFramework::Behaviour& self, int id) {
    const auto object = self.GetObject(id);
    return !object || object->GetVisible() == 0;
}

void CoItemScene::Hide(const QXFramework::Behaviour& self, int id) {
    if (const auto object = self.GetObject(id)) object->SetVisible(0);
}

void CoItemScene::SetScale(const QXFramework::Behaviour& self, int id, float x, float y) {
    if (auto* sprite = Sprite2D(self, id)) sprite->SetScale(x, y);
}

void CoItemScene::AddScale(const QXFramework::Behaviour& self, int id, float dx, float dy) {
    if (auto* sprite = Sprite2D(self, id)) sprite->AddScale(dx, dy);
}

void CoItemScene::Move(const QXFramework::Behaviour& self, int id, int dx, int dy) {
    if (auto* at = At(self, id)) at->Move(dx, dy);
}

int CoItemScene::FirstFree(const QXFramework::Behaviour& self, int first, int count) {
    for (int i = 0; i < count; ++i)
        if (Gone(self, first + i)) return i;
    return -1;
}

bool CoItemScene::Darken(Game::GameBehaviour& game) {
    m_faded = game.FieldDarken(CoItemSceneLocal::kDarkenFrames);
    return m_faded;
}

void CoItemScene::AfterDarken(Game::GameBehaviour& game) {
    if (!std::exchange(m_faded, false)) return;
    if (QX2D::FieldMap* map = Game::LoadedFieldMap(game.GetMain())) map->DisableCloud();
}

} // namespace GameWork
