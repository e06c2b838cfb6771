#pragma once
// Filling the property grid's rows: an object's rows by its kind, the page's rows, and the action
// rows that follow both. The main window calls these inside its own guards (the filling flag, the
// focus sink); they touch nothing but the rows.
#include "classlib/Component.h"
#include "classlib/Forms.h"
#include "classlib/Graphics.h"
#include "inspector/InspectorRows.h"
#include "project/PageRecord.h"

// What the action rows read of the designer: the current page (its TabName and media names) and
// the sub-page and link-page lists the page tabs keep.
struct TActionRowContext {
    const A_CForm* Page = nullptr;
    const TStrings* SubPageNames = nullptr;
    const TStrings* LinkPageNames = nullptr;
};

// The object's rows by its class name (compared exactly), then its click-action rows where its
// kind has them. A class of no kind leaves the grid empty. The selection is kept, or moved up to
// the last two rows when it would lie below them.
void ShowObjectRows(TValueListRows& rows, TPersistent& object, const AnsiString& controlClass,
                    const TActionRowContext& context);

// What the page rows read beside the page record: its design form and the design surface's pictures.
struct TPageRowSource {
    const A_CForm& Record;
    const TForm& DesignForm;
    const TPicture& PageIcon;
    const TPicture& ShapeImage;
    const TPicture& BackImage;
};

// The 33 page rows and the page's start-action rows.
void ShowPageRows(TValueListRows& rows, const TPageRowSource& page, const TActionRowContext& context);

// Appends the action row under `key` ("Start Action" or "Click Action") and the rows its action
// text (compared exactly) adds.
void ShowActionRows(TValueListRows& rows, const AnsiString& key, const AnsiString& action, const AnsiString& files,
                    const AnsiString& closeText, const AnsiString& loadList, const TActionRowContext& context);
