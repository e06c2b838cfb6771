#pragma once
// The project the desktop tests of saving and of kept work start on: a magenta main page "Welcome"
// and a cyan sub page "Products", each with a button, on the designer's yellow design area. The
// colours are found nowhere else on the screen.
#include "tests/designer/e2e/ScreenKit.h"

namespace two_page_project {

constexpr TColor kMagenta = TColor(0xFF00FF);
constexpr TColor kCyan = TColor(0xFFFF00);
constexpr TColor kYellow = TColor(0x00FFFF);
const QRgb kMagentaRgb = qRgb(255, 0, 255);
const QRgb kCyanRgb = qRgb(0, 255, 255);
const QRgb kYellowRgb = qRgb(255, 255, 0);
// Each page's button, "Go" on the main page and "Buy" on the sub page.
const QRect kButton(40, 40, 90, 30);

// The designer's settings in `app`: the yellow design area and `project` as the one to open.
inline void WriteTwoPageSettings(const QString& app, const QString& project)
{
    screen_kit::WriteDesignerSettings(app, project, "BackColor=" + std::to_string(kYellow) + "\r\n");
}

inline void WriteTwoPageProject(const QString& project)
{
    screen_kit::WriteProjectFiles(project,
                                  {{"MainPage", "Welcome", kMagenta, screen_kit::ButtonEntry("Go", kButton, "Welcome")},
                                   {"SubPage0", "Products", kCyan, screen_kit::ButtonEntry("Buy", kButton, "Products")}});
}

// The designer of the run started on the project, in the run's project folder, once it shows the
// main page; what went wrong, or nothing.
inline std::string StartOnTwoPageProject(screen_kit::TProgramRun& run)
{
    if (!run.Ready())
        return "the run's folders could not be made";
    WriteTwoPageProject(run.Project);
    WriteTwoPageSettings(run.App, run.Project);
    if (!run.StartDesigner())
        return "the designer did not start";
    if (!screen_kit::FindColourBox(kMagentaRgb, 30000))
        return "the project never showed: " + run.Designer.readAll().toStdString();
    return {};
}

inline void FocusDesigner() { screen_kit::FocusWindow(screen_kit::TProgramRun::DesignerWindow()); }

}  // namespace two_page_project
