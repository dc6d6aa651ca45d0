/*
 * Runs a full-screen flash as two fades, one for the positive and one for the negative parts of a
 * signed colour. StartFlash or SetFlash sets the targets and the frame counters; Draw then moves
 * both fades a step and works through the way there and the way back. Main drops the object when
 * Draw returns false.
 */
#include "framework/object/FlashObject.h"

#include "framework/script/DrawLayer.h"
#include "framework/script/Main.h"

#include <algorithm>

namespace QXFramework {

namespace FlashObjectLocal {

uint32_t Pack(int r, int g, int b) {
    // Black packs to 0, alpha included, which lets Fade::Draw skip a fade that rests at nothing.
    if (r == 0 && g == 0 && b == 0) return 0;
    return 0xFF000000u | (static_cast<uint32_t>(b & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           static_cast<uint32_t>(r & 0xFF);
}

float Channel(uint32_t colour, int i) {
    return static_cast<float>((colour >> (8 * i)) & 0xFF);
}

} // namespace FlashObjectLocal

// Together with PackSub this splits a signed colour: (-50, 100, 0) gives 0xFF006400 to add and
// 0xFF000032 to subtract.
uint32_t FlashObject::PackAdd(int r, int g, int b) {
    return FlashObjectLocal::Pack(std::max(r, 0), std::max(g, 0), std::max(b, 0));
}

uint32_t FlashObject::PackSub(int r, int g, int b) {
    return FlashObjectLocal::Pack(std::max(-r, 0), std::max(-g, 0), std::max(-b, 0));
}

void FlashObject::Fade::SetTarget(uint32_t colour, int frames) {
    if (colour == m_target) return;
    m_target = colour;
    m_progress = 0.0f;
    // No frame count reaches the colour on the next draw.
    m_step = frames > 0 ? 1.0f / static_cast<float>(frames) : 1.0f;
    // Starting from the current colour lets a fade be turned round midway without a jump.
    for (int i = 0; i < 4; ++i) {
        m_start[i] = FlashObjectLocal::Channel(m_current, i);
        m_end[i] = FlashObjectLocal::Channel(colour, i);
    }
}

void FlashObject::Fade::SetColor(uint32_t colour) {
    m_current = colour;
    m_target = colour;
    m_progress = 1.0f;
}

void FlashObject::Fade::Draw() {
    if (m_current != m_target) {
        // With 4 frames, a channel going from 0 to 200 shows 50, 100 and 150, then the exact
        // target on the fourth draw.
        m_progress += m_step;
        if (m_progress < 1.0f) {
            uint32_t c = 0;
            for (int i = 0; i < 4; ++i) {
                const float v = m_start[i] * (1.0f - m_progress) + m_end[i] * m_progress;
                c |= (static_cast<uint32_t>(static_cast<int>(v)) & 0xFF) << (8 * i);
            }
            m_current = c;
        } else {
            m_current = m_target;
        }
    }
    if (m_current == m_target && (m_current >> 24) == 0) return;
    GetDrawLayer().DrawScreenFade(m_current, m_additive);
}

void FlashObject::StartFlash(int r, int g, int b, int frames, int backFrames) {
    // Saved before the fades change, since the way back returns to these colours.
    m_savedAdd = m_add.GetCurrent();
    m_savedSub = m_sub.GetCurrent();
    m_backFrames = backFrames;
    m_forwardFrames = frames & 0xFF;
    if (frames != 0) {
        m_add.SetTarget(PackAdd(r, g, b), frames & 0xFF);
        m_sub.SetTarget(PackSub(r, g, b), frames & 0xFF);
    } else {
        m_add.SetColor(PackAdd(r, g, b));
        m_sub.SetColor(PackSub(r, g, b));
        m_add.SetTarget(m_savedAdd, backFrames);
        m_sub.SetTarget(m_savedSub, backFrames);
    }
}

void FlashObject::SetFlash(const int from[3], const int to[3], int frames) {
    if (frames < 1) frames = 1;
    // SetColor has to precede SetTarget, because it overwrites the target too.
    m_add.SetColor(PackAdd(from[0], from[1], from[2]));
    m_sub.SetColor(PackSub(from[0], from[1], from[2]));
    m_add.SetTarget(PackAdd(to[0], to[1], to[2]), frames);
    m_sub.SetTarget(PackSub(to[0], to[1], to[2]), frames);
    m_backFrames = 0;
    m_forwardFrames = frames;
}

bool FlashObject::Draw() {
    DrawLayer& layer = GetDrawLayer();
    if (layer.Is3D()) {
        // The fades are drawn outside the 3D pass, which is then reopened with Main's camera.
        layer.End3D();
        m_add.Draw();
        m_sub.Draw();
        Main* main = GetMain();
        layer.Begin3D(main ? main->GetCamera() : nullptr);
    } else {
        m_add.Draw();
        m_sub.Draw();
    }

    const bool reached = m_add.Reached() && m_sub.Reached();
    if (m_forwardFrames != 0) {
        if (!reached) return true;
        m_forwardFrames = 0;
        if (m_backFrames != 0) {
            m_add.SetTarget(m_savedAdd, m_backFrames);
            m_sub.SetTarget(m_savedSub, m_backFrames);
            return true;
        }
    } else if (m_backFrames != 0) {
        if (!reached) return true;
        m_backFrames = 0;
    } else {
        // With both counters at 0 the flash holds its colours and stays in Main.
        return true;
    }

    // Once at rest, a non-zero signed sum keeps the object: a target of +100 green stays, a return
    // to 0 ends it.
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        const int sub = static_cast<int>(FlashObjectLocal::Channel(m_sub.GetTarget(), i));
        sum += sub != 0 ? -sub : static_cast<int>(FlashObjectLocal::Channel(m_add.GetTarget(), i));
    }
    return sum != 0;
}

} // namespace QXFramework
