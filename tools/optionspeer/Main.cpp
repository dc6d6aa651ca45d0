// masu-optionspeer: one machine of an online group that opens the options screen, for the online
// options tests. The real game runs headless in this process (null devices, unpaced frames) and
// links to masu-lobby; an "owner" and one or two "members" form a group, make the same online board
// record (player 0 played on the owner's machine, the members' players after it in the order of
// their account ids, each on its machine's keyboard slot; one seed), meet at a barrier and open
// the board's options screen for player 0's turn. The hand at the owner's keyboard plays the
// scenario's presses whenever the screen waits for one (and answers its questions with Yes); the
// other machines follow player 0's input through the online layer, and their hands only pass the
// key waits of messages.
//
//   masu-optionspeer --lobby HOST:PORT --role owner|member [--scenario shared|leave|endall]
//                    [--machines 2|3] [--timeout-ms T]
//
// shared: Restore to Default (Yes), the Advantage page (player 1's advantage on), the Help page
//   (Help Mode on), the Config page (a greyed speed row tried, then Dot Effects one step on), the
//   secret rules (in week 7 the week limit from none to 7, Yes), the Switch page (player 1's greyed row
//   tried, then player 0 from Human to CPU Type A); the computer then takes over the turn and the screen
//   ends.
// leave: Title, "Leave the group", Yes.
// endall: under rules that lock the advantages in a group (the rules' online flag), the Advantage
//   page (player 1's advantage tried), then Title, "End for all players", Yes.
//
// Once the owner's group is made it prints "waiting room". When the screen has ended each machine
// still in the group meets the others at a barrier, then every machine prints three lines:
// "digest ..." with what every machine of the group must agree on (each player's com, comType,
// becameCom, whether it has a pad, its member state and whether it still has a member; the
// advantages, the week limit, Help Mode, the three speeds, the screen's result, the takeover, the CRandom
// state) and "local ..." with what belongs to this machine (the players' pad slots, its options and settings
// of Dot Effects and the battle music, whether it showed "Updating settings..." or "Only one person remains
// in group.", whether it is still in the group) and "barriers ..." with the sequence number of each barrier
// the machine passed and a hash of its digest just after it (the leave-pending counters left out: each
// machine sees a member leave at a time of its own). Exit code 0 on success; 1 with a line on stderr when a
// step fails or the time limit passes; 2 for bad arguments.
#include "Options.h"
#include "Peer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    OptionsPeer::Options options;
    bool ok = argc % 2 == 1;
    for (int i = 1; ok && i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--lobby")
            options.lobby = value;
        else if (key == "--role")
            options.role = value;
        else if (key == "--scenario")
            options.scenario = value;
        else if (key == "--machines")
            options.machines = std::atoi(value.c_str());
        else if (key == "--timeout-ms")
            options.timeoutMs = std::atol(value.c_str());
        else
            ok = false;
    }
    ok = ok && (options.role == "owner" || options.role == "member") &&
         (options.scenario == "shared" || options.scenario == "leave" || options.scenario == "endall") &&
         (options.machines == 2 || options.machines == 3) && options.timeoutMs > 0;
    if (!ok) {
        std::fprintf(stderr, "usage: masu-optionspeer --lobby HOST:PORT --role owner|member "
                             "[--scenario shared|leave|endall] [--machines 2|3] [--timeout-ms T]\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MASU_LOBBY", options.lobby.c_str(), 1);
    std::signal(SIGPIPE, SIG_IGN);
    OptionsPeer::Peer peer(options);
    OptionsPeer::Peer::Exit(peer.Run());
}
