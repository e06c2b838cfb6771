#pragma once
// The kinds of page object: the one-byte kind code that selects insert tools, factories and clone
// routines, the kind word used in object names and selector entries, and the test that gives the
// kind of a control by the kind classes it belongs to.
#include <cstdint>

#include "classlib/Component.h"

enum TObjectKind : uint8_t {
    okNone = 0,
    okLabel = 1,
    okButton = 2,
    okImageButton = 3,
    okImage = 4,
    okMediaPlayer = 5,
    okRichText = 6,
    okBrowser = 7,
    okScrollText = 8,
    okAvi = 9,
    // 10 is not used
    okALabel = 11,
    okALinkLabel = 12,
    okEdit = 13,
    okMemo = 14,
    okText = 15,
    okRadioButton = 16,
    okCheckBox = 17,
    okSlideShow = 18,
    okPageImage = 19,  // the page's own pictures: no object, no name, no selector entry
    okFlash = 20,
    okBevel = 21,
    okDropDownList = 22,
    okListBox = 23,
};

// "Label", "Button" ... ; empty for okNone, okPageImage and codes without a kind.
AnsiString KindWord(TObjectKind kind);

// The kind of a control: the first kind class in the fixed test order that it is an instance of
// (class or descendant); a picture control that is not a picture object is a page picture; anything
// else, the run-time web view and Flash classes included, is okNone.
TObjectKind ObjectKindOf(const TComponent* control);

// The running program's folder in the system's path form (backslashes), without trailing backslash:
// the program's name cut before its last backslash; empty for a name without one.
AnsiString GetExeFolder();
