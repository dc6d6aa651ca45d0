#pragma once

#include <cstddef>
#include <cstdint>

// The list of destroy functions that shutdown runs: every singleton adds its destroyer when it is
// made, singletons released early take theirs out again, and shutdown runs the list by ascending
// priority and empties it. A destroyer runs while the list's mutex is held and must not call these.
using FinalizerFunction = void (*)();

void RegisterFinalizer(FinalizerFunction fn);
// Removes the first entry of fn; the list is unchanged when fn is not in it.
void UnregisterFinalizer(FinalizerFunction fn);
// Sets the priority of the first entry of fn; false when there is none.
bool SetFinalizerPriority(FinalizerFunction fn, int32_t priority);
// Sorts by ascending priority (equal priorities keep their order), calls each function, empties the list.
void RunFinalizers();
// The number of registered entries.
std::size_t FinalizerCount();
