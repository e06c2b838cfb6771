#pragma once
// TCustomMemo and TMemo: multi-line text over a QTextEdit in plain mode (a QPlainTextEdit has no
// paragraph alignment), with the class library's Lines, Alignment, BorderStyle, ReadOnly,
// ScrollBars and WordWrap. The Qt editor handles a mouse message first and the memo reports it
// afterwards (OnMouseDown, OnMouseMove, OnMouseUp, OnClick, OnDblClick).
#include <memory>
#include <optional>

#include "classlib/StdControls.h"
#include "classlib/Strings.h"

class QTextEdit;
class QTextDocument;
class TCustomMemo;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// The memo's lines as the text form sees them: "Lines.Strings" is read from and written to the
// memo itself, so its own list of lines is never used.
class TMemoStrings : public TStrings {
    DECLARE_PERSISTENT(TMemoStrings, TStrings)
public:
    explicit TMemoStrings(TCustomMemo& memo) : memo_(memo) {}
    TCustomMemo& Memo() const { return memo_; }

private:
    TCustomMemo& memo_;
};

class TCustomMemo : public TWinControl {
    DECLARE_PERSISTENT(TCustomMemo, TWinControl)
public:
    explicit TCustomMemo(TComponent* owner);  // 185 x 89, window colour, tab stop, word wrap
    ~TCustomMemo() override;  // the Qt editor goes first, so none of its signals reach a half-destroyed memo

    // One line per paragraph (and per line break inside one); a last empty paragraph is no line,
    // as in the class library.
    TStrings Lines() const;
    void SetLines(const TStrings& lines);  // plain text, in the memo's font
    // Lines.Add: the line goes after the last one, the caret follows it and the memo scrolls to
    // show it, without the text before it being set again.
    void AddLine(const AnsiString& line);
    // The lines name host paths (a log of file work): each shows as the host names it, beside the
    // code page's words.
    bool ShowsHostPaths() const { return showsHostPaths_; }
    void SetShowsHostPaths(bool value) { showsHostPaths_ = value; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

    QTextDocument& Document() const;

    // Entries of the published properties, for the classes that publish them.
    static TPropInfo PropAlignment();
    static TPropInfo PropBorderStyle();
    static TPropInfo PropLines();
    static TPropInfo PropReadOnly();
    static TPropInfo PropScrollBars();
    static TPropInfo PropWordWrap();
    // The table that the memo and the rich edit both publish, in the class library's order; the
    // rich edit's has its BorderWidth after BorderStyle.
    static TPropTable PublishedMemoProps(const std::optional<TPropInfo>& borderWidth = std::nullopt);

protected:
    QTextEdit* Editor() const { return editor_; }
    QWidget* FocusWidget() override;
    void ApplyBounds() override;
    void ColorChanged() override;
    void FontChanged() override;

private:
    class MouseRelay;
    // The inner editor's parts of ColorChanged (`color`) and FontChanged (`font`), in one palette.
    void ApplyEditorLooks(bool color, bool font);

    QTextEdit* editor_;
    TMemoStrings lines_{*this};
    TAlignment alignment_ = taLeftJustify;
    TBorderStyle borderStyle_ = bsSingle;
    bool readOnly_ = false;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool showsHostPaths_ = false;
};

class TMemo : public TCustomMemo {
    DECLARE_PERSISTENT(TMemo, TCustomMemo)
public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};
