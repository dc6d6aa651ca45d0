/*
 * Keeps a scene script's list of object ids in step with the objects registered in Main, and
 * applies the script's moves to them. Main finds an object by its owner and id, so the methods
 * here add a band offset to the script's small ids and then ask Main. The list only records which
 * ids this behaviour used; removal has to deal with both sides. 3D models go to a separate list in
 * Main under their own ids, and their source data stays in m_models.
 */
#include "framework/script/Behaviour.h"

#include "framework/object/FieldMapBase.h"
#include "framework/script/Main.h"
#include "framework/object/Object.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/ScriptHost.h"

#include <algorithm>
#include <stdexcept>

namespace QXFramework {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() = default;

// The behaviour must already be owned by a shared pointer, so this can't run from a constructor.
// Clearing m_resume makes the body begin at its first step again.
void Behaviour::Start() {
    Ptr self = shared_from_this();
    m_resume = 0;
    m_coroutines.Restart(std::static_pointer_cast<Co>(self));
}

// ---- Object id list ----

int Behaviour::RemoveObjectEntry(int mainId) {
    Main* main = GetMain();
    std::shared_ptr<Object> object = main ? main->FindObject(this, mainId) : nullptr;
    // -1 leaves a listed id in the list, and -2 means that Main has the object but this list does
    // not, so it stays registered. Only 0 means that both sides were cleared.
    if (!object) return -1;
    auto it = std::find(m_objectIds.begin(), m_objectIds.end(), mainId);
    if (it == m_objectIds.end()) return -2;
    m_objectIds.erase(it);
    object->SetTag(0);
    main->RemoveObject(object);
    return 0;
}

void Behaviour::RemoveBGObjects() {
    Main* main = GetMain();
    for (auto it = m_objectIds.begin(); it != m_objectIds.end();) {
        const int id = *it;
        // Covers ids 1000 to 1006; from 1007 on they stay. A matching id leaves the list even if
        // Main has no object for it.
        if (id < kBGBand || id > kBGBand + 6) {
            ++it;
            continue;
        }
        if (main) {
            if (std::shared_ptr<Object> object = main->FindObject(this, id)) {
                object->SetTag(0);
                main->RemoveObject(object);
            }
        }
        it = m_objectIds.erase(it);
    }
}

void Behaviour::RemoveSpriteBandObjects() {
    Main* main = GetMain();
    for (auto it = m_objectIds.begin(); it != m_objectIds.end();) {
        const int id = *it;
        // Both ends belong to the band: 500 is script id 0, and 1000 already starts the
        // backgrounds.
        if (id < kSpriteBand || id > 999) {
            ++it;
            continue;
        }
        if (main) {
            if (std::shared_ptr<Object> object = main->FindObject(this, id)) {
                object->SetTag(0);
                main->RemoveObject(object);
            }
        }
        it = m_objectIds.erase(it);
    }
}

void Behaviour::RemoveAllObjects() {
    Main* main = GetMain();
    if (main) {
        for (int id : m_objectIds) {
            if (std::shared_ptr<Object> object = main->FindObject(this, id)) {
                object->SetTag(0);
                main->RemoveObject(object);
            }
        }
    }
    // The list is emptied even without a Main; only the unregistering needs one.
    m_objectIds.clear();
    if (!main) return;
    // Several objects can share the anonymous id and none of them need be listed, so they are
    // taken one at a time until the lookup finds no more. The loop ends only because RemoveObject
    // takes each one out of Main's lookup.
    while (std::shared_ptr<Object> object = main->FindObject(this, kAnonymousId)) {
        object->SetTag(0);
        main->RemoveObject(object);
    }
}

void Behaviour::PruneObjectIds() {
    Main* main = GetMain();
    if (!main) return;
    m_objectIds.erase(std::remove_if(m_objectIds.begin(), m_objectIds.end(),
                                     [&](int id) { return !main->HasObject(this, id); }),
                      m_objectIds.end());
}

void Behaviour::RegisterObject(const std::shared_ptr<Object>& object, int mainId, int priority) {
    Main* main = GetMain();
    if (!main || !object) return;
    // The old object has to go before the new one is added; in the other order this call could
    // find and remove the new object.
    RemoveObjectEntry(mainId);
    m_objectIds.push_back(mainId);
    main->AddObject(object, this, mainId, priority);
}

std::shared_ptr<Object> Behaviour::GetObject(int id) const {
    Main* main = GetMain();
    // Script id 3 is looked up as 503.
    return main ? main->FindObject(this, id + kSpriteBand) : nullptr;
}

std::shared_ptr<Object> Behaviour::GetBGObject(int id) const {
    Main* main = GetMain();
    return main ? main->FindObject(this, id + kBGBand) : nullptr;
}

void Behaviour::MoveObject(int id, int dx, int dy, int dScaleX, int dScaleY, int dAngle) {
    std::shared_ptr<Object> object = GetObject(id);
    // Ids below 4 that the behaviour doesn't own fall back to Main's own object of that id.
    if (!object && id < 4 && GetMain()) object = GetMain()->GetObject(id);
    if (!object) return;
    if (auto* position = dynamic_cast<Position*>(object.get()))
        position->SetPosition(position->GetX() + dx, position->GetY() + dy);
    if (auto* object2D = dynamic_cast<Object2DBase*>(object.get())) {
        // Scale and angle deltas are fixed point with 4096 as one: 2048 adds 0.5 to a scale, and
        // 4096 adds one degree to the rotation.
        object2D->AddScale(static_cast<float>(dScaleX) / 4096.0f, static_cast<float>(dScaleY) / 4096.0f);
        object2D->AddRotation(static_cast<float>(dAngle) / 4096.0f);
    }
}

void Behaviour::MoveBGObject(int id, int dx, int dy, int dScaleX, int dScaleY) {
    // Background 0 normally means the field map held by Main, which takes the position delta only.
    // With m_movesOwnBG0 set it is an ordinary object at id 1000.
    if (id != 0 || m_movesOwnBG0) {
        std::shared_ptr<Object> object = GetBGObject(id);
        if (!object) return;
        if (auto* position = dynamic_cast<Position*>(object.get()))
            position->SetPosition(position->GetX() + dx, position->GetY() + dy);
        if (auto* object2D = dynamic_cast<Object2DBase*>(object.get()))
            object2D->AddScale(static_cast<float>(dScaleX) / 4096.0f, static_cast<float>(dScaleY) / 4096.0f);
        return;
    }
    Main* main = GetMain();
    if (!main) return;
    if (std::shared_ptr<FieldMapBase> map = main->GetFieldMap())
        map->SetPosition(map->GetX() + dx, map->GetY() + dy);
}

// ---- Model objects and the model list ----

std::shared_ptr<Object> Behaviour::CreateModelObject(int id, int index, int filter,
                                                     const std::array<float, 4>& position,
                                                     const std::array<float, 4>& rotation) {
    Main* main = GetMain();
    if (!main) return nullptr;
    // Id -1 is no id (every id taken): the anonymous objects registered under it stay.
    if (id >= 0)
        if (std::shared_ptr<Object> old = main->FindObject3D(id)) main->RemoveObject3D(old);
    std::shared_ptr<Object> object =
        GetScriptHost().CreateModelObject(*this, index, filter, position, rotation);
    // The old model is already gone here, so when the host makes nothing the id is left free.
    if (object) main->AddObject3D(object, id, Main::kModelPriority);
    return object;
}

int Behaviour::FindFreeModelId() const {
    Main* main = GetMain();
    // One bit per id: with 0, 1 and 3 in use the mask is 1011 in binary and the search returns 2.
    uint32_t used = 0;
    if (main) {
        for (const Main::OrderPtr& o : main->GetObjects3D()) {
            if (o->id < 0) continue;
            // A shift by 32 or more is undefined for a 32-bit mask, so larger ids are refused
            // before the shift.
            if (o->id > 31) throw std::out_of_range("3D object id above 31");
            used |= 1u << o->id;
        }
    }
    for (int id = 0; id < 32; ++id)
        if ((used & (1u << id)) == 0) return id;
    return -1;
}

std::shared_ptr<Object> Behaviour::CreateModelObjectFree(int index, int filter,
                                                         const std::array<float, 4>& position,
                                                         const std::array<float, 4>& rotation) {
    return CreateModelObject(FindFreeModelId(), index, filter, position, rotation);
}

void Behaviour::AddModels(const ModelList& list) {
    // The list must not be m_models itself, because a vector can't insert a range of its own
    // elements.
    m_models.insert(m_models.end(), list.begin(), list.end());
}

void Behaviour::SetModelData(std::size_t index, std::shared_ptr<QX3D::ModelData> model) {
    // Replaces an existing entry only; an index past the end throws std::out_of_range.
    m_models.at(index) = std::move(model);
}

void Behaviour::SetExtraModels(const ModelList& list) {
    // Entries 0 to 13 stay and the extras are replaced: 20 models and a list of 3 leave 17. With
    // fewer than 14 models nothing is erased, and the new ones follow directly.
    if (m_models.size() > kBaseModelCount) m_models.erase(m_models.begin() + kBaseModelCount, m_models.end());
    AddModels(list);
}

} // namespace QXFramework
