#include "classlib/CodePageNotice.h"

#include <QStringList>
#include <QWidget>

#include "classlib/Dialogs.h"
#include "classlib/StdControls.h"
#include "classlib/StdLists.h"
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

QString TakeLettersLostOn(QWidget& window)
{
    // The class library's controls carry no Qt meta-object of their own, so Qt cannot pick them
    // out by class: each widget is asked.
    QString lost;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (auto* edit = dynamic_cast<TEdit*>(widget))
            lost += edit->TakeLettersLost();
        else if (auto* box = dynamic_cast<TComboBox*>(widget))
            lost += box->TakeLettersLost();
    }
    return platform::CharactersOutsideCodePage(lost);
}
