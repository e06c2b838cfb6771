#pragma once
// The designer's install mode: the converter's window is shown without its buttons while every
// text template, the default project and the sample projects under the designer's folder are
// packed; then the program ends. Nothing waits for a user, so a build can run it.
#include "classlib/Strings.h"

// Packs the folder's templates; 0 when every file was converted or left alone, 1 when a file could
// not be read, inflated or written (each is named on the standard error stream).
int RunInstallMode(const AnsiString& appFolder);
