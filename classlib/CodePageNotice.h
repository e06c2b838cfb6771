#pragma once
// The project keeps its texts in an ANSI code page: a typed letter it has no place for would be
// stored as "?" without a word. Where a typed text enters the project, the user is told which.
#include <QString>

class QWidget;

// One warning box naming each letter of `typed` that the code page cannot store, once; nothing
// when it can store them all.
void SayLettersTheCodePageLoses(const QString& typed);

// The letters the code page could not store that were typed into the edits and editable drop-downs
// on `window` since they were last asked, each once; the asking forgets them.
QString TakeLettersLostOn(QWidget& window);
