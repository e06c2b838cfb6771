#pragma once
// TRichEdit: a memo whose document carries formatting, read and written as RTF (RtfReader.h,
// RtfWriter.h). Lines sets and gives the plain text; the stream operations carry the formatting.
#include "classlib/StdMemo.h"
#include "classlib/Streams.h"

class TRichEdit : public TCustomMemo {
    DECLARE_PERSISTENT(TRichEdit, TCustomMemo)
public:
    explicit TRichEdit(TComponent* owner);

    // The class library's Lines.LoadFromStream of a rich edit: the rest of the stream read as RTF,
    // or as plain text when it is not RTF.
    void LoadLinesFromStream(TStream& stream);
    // Lines.SaveToStream: the document written as RTF; text without a font of its own in the
    // rich edit's font.
    void SaveLinesToStream(TStream& stream) const;

    // The blank border inside the frame, in pixels around the text (0 by default).
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);

protected:
    void ApplyBounds() override;

private:
    int borderWidth_ = 0;
};
