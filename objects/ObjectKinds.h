#pragma once
// The kinds of page object: the one-byte kind code that selects insert tools, factories and clone
// routines, and one table row per kind with everything the programs need to know about it: its kind
// word (used in object names and selector entries), the class an object block names, whether it
// has a window of its own, which of a page's name lists it joins and what the player does to its
// text when it builds a page. Code that must treat kinds differently reads the row instead of
// switching on classes.
#include <QPoint>
#include <cstdint>
#include <span>

#include "classlib/Component.h"

class TControl;
class TWinControl;
class TDesignSite;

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

// The name lists of a page record that an object's CommentName joins when the page is loaded into
// the designer; the inspector offers them as pick lists.
enum TNameList : unsigned {
    nlTextViewer = 1,  // can show another object's text comment
    nlPicture = 2,     // picture objects
    nlMedia = 4,       // media players and slide shows
    nlLoadTarget = 8,  // files can be loaded into it
};

// What the player does to an object's own text (caption or lines) when it places it on a page. The
// stored form writes an empty text as one blank so that it survives the class library's reader;
// placing takes the blank away again.
enum class TPlayTrim {
    None,          // the text stays as read
    Trim,          // the text loses its leading and trailing blanks
    EmptyIfBlank,  // a text of blanks only becomes empty; any other stays exactly as read
};

// Which kept copy of the object's text the player fills after the trim, for the hover handlers
// that show comments in the object to put back.
enum class TBackText { None, CaptionBack, TextBack };

struct TObjectKindInfo {
    TObjectKind Code;
    const char* Word;       // "Label", "Button" ...
    const char* ClassName;  // the kind class: the design-time placeholder for web views and Flash
    bool Holder;            // has a window of its own; without a page it sits on a hidden form
    unsigned NameLists;     // TNameList flags
    TPlayTrim PlayTrim;
    TBackText PlayBack;
    bool ShownWhenPlaced;   // made visible when the player places it (it is made hidden)
    // The object's own text (caption, text or lines joined with CR LF after each); null for kinds
    // without one. The setter with an empty text empties the lines.
    AnsiString (*GetText)(const TControl& object);
    void (*SetText)(TControl& object, const AnsiString& text);
    // The designer's factory (ObjectFactories.h) and clone routine (ObjectClones.h).
    TControl* (*Create)(TDesignSite& site, QPoint point, TWinControl& page);
    TControl* (*Clone)(int left, int top, const TControl& source, TWinControl& owner);
};

// The rows of the 21 kinds, in code order.
std::span<const TObjectKindInfo> ObjectKindTable();
// The row of a code; null for okNone, 10, okPageImage and codes above 23.
const TObjectKindInfo* KindInfo(TObjectKind kind);
// The row whose kind class is named exactly so; null for any other name.
const TObjectKindInfo* KindInfoOfClass(const AnsiString& className);

// "Label", "Button" ... ; empty for okNone, okPageImage and codes without a kind.
AnsiString KindWord(TObjectKind kind);

// The kind of a control: the first kind class in the fixed test order that it is an instance of
// (class or descendant); a picture control that is not a picture object is a page picture; anything
// else, the run-time web view and Flash classes included, is okNone.
TObjectKind ObjectKindOf(const TComponent* control);

// What the player does to an object of a page it builds: the kind's text trim, the kept copy of
// the text, and visibility for kinds made hidden. Controls of no kind are left alone.
void PrepareKindForPlay(TControl& object);

// The running program's folder in the system's path form (backslashes), without trailing backslash:
// the program's name cut before its last backslash; empty for a name without one.
AnsiString GetExeFolder();
