#pragma once
// A_CForm in the designer's layout: one record per page of the open project, holding the page
// settings that the project file stores, the page's design form and tab, and the name lists of
// the objects on its design form.
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "classlib/Forms.h"
#include "project/PageSettings.h"

struct A_CForm : TPageSettings {
    A_CForm() = default;
    explicit A_CForm(TPageSettings settings) : TPageSettings(std::move(settings)) {}

    // The design form, built from the page's working copy while the page is current; empty otherwise.
    QPointer<TForm> Form;
    // The page's tab: caption PageName, component name TabName.
    QPointer<QWidget> TabSheet;
    QRegion ShapeRegion;  // the shape picture's region, clipping the design-time shadow
    // Where the page's file was looked for when the project was opened and was not there; empty
    // when it was. Such a page is not saved without objects, so a save never makes the loss of its
    // file final; it is cleared once the page is saved with objects.
    AnsiString MissingPageFile;
    // Set with it when something that is no regular file (a folder, a FIFO, a device) stood under
    // that name: the page opens as for a missing file, and the user is told what stood there.
    bool PageFileNotRegular = false;
    // Digests of what the page's working copy holds, as its last writer noted it, and of the
    // earlier copies it holds the same page as (project/WorkingCopies.h); empty when none did.
    std::vector<AnsiString> WorkingCopyDigests;
    // The designer's count of changes when the page's design form was built whole from its working
    // copy; none when the form holds less than that copy (a block that could not be read).
    std::optional<unsigned long long> ChangesWhenShown;
    // Names of the objects on the design form, by what they can do; they live with the form.
    std::unique_ptr<TStrings> TextViewerNames;
    std::unique_ptr<TStrings> PictureNames;
    std::unique_ptr<TStrings> MediaNames;
    std::unique_ptr<TStrings> LoadTargetNames;
};

// The open project's pages in tab order.
using TPageList = std::vector<std::unique_ptr<A_CForm>>;
