#pragma once
// The designer's application icon: our own drawing, made by code like the tool button pictures, so
// that every window of the designer (the main window, the splash, About, What's new, the action
// editor) shows the same picture on every run without picture files beside the program.
#include <QIcon>
#include <QImage>

namespace designer {

// The drawing at one size, on a transparent ground: a disc with a page window in front of it and a
// pen writing on the page.
QImage ApplicationIconImage(int size);
// The icon at the sizes windows and pictures ask for (16 to 256 pixels).
QIcon ApplicationIcon();
// Makes it the application's window icon, which every window without its own icon shows.
void InstallApplicationIcon();

}  // namespace designer
