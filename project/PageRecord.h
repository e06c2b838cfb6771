#pragma once
// A_CForm in the designer's layout: one record per page of the open project, holding the page
// settings that the project file stores, the page's design form and tab, and the name lists of
// the objects on its design form.
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <vector>

#include "classlib/Colors.h"
#include "classlib/Forms.h"
#include "classlib/Strings.h"

struct A_CForm {
    // The design form, built from the page's working copy while the page is current; empty otherwise.
    QPointer<TForm> Form;
    // The page's tab: caption PageName, component name TabName.
    QPointer<QWidget> TabSheet;

    AnsiString PageName;
    AnsiString Caption;
    AnsiString TabName;  // the page kind and the file name of the page object file
    int Staytime = 0;
    bool ClickContinue = false;
    TColor BackColor = clBlack;
    TColor GradualColor = clBlack;
    AnsiString BackImageStyle;
    AnsiString GradualStyle;
    bool TransparentColor = false;
    TColor TransparentColorValue = clBlack;
    AnsiString StartAction;
    AnsiString Files;
    AnsiString Parameter;
    AnsiString Closeb;  // "True" or "False"
    int HintC = 0;      // carried with the page; nothing acts on it
    int HintP = 0;      // carried with the page; nothing acts on it
    bool Selected = false;
    bool Shadow = false;
    TColor ShadowColor = clBlack;
    int ShadowXoff = 0;
    int ShadowYoff = 0;
    int ShadowAlpha = 0;
    QRegion ShapeRegion;  // the shape picture's region, clipping the design-time shadow
    bool FadeIn = false;
    int FadeInDelay = 0;
    int FadeInStep = 0;
    bool FadeOut = false;
    int FadeOutDelay = 0;
    int FadeOutStep = 0;
    // Names of the objects on the design form, by what they can do; they live with the form.
    std::unique_ptr<TStrings> TextViewerNames;
    std::unique_ptr<TStrings> PictureNames;
    std::unique_ptr<TStrings> MediaNames;
    std::unique_ptr<TStrings> LoadTargetNames;
    AnsiString PageShape = "Normal";
    AnsiString BorderStyle = "Single";
    AnsiString CursorFile;
    AnsiString CursorHint;
    bool CursorShowHint = false;
    TStrings ObjectLoadFile;  // "object name=file" pairs for the start action "Load File For Objects"
    int Width = 0;
    int Height = 0;
};

// The open project's pages in tab order.
using TPageList = std::vector<std::unique_ptr<A_CForm>>;
