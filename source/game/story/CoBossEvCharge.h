// The scene of a player charging the area's boss, started by the battle entry of the square dispatch
// before the fight. It advances TURN `event` by one and plays the area's confrontation: the boss's
// line, the storm over the square, a treasure taken and its guardian's anger, the boss vanishing
// from the castle, or in the last area Heaven's envoy or the Great Demon Lord's offer. Most areas
// end by handing the battle over: the boss is released from its post and the targets are collected
// again at the player's square, so that the battle entry fights what stands there.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class CoBossEvCharge : public QXFramework::Behaviour::Co {
public:
    // The board map texel the storm lights up, and its two colours.
    static constexpr std::size_t kStormTexel = 117;
    static constexpr std::uint32_t kLightning = 0xFFFFFFFFu;
    static constexpr std::uint32_t kDark = 0xFF000000u;
    // The field magic the envoy hands out, one of them by a draw.
    static constexpr std::array<int, 5> kGiftMagic{2, 4, 5, 19, 34};

    // Takes the current fighter's records: a player's Param and PlayerParam, an enemy's Param alone.
    CoBossEvCharge();
    ~CoBossEvCharge() override;
    CoBossEvCharge(const CoBossEvCharge&) = delete;
    CoBossEvCharge& operator=(const CoBossEvCharge&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The ice's two effect files, read on the loader thread "Read F_EF_32".
    static const std::vector<std::string>& ChargeEffectFiles();

    // The sprite-list index of the loaded effect (the ice's first file, the necklace's file).
    int EffectIndex() const { return m_effect; }
    // The field magic the envoy chose (0 before).
    int GiftMagic() const { return m_gift; }

private:
    bool Wait(int frames, int next);
    bool Then(bool started, int next);
    bool Finish();
    // The boss is released from its post and the targets at the player's square are collected with
    // kind; the scene ends.
    bool HandOver(int kind);
    void ScrollToPlayer(GameBehaviour& game, int rowOffset, int speed);
    void WriteStormTexel(GameBehaviour& game, std::uint32_t colour);
    void MakeFallingIce(GameBehaviour& game);
    void RemakeIce(GameBehaviour& game);
    void LoadNecklaceEffect(GameBehaviour& game);
    void LeaveAlliance();
    void SendToVillage();
    void StandardDrawHooks(GameBehaviour& game);

    int m_fighter;
    GameWork::Param* m_param = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
    // Filled when the battle is handed over.
    GameWork::Param* m_bossParam = nullptr;
    GameWork::Param* m_actingParam = nullptr;

    int m_event = 0;
    int m_frames = 0;
    int m_next = 0;
    int m_count = 0;
    int m_step = 0;
    int m_effect = -1;
    int m_gift = 0;
    // Where the castle's vanishing (shared with the envoy) goes on.
    int m_afterVanish = 0;
    GameWork::EffectSetLoad m_load{GameWork::EffectSetLoad::Missing::kKeepPlace};
    // The CPU copy of the board map's first texture, read back once before the storm's first write.
    std::vector<std::uint32_t> m_texels;
    bool m_texelsRead = false;
};

// Makes the scene (the default of Game::Makers::bossEvCharge).
std::shared_ptr<QXFramework::Behaviour::Co> MakeBossEvCharge();

} // namespace Game
