#pragma once

#include "foundation/core/Service.h"

#include <cstdint>
#include <memory>

class CFont;
namespace QXFramework {
class Behaviour;
}

namespace String {

// The message key and the automatic presses of computer players (bound through
// Utility::Service<String::IMessageInput>). The defaults read the pad of the acting player and press
// the keys of a computer player on its virtual pad (Gamepad slot 5); the start-up binds a version
// that adds the online decision synchronisation.
class IMessageInput {
public:
    virtual ~IMessageInput() = default;
    // True when the message key came this frame (decide or cancel); keyWait tells a key wait from
    // the "show the rest at once" test.
    virtual bool CheckMessageKey(bool keyWait);
    // Queues an automatic press of mask after the given frames for a computer-controlled acting player.
    virtual void CpuKeyPush(std::uint32_t mask, int frames);
    // Online menu-decision synchronisation: true while it runs; start and stop push a coroutine on
    // the behaviour and return true when they must be waited for.
    virtual bool IsSyncButtonActive() { return false; }
    virtual bool SyncButtonStart(const std::shared_ptr<QXFramework::Behaviour>& behaviour) { return false; }
    virtual bool SyncButtonStop(const std::shared_ptr<QXFramework::Behaviour>& behaviour) { return false; }
};
IMessageInput& GetMessageInput();

bool CheckMessageKey(bool keyWait);
void CpuKeyPush(std::uint32_t mask, int frames);
// The default pad path of the automatic presses: one queued press counts down once per key check
// and then shows on the virtual pad for one check.
void StepAutoKeys();
void ClearAutoKeys();

// Set while a key wait has queued an automatic press, so that it is queued once per wait.
extern bool AutoKeyRequest;
// While on, passing a key wait stops a voice that is still playing.
extern bool VoiceCut;

// The fonts that texts made with the current fonts receive: main = font table entry n, second =
// entry n + 3.
void SetFontIndex(int n);
void SetSubFontIndex(int n);
int GetFontIndex();
int GetSubFontIndex();
std::shared_ptr<CFont> CurrentMainFont();
std::shared_ptr<CFont> CurrentSubFont();
// The font table entry of a font, or -1.
int FontEntryOf(const CFont* font);

} // namespace String
