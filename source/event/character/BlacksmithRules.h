// The rules of the travelling blacksmith (event 23): which of the player's equipment kinds he takes
// up, the free items by story chapter, the forge ladder that makes a better piece from the held one,
// the outcome of a return visit, and his prices. Pure functions over the goods masters; the scene
// (Event_31) shows them.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace GameWork {
class PlayerParam;
} // namespace GameWork

namespace Event {

// The goods categories of his work.
inline constexpr int kBlacksmithWeapon = 512;
inline constexpr int kBlacksmithArmor = 768;
inline constexpr int kBlacksmithShield = 1024;

// The free items by story chapter 1-9.
inline constexpr std::array<int, 9> kBlacksmithFreeWeapons{4, 7, 11, 14, 17, 21, 25, 30, 35};
inline constexpr std::array<int, 9> kBlacksmithFreeArmor{5, 7, 9, 13, 16, 17, 20, 22, 24};
inline constexpr std::array<int, 9> kBlacksmithFreeShields{3, 5, 7, 8, 10, 13, 14, 15, 16};

// The last id of a kind (75, 31, 27): a held one is never worked on. 0 for another category.
int BlacksmithLastId(int kind);
// The id the player holds of a kind (`weapon`, `armor`, `shield`); 0 for another category.
int BlacksmithHeldId(const GameWork::PlayerParam& player, int kind);
// Ids the forge ladder never makes.
bool BlacksmithNeverForged(int kind, int id);
// The goods master's columns of (kind, id): strength (attack, defence, strength), list price and
// name. 0 outside the master.
int BlacksmithStrength(int kind, int id);
int BlacksmithPrice(int kind, int id);
TextID BlacksmithItemName(int kind, int id);

// The kind of a first meeting: 512 + 256 × (draw mod 3), drawn again (Rand) while the player holds
// the kind's last id. Nothing is drawn, and nothing comes, when the player holds the last id of
// all three kinds (the draw would never end).
std::optional<int> DrawBlacksmithKind(const GameWork::PlayerParam& player,
                                      const std::function<std::uint32_t()>& draw);

// The chapter row of the free lists: min(max(story, 1), 9) − 1 (before the first chapter the first
// row).
int BlacksmithChapterIndex(int story);
// The free item of a kind in story chapter story.
int BlacksmithFreeItem(int kind, int story);

// steps rungs up the ladder from held: each rung the id (1 to the kind's last id, the never-forged
// skipped) of the smallest strength above the current one, the lowest id on equal strengths. No
// rung above the held one gives the held id; a later rung that finds none keeps the last found.
int BlacksmithForge(int kind, int held, int steps);

// What the work hands over.
struct BlacksmithWork {
    bool none = false; // nothing can be made: the held id is the kind's last
    int item = 0;
    int work = 0; // 1 a free item, 2 forged from the held item
};
// Nothing held: the chapter's free item; else guts rungs up the ladder from the held id.
BlacksmithWork BlacksmithChooseWork(int kind, int held, int story, int guts);

// The outcome of a return visit.
enum BlacksmithOutcome : int { kBlacksmithFinished = 0, kBlacksmithFailed = 1, kBlacksmithMoreMoney = 2 };
// By the number of paid commissions guts: 1 draws mod 6, 2 mod 4, 3 mod 3, more none. A request
// for more money needs a last payment (equG not 0); without one a second draw mod 2 finishes (0)
// or fails (1).
BlacksmithOutcome DrawBlacksmithOutcome(int guts, int equG, const std::function<std::uint32_t()>& draw);

// The day number of the calendar: (week − 1) × 7 + day.
int BlacksmithDayNumber(int week, int day);

} // namespace Event
