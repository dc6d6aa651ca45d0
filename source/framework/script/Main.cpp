/*
 * Keeps the registries of a scheduler and runs its update pass. Exec first takes in behaviours
 * whose attach was deferred, steps the coroutine stacks, drops the detached behaviours, then calls
 * the exec hooks and updates the windows and the main camera. Objects sit in 2D, 3D and stage
 * lists as Order records; adding one points it at this Main and removing it clears that pointer.
 * Changes to the 2D list must go through Index2D, which keeps the count behind HasObject and the
 * change counter in step with the list. Windows, play hours and minutes and the piece factory are
 * shared by the whole process.
 */
#include "framework/script/Main.h"

#include "framework/object/FieldMapBase.h"
#include "framework/object/FlashObject.h"
#include "framework/object/Object.h"
#include "framework/object/SceneCamera.h"
#include "framework/object/StageBase.h"
#include "framework/script/Behaviour.h"
#include "framework/script/DrawLayer.h"
#include "framework/window/CWindowFrameBase.h"

#include <algorithm>

namespace QXFramework {

namespace ScriptMainLocal {

std::array<std::shared_ptr<Window::CWindowFrameBase>, Main::kWindowSlots> g_windows;
int32_t g_playHours = 0;
int32_t g_playMinutes = 0;
Main::PlayerPieceFactory g_pieceFactory;

// Matches by object address, not by id, and gives end() when the object has no record in the list.
Main::OrderList::iterator FindEntry(Main::OrderList& list, const Object* object) {
    return std::find_if(list.begin(), list.end(),
                        [&](const Main::OrderPtr& o) { return o->object.get() == object; });
}

Main::OrderList::const_iterator FindEntry(const Main::OrderList& list, const Object* object) {
    return std::find_if(list.begin(), list.end(),
                        [&](const Main::OrderPtr& o) { return o->object.get() == object; });
}

Main::OrderPtr MakeOrder(const Main::ObjectPtr& object, const void* owner, int32_t id, int32_t priority) {
    auto order = QX::MakeShared<Main::Order>();
    order->object = object;
    order->owner = owner;
    order->id = id;
    order->priority = priority;
    return order;
}

} // namespace ScriptMainLocal

// The cameras come from the draw layer installed at this moment, so a layer set later does not
// replace them. Construction also empties the shared window registry and zeroes the shared play
// time, even if another Main exists.
Main::Main()
    : m_flash(CreateObject<FlashObject>()), m_mainCamera(GetDrawLayer().CreateMainCamera()),
      m_overlayCamera(GetDrawLayer().CreateOverlayCamera()) {
    ClearWindows();
    ScriptMainLocal::g_playHours = 0;
    ScriptMainLocal::g_playMinutes = 0;
}

Main::~Main() {
    // Objects that outlive their Main must not point at it.
    for (OrderList* list : {&m_list2D, &m_frontList, &m_list3D, &m_stageList})
        for (const OrderPtr& o : *list)
            if (o->object && o->object->GetMain() == this) o->object->SetMain(nullptr);
    for (const BehaviourPtr& b : m_behaviours)
        if (b->GetMain() == this) b->SetMain(nullptr);
    if (m_stage && m_stage->GetStageMain() == this) m_stage->SetStageMain(nullptr);
}

// ---- Behaviours ----

void Main::AddBehaviour(const BehaviourPtr& behaviour) {
    // Set at once even when the attach is deferred, so the behaviour can reach its Main before its
    // first step.
    behaviour->SetMain(this);
    if (m_executing)
        m_pendingAdds.push_back(behaviour);
    else
        AddBehaviourNow(behaviour);
}

void Main::RemoveBehaviour(const BehaviourPtr& behaviour) {
    // Emptying the stack now means that a behaviour detached earlier in the same Exec runs no
    // further coroutine when the walk reaches it. The object clean-up below runs while the
    // behaviour still points at this Main.
    behaviour->GetCoroutines().Clear();
    behaviour->RemoveBGObjects();
    behaviour->RemoveSpriteBandObjects();
    behaviour->RemoveAllObjects();
    behaviour->SetMain(nullptr);
    if (m_executing)
        m_pendingRemoves.push_back(behaviour);
    else
        RemoveBehaviourNow(behaviour);
}

void Main::AddBehaviourNow(const BehaviourPtr& behaviour) {
    m_behaviours.push_back(behaviour);
}

void Main::RemoveBehaviourNow(const BehaviourPtr& behaviour) {
    auto it = std::find(m_behaviours.begin(), m_behaviours.end(), behaviour);
    if (it != m_behaviours.end()) m_behaviours.erase(it);
}

// ---- Objects ----

void Main::Renumber(OrderList& list) {
    // Sequence records the order of adding. Removal leaves a gap without disturbing that order: 0,
    // 1, 2 becomes 0, 2, and the next add numbers the list 0, 1, 2 again.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->sequence = static_cast<int32_t>(i);
}

void Main::AddObject(const ObjectPtr& object, const void* owner, int32_t id, int32_t priority) {
    object->SetMain(this);
    OrderPtr order = ScriptMainLocal::MakeOrder(object, owner, id, priority);
    // Stage records are neither counted nor numbered, so HasObject and FindObject do not see them,
    // while RemoveObject does.
    if (priority == kStagePriority) {
        m_stageList.push_back(order);
        return;
    }
    m_list2D.push_back(order);
    Index2D(*order, 1);
    Renumber(m_list2D);
}

void Main::Index2D(const Order& order, int delta) {
    // Must advance on each call, since a sort order remembered for an older list would otherwise
    // be reused.
    ++m_changes2D;
    const auto key = std::make_pair(order.owner, order.id);
    auto it = m_index2D.find(key);
    if (it == m_index2D.end()) {
        if (delta > 0) m_index2D.emplace(key, delta);
        return;
    }
    it->second += delta;
    // A key exists only while its count is positive, which lets HasObject test presence alone. Two
    // records with the same owner and id count 2; removing one leaves 1, removing the other erases
    // the key.
    if (it->second <= 0) m_index2D.erase(it);
}

bool Main::HasObject(const void* owner, int32_t id) const {
    return m_index2D.find(std::make_pair(owner, id)) != m_index2D.end();
}

void Main::AddObject3D(const ObjectPtr& object, int32_t id, int32_t priority) {
    object->SetMain(this);
    m_list3D.push_back(ScriptMainLocal::MakeOrder(object, nullptr, id, priority));
    Renumber(m_list3D);
}

bool Main::RemoveObject(const ObjectPtr& object) {
    if (!object) return false;
    for (OrderList* list : {&m_list2D, &m_stageList}) {
        auto it = ScriptMainLocal::FindEntry(*list, object.get());
        if (it != list->end()) {
            // The record's key has to be read before Erase, which invalidates the iterator.
            if (list == &m_list2D) Index2D(**it, -1);
            Erase(*list, it);
            object->SetMain(nullptr);
            return true;
        }
    }
    return false;
}

bool Main::RemoveObject3D(const ObjectPtr& object) {
    if (!object) return false;
    auto it = ScriptMainLocal::FindEntry(m_list3D, object.get());
    if (it == m_list3D.end()) return false;
    Erase(m_list3D, it);
    object->SetMain(nullptr);
    return true;
}

void Main::ClearObjects3D() {
    for (OrderPtr& o : m_list3D) {
        o->object->SetMain(nullptr);
        // The record being drawn must survive the clear, because m_drawing is a plain pointer to
        // it.
        if (o.get() == m_drawing) m_drawingHold = std::move(o);
    }
    m_list3D.clear();
}

void Main::Erase(OrderList& list, OrderList::iterator at) {
    // Moving the reference out leaves an empty slot, which the erase then drops, so the record
    // outlives its place in the list.
    if (at->get() == m_drawing) m_drawingHold = std::move(*at);
    list.erase(at);
}

Main::ObjectPtr Main::FindObject(const void* owner, int32_t id) const {
    // The count by (owner, id) answers most searches for an object that is not there.
    if (!HasObject(owner, id)) return nullptr;
    // Several records may share an owner and id, as the board map's objects do; the first in the
    // list's current order is returned.
    for (const OrderPtr& o : m_list2D)
        if (o->owner == owner && o->id == id) return o->object;
    return nullptr;
}

Main::ObjectPtr Main::FindObject3D(int32_t id) const {
    for (const OrderPtr& o : m_list3D)
        if (o->id == id) return o->object;
    return nullptr;
}

Main::ObjectPtr Main::FindRegistered(const ObjectPtr& object) const {
    return ScriptMainLocal::FindEntry(m_list2D, object.get()) != m_list2D.end() ? object : nullptr;
}

Main::ObjectPtr Main::FindRegistered3D(const ObjectPtr& object) const {
    return ScriptMainLocal::FindEntry(m_list3D, object.get()) != m_list3D.end() ? object : nullptr;
}

int Main::GetObjectPriority(const ObjectPtr& object) const {
    auto it = ScriptMainLocal::FindEntry(m_list2D, object.get());
    // -1 means not registered, though a record whose own priority is -1 gives the same result.
    return it != m_list2D.end() ? (*it)->priority : -1;
}

int Main::GetObjectPriority3D(const ObjectPtr& object) const {
    auto it = ScriptMainLocal::FindEntry(m_list3D, object.get());
    return it != m_list3D.end() ? (*it)->priority : -1;
}

bool Main::SetObjectPriority(const ObjectPtr& object, int32_t priority) {
    auto it = ScriptMainLocal::FindEntry(m_list2D, object.get());
    if (it == m_list2D.end()) return false;
    (*it)->priority = priority;
    // The list's members are unchanged but a sort key is not, so the remembered orders must be
    // dropped here too.
    ++m_changes2D;
    return true;
}

bool Main::SetObjectPriority3D(const ObjectPtr& object, int32_t priority) {
    auto it = ScriptMainLocal::FindEntry(m_list3D, object.get());
    if (it == m_list3D.end()) return false;
    (*it)->priority = priority;
    return true;
}

void Main::AddMainObject(const ObjectPtr& object, int32_t id, int32_t priority) {
    AddObject(object, this, id, priority);
}

bool Main::RemoveMainObject(int32_t id) {
    return RemoveObject(FindObject(this, id));
}

Main::ObjectPtr Main::GetObject(int32_t id) const {
    return FindObject(this, id);
}

void Main::HideObjects() {
    for (const OrderPtr& o : m_list2D)
        if (o->object != std::static_pointer_cast<Object>(m_flash)) o->object->SetVisible(0);
}

// ---- Board map and pieces ----

void Main::SetFieldMap(const std::shared_ptr<FieldMapBase>& map) {
    // The old map's objects leave before the new ones enter, so setting the same map again does
    // not register its objects twice.
    if (m_fieldMap) ClearFieldMap();
    m_fieldMap = map;
    if (!map) return;
    for (const FieldMapBase::Entry& e : map->GetDisplayObjects())
        AddObject(e.first, this, kFieldMapId, e.second);
}

bool Main::ClearFieldMap() {
    if (!m_fieldMap) return false;
    // Objects are removed by address, so the map must still list the ones it listed when it was
    // set.
    for (const FieldMapBase::Entry& e : m_fieldMap->GetDisplayObjects())
        RemoveObject(e.first);
    m_fieldMap.reset();
    return true;
}

void Main::SetPlayerPieceFactory(PlayerPieceFactory factory) {
    ScriptMainLocal::g_pieceFactory = std::move(factory);
}

void Main::RecreatePlayerPiece(int player, int kind) {
    ObjectPtr old = GetObject(player);
    // The priority has to be read before the old piece loses its record. Without an old piece it
    // is 0; without a factory, or when the factory returns null, the player is left with no piece.
    const int priority = old ? GetObjectPriority(old) : 0;
    RemoveObject(old);
    if (!ScriptMainLocal::g_pieceFactory) return;
    if (ObjectPtr piece = ScriptMainLocal::g_pieceFactory(player, kind))
        AddMainObject(piece, player, priority);
}

// ---- Stage ----

void Main::SetStage(const std::shared_ptr<StageBase>& stage) {
    // Detaching comes first so that setting the current stage again still leaves it attached to
    // this Main.
    if (m_stage) m_stage->SetStageMain(nullptr);
    m_stage = stage;
    if (m_stage) m_stage->SetStageMain(this);
}

bool Main::ClearStage() {
    if (!m_stage) return false;
    m_stage->SetStageMain(nullptr);
    m_stage.reset();
    return true;
}

// ---- Window registry ----

std::shared_ptr<Window::CWindowFrameBase> Main::GetWindow(WinType slot) {
    // Valid slots are 0 to 20; others read as null here and are ignored by SetWindow.
    if (slot < 0 || slot >= kWindowSlots) return nullptr;
    return ScriptMainLocal::g_windows[static_cast<std::size_t>(slot)];
}

void Main::SetWindow(WinType slot, std::shared_ptr<Window::CWindowFrameBase> window) {
    if (slot < 0 || slot >= kWindowSlots) return;
    ScriptMainLocal::g_windows[static_cast<std::size_t>(slot)] = std::move(window);
}

void Main::ClearWindow(WinType slot) {
    SetWindow(slot, nullptr);
}

void Main::ClearWindows() {
    for (auto& w : ScriptMainLocal::g_windows)
        w.reset();
}

// ---- Exec pass ----

void Main::Exec() {
    for (const BehaviourPtr& b : m_pendingAdds)
        AddBehaviourNow(b);
    m_pendingAdds.clear();

    m_executing = true;
    // Deferred attach and detach keep the list unchanged while it is walked.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        // This reference keeps the behaviour alive through its own step, whatever the step
        // releases.
        BehaviourPtr self = m_behaviours[i]->shared_from_this();
        self->GetCoroutines().Run(self);
        self->PruneObjectIds();
    }
    m_executing = false;

    // Erasing during the walk would skip a neighbour: with index 1 erased, the entry at 2 moves to
    // 1 while the loop goes on to 2.
    for (const BehaviourPtr& b : m_pendingRemoves)
        RemoveBehaviourNow(b);
    m_pendingRemoves.clear();

    // The executing flag is already down, so a behaviour attached by a hook joins the list
    // directly and first runs in the next Exec.
    m_execHooks.Call(*this);

    // Each slot is read at its turn and the window held by a copy, so a window may clear its own
    // slot while updating. One put into a later slot is updated in this same pass.
    for (int slot = 0; slot < kWindowSlots; ++slot)
        if (auto w = ScriptMainLocal::g_windows[static_cast<std::size_t>(slot)]) w->Update();

    if (m_mainCamera) m_mainCamera->Update();
}

// ---- Clock ----

void Main::AdvanceClock() {
    ++m_passCount;
    // 3600 passes make a minute, which is 60 passes a second. At 1 hour 59 minutes, the 3600th
    // pass gives 2 hours 0 minutes. The passes within the minute are counted per Main, the hours
    // and minutes for the process.
    if (++m_playFrames >= 3600) {
        m_playFrames = 0;
        if (++ScriptMainLocal::g_playMinutes >= 60) {
            ScriptMainLocal::g_playMinutes = 0;
            ++ScriptMainLocal::g_playHours;
        }
    }
}

int32_t Main::GetPlayHours() {
    return ScriptMainLocal::g_playHours;
}
int32_t Main::GetPlayMinutes() {
    return ScriptMainLocal::g_playMinutes;
}

void Main::SetPlayTime(int32_t hours, int32_t minutes) {
    // Leaves the count of passes within the current minute alone, so the next minute can come
    // after fewer than 3600 passes.
    ScriptMainLocal::g_playHours = hours;
    ScriptMainLocal::g_playMinutes = minutes;
}

} // namespace QXFramework
