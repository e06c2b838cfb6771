/*
 * Stands in for the designer behind IEditorHost. Each query returns a public field that the test
 * sets, and each notification records into a field that the test reads afterwards: modified state
 * as a flag, property-row refreshes as counts.
 */
#pragma once
// The designer as its dialogs see it, with a project folder, one current page and what the tests
// choose as the selected object.
#include "designer/EditorHost.h"
#include "project/PageRecord.h"

class FakeEditorHost : public IEditorHost {
public:
    AnsiString Folder;
    A_CForm Page;
    // Setting this false makes CurrentPage return null, as when no page is open.
    bool PageOpen = true;
    TControl* Object = nullptr;
    std::optional<QSize> HandleSize;
    TStrings SubPages;
    TStrings LinkPages;
    int GridX = 8;
    int GridY = 8;
    bool Modified = false;
    int PageRowsShown = 0;
    int ObjectRowsShown = 0;

    // Gives the page a tab name and allocates its four name lists, so tests can fill them directly
    // through Page.
    FakeEditorHost()
    {
        Page.TabName = "MainPage";
        Page.MediaNames = std::make_unique<TStrings>();
        Page.LoadTargetNames = std::make_unique<TStrings>();
        Page.TextViewerNames = std::make_unique<TStrings>();
        Page.PictureNames = std::make_unique<TStrings>();
    }

    AnsiString ProjectFolder() const override { return Folder; }
    A_CForm* CurrentPage() override { return PageOpen ? &Page : nullptr; }
    TControl* CurrentObject() override { return Object; }
    std::optional<QSize> CurrentHandleSize() override { return HandleSize; }
    const TStrings& SubPageNames() override { return SubPages; }
    const TStrings& LinkPageNames() override { return LinkPages; }
    int DesignGridX() const override { return GridX; }
    int DesignGridY() const override { return GridY; }
    void SetProjectModified(bool modified) override { Modified = modified; }
    void ShowPageProperties() override { ++PageRowsShown; }
    void ShowObjectProperties() override { ++ObjectRowsShown; }
};
