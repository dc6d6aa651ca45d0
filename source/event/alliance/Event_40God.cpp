/*
 * Starts the god's coroutines, fills a participant's entry window, and places and zooms the pieces
 * on the board. Main holds each piece under its player's number, so putPiece and UnionPieceHook
 * reach the same object without sharing a pointer. putPiece sets an absolute scale; the hook then
 * adds zoomStep to it on each call until a limit returns that step to 0.
 */
#include "event/alliance/Event_40.h"

#include "event/alliance/Event_40CoEntryPLW.h"
#include "event/alliance/Event_40CoGod.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "graphics/board/FieldPlayer.h"

namespace Event {

namespace Event_40GodLocal {

constexpr int kFromCache = 2;
constexpr int kLoadAndMake = 0;
// Scales and zoom steps are passed as integers in which 4096 stands for 1.0, so 2048 becomes 0.5.
constexpr float kFull = 4096.0f;
constexpr float kMinScale = 1.0f;
constexpr float kMaxScale = 32766.0f / 4096.0f;

bool Chinese() {
    return CurrentLanguage == 2 || CurrentLanguage == 3;
}

} // namespace Event_40GodLocal

bool Event_40::god(const QXFramework::Behaviour::Ptr& self) {
    if (!self) return false;
    self->GetCoroutines().Start(MakeCo<CoGod>(*this));
    return true;
}

// True means a coroutine was started and the caller should yield; without a behaviour nothing
// starts and the result is false.
bool Event_40::entryPLW(const QXFramework::Behaviour::Ptr& self, int slot, int player, int column, int row) {
    if (!self) return false;
    self->GetCoroutines().Start(MakeCo<CoEntryPLW>(slot, player, column, row));
    return true;
}

bool Event_40::CoEntryPLW::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_40GodLocal;
    // All window calls below, and the test for slot 1, use the clamped slot rather than m_slot.
    const int slot = ClampToKind10(m_slot);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(m_player);
    switch (m_resume) {
    case kStart: {
        // A grid step is 24 units and columns start at 160: column 2, row 3 opens the window at
        // 208, 72.
        self->WindowCreate(slot, m_column * 24 + 160, m_row * 24, L::Chinese() ? 408u : 384u, 144u, 0);
        // Set before the text call, which may yield: resuming then goes on with the marks instead
        // of creating the window again.
        m_resume = 1;
        const std::vector<QXFramework::String_Arg> args{
            QXFramework::String_Arg::FromNumber(player.rank), QXFramework::String_Arg(player.p.name),
            QXFramework::String_Arg::FromNumber(player.p.lv), QXFramework::String_Arg::FromNumber(player.p.atk),
            QXFramework::String_Arg::FromNumber(player.p.def)};
        if (self->WindowTextOutIdLayout(slot, 2191, args, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
            return true;
        [[fallthrough]];
    }
    case 1:
        self->WindowAddMark(slot, CurrentLanguage == 0 ? 96 : 120, 0, int(player.p.type), &player.p);
        self->WindowAddMark(slot, 96, 48, 22, nullptr);
        self->WindowAddMark(slot, 216, 48, 30, nullptr);
        self->WindowEnable(slot, slot == 1 ? 0x8003 : 0x8004);
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

void Event_40::putPiece(int player, int animation, int x, int y, int priority, int scale) {
    namespace L = Event_40GodLocal;
    QXFramework::Main* main = GetMain();
    // The number is both the record index and the object key, so it is checked before either use.
    if (main == nullptr || player < 0 || player >= GameWork::GetPlayerCount()) return;
    auto piece = std::dynamic_pointer_cast<QX2D::FieldPlayer>(main->GetObject(player));
    if (piece) {
        // A piece that already stands keeps its character and palette; just its priority and the
        // placement below change.
        main->SetObjectPriority(piece, priority);
    } else {
        const GameWork::PlayerParam& param = GameWork::GetPlayerParam(player);
        piece = QX2D::FieldPlayer::Create(std::int32_t(param.p.type), L::kFromCache, param.paletteIndex);
        // A character whose sets are not in the cache yet is loaded now.
        if (!piece) piece = QX2D::FieldPlayer::Create(std::int32_t(param.p.type), L::kLoadAndMake, param.paletteIndex);
        if (!piece) return;
        main->AddMainObject(piece, player, priority);
    }
    piece->SetPosition(x + anchorX, y + anchorY);
    piece->Play(animation, true);
    piece->SetScale(float(scale) / L::kFull, float(scale) / L::kFull);
    piece->SetVisible(1);
}

void Event_40::UnionPieceHook(QXFramework::Behaviour::Ptr owner) {
    namespace L = Event_40GodLocal;
    QXFramework::Main* main = owner ? owner->GetMain() : nullptr;
    for (int i = 0; i < kMaxParticipants; ++i) {
        int& step = zoomStep[std::size_t(i)];
        // A step of 0 means this piece is not zooming.
        if (step == 0) continue;
        auto* piece = main ? dynamic_cast<QXFramework::Object2DBase*>(main->GetObject(i).get()) : nullptr;
        // A piece that is not there has nothing to zoom: its zoom has ended.
        if (piece == nullptr) {
            step = 0;
            continue;
        }
        // A step of 128 adds 0.03125 per call, so growing from 1.0 to the upper limit takes 224
        // calls.
        const float add = float(step) / L::kFull;
        piece->SetScale(piece->GetScaleX() + add, piece->GetScaleY() + add);
        // Both axes get the same amount, so testing X is enough. Reaching a limit ends the zoom
        // without clamping: 1.1 with a step of -1024 ends at 0.85.
        if ((step < 0 && piece->GetScaleX() <= L::kMinScale) || (step > 0 && piece->GetScaleX() >= L::kMaxScale))
            step = 0;
    }
    GodIdleHook(owner);
}

} // namespace Event
