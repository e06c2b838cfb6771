#pragma once
// TCustomLabel and TLabel: a caption drawn in the control's font, aligned horizontally and
// vertically, optionally word-wrapped, on the label's colour unless transparent. With AutoSize the
// label takes the size of its text (word-wrapped labels keep their width and take the height of
// their lines again whenever their size changes).
#include <vector>

#include "classlib/Controls.h"

// Stored identifiers of the alignment and layout values, by ordinal.
extern const std::vector<AnsiString> kAlignmentNames;   // taLeftJustify, taRightJustify, taCenter
extern const std::vector<AnsiString> kTextLayoutNames;  // tlTop, tlCenter, tlBottom

class TCustomLabel : public TGraphicControl {
    DECLARE_PERSISTENT(TCustomLabel, TGraphicControl)
public:
    explicit TCustomLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

    // Sizes the label to its text when AutoSize is on.
    void AdjustBounds();

    // Entries of the label's own published properties, for the classes that publish them.
    static TPropInfo PropAlignment();
    static TPropInfo PropAutoSize();
    static TPropInfo PropLayout();
    static TPropInfo PropTransparent();
    static TPropInfo PropWordWrap();

protected:
    void Paint(QPainter& canvas) override;
    void TextChanged() override;
    void FontChanged() override;
    void Loaded() override;
    void Resize() override;

private:
    int TextFlags() const;

    bool adjusting_ = false;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    TTextLayout layout_ = tlTop;
    bool transparent_ = false;
    bool wordWrap_ = false;
};

class TLabel : public TCustomLabel {
    DECLARE_PERSISTENT(TLabel, TCustomLabel)
public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};
