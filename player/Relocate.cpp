// Objects find their way home: every object carries the PageName of its page, and a window hands
// the objects of other pages back to those pages' windows.
#include "classlib/SysUtils.h"
#include "player/AutoRunForm.h"
#include "player/MainForm.h"
#include "player/PageObjects.h"
#include "player/TempForm.h"

void TAutoRunForm::RelocatePageObjects()
{
    player::TMainForm* loader = session_.Loader;
    if (!loader)
        return;
    auto& pages = loader->PageList;
    // The window of a page, built when it has none.
    auto windowOf = [&](player::A_CForm& page) -> TAutoRunForm* { return EnsureWindow(page); };

    AnsiString movedFor;
    bool moved = false;
    for (int i = ControlCount() - 1; i >= 0; --i) {
        if (i >= ControlCount())
            continue;
        TControl* control = Controls(i);
        const AnsiString name = PageNameOf(control);
        if (name.empty())
            continue;  // the window's own pictures without a page, and controls of no page
        for (auto& page : pages) {
            if (!SameText(page->PageName, name))
                continue;
            TAutoRunForm* home = windowOf(*page);
            if (home != this) {
                movedFor = name;
                control->SetParent(loader);
                moved = true;
                break;
            }
        }
    }
    if (moved)
        if (player::A_CForm* page = loader->FindPageByName(movedFor))
            if (TAutoRunForm* home = windowOf(*page))
                for (int i = loader->ControlCount() - 1; i >= 0; --i)
                    loader->Controls(i)->SetParent(home);

    if (TTempForm* parking = session_.TempForm)
        for (int i = parking->ControlCount() - 1; i >= 0; --i) {
            if (i >= parking->ControlCount())
                continue;
            TControl* control = parking->Controls(i);
            const AnsiString name = PageNameOf(control);
            if (name.empty())
                continue;
            for (auto& page : pages)
                if (SameText(page->PageName, name))
                    if (TAutoRunForm* home = windowOf(*page))
                        control->SetParent(home);
        }
}
