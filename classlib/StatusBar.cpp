/*
 * Keeps a list of panels and paints each one in a lowered frame. Text passes through the code
 * page, or, for panels marked NamesHostPaths, shows its paths as the host names them. PanelRect
 * lays panels out left to right from their widths, and the last panel stretches to the bar's right
 * edge. Setters repaint only the panel they change, and At raises EListError for a bad index.
 */
#include "classlib/StatusBar.h"

#include <QPainter>

#include "classlib/Colors.h"
#include "classlib/Exceptions.h"
#include "classlib/PropBuilders.h"
#include "platform/CodePage.h"
#include "platform/ShownPath.h"

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner, clBtnFace)
{
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
    SetColor(clBtnFace);
}

const TPropTable& TStatusBar::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TCustomControl::StaticProps());
        t.Add(PropAlign());
        t.Add(PropColor(clBtnFace));
        t.Add(PropFont());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

TStatusPanel& TStatusBar::AddPanel(int width)
{
    panels_.push_back({width, ""});
    update();
    return panels_.back();
}

const TStatusPanel& TStatusBar::At(int index) const
{
    if (index < 0 || index >= PanelCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return panels_[static_cast<size_t>(index)];
}

const AnsiString& TStatusBar::PanelText(int index) const { return At(index).Text; }

int TStatusBar::PanelWidth(int index) const { return At(index).Width; }

void TStatusBar::SetPanelText(int index, const AnsiString& text)
{
    // At is reused for its index check. The panel it returns belongs to panels_ of this bar, so
    // the cast only regains write access.
    TStatusPanel& panel = const_cast<TStatusPanel&>(At(index));
    panel.Text = text;
    panel.NamesHostPaths = false;
    update(PanelRect(index));
}

void TStatusBar::SetPanelPathText(int index, const AnsiString& text)
{
    SetPanelText(index, text);
    // SetPanelText clears the flag, so it must be set after that call. The repaint from update is
    // only scheduled, so it still sees the flag.
    const_cast<TStatusPanel&>(At(index)).NamesHostPaths = true;
}

QRect TStatusBar::PanelRect(int index) const
{
    int x = 0;
    // For example, with widths 50, 80 and 60 on a 300-pixel bar, panel 2 starts at x=130. Being
    // last, it gets 170 pixels, drawn as 168, from y 2 with height Height()-2.
    for (int i = 0; i < index; ++i)
        x += At(i).Width;
    const bool last = index == PanelCount() - 1;
    const int width = last ? std::max(Width() - x, 0) : At(index).Width;
    return QRect(x, 2, std::max(width - 2, 0), std::max(Height() - 2, 0));
}

namespace {

// The words of `text` that fit in `width` pixels, with "..." after them when some do not; the
// text cut at the edge when not even its first word fits.
QString WholeWordsThatFit(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString more = "...";
    // The text is cut at each space, from the last one backwards, so the longest run of whole
    // words that fits together with "..." is returned first.
    for (qsizetype end = text.lastIndexOf(' '); end > 0; end = text.lastIndexOf(' ', end - 1)) {
        const QString words = text.left(end).trimmed() + more;
        if (metrics.horizontalAdvance(words) <= width)
            return words;
    }
    // When there is no space, or no run of words fits, Qt's elision cuts the text at the pixel
    // edge instead.
    return metrics.elidedText(text, Qt::ElideRight, width);
}

}  // namespace

void TStatusBar::Paint(QPainter& canvas)
{
    canvas.fillRect(QRect(0, 0, Width(), Height()), ToQColor(Color()));
    canvas.setFont(Font().ToQFont());
    for (int i = 0; i < PanelCount(); ++i) {
        const QRect r = PanelRect(i);
        canvas.setPen(ToQColor(clBtnShadow));
        canvas.drawLine(r.topLeft(), r.topRight());
        canvas.drawLine(r.topLeft(), r.bottomLeft());
        canvas.setPen(ToQColor(clBtnHighlight));
        canvas.drawLine(r.bottomLeft(), r.bottomRight());
        canvas.drawLine(r.topRight(), r.bottomRight());
        canvas.setPen(ToQColor(Font().Color));
        const TStatusPanel& panel = panels_[size_t(i)];
        // The text sits inside the frame: 3 pixels in from the left, 2 from the right and 1 from
        // the top and bottom.
        const QRect textArea = r.adjusted(3, 1, -2, -1);
        const QString text = panel.NamesHostPaths ? platform::ShownText(panel.Text) : platform::AnsiToQString(panel.Text);
        canvas.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                        panel.WholeWords ? WholeWordsThatFit(text, canvas.fontMetrics(), textArea.width()) : text);
    }
}
