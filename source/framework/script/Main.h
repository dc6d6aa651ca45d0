#pragma once

#include "framework/script/TEventHandler.h"
#include "kernel/memory/QXAllocator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Window {
class CWindowFrameBase;
}

namespace QXFramework {

class Behaviour;
class FieldMapBase;
class FlashObject;
class Object;
class SceneCamera;
class StageBase;

// The index of the 21 slots of the window registry.
using WinType = int;

// The scheduler of one game mode: runs the attached behaviours' coroutine stacks (Exec) and sorts
// and draws the registered objects, the windows and the hooks (Draw), once per pass.
class Main {
public:
    // The registration record of one object in one of Main's lists.
    struct Order {
        std::shared_ptr<Object> object;
        const void* owner = nullptr;
        int32_t id = 0;
        int32_t priority = 0;
        int32_t sequence = 0;
        float depth = 0.0f;
        int32_t savedPriority = kNoSavedPriority;
    };
    using OrderPtr = std::shared_ptr<Order>;
    using OrderList = std::vector<OrderPtr, QX::Allocator<OrderPtr>>;
    using BehaviourPtr = std::shared_ptr<Behaviour>;
    using BehaviourList = std::vector<BehaviourPtr, QX::Allocator<BehaviourPtr>>;
    using ObjectPtr = std::shared_ptr<Object>;
    using Hooks = Utility::TEventHandler<Main>;

    static constexpr int32_t kStagePriority = 0x7FFFFFFF;
    static constexpr int32_t kNoSavedPriority = 0x7FFFFFFF;
    static constexpr int32_t kFrontPriority = 15;
    static constexpr int32_t kOutlinePriority = 0x50000;
    static constexpr int32_t kFlash3DPriority = 0x70000;
    static constexpr int32_t kModelPriority = 0x40000;
    static constexpr int32_t kFieldMapId = 117;
    static constexpr int32_t kFlashId = -2;
    static constexpr int kWindowSlots = 21;

    Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;
    virtual ~Main();

    // Behaviours; attach and detach are deferred while the stacks run.
    void AddBehaviour(const BehaviourPtr& behaviour);
    void RemoveBehaviour(const BehaviourPtr& behaviour);
    void AddBehaviourNow(const BehaviourPtr& behaviour);
    void RemoveBehaviourNow(const BehaviourPtr& behaviour);
    const BehaviourList& GetBehaviours() const { return m_behaviours; }
    bool IsExecuting() const { return m_executing; }

    // Objects.
    void AddObject(const ObjectPtr& object, const void* owner, int32_t id, int32_t priority);
    void AddObject3D(const ObjectPtr& object, int32_t id, int32_t priority);
    bool RemoveObject(const ObjectPtr& object);
    bool RemoveObject3D(const ObjectPtr& object);
    void ClearObjects3D();
    ObjectPtr FindObject(const void* owner, int32_t id) const;
    ObjectPtr FindObject3D(int32_t id) const;
    // Whether the 2D list holds an object of owner under id (what FindObject finds, without the search).
    bool HasObject(const void* owner, int32_t id) const;
    ObjectPtr FindRegistered(const ObjectPtr& object) const;
    ObjectPtr FindRegistered3D(const ObjectPtr& object) const;
    int GetObjectPriority(const ObjectPtr& object) const;
    int GetObjectPriority3D(const ObjectPtr& object) const;
    bool SetObjectPriority(const ObjectPtr& object, int32_t priority);
    bool SetObjectPriority3D(const ObjectPtr& object, int32_t priority);
    void AddMainObject(const ObjectPtr& object, int32_t id, int32_t priority);
    bool RemoveMainObject(int32_t id);
    ObjectPtr GetObject(int32_t id) const;
    void HideObjects();
    const OrderList& GetObjects2D() const { return m_list2D; }
    const OrderList& GetObjects3D() const { return m_list3D; }
    const OrderList& GetStageObjects() const { return m_stageList; }

    // Board map and player pieces.
    void SetFieldMap(const std::shared_ptr<FieldMapBase>& map);
    bool ClearFieldMap();
    std::shared_ptr<FieldMapBase> GetFieldMap() const { return m_fieldMap; }
    // Makes a player's board piece: (player index, kind) -> object. Installed by the graphics layer.
    using PlayerPieceFactory = std::function<ObjectPtr(int player, int kind)>;
    static void SetPlayerPieceFactory(PlayerPieceFactory factory);
    void RecreatePlayerPiece(int player, int kind);

    // Stage, cameras, flash.
    void SetStage(const std::shared_ptr<StageBase>& stage);
    std::shared_ptr<StageBase> GetStage() const { return m_stage; }
    bool ClearStage();
    std::shared_ptr<SceneCamera> GetCamera() const { return m_mainCamera; }
    std::shared_ptr<SceneCamera> GetOverlayCamera() const { return m_overlayCamera; }
    std::shared_ptr<SceneCamera> GetCurrentCamera() const { return m_currentCamera; }
    const std::shared_ptr<FlashObject>& GetFlashObject() const { return m_flash; }

    // The window registry, one for the process.
    static std::shared_ptr<Window::CWindowFrameBase> GetWindow(WinType slot);
    static void SetWindow(WinType slot, std::shared_ptr<Window::CWindowFrameBase> window);
    static void ClearWindow(WinType slot);
    static void ClearWindows();

    // Hook lists.
    Hooks& GetExecHooks() { return m_execHooks; }
    Hooks& GetMidDrawHooks() { return m_midDrawHooks; }
    Hooks& GetPostDrawHooks() { return m_postDrawHooks; }

    // Passes.
    void Exec();
    void Draw();
    static void CallDrawHook(int index);

    // Counters and the play clock (shared by whichever Main is active).
    uint64_t GetPassCount() const { return m_passCount; }
    int32_t GetPlayFrames() const { return m_playFrames; }
    static int32_t GetPlayHours();
    static int32_t GetPlayMinutes();
    static void SetPlayTime(int32_t hours, int32_t minutes);

    // The state-flag word: while bit 0 is set the death beam's sparks hold still.
    uint32_t GetStateFlags() const { return m_stateFlags; }
    void SetStateFlags(uint32_t flags) { m_stateFlags = flags; }

private:
    void Draw3D();
    void DrawEntry(OrderList& list, std::size_t index);
    // Erases a record from a list; the record being drawn keeps its last reference in
    // m_drawingHold until its draw has ended.
    void Erase(OrderList& list, OrderList::iterator at);
    void ComputeDepths();
    static void Renumber(OrderList& list);
    void Index2D(const Order& order, int delta);
    // Sorts a list by (priority, id, sequence), or by sequence alone, on keys copied out of the
    // records, so that the sort does not chase a pointer per comparison.
    void SortList2D(OrderList& list, bool bySequence);
    void AdvanceClock();

    uint64_t m_passCount = 0;
    int32_t m_playFrames = 0;
    uint32_t m_stateFlags = 0;
    std::shared_ptr<FlashObject> m_flash;
    BehaviourList m_behaviours;
    BehaviourList m_pendingAdds;
    BehaviourList m_pendingRemoves;
    bool m_executing = false;
    OrderList m_list2D;
    OrderList m_frontList;
    std::shared_ptr<FieldMapBase> m_fieldMap;
    OrderList m_list3D;
    std::shared_ptr<SceneCamera> m_mainCamera;
    std::shared_ptr<SceneCamera> m_overlayCamera;
    std::shared_ptr<SceneCamera> m_currentCamera;
    std::shared_ptr<StageBase> m_stage;
    OrderList m_stageList;
    // The record DrawEntry draws, held by its list alone (no reference counted per record and
    // frame); a removal during its draw moves the list's reference into m_drawingHold.
    const Order* m_drawing = nullptr;
    OrderPtr m_drawingHold;
    // Count of 2D records by (owner, id), so that pruning id lists does not search the list per id.
    struct KeyHash {
        std::size_t operator()(const std::pair<const void*, int32_t>& k) const {
            return std::hash<const void*>()(k.first) ^
                   (static_cast<std::size_t>(k.second) * 0x9E3779B97F4A7C15ull);
        }
    };
    using IndexEntry = std::pair<const std::pair<const void*, int32_t>, int>;
    std::unordered_map<std::pair<const void*, int32_t>, int, KeyHash, std::equal_to<>,
                       QX::Allocator<IndexEntry>>
        m_index2D;
    struct SortKey {
        int32_t priority;
        int32_t id;
        int32_t sequence;
        uint32_t index;
    };
    std::vector<SortKey, QX::Allocator<SortKey>> m_sortKeys;
    // The last sort of each of the three sorts of a frame (front layer, 2D list, 2D list back to
    // its sequence): its keys in input order and the order they gave. A list whose keys come in as
    // they did then takes that order without sorting again: the sort's order depends on nothing
    // but the keys in input order.
    struct SortMemo {
        std::vector<SortKey, QX::Allocator<SortKey>> keys;
        std::vector<uint32_t, QX::Allocator<uint32_t>> order;
        bool identity = true;     // the order leaves every record where it is
        uint64_t changes = ~0ull; // m_changes2D when the keys were taken
    };
    // Counts the changes of the 2D records' keys and of the 2D list's members (Index2D and
    // SetObjectPriority). While it stands still from one frame to the next, each of the three
    // sorts gets the list as it got it a frame before (the sorts in between only permute it), and
    // takes its last order without reading the keys again.
    uint64_t m_changes2D = 0;
    // Reads the keys of a list and, when they differ from the memo's, sorts them into its order.
    void TakeSortOrder(const OrderList& list, bool bySequence, SortMemo& memo);
    std::array<SortMemo, 3> m_sortMemos;
    OrderList m_sortScratch;
    Hooks m_execHooks;
    Hooks m_midDrawHooks;
    Hooks m_postDrawHooks;
};

} // namespace QXFramework
