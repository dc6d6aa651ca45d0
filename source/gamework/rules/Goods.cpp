#include "gamework/rules/Goods.h"

#include "foundation/core/Service.h"
#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace GameWork {

namespace {

// Moves the empty slots (id 0) behind the filled ones, which keep their order; the count of
// filled slots.
unsigned int PackSlots(std::array<unsigned int, 16>& slots) {
    const auto end =
        std::stable_partition(slots.begin(), slots.end(), [](unsigned int id) { return id != 0; });
    return static_cast<unsigned int>(end - slots.begin());
}

} // namespace

Goods& Goods::GetInstance() {
    return Utility::Service<Goods>::Get();
}

std::string Goods::CheckUseItem(int, int) {
    m_useResult = -1;
    return {};
}

std::string Goods::CheckUseMagic(int, int) {
    m_useResult = -1;
    return {};
}

void Goods::SortItems(int player) {
    PlayerParam& param = GetPlayerParam(player);
    param.n_item = PackSlots(param.item);
}

void Goods::SortMagic(int player) {
    PlayerParam& param = GetPlayerParam(player);
    param.n_magic = PackSlots(param.magic);
}

} // namespace GameWork
