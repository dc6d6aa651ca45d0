// The sound packs: a short generated tone for every music, effect and voice name of the sound
// manager's tables. Music loops (a loop start inside the piece); "_l" effects loop from the start.
#include "DataGen.h"
#include "OggOpusWriter.h"
#include "PackWriter.h"

#include "foundation/sound/SoundNameTable.h"

#include <cmath>
#include <optional>

namespace SoundPacksLocal {

// A tone of `frames` frames with short fades at both ends; `shape` varies the timbre.
std::vector<std::int16_t> Tone(std::uint32_t frames, int channels, double hz, int shape) {
    std::vector<std::int16_t> pcm(frames * channels);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = i / 48000.0;
        const double edge = std::min(1.0, std::min(i, frames - 1 - i) / 480.0);
        double v = std::sin(2 * M_PI * hz * t);
        if (shape == 1) v = 0.6 * v + 0.4 * std::sin(4 * M_PI * hz * t);
        for (int c = 0; c < channels; ++c)
            pcm[i * channels + c] = static_cast<std::int16_t>(6000 * edge * v);
    }
    return pcm;
}

// A spoken line lasts a second, as a short one does, so that a script that waits
// for the end of a voice (a computer player's line) waits as it does in a game.
constexpr std::uint32_t kVoiceFrames = 48000;

double Pitch(int index) {
    return 220.0 * std::pow(2.0, (index % 24) / 12.0);
}

std::vector<std::uint8_t> Sound(std::uint32_t frames, int channels, double hz, int shape,
                                std::optional<std::uint32_t> loopStart) {
    DataGen::OggOpusOptions options;
    options.channels = channels;
    options.bitrate = channels == 2 ? 32000 : 16000;
    options.loopStart = loopStart;
    options.loopEnd = frames - 1;
    return DataGen::EncodeOggOpus(Tone(frames, channels, hz, shape), options);
}

} // namespace SoundPacksLocal

MASU_DATAGEN(SoundPacks) {
    using Entries = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
    Entries bgm;
    for (int n = 0; n < SoundNameTable::kBGMCount; ++n)
        bgm.emplace_back(SoundNameTable::BGM()[n] + ".bgm",
                         SoundPacksLocal::Sound(48000, 2, SoundPacksLocal::Pitch(n), 0, 9600));
    ctx.Write("/BGM.pck", DataGen::BuildPack(std::move(bgm)));

    Entries se;
    for (int n = 0; n < SoundNameTable::kSECount; ++n) {
        const std::string name = SoundNameTable::SE()[n] + ".se";
        const bool looped = name.find("_l.") != std::string::npos;
        se.emplace_back(name,
                        SoundPacksLocal::Sound(looped ? 19200 : 9600, 1, SoundPacksLocal::Pitch(n) * 2, 1,
                                               looped ? std::optional<std::uint32_t>(0) : std::nullopt));
    }
    ctx.Write("/SE.pck", DataGen::BuildPack(std::move(se)));

    for (int language = 0; language < 2; ++language) {
        Entries voice;
        for (int n = 0; n < SoundNameTable::kVoiceCount; ++n)
            voice.emplace_back(SoundNameTable::Voice()[n] + ".voice",
                               SoundPacksLocal::Sound(SoundPacksLocal::kVoiceFrames, 1,
                                                      SoundPacksLocal::Pitch(n) * 1.5, language,
                                                      std::nullopt));
        ctx.Write(language == 0 ? "/Voice.pck" : "/Voice-en.pck", DataGen::BuildPack(std::move(voice)));
    }
}
