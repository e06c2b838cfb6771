#pragma once
// The designer as the object inspector uses it: the selection, the current page and the calls that
// keep the design surface in step with an applied row. The designer's main window implements it;
// tests fake it.
#include <QSize>

#include "classlib/Controls.h"
#include "classlib/Graphics.h"
#include "project/PageRecord.h"

enum class TPagePicture { Icon, Shape, Back };

class IInspectorHost {
public:
    virtual ~IInspectorHost() = default;

    // The number of selected objects; counting also refreshes the handles' selection colours.
    virtual int UpdateSelectionTypes() = 0;
    // The one selected object (the current handle's control); null when none or several are.
    virtual TControl* CurrentObject() = 0;
    virtual A_CForm* CurrentPage() = 0;
    virtual const TPageList& PageList() = 0;
    // The open project's folder, without trailing backslash.
    virtual AnsiString ProjectFolder() const = 0;
    // Set once a row or an edit-button dialog has changed the project, so closing asks to save it.
    virtual void SetProjectModified() = 0;
    // The screen the page windows are held to.
    virtual QSize ScreenSize() const = 0;

    // The selection is being changed under program control: nothing the grid reports is applied.
    virtual bool IsChangingSelection() const = 0;
    // The last selected object is locked against every change.
    virtual bool SelectedObjectLocked() = 0;
    // The keyboard focus goes to the main window's off-screen edit, so no cell editor stays open.
    virtual void FocusOffscreenEdit() = 0;
    // The sub pages and the pages Link Page can go to, for the action rows.
    virtual const TStrings* SubPageNames() = 0;
    virtual const TStrings* LinkPageNames() = 0;

    // ---- the current object's selection handle
    virtual void SetHandleDisplayName(const AnsiString& name) = 0;
    // The sound the handle plays on hover, and whether it plays one.
    virtual void SetHandleSound(const AnsiString& soundType, bool sound) = 0;
    // The handle takes the object's bounds and repaints.
    virtual void AlignHandleToObject() = 0;
    // Refills the object selector from the current page, staying on the same entry.
    virtual void RefillObjectSelector() = 0;

    // ---- the current page
    virtual void SetPageTabCaption(A_CForm& page, const AnsiString& caption) = 0;
    virtual void SetStatusText(const AnsiString& text) = 0;
    // Shows or hides the design-time drop shadow with the page's offsets, colour and alpha.
    virtual void DrawPageShadow(bool show) = 0;
    // Repaints the design form's background from the page's colours, styles and the grid options.
    virtual void PaintFormBackground() = 0;
    // Stores the page's objects to its working copy and builds its design form again, so a new
    // window shape or border takes effect; every object and handle of the page is replaced.
    virtual void RebuildDesignForm() = 0;
    // The design surface's pictures of the current page: its icon, shape and back picture.
    virtual TPicture* PagePicture(TPagePicture which) = 0;
};
