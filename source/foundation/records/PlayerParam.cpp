/*
 * Registers a player's saved fields and works out the number of its face icon. The fighter part is
 * a nested record with its own registration, so its fields are listed in Param and not here.
 */
#include "foundation/records/PlayerParam.h"

namespace GameWork {

// memberState and defeatFlag are left out on purpose: they describe the running session. A new
// field that must survive a save needs a line here as well as its declaration.
void PlayerParam::Register() {
    AddElement("p", p);
    AddElement("next", next);
    AddElement("total", total);
    AddElement("phy", phy);
    AddElement("b_phy", b_phy);
    AddElement("b_max_hp", b_max_hp);
    AddElement("weapon", weapon);
    AddElement("armor", armor);
    AddElement("shield", shield);
    AddElement("com", com);
    // The item and magic arrays have 16 places for every player, while the capacities in m_item
    // and m_magic start at 8 to 12 depending on the job.
    AddElement("item", item);
    AddElement("magic", magic);
    AddElement("n_item", n_item);
    AddElement("n_magic", n_magic);
    AddElement("m_item", m_item);
    AddElement("m_magic", m_magic);
    AddElement("rank", rank);
    AddElement("mas_m", mas_m);
    AddElement("mas_p", mas_p);
    AddElement("crime", crime);
    AddElement("die_m", die_m);
    AddElement("die_p", die_p);
    AddElement("ass", ass);
    AddElement("no", no);
    AddElement("grudge", grudge);
    AddElement("max_grudge", max_grudge);
    AddElement("rob_money", rob_money);
    AddElement("treasure", treasure);
    AddElement("trs", trs);
    AddElement("savings", savings);
    AddElement("prize", prize);
    AddElement("max_prize", max_prize);
    AddElement("lowest", lowest);
    AddElement("battle", battle);
    AddElement("escape", escape);
    AddElement("ct", ct);
    AddElement("rev_ct", rev_ct);
    AddElement("rev_x", rev_x);
    AddElement("rev_y", rev_y);
    AddElement("in_x", in_x);
    AddElement("in_y", in_y);
    // Defaults to -1, unlike most of the numbers here, which start at 0.
    AddElement("union_p", union_p);
    AddElement("union_t", union_t);
    AddElement("union_d", union_d);
    AddElement("in_ct", in_ct);
    AddElement("union_pw", union_pw);
    AddElement("ss", ss);
    AddElement("grudgeLv", grudgeLv);
    AddElement("cheatTo", cheatTo);
    AddElement("clctTn", clctTn);
    // Player's job constructor sets this and cheatTo to -1, but a default-built record holds 0 in
    // both.
    AddElement("clctTrs", clctTrs);
    AddElement("guts", guts);
    AddElement("gutsTn", gutsTn);
    AddElement("equKd", equKd);
    AddElement("cheatG", cheatG);
    AddElement("equG", equG);
    AddElement("kiton", kiton);
    AddElement("mdr", mdr);
    AddElement("mdrG", mdrG);
    AddElement("ufo", ufo);
    AddElement("classNo", classNo);
    AddElement("p_com", p_com);
    AddElement("w_name", w_name);
    AddElement("w_m_atk", w_m_atk);
    AddElement("w_m_def", w_m_def);
    AddElement("w_m_atk_n", w_m_atk_n);
    AddElement("w_weapon", w_weapon);
    AddElement("w_armor", w_armor);
    AddElement("w_shield", w_shield);
    AddElement("w_type", w_type);
    AddElement("h_no", h_no);
    AddElement("biri_cnt", biri_cnt);
    AddElement("devil_cnt", devil_cnt);
    // Holds the Status Storm bits, so the link inflicted last is saved with the player and the
    // chain can go on from it.
    AddElement("flg", flg);
    // FindPlayerByPadPress compares this with the slot that was pressed; the default -1 is also
    // what it uses for slot 5.
    AddElement("pad_slot", pad_slot);
    AddElement("device", device);
    AddElement("zako_battle_bgm", zako_battle_bgm);
    AddElement("return_human", return_human);
    AddElement("paletteIndex", paletteIndex);
    AddElement("comType", comType);
    // The key that FindPlayerByNetPlayerId searches for; it stays 0 until one is assigned.
    AddElement("netPlayerId", netPlayerId);
    AddElement("netAccountId", netAccountId);
    AddElement("netTerminalId", netTerminalId);
    AddElement("rfcTerminalId", rfcTerminalId);
    AddElement("netGuest", netGuest);
    AddElement("becameCom", becameCom);
    AddElement("girls", girls);
}

// Each palette above 0 has a block of eight icons, one per type: palette 1 covers 176-183 and
// palette 2 covers 184-191. Type 3 with palette 2 gives 3 + 16 + 168 = 187. The type is tested
// first, so from 8 up the palette has no effect, and a palette of 0 or less falls back to the
// type.
int PlayerParam::GetIconNo(const PlayerParam& player) {
    const unsigned int type = player.p.type;
    if (type >= 8) return int(type);
    if (player.paletteIndex > 0) return int(type) + 8 * player.paletteIndex + 168;
    return int(type);
}

} // namespace GameWork
