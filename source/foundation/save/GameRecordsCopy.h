#pragma once

#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/text/GameTexts.h"

#include <memory>

namespace GameWork {
class GameState;
}

namespace SaveData {

class Data;

// The records a game save is written from, copied out of a game state: the save record, the rules
// and the options. The copy is plain and cheap, taken where the state lives (the game thread); its
// texts are then written from the copy alone, on any thread, while the game goes on.
class GameRecordsCopy {
public:
    explicit GameRecordsCopy(const GameWork::GameState& state);
    ~GameRecordsCopy();
    GameRecordsCopy(const GameRecordsCopy&) = delete;
    GameRecordsCopy& operator=(const GameRecordsCopy&) = delete;

    // The three texts of the copied state: the save record, the rules and the options.
    TextList Texts();

private:
    std::unique_ptr<Data> m_data;
    GameWork::Pev m_rules;
    GameWork::Est m_options;
};

} // namespace SaveData
