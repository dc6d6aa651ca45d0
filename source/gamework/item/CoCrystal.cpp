/*
 * Shows a crystal and then its number for a value from 0 to 7, holds them, and closes the scene.
 * The value picks both the file group and the picture set within it, and the set must match the
 * files loaded in kBegin. Progress is kept in m_resume, which is moved on before a wait so that
 * the next call continues with the following case.
 */
#include "gamework/item/CoCrystal.h"

#include "framework/script/SoundPlayer.h"

namespace GameWork {

namespace CoCrystalLocal {

constexpr int kPiecePriority = 2;
constexpr int kAttributes = 0x1101;
constexpr int kPictures = 4;
constexpr int kLastValue = 7;
constexpr int kFlashSound = 4;

} // namespace CoCrystalLocal

CoCrystal::CoCrystal(int value) : m_value(value) {}

// Values 0 to 3 use one group and 4 to 7 the other. Value 6, for example, takes EFFECT13 and
// picture 6 % 4 = 2.
std::string CoCrystal::BaseName(int value) {
    return value >= CoCrystalLocal::kPictures ? "EFFECT13" : "EFFECT26";
}

// Returns -1 for values outside 0 to 7.
int CoCrystal::Picture(int value) {
    if (value < 0 || value > CoCrystalLocal::kLastValue) return -1;
    return value % CoCrystalLocal::kPictures;
}

bool CoCrystal::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    const int set = Set(Picture(m_value));
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            const std::string base = BaseName(m_value);
            Open(*game, CoCrystalLocal::kPiecePriority, "Read " + base,
                 {base + "_00.spranm", base + "_01.spranm", base + "_02.spranm", base + "_03.spranm"});
            m_resume = kLoaded;
            // Yields without a condition, so kLoaded runs on a later call at the earliest.
            return true;
        }
        case kLoaded:
            Put(self, kCrystal, Set(Picture(m_value)), 0, 0, 0, CoCrystalLocal::kAttributes);
            m_resume = kShown;
            if (game->AnimeWait(kCrystal, false)) return true;
            continue;
        case kShown:
            QXFramework::PlaySE(CoCrystalLocal::kFlashSound);
            // Reuses the crystal's sprite number for its next sequence, while the number gets a
            // sprite of its own.
            Put(self, kCrystal, set, 1, 0, 0, CoCrystalLocal::kAttributes);
            Put(self, kNumber, set, 2, 0, 0, CoCrystalLocal::kAttributes);
            Wait(kHoldFrames);
            m_resume = kHolding;
            if (game->AnimeWait(kNumber, false)) return true;
            continue;
        case kHolding:
            if (Waiting()) return true;
            m_resume = kClosing;
            continue;
        // m_resume stays unchanged while Closing returns true, so later calls come back here until
        // it is done.
        case kClosing:
        default:
            if (Closing(*game)) return true;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
