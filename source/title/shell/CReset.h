// The reset mode between an abandoned online game and the title: one behaviour (CoReset) puts the
// matching layer back in order and decides whether the title resumes the automatically saved
// group game, then switches to the title.
#pragma once

#include "framework/script/Main.h"
#include "screen/Mode.h"

#include <memory>

namespace Reset {

class CReset : public Mode {
public:
    // The factory bound as the reset mode: the mode with its behaviour started.
    static std::unique_ptr<Utility::Task<>> Create();

    CReset();
    ~CReset() override;
    CReset(const CReset&) = delete;
    CReset& operator=(const CReset&) = delete;

    void Update() override;

    QXFramework::Main& GetMain() { return m_main; }

private:
    QXFramework::Main m_main;
};

} // namespace Reset
