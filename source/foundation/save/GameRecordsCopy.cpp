#include "foundation/save/GameRecordsCopy.h"

#include "foundation/records/GameState.h"
#include "foundation/save/Data.h"

namespace SaveData {

GameRecordsCopy::GameRecordsCopy(const GameWork::GameState& state)
    : m_data(std::make_unique<Data>()), m_rules(state.rules), m_options(state.options) {
    m_data->FromGameWork(state);
}

GameRecordsCopy::~GameRecordsCopy() = default;

TextList GameRecordsCopy::Texts() {
    // Writing registers each record's elements in the record written, so the copies are written,
    // never the state they came from.
    TextList texts;
    texts.reserve(3);
    texts.push_back(m_data->Write());
    texts.push_back(m_rules.Write());
    texts.push_back(m_options.Write());
    return texts;
}

} // namespace SaveData
