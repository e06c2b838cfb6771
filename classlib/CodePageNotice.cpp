#include "classlib/CodePageNotice.h"

#include <QStringList>

#include "classlib/Dialogs.h"
#include "platform/CodePage.h"
#include "platform/CodePageLetters.h"

void SayLettersTheCodePageLoses(const QString& typed)
{
    const QString outside = platform::CharactersOutsideCodePage(typed);
    if (outside.isEmpty())
        return;
    QStringList named;
    for (char32_t code : outside.toUcs4())
        named << "\"" + QString::fromUcs4(&code, 1) + "\"";
    const QString text = QString("The project keeps its texts in the code page %1, which has no %2: %3 stored as \"?\".")
                             .arg(QString::fromStdString(platform::AnsiCodePageName()), named.join(", "),
                                  named.size() == 1 ? "it is" : "they are");
    // The letters cannot be said in the code page itself: the box reads UTF-8 as its characters.
    MessageService().MessageBox(text.toUtf8().toStdString(), "Warning", MB_OK | MB_ICONWARNING);
}
