// The ranking's pages as the real event shows them from the board: the history marks and graph, the
// button hints, the final ranking's category and status pages and the totals write at its end.
#include "event/EventFixture.h"
#include "event/ranking/Event_Rank.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/text/CStringBase.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWindow.h"
#include "framework/display/S2DObject.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace RankingPagesTestLocal {

using QXFramework::Behaviour;
using QXFramework::VariousWindow;

// The game language for the life of the scope.
class LanguageScope {
public:
    explicit LanguageScope(int language) : m_saved(CurrentLanguage) { CurrentLanguage = language; }
    ~LanguageScope() { CurrentLanguage = m_saved; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    int m_saved;
};

bool Open(int slot) {
    return Behaviour::IsWindowOpen(slot);
}

// Whether panel `slot` holds text `id` as its first text.
bool Shows(int slot, TextID id) {
    const auto window = Behaviour::GetVariousWindow(slot);
    if (!window || window->GetTexts().empty()) return false;
    const std::string text(GetText(id));
    const String::CStringBase expected(std::string_view(text), 0, 0, nullptr, nullptr);
    return window->GetTexts().front().text->GetTokens() == expected.GetTokens();
}

std::vector<int> MarkNumbers(int slot) {
    std::vector<int> marks;
    if (const auto window = Behaviour::GetVariousWindow(slot))
        for (const VariousWindow::ItemMark& m : window->GetMarks())
            marks.push_back(m.mark);
    return marks;
}

class RankingPagesTest : public EventFixture {
protected:
    static constexpr int kKeyboard = 4;

    void SetUp() override {
        EventFixture::SetUp();
        entries.push_back(
            std::make_unique<EntryScope>(Event::EventFactoryTable[0], &Event::Event_Rank::Create));
    }

    // A person at the keyboard and a computer player in week 3; story -1 makes it the final ranking.
    void UseGame(int story) {
        UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Calendar(3, 0, 0).Story(story));
    }

    // The running ranking event, or null.
    static Event::Event_Rank* Rank() {
        Game::GameMain* game = Game::GameMain::Current();
        if (!game) return nullptr;
        for (const auto& b : game->GetMain().GetBehaviours())
            if (auto* rank = dynamic_cast<Event::Event_Rank*>(b.get())) return rank;
        return nullptr;
    }

    // Runs event 0 from the board after `before` has set the record up; every other frame the
    // keyboard presses what `choose` returns. `middle` runs in the middle of every draw pass, after
    // the windows, where the lines of a window callback are still registered. True when it ended.
    bool Drive(const std::function<void()>& before, const std::function<std::uint32_t()>& choose,
               const std::function<void(QXFramework::Main&)>& middle = nullptr) {
        Utility::TEventHandler<QXFramework::Main> hook(
            [&middle](QXFramework::Main& main) {
                if (middle) middle(main);
            },
            0);
        QXFramework::Main* hooked = nullptr;
        auto scene = TestSupport::BoardScene::Steps({
            [&](TestSupport::BoardScene& s) {
                if (before) before();
                hooked = s.GetMain();
                if (hooked) hooked->GetMidDrawHooks().Add(hook);
            },
            [](TestSupport::BoardScene& s) { s.RunEvent(0); },
        });
        if (!Enter(scene)) return false;
        int frame = 0;
        const bool ended = TestSupport::FrameWatchdog().RunUntil(
            [&] {
                Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
                w = Gamepad::Words{};
                if (++frame % 2 == 0) w.hold = w.trigger = w.repeat = choose();
                return scene->Finished();
            },
            4000, "the ranking pages");
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        if (hooked) hooked->GetMidDrawHooks().Remove(hook);
        return ended;
    }

    // The final ranking's way through every page: switch on the history page the first time, then
    // through the category and status pages and the net-worth page, and leave the history page the
    // second time.
    static std::function<std::uint32_t()> ThroughEveryPage() {
        return [history = 0, onHistory = false]() mutable -> std::uint32_t {
            const bool shown = Open(5);
            if (shown && !onHistory) ++history;
            onHistory = shown;
            if (shown) return history == 1 ? 0x10 : 0x20;
            return Open(1) || Open(6) ? 0x10 : 0;
        };
    }
};

// Marks and lines as the history page shows them while it is open.
struct HistorySeen {
    std::vector<std::tuple<float, float>> marks;
    std::size_t graphObjects = 0;
};

TEST_F(RankingPagesTest, HistoryMarksFollowTheGraphScaleAndTheZeroLineComesWithDebt) {
    struct Case {
        const char* name;
        std::array<int, 2> firstRow, secondRow; // weeks 1 and 2
        std::array<int, 2> totals;
        std::array<float, 2> markY;
        bool zeroLine;
    };
    // Week 3: the graph has C = 2 segments of 2 players; the third point is each player's total.
    const Case cases[] = {
        // Range 17,345,678 is wide: offset and range lose three digits before the offset is
        // scaled to 136, and the scaled height is worked out before it is tripled (315, not 312
        // without the thousands rule, not 313 with the tripling inside the division).
        {"wide range below zero", {0, 4000000}, {-5000000, 0}, {12345678, 1249550}, {51, 315}, true},
        // Range 250: 100 * 136 / 250 = 54.
        {"narrow range above zero", {100, 200}, {50, 250}, {300, 150}, {51, 297}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseGame(1);
        HistorySeen seen;
        ASSERT_TRUE(Drive(
            [&] {
                auto& graph = GameWork::World().graph;
                for (int p = 0; p < 2; ++p) {
                    graph[p][0] = (p == 0 ? c.firstRow : c.secondRow)[0];
                    graph[p][1] = (p == 0 ? c.firstRow : c.secondRow)[1];
                    GameWork::PlayerVector()[p].m_param.total = c.totals[p];
                }
            },
            [&]() -> std::uint32_t {
                if (Open(5)) {
                    if (seen.marks.empty())
                        for (const VariousWindow::ItemMark& m : Behaviour::GetVariousWindow(5)->GetMarks())
                            seen.marks.emplace_back(m.x, m.y);
                    return seen.graphObjects != 0 ? 0x20 : 0;
                }
                return Open(1) ? 0x10 : 0;
            },
            [&](QXFramework::Main& main) {
                const Event::Event_Rank* rank = Rank();
                if (!rank || !Open(5)) return;
                std::size_t n = 0;
                for (const auto& order : main.GetObjects2D())
                    if (order->owner == rank && order->id == Behaviour::kAnonymousId) ++n;
                if (n != 0) seen.graphObjects = n;
            }));
        const std::vector<std::tuple<float, float>> expected = {{609.0f, c.markY[0]}, {609.0f, c.markY[1]}};
        EXPECT_EQ(seen.marks, expected);
        // Every segment of every player three times, the four bands, and the zero line below zero.
        EXPECT_EQ(seen.graphObjects, 3u * 2u * 2u + 4u + (c.zeroLine ? 1u : 0u));
        LeaveBoard();
    }
}

TEST_F(RankingPagesTest, HintsNeedALocalHumanAndOfferSavingOnlyWhenTheSaveScreenIsOnOffer) {
    struct Case {
        const char* name;
        bool human;
        int story;
        TextID historyHint; // 0: no hint window
        bool saveHint;
    };
    const Case cases[] = {
        {"computers only", false, 1, 0, false},
        {"weekly with a person", true, 1, 2312, true},
        {"final with a person", true, -1, 2313, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.human)
            UseGame(c.story);
        else
            UseRecord(TestSupport::BoardRecord().Computer().Computer().Calendar(3, 0, 0).Story(c.story));
        bool worthHint = false, worthPage = false, historyPage = false, historyHint = false, saveHint = false;
        bool otherHint = false;
        int worthFrames = 0;
        std::vector<int> historyGlyphs, saveGlyphs, worthGlyphs;
        ASSERT_TRUE(Drive(nullptr, [&]() -> std::uint32_t {
            if (Open(5)) {
                historyPage = true;
                if (Open(6)) {
                    historyHint = historyHint || (c.historyHint != 0 && Shows(6, c.historyHint));
                    otherHint = otherHint || c.historyHint == 0 || !Shows(6, c.historyHint);
                    historyGlyphs = MarkNumbers(6);
                }
                if (Open(7)) {
                    saveHint = saveHint || Shows(7, 2314);
                    saveGlyphs = MarkNumbers(7);
                }
                return 0x20;
            }
            if (Open(1)) {
                worthPage = true;
                if (Open(6)) {
                    worthHint = worthHint || Shows(6, 2311);
                    worthGlyphs = MarkNumbers(6);
                }
                // The switch once the hint has had time to open.
                return ++worthFrames > 30 ? 0x10 : 0;
            }
            return 0;
        }));
        EXPECT_TRUE(worthPage);
        EXPECT_TRUE(historyPage);
        EXPECT_EQ(worthHint, c.human);
        EXPECT_EQ(historyHint, c.historyHint != 0);
        EXPECT_FALSE(otherHint);
        EXPECT_EQ(saveHint, c.saveHint);
        if (c.human) {
            EXPECT_EQ(worthGlyphs, std::vector<int>{72});
            EXPECT_EQ(historyGlyphs, (std::vector<int>{72, 73}));
        }
        if (c.saveHint) {
            EXPECT_EQ(saveGlyphs, std::vector<int>{74});
        }
        LeaveBoard();
    }
}

// The second player is a devil that was character 3 and leads every category.
void DevilLeadsEveryCategory() {
    GameWork::PlayerParam& devil = GameWork::PlayerVector()[1].m_param;
    devil.flg |= 4;
    devil.w_type = 3;
    devil.p.type = 8;
    GameWork::PlayerParam& first = GameWork::PlayerVector()[0].m_param;
    devil.p.atk = first.p.atk + 5;
    devil.p.def = first.p.def + 5;
    devil.p.mgc = first.p.mgc + 5;
    devil.p.spd = first.p.spd + 5;
    devil.phy = first.phy + 5;
}

TEST_F(RankingPagesTest, CategoryFacesAndPlacesStandInTheColumnsOfTheLanguage) {
    struct Case {
        int language;
        int faceX, numberX; // column 0
        float width;
    };
    for (const Case& c : {Case{0, 576, 552, 912}, Case{1, 672, 648, 1008}}) {
        SCOPED_TRACE(c.language);
        LanguageScope language(c.language);
        UseGame(-1);
        std::vector<std::tuple<float, float, int>> marks;
        std::vector<std::tuple<float, float>> numbers;
        float width = 0;
        auto choose = ThroughEveryPage();
        ASSERT_TRUE(Drive(DevilLeadsEveryCategory, [&]() -> std::uint32_t {
            const auto pages = Behaviour::GetVariousWindow(6);
            if (Open(6) && !Open(1) && !Open(5) && marks.empty() && pages && !pages->GetMarks().empty()) {
                for (const VariousWindow::ItemMark& m : pages->GetMarks())
                    marks.emplace_back(m.x, m.y, m.mark);
                for (const VariousWindow::ItemStringChar& n : pages->GetGlyphTexts())
                    numbers.emplace_back(n.x, n.y);
                width = pages->GetWidth();
            }
            return choose();
        }));
        const GameWork::PlayerParam& person = GameWork::PlayerVector()[0].m_param;
        const GameWork::PlayerParam& devil = GameWork::PlayerVector()[1].m_param;
        std::vector<std::tuple<float, float, int>> expectedMarks;
        std::vector<std::tuple<float, float>> expectedNumbers;
        for (int row = 0; row < 5; ++row)
            for (int k = 0; k < 2; ++k) {
                const float y = static_cast<float>(48 * row + 96);
                const int face = k == 0 ? Behaviour::MarkNoForFighter(devil.p, 3)
                                        : Behaviour::MarkNoForFighter(person.p, static_cast<int>(person.p.type));
                expectedMarks.emplace_back(static_cast<float>(72 * k + c.faceX), y, face);
                expectedNumbers.emplace_back(static_cast<float>(72 * k + c.numberX), y);
            }
        EXPECT_EQ(marks, expectedMarks);
        EXPECT_EQ(numbers, expectedNumbers);
        EXPECT_EQ(width, c.width);
        LeaveBoard();
    }
}

TEST_F(RankingPagesTest, EachStatusPageMakesTheFaceOfItsPlayerOnceAndLeavingThePagesTakesItAway) {
    UseGame(-1);
    std::vector<const QXFramework::Object*> faces;
    std::vector<std::uint32_t> sheets;
    bool faceAfterPages = false, statusSeen = false;
    auto choose = ThroughEveryPage();
    ASSERT_TRUE(Drive(DevilLeadsEveryCategory, [&]() -> std::uint32_t {
        Event::Event_Rank* rank = Rank();
        const auto pages = Behaviour::GetVariousWindow(6);
        const bool status = Open(6) && !Open(1) && !Open(5) && pages && pages->GetMarks().empty();
        statusSeen = statusSeen || status;
        if (rank && status) {
            auto face = std::dynamic_pointer_cast<QXFramework::S2DObject>(rank->GetObject(353));
            if (face && (faces.empty() || faces.back() != face.get())) {
                faces.push_back(face.get());
                sheets.push_back(face->GetSpriteIndex(rank->shared_from_this()));
            }
        }
        if (rank && statusSeen && Open(1)) faceAfterPages = faceAfterPages || rank->GetObject(353) != nullptr;
        return choose();
    }));
    // By net worth the person comes first: character 0 (sheet 1); then the devil with the face of
    // character 3 (sheet 4).
    EXPECT_EQ(faces.size(), 2u);
    EXPECT_EQ(sheets, (std::vector<std::uint32_t>{1, 4}));
    EXPECT_FALSE(faceAfterPages);
}

TEST_F(RankingPagesTest, TheTotalsWriteReportsItsStatusAndTheGameGoesOnEvenWhenItFails) {
    namespace fs = std::filesystem;
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "Total blocked by a folder" : "Total writable");
        // A save folder of its own, under the test process's one: the file layer writes only there.
        const std::string folder = SaveData::Service::FullPath("") + (blocked ? "blocked/" : "writable/");
        fs::remove_all(folder);
        SaveData::Service::RootScope root(folder);
        const fs::path total = SaveData::Service::FullPath(SaveData::Service::MakeFilePath("Total"));
        if (blocked) fs::create_directories(total / "in the way");
        UseGame(-1);
        std::vector<int> graphBefore, graphAfter;
        bool savingShown = false;
        auto choose = ThroughEveryPage();
        ASSERT_TRUE(Drive(nullptr, [&]() -> std::uint32_t {
            if (!savingShown && Game::MessageWindowIsOpen()) {
                savingShown = true;
                for (const auto& row : GameWork::World().graph)
                    graphBefore.insert(graphBefore.end(), std::begin(row), std::end(row));
            }
            return choose();
        }));
        for (const auto& row : GameWork::World().graph)
            graphAfter.insert(graphAfter.end(), std::begin(row), std::end(row));
        EXPECT_TRUE(savingShown);
        EXPECT_FALSE(Game::MessageWindowIsOpen());
        EXPECT_EQ(graphAfter, graphBefore);
        EXPECT_EQ(Event::Event_Rank::TallyResult, blocked ? SaveData::StatusTransferFailed : SaveData::StatusOk);
        EXPECT_EQ(fs::is_regular_file(total), !blocked);
        LeaveBoard();
        fs::remove_all(folder);
    }
}

} // namespace RankingPagesTestLocal
