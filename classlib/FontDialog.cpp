#include "classlib/FontDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "classlib/ColorBox.h"
#include "classlib/ColorSwatch.h"
#include "classlib/Colors.h"
#include "classlib/DropDownRows.h"
#include "classlib/OpeningWindow.h"
#include "classlib/ModalForms.h"
#include "classlib/TextColor.h"
#include "platform/CodePage.h"

namespace {

bool IsBold(int weight) { return weight >= QFont::DemiBold; }

// Italic or oblique: the class library has one italic style for both.
bool IsSlanted(const QString& family, const QString& style)
{
    return QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
}

// How far a style of the family is from the wanted weight and slant: a wrong slant or a condensed
// or expanded width weigh more than any weight difference.
int StyleDistance(const QString& family, const QString& style, int weight, bool italic)
{
    int distance = std::abs(QFontDatabase::weight(family, style) - weight);
    if (IsSlanted(family, style) != italic)
        distance += 10000;
    for (const char* width : {"Condensed", "Narrow", "Expanded", "Wide"})
        if (style.contains(QLatin1String(width), Qt::CaseInsensitive))
            distance += 1000;
    return distance;
}

QString MatchingStyle(const QString& family, int weight, bool italic)
{
    QString best;
    int bestDistance = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        const int distance = StyleDistance(family, style, weight, italic);
        if (best.isEmpty() || distance < bestDistance ||
            (distance == bestDistance && style.size() < best.size())) {
            best = style;
            bestDistance = distance;
        }
    }
    return best;
}

TFontStyles StylesOf(const QFont& font)
{
    return (IsBold(font.weight()) ? 1u << fsBold : 0) | (font.style() != QFont::StyleNormal ? 1u << fsItalic : 0) |
           (font.underline() ? 1u << fsUnderline : 0) | (font.strikeOut() ? 1u << fsStrikeOut : 0);
}

platform::ServiceSlot<IFontDialogService, QtFontDialogService>& fontDialogSlot()
{
    static platform::ServiceSlot<IFontDialogService, QtFontDialogService> service;
    return service;
}

}  // namespace

const std::vector<TColor>& FontDialogColors()
{
    static const std::vector<TColor> colors = {clBlack, clMaroon, clGreen, clOlive, clNavy,   clPurple,
                                               clTeal,  clGray,   clSilver, clRed,  clLime,   clYellow,
                                               clBlue,  clFuchsia, clAqua,  clWhite};
    return colors;
}

QFont FontDialogStart(const TFont& font)
{
    QFont start = font.ToQFont();
    start.setPointSize(std::max(1, font.Size()));
    const QString style = MatchingStyle(start.family(), start.weight(), start.italic());
    if (!style.isEmpty())
        start.setStyleName(style);
    return start;
}

TFont FontDialogResult(const TFont& before, const QFont& chosen, TColor color)
{
    const QFont start = FontDialogStart(before);
    TFont font = before;
    if (chosen.family() != start.family())
        font.Name = platform::QStringToAnsi(chosen.family());
    if (chosen.pointSize() > 0 && chosen.pointSize() != start.pointSize())
        font.SetSize(chosen.pointSize());
    font.Style = StylesOf(chosen);
    font.Color = color;
    return font;
}

TFontDialogWindow::TFontDialogWindow(const TFont& font, QWidget* parent)
    : QDialog(parent), before_(font), chooser_(new QFontDialog(this)), colors_(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Font"));
    chooser_->setObjectName(QStringLiteral("FontChooser"));
    // The toolkit's chooser is a dialog of its own, made a part of this one; it must not answer Esc
    // or Enter itself (Esc would hide it and leave this dialog open without it).
    chooser_->setWindowFlags(Qt::Widget);
    chooser_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    chooser_->setCurrentFont(FontDialogStart(font));
    chooser_->installEventFilter(this);

    colors_->setObjectName(QStringLiteral("ColorBox"));
    const std::vector<TColor>& listed = FontDialogColors();
    bool own = false;
    for (TColor color : listed)
        own = own || color == font.Color;
    if (!own) {
        // A colour the list does not hold stays the font's own until another is chosen, under its
        // own name where it has one (a system colour such as "WindowText").
        const AnsiString name = ColorBoxName(font.Color);
        colors_->addItem(ColorSwatch(font.Color), name.empty() ? QStringLiteral("Custom") : platform::AnsiToQString(name),
                         static_cast<int>(font.Color));
    }
    for (TColor color : listed)
        colors_->addItem(ColorSwatch(color), platform::AnsiToQString(ColorBoxName(color)), static_cast<int>(color));
    colors_->setCurrentIndex(colors_->findData(static_cast<int>(font.Color)));
    SetDropDownRows(*colors_, static_cast<int>(listed.size()));
    // The sample shows the text as it will look, in its colour too.
    connect(colors_, &QComboBox::currentIndexChanged, this, [this] { ShowSampleColour(); });
    ShowSampleColour();
    auto* label = new QLabel(QStringLiteral("&Color:"), this);
    label->setBuddy(colors_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter anywhere presses OK. The box would not make OK the default by itself: it finds the
    // chooser's own hidden default button and leaves the dialog without a working one.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(label);
    colorRow->addWidget(colors_, 1);
    colorRow->addStretch(2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chooser_);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

bool TFontDialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chooser_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cancel)) {
            reject();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QWidget* TFontDialogWindow::Sample() const
{
    return chooser_->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
}

void TFontDialogWindow::ShowSampleColour()
{
    QWidget* sample = Sample();
    if (!sample)
        return;
    QPalette palette = sample->palette();
    // On the dialog's face, as the class library's sample lies, so white text shows as well.
    SetTextColor(palette, ToQColor(TColor(colors_->currentData().toInt())));
    palette.setColor(QPalette::Base, ToQColor(clBtnFace));
    sample->setPalette(palette);
}

TFont TFontDialogWindow::Result() const
{
    return FontDialogResult(before_, chooser_->currentFont(), TColor(colors_->currentData().toInt()));
}

IFontDialogService& FontDialogService()
{
    return fontDialogSlot().Get();
}

std::unique_ptr<IFontDialogService> SetFontDialogService(std::unique_ptr<IFontDialogService> service)
{
    return fontDialogSlot().Set(std::move(service));
}

bool QtFontDialogService::PickFont(TFont& font)
{
    TFontDialogWindow dialog(font, OpeningWindow());
    if (ModalForms().Exec(dialog) != QDialog::Accepted)
        return false;
    font = dialog.Result();
    return true;
}
