#include "game/message/MessageFaceStore.h"

#include "foundation/core/FinalizerList.h"
#include "graphics/board/Face.h"

#include <algorithm>

namespace Game {
namespace MessageFaceStoreLocal {

bool s_releaseRegistered = false;

// The kept portraits' textures go back before the pools and the device are released.
void ReleaseStore() {
    MessageFaceStore::Instance().Clear();
    s_releaseRegistered = false;
}

} // namespace MessageFaceStoreLocal

MessageFaceStore& MessageFaceStore::Instance() {
    static MessageFaceStore store;
    return store;
}

std::shared_ptr<QX2D::Face> MessageFaceStore::Take(const Key& key) {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&key](const Entry& e) { return e.key == key; });
    if (it == m_entries.end()) return nullptr;
    std::rotate(m_entries.begin(), it, it + 1);
    return QX2D::Face::CreateFrom(*m_entries.front().portrait);
}

void MessageFaceStore::Keep(const Key& key, std::shared_ptr<QX2D::Face> portrait) {
    if (!portrait) return;
    std::erase_if(m_entries, [&key](const Entry& e) { return e.key == key; });
    m_entries.insert(m_entries.begin(), Entry{key, std::move(portrait)});
    if (m_entries.size() > kCapacity) m_entries.resize(kCapacity);
    if (!MessageFaceStoreLocal::s_releaseRegistered) {
        RegisterFinalizer(&MessageFaceStoreLocal::ReleaseStore);
        MessageFaceStoreLocal::s_releaseRegistered = true;
    }
}

} // namespace Game
