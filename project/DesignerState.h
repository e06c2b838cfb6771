#pragma once
// What project storage reads of the designer: its folders, the project settings holder, the
// balloon-hint style and the page list. The designer's main window implements it.
#include "classlib/Exceptions.h"
#include "project/PageRecord.h"

class TCustomHintLabel;
class TCustomhint;

class IDesignerState {
public:
    virtual ~IDesignerState() = default;
    // The designer's own folder, without trailing backslash; its "\Temp" holds the working copies.
    virtual AnsiString AppFolder() const = 0;
    // The open project's folder, without trailing backslash.
    virtual AnsiString ProjectFolder() const = 0;
    // The project settings holder, written as the project file's application block.
    virtual TCustomHintLabel& ProjectSettings() = 0;
    // The designer's balloon-hint style, which takes the project's hint settings when one is read.
    virtual TCustomhint& CustomHint() = 0;
    virtual TPageList& PageList() = 0;
};
