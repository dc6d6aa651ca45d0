// The part of the game link that the foundation already answers: the players of the running game
// (computer flag, automatic control, pad slot, network id) over the global player vector, the
// game's random generator, the pad layer's words, kinds, input mode and target, and the way back:
// the reset mode, or the title mode, or whatever first mode is installed. The game flags, the turn
// icon and the abandon message are left to the layers that own them, which derive from this class.
#pragma once

#include "net/GameLink.h"

namespace net {

class GameRecordLink : public IGameLink {
public:
    int PlayerCount() const override;
    std::uint64_t NetPlayerId(int player) const override;
    int PadSlot(int player) const override;
    int Com(int player) const override;
    void SetCom(int player, int com) override;
    int AutoControlled(int player) const override;
    void SetDepartureMark(int player, int mark) override;
    int DepartureMark(int player) const override;

    PadButtons GetButtons(int slot) const override;
    void SetButtons(int slot, const PadButtons& buttons) override;
    std::int32_t GetButtonLayoutType(int slot) const override;
    std::int32_t GetControllerType(int slot) const override;
    std::int32_t GetStyle(int slot) const override;
    void SetStyle(int slot, std::int32_t style) override;
    void ResetPadRecord(int slot, std::int32_t kind) override;
    int InputMode() const override;
    void SetInputMode(int mode) override;
    int InputState() const override;
    bool AutoInput() const override;
    void PushTarget() override;
    void PopTarget() override;
    void SetTarget(int pad, bool com) override;
    int TargetPad() const override;
    void LeaveGame(NextMode next) override;

private:
    static constexpr int kMaxPlayers = 4;
    int m_departure[kMaxPlayers] = {};
    // The layout kinds of the slots of other machines' players, as replayed.
    std::int32_t m_styles[kPadSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

} // namespace net
