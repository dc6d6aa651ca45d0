/*
 * Runs the steps that item pictures share as a resumable state machine: m_resume names the next
 * step, and a picture that returns true yields until it is resumed there. Open sets the piece's
 * priority and the resume point and starts a load; at each later resume the picture calls BaseStep
 * first, which takes waits and the close, and otherwise runs a step of its own. Loads stay in
 * m_loads so that the close or the destructor can erase their sets. The sprite and piece helpers
 * look their object up at each call and skip a missing one.
 */
#include "gamework/item/CoItemScene.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/Main.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/item/Item.h"

namespace GameWork {

CoItemScene::CoItemScene() : m_user(World().currentPlayer) {}

// Covers a picture dropped before its close has ended; after a full close m_loads is already empty
// and nothing is left to erase.
CoItemScene::~CoItemScene() {
    EraseSets();
}

CoLoadEffectSets::Names CoItemScene::Files(const char* number, int count) {
    CoLoadEffectSets::Names names;
    for (int k = 0; k < count; ++k)
        names.push_back(std::string("EFFECT") + number + "_0" + std::to_string(k) + ".spranm");
    return names;
}

bool CoItemScene::Open(Game::GameBehaviour& owner, int piecePriority, int next, std::string threadName,
                       CoLoadEffectSets::Names files, bool darken) {
    SetPiecePriority(owner, m_user, piecePriority);
    // Stored before Load, because when Load returns false the caller loops on at once and must
    // find the next step here.
    m_resume = next;
    return Load(owner, std::move(threadName), std::move(files), darken);
}

bool CoItemScene::Close(Game::GameBehaviour& owner) {
    m_resume = kCloseBrighten;
    bool running = false;
    BaseStep(owner, running);
    return running;
}

bool CoItemScene::Load(Game::GameBehaviour& owner, std::string threadName, CoLoadEffectSets::Names files,
                       bool darken) {
    // A weak reference, so the picture does not keep its owner alive; once the owner has gone,
    // EraseSets returns without touching the loads.
    m_owner = owner.shared_from_this();
    m_loads.push_back(CoLoadEffectSets::Create(std::move(threadName), std::move(files), darken));
    return owner.CallCo(m_loads.back());
}

int CoItemScene::Set(int k) const {
    // k is not checked against the number of files: with First() at 12, Set(1) is 13 whatever the
    // load held.
    if (m_loads.empty() || m_loads.back()->First() < 0) return -1;
    return m_loads.back()->First() + k;
}

void CoItemScene::EraseSets() {
    const auto owner = m_owner.lock();
    if (!owner) return;
    // The last load first, so that the earlier ones keep their places until they go.
    for (auto it = m_loads.rbegin(); it != m_loads.rend(); ++it)
        (*it)->EraseSets(*owner);
    m_loads.clear();
}

// The yield made here counts as the first frame. Wait(4, n) yields now, then BaseStep counts 3, 2
// and 1 with a yield for each, and at 0 moves to n within that same resume. A count of 0 or less
// still costs this one yield.
bool CoItemScene::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = kWaiting;
    return true;
}

bool CoItemScene::BaseStep(Game::GameBehaviour& owner, bool& running) {
    running = true;
    for (;;) {
        switch (m_resume) {
        case kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            return false;
        case kCloseBrighten:
            // The next resume point is stored before the call that may yield, so a resume never
            // repeats the brightening; when nothing has to be waited for, the loop takes the next
            // step at once.
            m_resume = kClosePose;
            if (owner.FieldBrighten(3)) return true;
            continue;
        case kClosePose:
            m_resume = kCloseEnd;
            if (Game::PlayerObject(owner, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case kCloseEnd:
            // Closed runs while the sets are still in the owner's list, so an override can still
            // rely on them.
            Closed();
            EraseSets();
            running = Finish();
            return true;
        default:
            return false;
        }
    }
}

void CoItemScene::InstallEffectHooks(Game::GameBehaviour& owner) {
    QXFramework::Behaviour::Ptr hookOwner = owner.shared_from_this();
    if (QXFramework::Main* main = owner.GetMain())
        if (auto loop = Game::FindMainLoop(*main)) hookOwner = loop;
    owner.SetDrawHooks([](Ptr drawn) { Item::GetInstance().DrawEffect(std::move(drawn)); },
                       Game::Makers::fieldFrameUpdate(), hookOwner);
}

std::shared_ptr<QXFramework::Object> CoItemScene::Piece(const QXFramework::Behaviour& owner, int player) {
    const QXFramework::Main* main = owner.GetMain();
    // Players 0 to 3 are also the ids of their pieces in Main; other numbers give null instead of
    // some other object.
    return main && player >= 0 && player < 4 ? main->GetObject(player) : nullptr;
}

std::shared_ptr<QXFramework::Object2DBase> CoItemScene::PieceImage(const QXFramework::Behaviour& owner,
                                                                   int player) {
    return std::dynamic_pointer_cast<QXFramework::Object2DBase>(Piece(owner, player));
}

void CoItemScene::SetPiecePriority(const QXFramework::Behaviour& owner, int player, int priority) {
    QXFramework::Main* main = owner.GetMain();
    if (const auto piece = Piece(owner, player); main && piece) main->SetObjectPriority(piece, priority);
}

QXFramework::S2DObject* CoItemScene::Sprite(const QXFramework::Behaviour& owner, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(owner.GetObject(id).get());
}

void CoItemScene::Hide(const QXFramework::Behaviour& owner, int id) {
    if (const auto object = owner.GetObject(id)) object->SetVisible(0);
}

bool CoItemScene::MissingOrHidden(const QXFramework::Behaviour& owner, int id) {
    const auto object = owner.GetObject(id);
    return !object || object->GetVisible() == 0;
}

void CoItemScene::Scale(const QXFramework::Behaviour& owner, int id, float x, float y) {
    if (auto* sprite = Sprite(owner, id)) sprite->SetScale(x, y);
}

void CoItemScene::AddScale(const QXFramework::Behaviour& owner, int id, float x, float y) {
    if (auto* sprite = Sprite(owner, id)) sprite->AddScale(x, y);
}

void CoItemScene::MoveY(const QXFramework::Behaviour& owner, int id, int dy) {
    if (auto* sprite = Sprite(owner, id)) sprite->MoveY(dy);
}

void CoItemScene::Put(const Ptr& owner, int id, int k, int sequence, int x, int y, int attributes) const {
    const int set = Set(k);
    if (set >= 0) Item::PutSprite(id, set, sequence, x, y, attributes, owner);
}

} // namespace GameWork
