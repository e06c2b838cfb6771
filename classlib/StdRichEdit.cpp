#include "classlib/StdRichEdit.h"

#include <QTextEdit>

#include "classlib/RtfReader.h"
#include "classlib/RtfWriter.h"

TRichEdit::TRichEdit(TComponent* owner) : TCustomMemo(owner) { Editor()->setAcceptRichText(true); }

void TRichEdit::LoadLinesFromStream(TStream& stream)
{
    std::string bytes;
    char buffer[65536];
    for (int64_t n; (n = stream.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    LoadRichText(Document(), bytes);
}

void TRichEdit::SaveLinesToStream(TStream& stream) const
{
    const AnsiString rtf = SaveRichText(Document(), Font());
    stream.WriteBuffer(rtf.data(), static_cast<int64_t>(rtf.size()));
}

// The rich edit's published properties in the class library's order.
const TPropTable& TRichEdit::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TCustomMemo::StaticProps());
        t.Add(PropAlign());
        t.Add(PropAlignment());
        t.Add(PropAnchors());
        t.Add(PropBorderStyle());
        t.Add(PropColor());
        t.Add(PropConstraints());
        t.Add(PropEnabled());
        t.Add(PropFont());
        t.Add(PropLines());
        t.Add(PropParentColor(false));
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropReadOnly());
        t.Add(PropScrollBars());
        t.Add(PropShowHint());
        t.Add(PropTabOrder());
        t.Add(PropTabStop(true));
        t.Add(PropVisible());
        t.Add(PropWordWrap());
        return t;
    }();
    return table;
}
