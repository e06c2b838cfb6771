#pragma once
// The pictures of the main window's tool buttons: our own drawings, made by code at start so that
// they are the same on every run and need no picture files beside the program.
#include <QImage>
#include <string_view>

namespace designer {

// Side of every tool button picture, in pixels.
constexpr int kToolGlyphSize = 20;

// The picture of the tool button of that component name, drawn on the button face colour, which
// the button leaves out (its bottom-left pixel is always that colour); a null image for a name
// without one (separators).
QImage ToolGlyph(std::string_view buttonName);

// Side of the picture on the tabs of the object template groups, in pixels.
constexpr int kGroupTabGlyphSize = 16;
// The folder filling of that picture, by which it is told on the screen.
inline constexpr unsigned kGroupTabFolderRgb = 0xF0C83C;
// The picture of an object template group's tab: a folder holding shapes, on a clear ground.
QImage GroupTabGlyph();

}  // namespace designer
