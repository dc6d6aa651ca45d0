#pragma once

// Binds the services that the engine's lower layers call and its higher layers provide: the pad
// layer's sounds and glyph style, the options' effects, the message key with the online decision
// sync, the script host and the network icon's host. Run by every start-up, after the game's
// install: a service or host that the game has bound already is left as it is.
void BindEngineServices();
