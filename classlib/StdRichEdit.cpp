/*
 * Extends the memo with formatted text: the editor accepts rich input, RTF loads and saves go
 * through the shared document, and a border width insets the editor inside the control.
 */
#include "classlib/StdRichEdit.h"

#include <QTextEdit>
#include <algorithm>

#include "classlib/PropBuilders.h"
#include "classlib/RtfReader.h"
#include "classlib/RtfWriter.h"

TRichEdit::TRichEdit(TComponent* owner) : TCustomMemo(owner) { Editor()->setAcceptRichText(true); }

void TRichEdit::LoadLinesFromStream(TStream& stream)
{
    std::string bytes;
    char buffer[65536];
    // Reads from the current position in 64 KiB chunks until Read returns 0, then hands all the
    // bytes over in a single call.
    for (int64_t n; (n = stream.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    LoadRichText(Document(), bytes);
}

void TRichEdit::SaveLinesToStream(TStream& stream) const
{
    const AnsiString rtf = SaveRichText(Document(), Font());
    stream.WriteBuffer(rtf.data(), static_cast<int64_t>(rtf.size()));
}

void TRichEdit::SetBorderWidth(int value)
{
    // A width from a file is a count of pixels: none below 0, and never more than a window holds.
    borderWidth_ = std::clamp(value, 0, 32767);
    // A value of -5, for example, is stored as 0. The editor is laid out again straight away.
    ApplyBounds();
}

void TRichEdit::ApplyBounds()
{
    TCustomMemo::ApplyBounds();
    // Capping the inset at half the width and half the height keeps the rectangle from inverting.
    // In a 100 x 40 rich edit, a width of 30 insets by 20 and leaves the editor 60 x 0.
    const int b = std::min({borderWidth_, width() / 2, height() / 2});
    Editor()->setGeometry(QWidget::rect().adjusted(b, b, -b, -b));
}

const TPropTable& TRichEdit::StaticProps()
{
    static const TPropTable table =
        PublishedMemoProps(props::Int<TRichEdit>("BorderWidth", PROP_ACCESS(TRichEdit, BorderWidth), 0, "TBorderWidth"));
    return table;
}
