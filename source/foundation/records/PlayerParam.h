#pragma once

#include "foundation/records/Param.h"
#include "foundation/save/Serializer.h"

#include <array>
#include <string>

namespace GameWork {

// Everything one player of a board game carries: fighter parameters, equipment, pockets, counters
// for the totals, event state and the online identity of the machine that plays it.
class PlayerParam : public Utility::Serializer {
public:
    // Behaviour of a computer player.
    enum class ComType : int { Cautious = 0, Normal = 1 };

    // The Status Storm chain in `flg`: the bit of the link inflicted last. The next link is due once
    // that link's ailment has gone (fear, seal, footsore, possession, curse, poison; the poison bit
    // ends the chain).
    static constexpr unsigned int FLG_STORM_FEAR = 0x400u;
    static constexpr unsigned int FLG_STORM_SEAL = 0x800u;
    static constexpr unsigned int FLG_STORM_FOOTSORE = 0x1000u;
    static constexpr unsigned int FLG_STORM_POSSESS = 0x2000u;
    static constexpr unsigned int FLG_STORM_CURSE = 0x4000u;
    static constexpr unsigned int FLG_STORM_POISON = 0x8000u;

    Param p;
    unsigned int next = 0;
    int total = 0;
    int phy = 0;
    int b_phy = 0;
    int b_max_hp = 0;
    unsigned int weapon = 0;
    unsigned int armor = 0;
    unsigned int shield = 0;
    unsigned int com = 0;
    std::array<unsigned int, 16> item{};
    std::array<unsigned int, 16> magic{};
    unsigned int n_item = 0;
    unsigned int n_magic = 0;
    unsigned int m_item = 0;
    unsigned int m_magic = 0;
    unsigned int rank = 0;
    std::array<unsigned int, 3> mas_m{};
    std::array<unsigned int, 4> mas_p{};
    unsigned int crime = 0;
    std::array<unsigned int, 3> die_m{};
    std::array<unsigned int, 4> die_p{};
    std::array<unsigned int, 3> ass{};
    signed char no = 0;
    unsigned int grudge = 0;
    unsigned int max_grudge = 0;
    std::array<int, 4> rob_money{};
    int treasure = 0;
    std::array<unsigned int, 100> trs{};
    int savings = 0;
    int prize = 0;
    int max_prize = 0;
    int lowest = 0;
    int battle = 0;
    int escape = 0;
    int ct = 0;
    signed char rev_ct = 0;
    unsigned int rev_x = 0;
    unsigned int rev_y = 0;
    unsigned int in_x = 0;
    unsigned int in_y = 0;
    int union_p = -1;
    unsigned int union_t = 0;
    unsigned int union_d = 0;
    int in_ct = 0;
    signed char union_pw = 0;
    signed char ss = 0;
    int grudgeLv = 0;
    int cheatTo = 0;
    int clctTn = 0;
    int clctTrs = 0;
    int guts = 0;
    int gutsTn = 0;
    int equKd = 0;
    int cheatG = 0;
    int equG = 0;
    int kiton = 0;
    int mdr = 0;
    int mdrG = 0;
    int ufo = 0;
    signed char classNo = 0;
    unsigned int p_com = 0;
    std::string w_name;
    unsigned char w_m_atk = 0;
    unsigned char w_m_def = 0;
    int w_m_atk_n = 0;
    unsigned int w_weapon = 0;
    unsigned int w_armor = 0;
    unsigned int w_shield = 0;
    unsigned int w_type = 0;
    unsigned char h_no = 0;
    int biri_cnt = 0;
    int devil_cnt = 0;
    unsigned int flg = 0;
    int pad_slot = -1;
    int device = 0;
    unsigned char zako_battle_bgm = 0;
    bool return_human = false;
    int paletteIndex = 0;
    ComType comType = ComType::Normal;
    unsigned long long netPlayerId = 0;
    long long netAccountId = 0;
    int netTerminalId = 0;
    unsigned char rfcTerminalId[16] = {};
    bool netGuest = false;
    // The departure state of the player's online member: 0 its departure ends the online game,
    // positive its departure is expected, -1 it has left. Not saved.
    int memberState = 0;
    bool becameCom = false;
    // Set when the player's HP reaches 0, with the flag the damage carries. Not saved.
    unsigned char defeatFlag = 0;
    unsigned int girls = 0;

    // The face-icon number of a player: its type while it is 8 or more (the devil's forms), else
    // type + 8 x paletteIndex + 168 for a colour variant above 0, else the type.
    static int GetIconNo(const PlayerParam& player);

protected:
    void Register() override;
};

} // namespace GameWork
