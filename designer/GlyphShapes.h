#pragma once
// What the designer's own drawings share, the tool button pictures and the application icon: their
// colours and the shapes both draw, so that the icon looks like one of the tools.
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace designer::glyphs {

inline const QColor kInk(40, 40, 48);
inline const QColor kPaper(255, 255, 255);
inline const QColor kBlue(40, 96, 200);
inline const QColor kSky(150, 200, 240);
inline const QColor kGreen(40, 150, 60);
inline const QColor kRed(200, 40, 40);
inline const QColor kYellow(240, 200, 60);
inline const QColor kBrown(150, 100, 50);
inline const QColor kGrey(170, 170, 175);

// Lines from here on in that colour and width, with round ends and corners.
void Outline(QPainter& p, const QColor& color = kInk, double width = 1.0);

// A program window: a white client area with a title bar `titleHeight` high across its top,
// outlined in ink lines `lineWidth` wide.
void WindowFrame(QPainter& p, const QRectF& frame, double titleHeight, double lineWidth = 1.0,
                 const QColor& title = kBlue);

}  // namespace designer::glyphs
