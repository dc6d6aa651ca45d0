// Utility::Task<>: a unit run once per game update by its manager; the top-level modes are tasks.
// A task is not a coroutine (framework/script/Coroutine.h): it has no resume point and never ends by
// itself, and its manager holds one task at a time and replaces it through a fade instead of
// stacking it. A mode that runs a resumable sequence is both (the opening movie steps its own
// Coroutine<> from Update).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Utility {

template <class Unused = void>
class Task {
public:
    virtual ~Task() = default;
    virtual void Update() = 0;

    // Owns the current task and switches to the next one through a fade.
    class Manager {
    public:
        // The creator of the next task.
        class Create {
        public:
            virtual ~Create() = default;
            virtual std::unique_ptr<Task> Create_() = 0;
        };
        // A creator holding a bound factory.
        class TCreate : public Create {
        public:
            explicit TCreate(std::function<std::unique_ptr<Task>()> factory) : m_factory(std::move(factory)) {}
            std::unique_ptr<Task> Create_() override { return m_factory(); }

        private:
            std::function<std::unique_ptr<Task>()> m_factory;
        };

        virtual ~Manager() {
            m_current.reset();
            m_pending.reset();
        }

        std::unique_ptr<Create> m_pending;
        std::unique_ptr<Task> m_current;
        std::int32_t m_fadeInFrames = 0;
        std::int32_t m_fadeOutFrames = 0;
        std::uint32_t m_fadeColor = 0;
    };
};

} // namespace Utility
