/*
 * Draws one frame and leaves the 2D and 3D lists in sequence order for the next one. Draw moves
 * the 2D entries of kFrontPriority and above into m_frontList, which Draw3D draws between its main
 * and overlay passes; the other 2D entries follow the 3D part, split around the windows. Entries
 * are drawn through DrawEntry, which removes one whose DrawIfVisible returns false, so the loops
 * must allow for a list that shrinks under them.
 */
#include "framework/object/Object.h"
#include "framework/object/SceneCamera.h"
#include "framework/object/StageBase.h"
#include "framework/script/Behaviour.h"
#include "framework/script/DrawLayer.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowFrameBase.h"

#include <algorithm>

namespace QXFramework {

namespace MainDrawLocal {

// Lists are sorted ascending and drawn from the last entry to the first: higher priorities first.
// The 2D order is priority, then id, then sequence (SortList2D).
bool LessSequence(const Main::OrderPtr& a, const Main::OrderPtr& b) {
    return a->sequence < b->sequence;
}

bool Less3D(const Main::OrderPtr& a, const Main::OrderPtr& b) {
    int32_t pa = a->priority;
    int32_t pb = b->priority;
    // Two outlined entries share kOutlinePriority, so their saved priorities keep them in their
    // usual order.
    if (pa == Main::kOutlinePriority && pb == Main::kOutlinePriority) {
        pa = a->savedPriority;
        pb = b->savedPriority;
    }
    if (pa != pb) return pa < pb;
    // The larger depth sorts later and so is drawn first, far to near; at equal depth the lower
    // sequence is drawn first.
    if (a->depth < b->depth) return true;
    if (b->depth < a->depth) return false;
    return a->sequence > b->sequence;
}

// In a sorted list this splits off the leading priority 0 entries: priorities 0, 0, 3, 7 give 2. A
// list with nothing but zeros gives its size.
std::size_t FirstNonZero(const Main::OrderList& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->priority != 0) return i;
    return list.size();
}

} // namespace MainDrawLocal

// Applies a remembered permutation instead of sorting each frame. This works only while the list
// arrives in the same arrangement as when the memo was taken, so a change to its keys or
// arrangement must show in m_changes2D or in the size.
void Main::SortList2D(OrderList& list, bool bySequence) {
    SortMemo& memo = m_sortMemos[&list == &m_frontList ? 0 : bySequence ? 2 : 1];
    if (memo.changes != m_changes2D || memo.order.size() != list.size()) {
        TakeSortOrder(list, bySequence, memo);
        memo.changes = m_changes2D;
    }
    // A list that is in order already stays as it is.
    if (memo.identity) return;
    m_sortScratch.clear();
    // memo.order[i] is the old index of the entry that belongs at place i.
    for (const uint32_t index : memo.order)
        m_sortScratch.push_back(std::move(list[index]));
    list.swap(m_sortScratch);
    m_sortScratch.clear();
}

void Main::TakeSortOrder(const OrderList& list, bool bySequence, SortMemo& memo) {
    m_sortKeys.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Order& o = *list[i];
        m_sortKeys.push_back(
            {bySequence ? 0 : o.priority, bySequence ? 0 : o.id, o.sequence, static_cast<uint32_t>(i)});
    }
    const auto sameKey = [](const SortKey& a, const SortKey& b) {
        return a.priority == b.priority && a.id == b.id && a.sequence == b.sequence;
    };
    // The saved keys are in list order, before sorting; if they match, the saved order still holds
    // and the sort is skipped.
    if (!std::equal(m_sortKeys.begin(), m_sortKeys.end(), memo.keys.begin(), memo.keys.end(), sameKey)) {
        memo.keys.assign(m_sortKeys.begin(), m_sortKeys.end());
        std::sort(m_sortKeys.begin(), m_sortKeys.end(), [](const SortKey& a, const SortKey& b) {
            if (a.priority != b.priority) return a.priority < b.priority;
            if (a.id != b.id) return a.id < b.id;
            return a.sequence < b.sequence;
        });
        memo.order.clear();
        memo.identity = true;
        for (const SortKey& k : m_sortKeys) {
            // Priorities 5, 2, 9 give the order 1, 0, 2, which is no identity; 2, 5, 9 give 0, 1,
            // 2, which is.
            memo.identity = memo.identity && k.index == memo.order.size();
            memo.order.push_back(k.index);
        }
    }
}

void Main::CallDrawHook(int index) {
    Behaviour::DrawHookSlot& slot = index == 0 ? Behaviour::DrawHook0 : Behaviour::DrawHook1;
    if (!slot.function || !slot.owner) return;
    // An owner that has left its Main is released here, so later calls stop at the test above.
    if (slot.owner->GetMain())
        slot.function(slot.owner);
    else
        slot.owner.reset();
}

void Main::DrawEntry(OrderList& list, std::size_t index) {
    // Callers count down over indices taken before earlier draws, which may have shortened the
    // list.
    if (index >= list.size()) return;
    // The list holds the record while it draws; if the draw removes it, Erase keeps it alive in
    // m_drawingHold until this call is done with it.
    Order* order = list[index].get();
    m_drawing = order;
    const bool kept = order->object->DrawIfVisible();
    m_drawing = nullptr;
    if (kept) {
        m_drawingHold.reset();
        return;
    }
    order->object->SetMain(nullptr);
    if (&list == &m_list2D || &list == &m_frontList) Index2D(*order, -1);
    // The draw may have changed the list; erase this record wherever it now is.
    if (index < list.size() && list[index].get() == order) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        auto it =
            std::find_if(list.begin(), list.end(), [order](const OrderPtr& o) { return o.get() == order; });
        if (it != list.end()) list.erase(it);
    }
    // This must come last: the hold may be the only thing keeping the record alive.
    m_drawingHold.reset();
}

void Main::Draw() {
    DrawLayer& layer = GetDrawLayer();
    layer.BeginFrame();
    CallDrawHook(0);

    // The front layer leaves the 2D list; it holds its entries in reverse list order.
    for (std::size_t i = m_list2D.size(); i-- > 0;)
        if (m_list2D[i]->priority >= kFrontPriority) m_frontList.push_back(m_list2D[i]);
    if (!m_frontList.empty())
        m_list2D.erase(std::remove_if(m_list2D.begin(), m_list2D.end(),
                                      [](const OrderPtr& o) { return o->priority >= kFrontPriority; }),
                       m_list2D.end());
    SortList2D(m_frontList, false);

    Draw3D();

    SortList2D(m_list2D, false);
    // Entries from k upwards are drawn before the windows and the middle hooks, the priority 0
    // entries below k after them.
    const std::size_t k = MainDrawLocal::FirstNonZero(m_list2D);
    for (std::size_t i = m_list2D.size(); i-- > k;)
        DrawEntry(m_list2D, i);

    const bool overlay = layer.IsOverlayWindowOn();
    for (int slot = kWindowSlots - 1; slot >= 0; --slot) {
        if (slot == 0 && overlay) continue;
        if (auto w = GetWindow(slot)) w->Draw(0.0f, 0.0f);
    }
    m_midDrawHooks.Call(*this);

    for (std::size_t i = std::min(k, m_list2D.size()); i-- > 0;)
        DrawEntry(m_list2D, i);
    m_postDrawHooks.Call(*this);

    for (const OrderPtr& o : m_frontList)
        m_list2D.push_back(o);
    m_frontList.clear();
    SortList2D(m_list2D, true);

    CallDrawHook(1);
    layer.EndFrame();
    AdvanceClock();
}

// Stores the squared distance to the eye, which sorts like the distance itself without a square
// root: an offset of (3, 0, 4) gives 25.
void Main::ComputeDepths() {
    for (const OrderPtr& o : m_list3D) {
        o->depth = 0.0f;
        const auto position = o->object->GetWorldPosition();
        const auto& camera = o->priority == 0 ? m_overlayCamera : m_mainCamera;
        // Without a position or camera the depth stays 0, so the entry is drawn among the last of
        // its priority.
        if (!position || !camera) continue;
        const std::array<float, 3> eye = camera->GetEye();
        const float dx = (*position)[0] - eye[0];
        const float dy = (*position)[1] - eye[1];
        const float dz = (*position)[2] - eye[2];
        o->depth = dx * dx + dy * dy + dz * dz;
    }
}

void Main::Draw3D() {
    DrawLayer& layer = GetDrawLayer();
    m_currentCamera = m_mainCamera;

    if (m_stage) {
        m_stage->DrawStage(m_mainCamera);
        layer.End3D();
        for (std::size_t i = 0; i < m_stageList.size();) {
            // The copy keeps the record alive for the comparison after the draw. If the entry was
            // removed, the next one has moved into place i, so i must not advance.
            const OrderPtr order = m_stageList[i];
            DrawEntry(m_stageList, i);
            if (i < m_stageList.size() && m_stageList[i] == order) ++i;
        }
        layer.ClearDepth(1.0f);
    }

    const bool outline = layer.IsModelOutlineOn();
    if (outline) {
        for (const OrderPtr& o : m_list3D) {
            if (!o->object->IsSharedOutlineCandidate()) continue;
            o->savedPriority = o->priority;
            o->priority = kOutlinePriority;
        }
    }

    // Depths depend on the priorities set above and Less3D reads the depths, so this order of
    // steps matters.
    ComputeDepths();
    std::stable_sort(m_list3D.begin(), m_list3D.end(), MainDrawLocal::Less3D);

    std::size_t k3 = MainDrawLocal::FirstNonZero(m_list3D);
    // If all entries have priority 0 there is no overlay pass, and the main pass draws them all.
    if (k3 == m_list3D.size()) k3 = 0;

    layer.Begin3D(m_mainCamera);
    const std::size_t n = m_list3D.size();
    std::size_t t = n;

    if (outline) {
        // e is one past the last outlined entry. With sorted priorities 0, 5, O, O, 90 (O for
        // kOutlinePriority), e is 4: index 4 is drawn first, 3 and 2 inside the outline pass, t
        // becomes 2, index 1 follows, and index 0 is left for the overlay pass.
        std::size_t e = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (m_list3D[i]->priority == kOutlinePriority) e = i + 1;
        if (e > 0) {
            for (std::size_t i = n; i-- > e;)
                DrawEntry(m_list3D, i);
            layer.BeginOutlinePass();
            std::size_t i = e;
            while (i > k3 && i - 1 < m_list3D.size() && m_list3D[i - 1]->priority == kOutlinePriority) {
                DrawEntry(m_list3D, i - 1);
                --i;
            }
            t = i;
            layer.ResolveOutlinePass();
        }
    }

    for (std::size_t i = std::min(t, m_list3D.size()); i-- > k3;)
        DrawEntry(m_list3D, i);
    layer.End3D();

    for (std::size_t i = m_frontList.size(); i-- > 0;)
        DrawEntry(m_frontList, i);

    if (k3 > 0) {
        // Cleared depth keeps the main pass from hiding the overlay entries.
        layer.ClearDepth(1.0f);
        m_currentCamera = m_overlayCamera;
        layer.Begin3D(m_overlayCamera);
        for (std::size_t i = std::min(k3, m_list3D.size()); i-- > 0;)
            DrawEntry(m_list3D, i);
        layer.End3D();
    }
    m_currentCamera.reset();

    // kNoSavedPriority marks entries the outline step did not touch.
    for (const OrderPtr& o : m_list3D) {
        if (o->savedPriority == kNoSavedPriority) continue;
        o->priority = o->savedPriority;
        o->savedPriority = kNoSavedPriority;
    }
    std::sort(m_list3D.begin(), m_list3D.end(), MainDrawLocal::LessSequence);
}

} // namespace QXFramework
