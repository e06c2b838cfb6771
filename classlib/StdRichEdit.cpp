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

const TPropTable& TRichEdit::StaticProps() { return PublishedMemoProps(); }
