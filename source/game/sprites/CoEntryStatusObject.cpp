/*
 * Puts a row of icons above a player's piece, one for each active status, with a pause between
 * them. The first call hides the old icons and fixes the icon count, which selects the layout;
 * after that the coroutine alternates between placing an icon and waiting. The position in the
 * status list, the number of icons placed and the wait counter are members, so the loop can be
 * left and entered again in the middle.
 */
#include "game/sprites/CoEntryStatusObject.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "framework/display/S2DObject.h"

namespace Game {

namespace CoEntryStatusObjectLocal {

struct Offset {
    int x, y;
};

// Row n - 1 holds the offsets of n icons, left to right.
constexpr std::array<std::array<Offset, 8>, 8> kLayout{{
    {{{0, -32}}},
    {{{-8, -32}, {8, -32}}},
    {{{-16, -32}, {0, -32}, {16, -32}}},
    {{{-16, -32}, {0, -32}, {16, -32}, {0, -48}}},
    {{{-16, -32}, {0, -32}, {16, -32}, {-8, -48}, {8, -48}}},
    {{{-24, -32}, {-8, -32}, {8, -32}, {24, -32}, {-8, -48}, {8, -48}}},
    {{{-24, -32}, {-8, -32}, {8, -32}, {24, -32}, {-16, -48}, {0, -48}, {16, -48}}},
    {{{-24, -32}, {-8, -32}, {8, -32}, {24, -32}, {-16, -48}, {0, -48}, {16, -48}, {0, -64}}},
}};

constexpr int kStepIcons = 1;
constexpr int kStepWait = 2;

int DisplayedMap() {
    return LoadedMapId;
}

} // namespace CoEntryStatusObjectLocal

// The layout depends on the total as well as the place: the fourth icon of four sits alone at (0,
// -48), the fourth of five at (-8, -48). A count or order out of range gives (0, 0), which also
// protects the table lookup.
std::pair<int, int> CoEntryStatusObject::IconOffset(int count, int order) {
    if (count < 1 || count > kIcons || order < 0 || order >= count) return {0, 0};
    const CoEntryStatusObjectLocal::Offset offset = CoEntryStatusObjectLocal::kLayout[std::size_t(count - 1)][std::size_t(order)];
    return {offset.x, offset.y};
}

int CoEntryStatusObject::IconCount(int player) {
    if (player < 0 || player >= GameWork::GetPlayerCount()) return 0;
    const GameWork::Param& p = GameWork::GetPlayerParam(player).p;
    int count = 0;
    for (int k = 0; k < kIcons; ++k)
        if (p.status[std::size_t(kFirstStatus + k)] != 0) ++count;
    return count;
}

bool CoEntryStatusObject::operator()(QXFramework::Behaviour::Ptr self) {
    const auto finish = [this] {
        m_resume = kFinished;
        return false;
    };
    // Checked on each call, not just the first, because the player record is fetched anew after
    // it.
    if (!self || player < 0 || player >= 4 || player >= GameWork::GetPlayerCount()) return finish();
    GameWork::PlayerParam& pp = GameWork::GetPlayerParam(player);
    switch (m_resume) {
    case kStart:
        // Each player owns a block of kIcons sprite ids. The block is cleared before the test
        // below, so a player who is in battle, on another map or has ufo set loses the old icons
        // and gets no new ones.
        for (int order = 0; order < kIcons; ++order)
            if (auto icon = self->GetObject(player * kIcons + kFirstSprite + order)) icon->SetVisible(0);
        m_count = IconCount(player);
        if (pp.battle != 0 || pp.p.map != CoEntryStatusObjectLocal::DisplayedMap() || pp.ufo != 0) return finish();
        m_order = 0;
        m_status = 0;
        m_resume = CoEntryStatusObjectLocal::kStepIcons;
        [[fallthrough]];
    case CoEntryStatusObjectLocal::kStepIcons:
        for (; m_status < kIcons; ++m_status) {
            if (pp.p.status[std::size_t(kFirstStatus + m_status)] == 0) continue;
            // The first icon appears at once; later ones wait. m_status is not advanced on this
            // return, so the same status is examined again after the pause, and one that has been
            // cleared meanwhile is skipped.
            if (m_order > 0 && m_wait < kFramesApart) {
                m_resume = CoEntryStatusObjectLocal::kStepWait;
                return true;
            }
            m_wait = 0;
            QXFramework::Main* main = self->GetMain();
            int x = CoPlayerObject::SquareX(pp.p.cx);
            int y = CoPlayerObject::SquareY(pp.p.cy);
            // Read for each icon, so an icon placed after the piece has moved appears at its new
            // position. Without a piece the square's coordinates stand.
            if (auto piece = std::dynamic_pointer_cast<QXFramework::Position>(main ? main->GetObject(player) : nullptr)) {
                x = piece->GetX();
                y = piece->GetY();
            }
            auto icon = self->CreateSpriteObjectAt(player * kIcons + kFirstSprite + m_order, kSpriteList, m_status,
                                                   x, y, kFlags);
            if (icon) {
                if (main)
                    main->SetObjectPriority(icon, player == GameWork::World().currentPlayer ? kCurrentPriority
                                                                                            : kOtherPriority);
                // m_count is the number taken at the start, so the arrangement stays fixed even if
                // statuses change during the pauses.
                const auto [dx, dy] = IconOffset(m_count, m_order);
                icon->Move(dx, dy);
            }
            ++m_order;
        }
        return finish();
    case CoEntryStatusObjectLocal::kStepWait:
        ++m_wait;
        m_resume = CoEntryStatusObjectLocal::kStepIcons;
        // Enters the icon step in the same call, so counting a frame costs no extra one. That step
        // either yields again or places the next icon.
        return (*this)(self);
    default:
        return finish();
    }
}

} // namespace Game
