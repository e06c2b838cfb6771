#include "packs/AATextLayout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/CodePage.h"

namespace {

constexpr int kMaxRowPitch = 1000;  // percent

struct Label {
    const char* Tag;
    TAlignment Alignment;
};
constexpr Label kLabels[] = {{"<Left>", taLeftJustify}, {"<Center>", taCenter}, {"<Right>", taRightJustify}};

// Removes a leading alignment label and gives its alignment.
std::optional<TAlignment> TakeLabel(QString& text)
{
    for (const auto& label : kLabels) {
        const QString tag = QString::fromLatin1(label.Tag);
        if (text.startsWith(tag, Qt::CaseInsensitive)) {
            text.remove(0, tag.size());
            return label.Alignment;
        }
    }
    return std::nullopt;
}

// Breaks one line into rows no wider than the width.
void Wrap(const QString& text, const QFontMetricsF& fm, double width, TAlignment alignment, std::vector<TAALine>& out)
{
    if (width <= 0 || fm.horizontalAdvance(text) <= width) {
        out.push_back({text, alignment});
        return;
    }
    QString row;
    qsizetype i = 0;
    while (i < text.size()) {
        // The next word with the blanks before it.
        qsizetype end = i;
        while (end < text.size() && text[end] == u' ')
            ++end;
        while (end < text.size() && text[end] != u' ')
            ++end;
        const QString piece = text.mid(i, end - i);
        if (fm.horizontalAdvance(row + piece) <= width) {
            row += piece;
            i = end;
            continue;
        }
        if (!row.isEmpty()) {
            out.push_back({row, alignment});
            row.clear();
            while (i < text.size() && text[i] == u' ')
                ++i;  // a broken line does not start with the blanks that separated it
            continue;
        }
        // A word wider than the row: as many characters as fit, at least one.
        qsizetype n = 1;
        while (i + n < end && fm.horizontalAdvance(text.mid(i, n + 1)) <= width)
            ++n;
        out.push_back({text.mid(i, n), alignment});
        i += n;
    }
    if (!row.isEmpty())
        out.push_back({row, alignment});
}

}  // namespace

std::vector<TAALine> LayoutTextLines(const TStrings& lines, const QFont& font, int wrapWidth, TAlignment alignment,
                                     TLabelEffect labelEffect)
{
    const QFontMetricsF fm(font);
    std::vector<TAALine> rows;
    TAlignment current = alignment;
    for (const auto& line : lines.Lines) {
        QString text = platform::AnsiToQString(line);
        TAlignment lineAlignment = current;
        if (auto labelled = TakeLabel(text)) {
            lineAlignment = *labelled;
            if (labelEffect == leUntilNextLabel)
                current = *labelled;
        }
        Wrap(text, fm, wrapWidth, lineAlignment, rows);
    }
    return rows;
}

int RowGapOf(const QFont& font, int rowPitch)
{
    return int(std::lround(QFontMetricsF(font).height() * std::clamp(rowPitch, -100, kMaxRowPitch) / 100));
}
