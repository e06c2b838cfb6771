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
    TStatusPanel& panel = const_cast<TStatusPanel&>(At(index));
    panel.Text = text;
    panel.NamesHostPaths = false;
    update(PanelRect(index));
}

void TStatusBar::SetPanelPathText(int index, const AnsiString& text)
{
    SetPanelText(index, text);
    const_cast<TStatusPanel&>(At(index)).NamesHostPaths = true;
}

QRect TStatusBar::PanelRect(int index) const
{
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += At(i).Width;
    const bool last = index == PanelCount() - 1;
    const int width = last ? std::max(Width() - x, 0) : At(index).Width;
    return QRect(x, 2, std::max(width - 2, 0), std::max(Height() - 2, 0));
}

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
        canvas.drawText(r.adjusted(3, 1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter,
                        panels_[size_t(i)].NamesHostPaths ? platform::ShownText(panels_[size_t(i)].Text)
                                                          : platform::AnsiToQString(panels_[size_t(i)].Text));
    }
}
