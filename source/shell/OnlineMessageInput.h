// The message key of the running program: the pad's decide or cancel with the framework's own path
// for automatic presses, and, online, the pad synchroniser's decision sync that keeps texts that wait
// for the player in step on every machine.
#pragma once

#include "framework/text/MessageInput.h"

// Texts that wait for the player keep the machines of an online game in step through the pad
// synchroniser's decision sync; offline there is no synchroniser and nothing waits, and neither
// does a window of this machine alone.
class OnlineMessageInput : public String::IMessageInput {
public:
    // Online, while a decision sync runs, the machine whose player the text waits for decides for
    // all: its press goes out to the others, and theirs comes in from it.
    bool CheckMessageKey(bool keyWait) override;
    bool IsSyncButtonActive() override;
    bool SyncButtonStart(const std::shared_ptr<QXFramework::Behaviour>& behaviour) override;
    bool SyncButtonStop(const std::shared_ptr<QXFramework::Behaviour>& behaviour) override;
};
