#include "foundation/save/WorldWork.h"

#include "foundation/records/WorldRecord.h"

#include <cstring>
#include <type_traits>

namespace SaveData {

namespace {

using GameWork::WorldRecord;

// Copies one value or array between the world and this record; both sides must have one layout.
template <class To, class From> void CopyArea(To& to, const From& from) {
    static_assert(std::is_same_v<std::remove_cv_t<To>, std::remove_cv_t<From>>, "a work area changed its type");
    std::memcpy(&to, &from, sizeof to);
}

// The work areas' sizes in bytes, as the world layout fixes them. A subsystem that gives an area a
// typed name keeps its size, or changes this record and the state text with it.
static_assert(sizeof(WorldRecord::work0) == 80);
static_assert(sizeof(WorldRecord::work1) == 808);
static_assert(sizeof(WorldRecord::work2) == 160);
static_assert(sizeof(WorldRecord::work3) == 48);
static_assert(sizeof(WorldRecord::work4) == 8);
static_assert(sizeof(WorldRecord::work5) == 16);
static_assert(sizeof(WorldRecord::work6) == 16);
static_assert(sizeof(WorldRecord::freeWork) == 72);
static_assert(sizeof(WorldRecord::work7) == 164);
static_assert(sizeof(WorldRecord::work8Flag) == 1);
static_assert(sizeof(WorldRecord::work8) == 16);
static_assert(sizeof(WorldRecord::work9) == 4);
static_assert(sizeof(WorldRecord::work10) == 244);
static_assert(sizeof(WorldRecord::work11) == 4);
static_assert(sizeof(WorldRecord::work12) == 632);
static_assert(sizeof(WorldRecord::work13) == 4);
static_assert(sizeof(WorldRecord::work14) == 4);

} // namespace

void WorldWork::Register() {
    AddElement("work0", work0);
    AddElement("work1", work1);
    AddElement("work2", work2);
    AddElement("work3", work3);
    AddElement("currentMap", currentMap);
    AddElement("work4", work4);
    AddElement("work5", work5);
    AddElement("work6", work6);
    AddElement("freeWork", freeWork);
    AddElement("work7", work7);
    AddElement("work8Flag", work8Flag);
    AddElement("work8", work8);
    AddElement("work9", work9);
    AddElement("work10", work10);
    AddElement("work11", work11);
    AddElement("work12", work12);
    AddElement("work13", work13);
    AddElement("work14", work14);
    AddElement("naid", naid);
    AddElement("ntid", ntid);
    AddElement("nhid", nhid);
    AddElement("onlineFlag", onlineFlag);
}

void WorldWork::FromWorld(const WorldRecord& world) {
    CopyArea(work0, world.work0);
    CopyArea(work1, world.work1);
    CopyArea(work2, world.work2);
    CopyArea(work3, world.work3);
    CopyArea(currentMap, world.currentMap);
    CopyArea(work4, world.work4);
    CopyArea(work5, world.work5);
    CopyArea(work6, world.work6);
    CopyArea(freeWork, world.freeWork);
    CopyArea(work7, world.work7);
    CopyArea(work8Flag, world.work8Flag);
    CopyArea(work8, world.work8);
    CopyArea(work9, world.work9);
    CopyArea(work10, world.work10);
    CopyArea(work11, world.work11);
    CopyArea(work12, world.work12);
    CopyArea(work13, world.work13);
    CopyArea(work14, world.work14);
    CopyArea(naid, world.naid);
    CopyArea(ntid, world.ntid);
    CopyArea(nhid, world.nhid);
    CopyArea(onlineFlag, world.onlineFlag);
}

void WorldWork::ToWorld(WorldRecord& world) const {
    CopyArea(world.work0, work0);
    CopyArea(world.work1, work1);
    CopyArea(world.work2, work2);
    CopyArea(world.work3, work3);
    CopyArea(world.currentMap, currentMap);
    CopyArea(world.work4, work4);
    CopyArea(world.work5, work5);
    CopyArea(world.work6, work6);
    CopyArea(world.freeWork, freeWork);
    CopyArea(world.work7, work7);
    CopyArea(world.work8Flag, work8Flag);
    CopyArea(world.work8, work8);
    CopyArea(world.work9, work9);
    CopyArea(world.work10, work10);
    CopyArea(world.work11, work11);
    CopyArea(world.work12, work12);
    CopyArea(world.work13, work13);
    CopyArea(world.work14, work14);
    CopyArea(world.naid, naid);
    CopyArea(world.ntid, ntid);
    CopyArea(world.nhid, nhid);
    CopyArea(world.onlineFlag, onlineFlag);
}

} // namespace SaveData
