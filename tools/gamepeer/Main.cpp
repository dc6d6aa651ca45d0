// masu-gamepeer: one machine of a group that sets up and plays a whole online game, for the
// multi-machine milestone tests. The real game runs headless in this process (null devices,
// unpaced frames) and links to masu-lobby. The hand at the keyboard walks the title and the setup
// screens by where the program stands: the owner opens an open group for two humans and two
// computer players (or three humans and one computer player), the members find it and join it, and
// every machine runs the order, character, computer-player and final-check screens. After the
// final check each machine hands its human's seat to the computer, so the game plays itself alike
// everywhere to the logo.
//
//   masu-gamepeer --lobby HOST:PORT --role owner|member [--seed S] [--humans 2|3] [--cut-at-turn K]
//                 [--timeout-ms T] [--trace on] [--password on] [--shots DIR]
//
// --password on: the owner opens a password group (ＡＡＡ) and the members type the password.
// --shots DIR: the game runs on the renderer (llvmpipe headless) and writes DIR/NN-SCREEN.png of each
// setup screen once it has stood for a moment, and "shot NN-SCREEN: FAULTS" for texts out of place.
//
// Lines printed (standard output):
//   "sync start|pass SEQ STEP"  each barrier of the setup, with the step that asked for it;
//   "waiting room"              the owner's group exists and waits for its members;
//   "start DIGEST game UUID"    after the final check: the state digest of the game the setup built
//                               (without the random generator) and the game id, both in hex;
//   "turn K WEEK DAY PLAYER DIGEST" at every turn start (DIGEST: GameWork::StateDigest in hex);
//   "logo DIGEST"               when the game has come to the logo;
//   "cut at turn K"             --cut-at-turn: this machine dropped its lobby link;
//   "ended in title mode"       after a cut (on every machine): the game came back to the title;
//   "setup STACK"               --trace on: the setup stack whenever it changes;
//   "message TEXT"              --trace on: the message window's text (its ASCII) whenever it changes.
// Exit code 0 on success; 1 with a report on stderr when a step fails or the time limit passes (the
// report names where the setup and the board stand and the last barriers); 2 for bad arguments.
#include "Options.h"
#include "Peer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    GamePeer::Options options;
    bool ok = argc % 2 == 1;
    for (int i = 1; ok && i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--lobby")
            options.lobby = value;
        else if (key == "--role")
            options.role = value;
        else if (key == "--seed")
            options.seed = static_cast<std::int32_t>(std::strtol(value.c_str(), nullptr, 10));
        else if (key == "--humans")
            options.humans = std::atoi(value.c_str());
        else if (key == "--cut-at-turn")
            options.cutAtTurn = std::atoi(value.c_str());
        else if (key == "--trace")
            options.trace = value == "on";
        else if (key == "--password")
            options.password = value == "on";
        else if (key == "--shots")
            options.shots = value;
        else if (key == "--timeout-ms")
            options.timeoutMs = std::atol(value.c_str());
        else
            ok = false;
    }
    ok = ok && (options.role == "owner" || options.role == "member") &&
         (options.humans == 2 || options.humans == 3) && options.timeoutMs > 0;
    if (!ok) {
        std::fprintf(stderr,
                     "usage: masu-gamepeer --lobby HOST:PORT --role owner|member [--seed S] [--humans 2|3] "
                     "[--cut-at-turn K] [--timeout-ms T] [--trace on] [--password on] [--shots DIR]\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::signal(SIGPIPE, SIG_IGN);
    GamePeer::Peer peer(options);
    GamePeer::Peer::Exit(peer.Run());
}
