#include "foundation/text/GameTexts.h"

#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/RaruzezSquare.h"
#include "foundation/save/Data.h"
#include "foundation/save/GameRecordsCopy.h"

#include <memory>

namespace SaveData {

TextList BuildGameTexts() {
    GameWork::GameState& state = GameWork::CurrentState();
    // Made on first use as always: the options take the machine settings then.
    GameWork::PevInstance();
    GameWork::EstInstance();
    return BuildGameTexts(state);
}

TextList BuildGameTexts(const GameWork::GameState& state) {
    return GameRecordsCopy(state).Texts();
}

bool ApplyGameTexts(const TextList& texts, GameTextSource source, std::string* problem) {
    GameWork::GameState& state = GameWork::CurrentState();
    // Made on first use, as when building: the loaded texts start from the settled options.
    GameWork::PevInstance();
    GameWork::EstInstance();
    return ApplyGameTexts(state, texts, source, problem);
}

bool ApplyGameTexts(GameWork::GameState& state, const TextList& texts, GameTextSource source,
                    std::string* problem) {
    std::string why;
    const auto fail = [&](std::string what) {
        if (problem) *problem = std::move(what);
        return false;
    };
    if (texts.size() < 3) return fail("game image holds " + std::to_string(texts.size()) + " texts, not 3");

    // Reads one text whole; on failure names the text and the byte where reading stopped.
    const auto readText = [&](Utility::Serializer& record, std::size_t index, const char* what) {
        Utility::Serializer::Reader in(texts[index]);
        if (record.Read(in)) return true;
        return fail(std::string(what) + " text " + std::to_string(index) + " is damaged near byte " +
                    std::to_string(in.Position()));
    };
    const auto data = std::make_unique<Data>();
    if (!readText(*data, 0, "save record")) return false;
    if (!data->Validate(why)) return fail("save record: bad " + why);

    GameWork::Pev rules = state.rules;
    // A save from before the devil's day rule loads with the rule off, not with its default.
    if (source == GameTextSource::File) rules.m_DevilDay = 0;
    if (!readText(rules, 1, "rules")) return false;
    GameWork::Est options = state.options;
    if (!readText(options, 2, "options")) return false;

    data->ToGameWork(state, source);
    state.rules = rules;
    state.options = options;
    // The machine's own settings win over the options stored in a file.
    if (source == GameTextSource::File) GameWork::ApplySettingsToOptions(state.options);
    // A loaded game starts with Raruzez nowhere in particular, as a new one does.
    if (source != GameTextSource::Snapshot) GameWork::RaruzezSquare = {};
    return true;
}

TextList BuildTotalTexts(TOTAL& total) {
    return {total.Write()};
}

bool ApplyTotalTexts(const TextList& texts, TOTAL& total) {
    if (texts.empty()) return false;
    const auto read = std::make_unique<TOTAL>(total);
    if (!read->Read(texts[0])) return false;
    read->NameBuiltInCharacters();
    total = *read;
    return true;
}

} // namespace SaveData
