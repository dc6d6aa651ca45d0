#pragma once

#include "framework/window/CChoiceBox.h"
#include "framework/window/CWindowFrameBase.h"

#include <memory>

namespace Window {

// A framed window holding one choice box.
class CWindowSelectBase : public CWindowFrameBase {
public:
    CWindowSelectBase(int style, std::shared_ptr<Choice::CChoiceBox> choice)
        : CWindowFrameBase(style, 0, 0), m_choice(std::move(choice)) {}
    bool Update() override { return m_choice->Update(); }
    void Draw(float, float) override {}
    void DrawFrame(float dx, float dy) override;
    Choice::CChoiceBox& GetChoice() { return *m_choice; }

protected:
    std::shared_ptr<Choice::CChoiceBox> m_choice;
};

// The yes/no question of the message window: "Yes" is entry 0, "No" entry 1.
class CWindowYesNo : public CWindowSelectBase {
public:
    CWindowYesNo(int defaultRow, bool cancelAllowed);
    bool IsYes() const { return m_choice->GetCursor() == 0 && !m_choice->IsCancelled(); }
};

} // namespace Window
