#pragma once
// The project keeps its texts in an ANSI code page: a typed letter it has no place for would be
// stored as "?" without a word. Where a typed text enters the project, the user is told which.
#include <QString>

// One warning box naming each letter of `typed` that the code page cannot store, once; nothing
// when it can store them all.
void SayLettersTheCodePageLoses(const QString& typed);
