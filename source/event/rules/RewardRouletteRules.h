// The rules of the god's two reward roulettes (the kind of reward and who gives it): the giver
// list, the windows' sizes, the cursor's rows and place, the length of each move and the draws that
// stop the cursor.
//
// The cursor runs down the rows, three frames a row, until the acting player (or a computer's
// countdown) stops it; then it makes steps - 1 further moves, the k-th lasting 10 x k frames, and
// holds 48 frames. Online with a human acting player the stop carries one extra step, so that the
// other machines, which take the stop from a message, still have a move to make after it.
#pragma once

#include <cstdint>
#include <vector>

namespace Event::RewardRouletteRules {

// The six kinds of reward, in the kind roulette's rows.
constexpr int kKindRows = 6;
// The giver list's row for everyone.
constexpr int kEveryone = -1;
// Frames of a move while the cursor runs freely, and the frames per step index after the stop.
constexpr int kFreeRunFrames = 3;
constexpr int kSlowingFrames = 10;
// Frames of the final hold.
constexpr int kHoldFrames = 48;
// The decide button.
constexpr std::uint32_t kDecide = 0x10;
// Sounds: each move, and the stop.
constexpr int kMoveSound = 55;
constexpr int kStopSound = 57;
// The English language index, whose kind window is wider.
constexpr int kEnglish = 1;
// The devil's bit of PlayerParam `flg`.
constexpr unsigned int kDevilFlag = 0x4;

// The giver list for the reward of `kindNo` to `current`: current (who stands for the god), every
// other player that is not the devil in index order, and everyone for money (1) or savings (5).
std::vector<int> GiverCandidates(int current, int kindNo);

// The kind window's width by language (192 in English, 144 otherwise) and the giver window's
// height for a list of `rows`.
int KindWindowWidth(int language);
int GiverWindowHeight(int rows);

// The row after `position` in a list of `rows` (-1, before the first move, goes to 0).
int NextPosition(int position, int rows);
// The cursor's y on `position`.
int CursorY(int position);

// The frames of a move: 3 while the cursor runs freely (steps 0), else 10 x stepIndex.
int MoveFrames(int steps, int stepIndex);

// The computer's countdown to its stop from one draw: 30-44 frames.
int AutoStopFrames(std::uint32_t draw);
// The steps after a stop from a draw already reduced mod 5: 1-5, one more when the stop is sent.
int StopSteps(std::uint32_t drawMod5, bool sent);

} // namespace Event::RewardRouletteRules
