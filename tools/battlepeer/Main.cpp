// masu-battlepeer: one machine of a two-machine battle, for the online battle tests. The real game
// runs headless in this process (null devices, unpaced frames) and links to masu-lobby; an "owner"
// and a "member" form a group of two, make the same online board record (player 0 played on the
// owner's machine, player 1 on the member's, each on its machine's keyboard slot; one seed), meet
// at a barrier and fight one battle between the two players from a board scene. The hand at this
// machine's keyboard presses decide, cancel and directions from a seeded script while the battle
// runs; the other player's buttons arrive through the online layer.
//
//   masu-battlepeer --lobby HOST:PORT --role owner|member [--seed S] [--mode battle|leave|stay]
//                   [--leave-at TYPE] [--timeout-ms T] [--hp N] [--presses mixed|patient]
//                   [--classes A,B] [--skills on]
//
// battle: at the end both machines meet at a second barrier and each prints one line, "digest ..."
//   with the end code, the board's result, both players' records (hp, money, statuses, items,
//   magic), the hit points of both players and the CRandom state at each command choice, each blow's slots, damage and the commands of both sides, and the CRandom state. Equal
//   lines mean the machines fought the same battle.
// leave: this machine cuts its lobby link the first time a coroutine of type TYPE (default
//   Battle::CoBcmdSelCommand, the command choice) runs in the battle, and prints "left during TYPE".
// stay: this machine fights on while the other one leaves.
// --hp N: both players start the battle with N hit points (a low number makes the first blow that
//   lands decide the battle, and the aftermath of the defeat runs on both machines).
// --classes A,B: players 0 and 1 fight with classes A and B (their special skills are those of
//   the classes).
// --skills on: every command choice is set on both machines: the acting side uses its special
//   skill and the other side defends.
// --presses patient: frames paced at one rate, and each press made only once the game has stood
//   still for a while, so that every press lands at the same step on both machines whatever their
//   timing; the button pressed follows from the seed and the place where the game stands, not from
//   the presses that went unread while the game waited for the other machine (the outcome of the
//   battle then depends on the seed alone).
// In leave and stay modes the program runs until the game is back in the title mode and prints
// "ended in title mode (NAME)".
// Exit code 0 on success; 1 with a line on stderr when a step fails or the time limit passes (the
// process then ends at once, whatever the game is doing); 2 for bad arguments.
#include "Options.h"
#include "Peer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    BattlePeer::Options options;
    bool ok = argc % 2 == 1;
    for (int i = 1; ok && i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--lobby")
            options.lobby = value;
        else if (key == "--role")
            options.role = value;
        else if (key == "--mode")
            options.mode = value;
        else if (key == "--leave-at")
            options.leaveAt = value;
        else if (key == "--seed")
            options.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (key == "--timeout-ms")
            options.timeoutMs = std::atol(value.c_str());
        else if (key == "--hp")
            options.hp = std::atoi(value.c_str());
        else if (key == "--presses")
            options.presses = value;
        else if (key == "--classes")
            ok = std::sscanf(value.c_str(), "%d,%d", &options.classes[0], &options.classes[1]) == 2;
        else if (key == "--skills")
            options.skills = value == "on";
        else
            ok = false;
    }
    ok = ok && (options.role == "owner" || options.role == "member") &&
         (options.mode == "battle" || options.mode == "leave" || options.mode == "stay") && options.timeoutMs > 0 &&
         options.hp >= -1 && (options.presses == "mixed" || options.presses == "patient");
    if (!ok) {
        std::fprintf(stderr, "usage: masu-battlepeer --lobby HOST:PORT --role owner|member [--seed S] "
                             "[--mode battle|leave|stay] [--leave-at TYPE] [--timeout-ms T] [--hp N] [--presses mixed|patient] "
                             "[--classes A,B] [--skills on]\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::signal(SIGPIPE, SIG_IGN);
    BattlePeer::Peer peer(options);
    BattlePeer::Peer::Exit(peer.Run());
}
