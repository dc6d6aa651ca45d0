/*
 * Cuts single names out of a text list by position, translates a name between the languages'
 * lists, and runs the coroutine that lets one be picked. The coroutine passes through kStart,
 * kDecided and kClosed, yielding while the player chooses and, if needed, while the window closes;
 * without asking it ends in its first call. The outcome goes to two globals that the constructor
 * resets, so they must be read before another CoNameTrick is made.
 */
#include "game/names/CoNameTrick.h"

#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"

#include <algorithm>

namespace Game {

std::string NameTrickName;
int NameTrickChosen = 0;

namespace CoNameTrickLocal {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr int kLanguages = 4;
constexpr int kWindowX = 472, kWindowY = 96, kWindowWidth = 288, kWindowHeight = 240;
constexpr int kOpenNoWait = 0x8000;
constexpr int kCloseAndEmpty = 0x4000;

// The length follows from the lead byte alone: 0xE3 gives 3. A continuation byte would count as 2,
// so callers must start on a character boundary.
std::size_t CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// Skips count characters of text.
std::string_view DropChars(std::string_view text, int count) {
    // The min keeps remove_prefix within the text when its last character is cut short.
    for (int i = 0; i < count && !text.empty(); ++i)
        text.remove_prefix(std::min(text.size(), CharLength(static_cast<unsigned char>(text.front()))));
    return text;
}

int Draw100() {
    return static_cast<int>(CRandom::Rand() % CoNameTrick::kNames);
}

} // namespace CoNameTrickLocal

// Because the results are cleared here, a run that ends early reports that no name was picked.
CoNameTrick::CoNameTrick(bool ask) : m_ask(ask) {
    NameTrickChosen = 0;
    NameTrickName.clear();
}

std::string CoNameTrick::TakeFirstChar(std::string_view text) {
    if (text.empty()) return {};
    return std::string(text.substr(0, CoNameTrickLocal::CharLength(static_cast<unsigned char>(text.front()))));
}

std::string CoNameTrick::JokeNameOf(std::string_view list, int n) {
    // Counts characters and not bytes, so names with one-byte letters are found too: n = 3 skips
    // 24 characters, whatever their size.
    std::string_view rest = CoNameTrickLocal::DropChars(list, kNameChars * n);
    std::string name;
    // Where the trailing run of U+3000 began; 0 counts as no mark.
    std::size_t cut = 0;
    for (int i = 0; i < kNameChars && !rest.empty(); ++i) {
        const std::string c = TakeFirstChar(rest);
        rest.remove_prefix(c.size());
        if (c == CoNameTrickLocal::kIdeographicSpace) {
            if (cut == 0) cut = name.size();
        } else {
            // A space followed by another character belongs to the name, so the mark is dropped.
            // "AB" with six spaces behind it keeps cut = 2 and is trimmed to two bytes.
            cut = 0;
        }
        name += c;
    }
    if (cut != 0) name.resize(cut);
    return name;
}

std::string CoNameTrick::GetJokeName(int n) {
    return JokeNameOf(GetText(kListText), n);
}

std::string CoNameTrick::LocalizeName(std::string_view name) {
    // A language whose list ends early yields empty names there: an empty name is no joke name.
    if (name.empty()) return std::string(name);
    const std::string_view current = GetText(kListText);
    // A match at position 12 of another list returns name 12 of the current one. JokeNameOf walks
    // its list from the start on each call, so a name that is on no list costs the full search.
    for (int language = 0; language < CoNameTrickLocal::kLanguages; ++language) {
        if (language == CurrentLanguage) continue;
        const std::string_view list = GetTextLang(kListText, language);
        for (int i = 0; i < kNames; ++i)
            if (JokeNameOf(list, i) == name) return JokeNameOf(current, i);
    }
    return std::string(name);
}

bool CoNameTrick::Finish() {
    m_resume = kFinished;
    return false;
}

bool CoNameTrick::operator()(QXFramework::Behaviour::Ptr owner) {
    for (;;) {
        switch (m_resume) {
        case kStart: {
            if (!m_ask) {
                NameTrickChosen = 1;
                NameTrickName = GetJokeName(CoNameTrickLocal::Draw100());
                return Finish();
            }
            auto* game = dynamic_cast<GameBehaviour*>(owner.get());
            // The window calls below need a GameBehaviour; with another owner the coroutine ends
            // with the results still cleared.
            if (!game) return Finish();
            // Four different numbers; a repeat is thrown away and drawn again.
            for (int taken = 0; taken < kOffered;) {
                const int n = CoNameTrickLocal::Draw100();
                // Only the first taken entries are searched. The rest of m_drawn still holds
                // zeros, which would make a genuine draw of 0 look like a repeat.
                if (std::find(m_drawn.begin(), m_drawn.begin() + taken, n) != m_drawn.begin() + taken) continue;
                m_drawn[static_cast<std::size_t>(taken++)] = n;
            }
            GameBehaviour::TextArgs args;
            for (int i = 0; i < kOffered; ++i) {
                m_offered[static_cast<std::size_t>(i)] = GetJokeName(m_drawn[static_cast<std::size_t>(i)]);
                args.emplace_back(m_offered[static_cast<std::size_t>(i)], "");
            }
            game->WindowCreate(kSlot, CoNameTrickLocal::kWindowX, CoNameTrickLocal::kWindowY, CoNameTrickLocal::kWindowWidth, CoNameTrickLocal::kWindowHeight, 0);
            game->WindowAddString(kSlot, GetText(kMenuText), args, {0, 0}, m_textPosition);
            game->WindowEnable(kSlot, CoNameTrickLocal::kOpenNoWait);
            // The handle is a member because it has to survive the yield; kDecided frees it.
            m_selection = game->SelWinAlloc(kSlot, 1, 1, 10, kOffered, 0, 0);
            // A computer winner's answer; drawn whoever plays, so every machine draws alike.
            GameBehaviour::SetCpuChoice(static_cast<int>(CRandom::Rand() % kOffered));
            // Set before the yield, so the next call reads the key result. m_cursor is a member
            // for the same reason: its address stays valid between the calls.
            m_resume = kDecided;
            game->CommandKeyWaitRef(m_selection, &m_cursor);
            return true;
        }
        case kDecided: {
            // The answer is copied into members before the window closes, as kClosed may run in a
            // later call.
            const KeyWaitRecord result = GetKeyWaitResult();
            m_cursor = result.cursor;
            m_code = result.code;
            GameBehaviour::SelWinFree(m_selection);
            m_resume = kClosed;
            if (owner->WindowDisable(kSlot, CoNameTrickLocal::kCloseAndEmpty)) return true;
            continue;
        }
        case kClosed:
            // The range test guards the index into m_offered; any other code or cursor counts as
            // no choice.
            if (m_code == KeyWaitCode::kDecided && m_cursor >= 0 && m_cursor < kOffered) {
                NameTrickChosen = 1;
                NameTrickName = m_offered[static_cast<std::size_t>(m_cursor)];
            } else {
                NameTrickChosen = 0;
                NameTrickName.clear();
            }
            return Finish();
        default:
            return Finish();
        }
    }
}

} // namespace Game
