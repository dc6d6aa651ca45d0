// The wanted poster after a lost raid or robbery: the music stops and the screen fades out, the scene
// clears what it showed, the poster (its background and sprite sequence 9 of the scene's poster
// sprites) falls onto the screen at three times its size and settles, the stamp (sequence 10) comes
// down, and the wanted music plays under the line that names the wanted player and the bounty.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

class GameBehaviour;

class CoWantedPoster : public QXFramework::Behaviour::Co {
public:
    struct Look {
        int bgEntry = 4;      // the poster's background in the scene's BG list
        int spriteEntry = 4;  // the poster's sprites in the scene's sprite list
        int fadeInFrames = 32;
        // The background object the poster's map becomes, where and with which draw flags.
        int bgObject = 2;
        int bgX = 52;
        int bgY = 0;
        std::uint32_t bgFlags = 31;
        // Frames between the stamp's appearance and its sound.
        int stampFrames = 40;
        // The music's fade after the line.
        std::uint32_t endFade = 30;
    };
    // clear runs once the screen is dark, before the poster shows; stamped (when given) once the
    // stamp has come down, before the music and the line.
    CoWantedPoster(Look look, TextID line, std::string name, int bounty,
                   std::function<void(GameBehaviour&)> clear, std::function<void()> stamped = {});

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    Look m_look;
    TextID m_line;
    std::string m_name;
    int m_bounty;
    std::function<void(GameBehaviour&)> m_clear;
    std::function<void()> m_stamped;
    int m_frames = 0;
};

} // namespace Game
