/*
 * Carries a fixed set of world values between a live WorldRecord, the fields of this record and
 * the named elements of its Serializer base. FromWorld takes a snapshot of the world, Register
 * gives the fields the names under which the base class handles them, and ToWorld puts the fields
 * back into a world. The three functions list the same 22 fields, so a new field needs a line in
 * each of them. The checks at the top stop the build when the world's layout moves away from the
 * one declared here.
 */
#include "foundation/save/WorldWork.h"

#include "foundation/records/WorldRecord.h"

#include <cstring>
#include <type_traits>

namespace SaveData {

namespace WorldWorkLocal {

using GameWork::WorldRecord;

// Copies one value or array between the world and this record; both sides must have one layout.
template <class To, class From> void CopyArea(To& to, const From& from) {
    // For arrays the type includes the element count, so int[4] against int[5] fails to compile,
    // and so does int[4] against a 16-byte array. With equal types both sides have equal size, and
    // the copy below cannot run past either one.
    static_assert(std::is_same_v<std::remove_cv_t<To>, std::remove_cv_t<From>>, "a work area changed its type");
    // Arrays arrive by reference and do not decay to pointers, so sizeof covers the whole area: 80
    // bytes for work0, not the size of a pointer. The bytes are copied raw, which suits the plain
    // integers and integer arrays used here; a type with its own copy constructor must not pass
    // through this.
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
// The header declares this area as 228 + 28 + 376 bytes, which gives the 632 checked here.
static_assert(sizeof(WorldRecord::work12) == 632);
static_assert(sizeof(WorldRecord::work13) == 4);
static_assert(sizeof(WorldRecord::work14) == 4);

} // namespace WorldWorkLocal

// Each name goes with the field of the same name. The strings are written out separately from the
// members, so renaming a member does not by itself rename its element.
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

// Overwrites every field, so nothing from an earlier snapshot or from the header's defaults
// remains. currentMap and the online ids have no size check above; the type comparison in CopyArea
// guards them.
void WorldWork::FromWorld(const WorldWorkLocal::WorldRecord& world) {
    WorldWorkLocal::CopyArea(work0, world.work0);
    WorldWorkLocal::CopyArea(work1, world.work1);
    WorldWorkLocal::CopyArea(work2, world.work2);
    WorldWorkLocal::CopyArea(work3, world.work3);
    WorldWorkLocal::CopyArea(currentMap, world.currentMap);
    WorldWorkLocal::CopyArea(work4, world.work4);
    WorldWorkLocal::CopyArea(work5, world.work5);
    WorldWorkLocal::CopyArea(work6, world.work6);
    WorldWorkLocal::CopyArea(freeWork, world.freeWork);
    WorldWorkLocal::CopyArea(work7, world.work7);
    WorldWorkLocal::CopyArea(work8Flag, world.work8Flag);
    WorldWorkLocal::CopyArea(work8, world.work8);
    WorldWorkLocal::CopyArea(work9, world.work9);
    WorldWorkLocal::CopyArea(work10, world.work10);
    WorldWorkLocal::CopyArea(work11, world.work11);
    WorldWorkLocal::CopyArea(work12, world.work12);
    WorldWorkLocal::CopyArea(work13, world.work13);
    WorldWorkLocal::CopyArea(work14, world.work14);
    WorldWorkLocal::CopyArea(naid, world.naid);
    WorldWorkLocal::CopyArea(ntid, world.ntid);
    WorldWorkLocal::CopyArea(nhid, world.nhid);
    WorldWorkLocal::CopyArea(onlineFlag, world.onlineFlag);
}

// Writes all fields without asking whether they were ever filled. On a record that neither
// FromWorld nor a load has touched, the world receives the header's defaults, for example -1 for
// currentMap and zeros for work0.
void WorldWork::ToWorld(WorldWorkLocal::WorldRecord& world) const {
    WorldWorkLocal::CopyArea(world.work0, work0);
    WorldWorkLocal::CopyArea(world.work1, work1);
    WorldWorkLocal::CopyArea(world.work2, work2);
    WorldWorkLocal::CopyArea(world.work3, work3);
    WorldWorkLocal::CopyArea(world.currentMap, currentMap);
    WorldWorkLocal::CopyArea(world.work4, work4);
    WorldWorkLocal::CopyArea(world.work5, work5);
    WorldWorkLocal::CopyArea(world.work6, work6);
    WorldWorkLocal::CopyArea(world.freeWork, freeWork);
    WorldWorkLocal::CopyArea(world.work7, work7);
    WorldWorkLocal::CopyArea(world.work8Flag, work8Flag);
    WorldWorkLocal::CopyArea(world.work8, work8);
    WorldWorkLocal::CopyArea(world.work9, work9);
    WorldWorkLocal::CopyArea(world.work10, work10);
    WorldWorkLocal::CopyArea(world.work11, work11);
    WorldWorkLocal::CopyArea(world.work12, work12);
    WorldWorkLocal::CopyArea(world.work13, work13);
    WorldWorkLocal::CopyArea(world.work14, work14);
    WorldWorkLocal::CopyArea(world.naid, naid);
    WorldWorkLocal::CopyArea(world.ntid, ntid);
    WorldWorkLocal::CopyArea(world.nhid, nhid);
    WorldWorkLocal::CopyArea(world.onlineFlag, onlineFlag);
}

} // namespace SaveData
