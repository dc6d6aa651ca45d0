#include "foundation/text/GameTexts.h"

#include "foundation/save/Data.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"

#include <memory>

namespace SaveData {

TextList BuildGameTexts() {
    const auto data = std::make_unique<Data>();
    data->FromGameWork();
    TextList texts;
    texts.push_back(data->Write());
    texts.push_back(GameWork::PevInstance().Write());
    texts.push_back(GameWork::EstInstance().Write());
    return texts;
}

bool ApplyGameTexts(const TextList& texts, GameTextSource source, std::string* problem) {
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

    GameWork::Pev rules = GameWork::PevInstance();
    // A save from before the devil's day rule loads with the rule off, not with its default.
    if (source == GameTextSource::File) rules.m_DevilDay = 0;
    if (!readText(rules, 1, "rules")) return false;
    GameWork::Est options = GameWork::EstInstance();
    if (!readText(options, 2, "options")) return false;

    data->ToGameWork();
    GameWork::PevInstance() = rules;
    GameWork::EstInstance() = options;
    // The machine's own settings win over the options stored in a file.
    if (source == GameTextSource::File) GameWork::ApplySettingsToOptions(GameWork::EstInstance());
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
