#pragma once
// The classes that an object block may name, in their fixed table order.
#include "classlib/ComponentText.h"

// Fills TAllComponentClass; both programs call it once before any window is created and then
// RegisterComponentClasses(TAllComponentClass).
void InitComponentClasses();
// Unregisters the table and empties it; called once when a program ends.
void DoneComponentClasses();
