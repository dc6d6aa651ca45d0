/*
 * Take builds a new portrait from the kept one instead of handing that one out, and the first
 * successful Keep arranges for the shared store to be emptied at shutdown.
 */
#include "game/message/MessageFaceStore.h"

#include "foundation/core/FinalizerList.h"
#include "graphics/board/Face.h"

namespace Game {
namespace MessageFaceStoreLocal {

// Keeps the finalizer from being registered twice; ReleaseStore resets it so that a store filled
// again afterwards registers anew.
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
    const Entry* kept = m_entries.Find([&key](const Entry& e) { return e.key == key; });
    return kept ? QX2D::Face::CreateFrom(*kept->portrait) : nullptr;
}

bool MessageFaceStore::Keep(const Key& key, std::shared_ptr<QX2D::Face> portrait) {
    // EntryBytes dereferences the portrait to weigh it, so a null one must not reach m_entries.
    if (!portrait) return false;
    const bool kept =
        m_entries.Keep(Entry{key, std::move(portrait)}, [&key](const Entry& e) { return e.key == key; });
    if (kept && !MessageFaceStoreLocal::s_releaseRegistered) {
        RegisterFinalizer(&MessageFaceStoreLocal::ReleaseStore);
        MessageFaceStoreLocal::s_releaseRegistered = true;
    }
    return kept;
}

std::size_t MessageFaceStore::EntryBytes::operator()(const Entry& e) const {
    return e.portrait->Bytes();
}

} // namespace Game
