/*
 * Turns the running game into three texts and back, and does the same for the totals with one
 * text. The order is fixed, since ApplyGameTexts reads by position: save record, rules, options.
 * Both apply functions read into copies first, so a damaged text leaves the live data as it was.
 */
#include "foundation/GameTexts.h"

#include "foundation/Data.h"
#include "foundation/Est.h"
#include "foundation/Pev.h"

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

    const auto data = std::make_unique<Data>();
    if (!data->Read(texts[0])) return fail("save record text is damaged");
    if (!data->Validate(why)) return fail("save record: bad " + why);

    // Read works on a copy of the current rules, so a value the text does not set keeps what the
    // copy holds.
    GameWork::Pev rules = GameWork::PevInstance();
    // A save from before the devil's day rule loads with the rule off, not with its default.
    if (source == GameTextSource::File) rules.m_DevilDay = 0;
    if (!rules.Read(texts[1])) return fail("rules text is damaged");
    GameWork::Est options = GameWork::EstInstance();
    if (!options.Read(texts[2])) return fail("options text is damaged");

    // The live game changes only from here on, after all three texts have been read and the record
    // validated.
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
    // total is overwritten only after a successful read.
    const auto read = std::make_unique<TOTAL>(total);
    if (!read->Read(texts[0])) return false;
    read->NameBuiltInCharacters();
    total = *read;
    return true;
}

} // namespace SaveData
