// A name entry for the setup's tests: it ends at once, confirming the next name of its list, or when
// the list is used up the player's own name, or the fallback name on a place without one. Made to
// cancel, it confirms nothing.
#pragma once

#include "game/script/CoMakers.h"
#include "game/names/CoNameIn.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace TitleFlowTest {

class NameEntryGives {
public:
    explicit NameEntryGives(std::string fallbackName) : fallback(std::move(fallbackName)) {}

    // How often the entry was opened, and with which initial names.
    int opened = 0;
    std::vector<std::string> initials;
    std::deque<std::string> names;
    std::string fallback;
    bool cancel = false;

private:
    class Cancelled : public Game::CoNameIn {
    public:
        using CoNameIn::CoNameIn;
        bool operator()(QXFramework::Behaviour::Ptr) override {
            Result = 0;
            ResultName = InitialName;
            m_resume = kFinished;
            return false;
        }
    };
    // Confirms its name as the entry's Done does: a changed name is the result (an empty one too).
    class Confirmed : public Game::CoNameIn {
    public:
        Confirmed(const std::string& initial, std::string name, int step)
            : CoNameIn(initial, step), m_name(std::move(name)) {}
        bool operator()(QXFramework::Behaviour::Ptr) override {
            Result = m_name != InitialName ? 1 : 0;
            ResultName = Result ? m_name : InitialName;
            m_resume = kFinished;
            return false;
        }

    private:
        std::string m_name;
    };
    std::shared_ptr<Game::CoNameIn> Make(const std::string& initial, int step) {
        ++opened;
        initials.push_back(initial);
        if (cancel) return std::make_shared<Cancelled>(initial, step);
        std::string name = initial.empty() ? fallback : initial;
        if (!names.empty()) {
            name = names.front();
            names.pop_front();
        }
        return std::make_shared<Confirmed>(initial, name, step);
    }
    Game::Maker<Game::Makers::Ptr<Game::CoNameIn>(const std::string&, int)>::Scope m_scope{
        Game::Makers::nameIn, [this](const std::string& initial, int step) { return Make(initial, step); }};
};

} // namespace TitleFlowTest
