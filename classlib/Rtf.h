#pragma once
// Rich text on a QTextDocument: what the RTF reader leaves on a document and the writer takes from
// it. Qt reads and writes no RTF, so RtfReader.h and RtfWriter.h are our own codec; both agree on
// the paragraph values below.
//
// Lengths: RTF counts twips (1/1440 inch), a document counts pixels at 96 dpi, so 15 twips are
// one pixel. Font sizes are points on both sides.
#include <QTextBlock>
#include <QTextFormat>
#include <cmath>

namespace rtf {

constexpr double kTwipsPerPixel = 15.0;

inline double TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }
inline int PixelsToTwips(double pixels) { return static_cast<int>(std::lround(pixels * kTwipsPerPixel)); }

// A bullet paragraph keeps its RTF indents here: Qt draws the bullet left of the text, so the
// block's own margins hold what looks right and these hold what was read.
constexpr int kBulletFirstIndentProperty = QTextFormat::UserProperty + 0x5246;
constexpr int kBulletLeftIndentProperty = QTextFormat::UserProperty + 0x5247;

// Room for the bullet left of a bullet paragraph whose left indent is smaller.
constexpr double kBulletRoomPixels = 16.0;

enum class Align { Left, Center, Right, Justify };

// The paragraph formatting that RTF carries, in twips.
struct Paragraph {
    Align Alignment = Align::Left;
    int FirstIndent = 0;  // \fi, may be negative
    int LeftIndent = 0;   // \li
    int RightIndent = 0;  // \ri
    int SpaceBefore = 0;  // \sb
    int SpaceAfter = 0;   // \sa
    bool Bullet = false;
    bool operator==(const Paragraph&) const = default;
};

// The RTF paragraph of a document block: the values read for it, or those of a block made in Qt
// (list and block indents included in the left indent).
Paragraph ParagraphOf(const QTextBlock& block);

}  // namespace rtf
