#include "designer/InstallMode.h"

#include <cstdio>

#include "classlib/StdControls.h"
#include "designer/ApplicationIcon.h"
#include "designer/ConvertForm.h"

int RunInstallMode(const AnsiString& appFolder)
{
    // Without a main window to set it, the designer's icon is given here, for the one window shown.
    designer::InstallApplicationIcon();
    TConvertForm form(nullptr);
    form.Button1->Hide();
    form.Button2->Hide();
    form.Show();
    const TConvertReport report = form.PackTemplates(appFolder);
    form.Hide();
    for (const AnsiString& failed : report.Failed)
        std::fprintf(stderr, "Not converted: %s\n", failed.c_str());
    return report.Failed.empty() ? 0 : 1;
}
