#pragma once
// TStatusBar: the class library's status bar at the bottom of a window, a row of panels of fixed
// widths (the last one takes the rest) each showing one line of text in a lowered frame.
#include <vector>

#include "classlib/Controls.h"

struct TStatusPanel {
    int Width = 50;
    AnsiString Text;
    bool NamesHostPaths = false;  // the text names host paths: they show as the host names them
    // A text longer than the panel shows as many of its words as fit, whole, and "..." after them,
    // rather than cut at the panel's edge: for messages whose whole text is said elsewhere too.
    bool WholeWords = false;
};

class TStatusBar : public TCustomControl {
    DECLARE_PERSISTENT(TStatusBar, TCustomControl)
public:
    explicit TStatusBar(TComponent* owner);  // aligned to the bottom, 19 pixels high

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    TStatusPanel& AddPanel(int width);
    // The panel's text; an index without a panel raises EListError, as the collection does.
    const AnsiString& PanelText(int index) const;
    void SetPanelText(int index, const AnsiString& text);
    // A text that names host paths (a folder, a message about a file): the paths read as the host
    // names them, the words around them through the code page.
    void SetPanelPathText(int index, const AnsiString& text);
    int PanelWidth(int index) const;
    // The rectangle a panel is drawn in.
    QRect PanelRect(int index) const;

protected:
    void Paint(QPainter& canvas) override;

private:
    const TStatusPanel& At(int index) const;
    std::vector<TStatusPanel> panels_;
};
