#pragma once

#include "framework/object/Object.h"

#include <cstdint>

namespace QXFramework {

// Main's full-screen flash: an add fade and a subtract fade that move toward signed colours and
// back. It leaves Main once its colours come to rest at a zero sum.
class FlashObject : public Object {
public:
    // One full-screen fade quad, drawn with additive or subtractive blending.
    class Fade {
    public:
        explicit Fade(bool additive) : m_additive(additive) {}
        // Moves toward colour over frames; a colour equal to the present target changes nothing.
        void SetTarget(uint32_t colour, int frames);
        // Jumps to colour at once.
        void SetColor(uint32_t colour);
        void Draw();
        uint32_t GetCurrent() const { return m_current; }
        uint32_t GetTarget() const { return m_target; }
        bool Reached() const { return m_current == m_target; }

    private:
        bool m_additive;
        uint32_t m_current = 0;
        uint32_t m_target = 0;
        float m_progress = 0.0f;
        float m_step = 1.0f;
        float m_start[4] = {};
        float m_end[4] = {};
    };

    // Packs the positive parts (add) or the negated negative parts (subtract) of a signed triple.
    static uint32_t PackAdd(int r, int g, int b);
    static uint32_t PackSub(int r, int g, int b);

    void StartFlash(int r, int g, int b, int frames, int backFrames);
    void SetFlash(const int from[3], const int to[3], int frames);

    bool Draw() override;

    int GetForwardFrames() const { return m_forwardFrames; }
    int GetBackFrames() const { return m_backFrames; }
    // For callers that move the fades themselves: the frames of the way there and of the way back
    // to the colours saved by the last StartFlash (0: none).
    void SetFrameCounters(int forwardFrames, int backFrames) {
        m_forwardFrames = forwardFrames;
        m_backFrames = backFrames;
    }
    Fade& GetAddFade() { return m_add; }
    Fade& GetSubFade() { return m_sub; }

protected:
    FlashObject() = default;

private:
    Fade m_add{true};
    Fade m_sub{false};
    uint32_t m_savedAdd = 0;
    uint32_t m_savedSub = 0;
    int m_forwardFrames = 0;
    int m_backFrames = 0;
};

} // namespace QXFramework
