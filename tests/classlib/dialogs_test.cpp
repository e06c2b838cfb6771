#include "classlib/Dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "classlib/Application.h"
#include "classlib/FontDialog.h"
#include "classlib/Progress.h"
#include "tests/support/HangWatch.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace {

QCoreApplication& App()
{
    TestApp();
    return *QCoreApplication::instance();
}

void PressKey(QWidget* w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void TypeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Runs `act` on the modal window of type W once it is up and `ready` holds for it; `act` must close
// it. Bounded both ways: when no such window is up and ready within 20 s, or the window is still up
// 10 s after `act`, the test that asked fails with the windows seen, and the window is closed so that
// the call waiting on it returns.
template <class W>
void WhenModal(std::function<void(W*)> act, std::function<bool(W*)> ready = nullptr)
{
    const std::string asker = testing::UnitTest::GetInstance()->current_test_info()
                                  ? testing::UnitTest::GetInstance()->current_test_info()->name()
                                  : "";
    auto* poll = new QTimer(&App());
    auto clock = std::make_shared<QElapsedTimer>();
    auto answered = std::make_shared<QPointer<W>>();
    auto acted = std::make_shared<bool>(false);
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, act, ready, asker, clock, answered, acted] {
        auto stop = [poll] {
            poll->stop();
            poll->deleteLater();
        };
        if (*acted) {
            if (!*answered || !(*answered)->isVisible())
                return stop();
            if (clock->elapsed() < 10000)
                return;
            ADD_FAILURE() << asker << ": the " << W::staticMetaObject.className()
                          << " stayed open 10 s after it was answered; open windows: " << DescribeOpenWindows();
            stop();
            CloseModalWindows();
            return;
        }
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (w && (!ready || ready(w))) {
            *acted = true;
            *answered = w;
            clock->restart();
            act(w);
            return;
        }
        if (clock->elapsed() >= 20000) {
            ADD_FAILURE() << asker << ": no " << W::staticMetaObject.className()
                          << " came up ready within 20 s; open windows: " << DescribeOpenWindows();
            stop();
            CloseModalWindows();
        }
    });
    poll->start(10);
}

TEST(MessageBoxFlags, ButtonsAndDefaultAnswer)
{
    struct Case {
        int flags;
        std::vector<int> answers;
        int defaultAnswer;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_ICONERROR, {IDOK, IDCANCEL}, IDOK},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO},
        {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES},  // no third button: the first
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxAnswers(c.flags), c.answers) << c.flags;
        EXPECT_EQ(MessageBoxDefaultAnswer(c.flags), c.defaultAnswer) << c.flags;
    }
    EXPECT_EQ(MessageDlgDefaultAnswer(MsgDlgButtons({mbYes, mbNo, mbCancel})), mrYes);
    EXPECT_EQ(MessageDlgDefaultAnswer(MsgDlgButtons({mbCancel, mbOK})), mrOk);
    EXPECT_EQ(MessageDlgDefaultAnswer(MsgDlgButtons({mbAbort, mbIgnore})), mrAbort);
    EXPECT_EQ(MessageDlgCaption(mtConfirmation), "Confirm");
    EXPECT_EQ(MessageDlgCaption(mtWarning), "Warning");
}

TEST(ScriptedMessages, RecordsPromptsAndAnswersFromItsQueue)
{
    auto fake = std::make_unique<ScriptedMessages>();
    ScriptedMessages* script = fake.get();
    script->Answers = {IDNO};
    SetApplicationTitle("My Menu");
    {
        ScopedMessages scope(std::move(fake));
        EXPECT_EQ(MessageService().MessageBox("Delete?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
        // The queue is empty: Enter on the default button.
        EXPECT_EQ(MessageService().MessageBox("Sure?", "Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
        EXPECT_EQ(MessageService().MessageDlg("Save changes to a.rtf?", mtConfirmation,
                                              MsgDlgButtons({mbYes, mbNo, mbCancel})),
                  mrYes);
        MessageService().ShowMessage("Hello");

        ASSERT_EQ(script->Prompts.size(), 4u);
        EXPECT_EQ(script->Prompts[0].Text, "Delete?");
        EXPECT_EQ(script->Prompts[0].Flags, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(script->Prompts[2].Caption, "Confirm");
        EXPECT_EQ(script->Prompts[2].DlgType, mtConfirmation);
        EXPECT_EQ(script->Prompts[3].Caption, "My Menu");
        EXPECT_EQ(script->Prompts[3].Flags, MB_OK);
    }
    SetApplicationTitle("");
    EXPECT_NE(dynamic_cast<QtMessageService*>(&MessageService()), nullptr);
}

TEST(ApplicationTitle, DefaultsToTheProgramName)
{
    SetExeName("/opt/app/Pelldrin.exe");
    SetApplicationTitle("");
    EXPECT_EQ(ApplicationTitle(), "Pelldrin");
    SetApplicationTitle("Set");
    EXPECT_EQ(ApplicationTitle(), "Set");
    SetApplicationTitle("");
    SetExeName("");
}

// The real message box under the offscreen platform: the flags become its buttons, icon and
// default, and the button pressed is the answer.
TEST(QtMessageService, ShowsTheFlagsAndReturnsTheButtonPressed)
{
    App();
    struct Case {
        int flags;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        std::function<void(QMessageBox*)> press;
        int answer;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, [](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, IDYES},
        {MB_OKCANCEL | MB_ICONERROR, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
         [](QMessageBox* b) { PressKey(b, Qt::Key_Escape); }, IDCANCEL},
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
         [](QMessageBox* b) { PressKey(b, Qt::Key_Return); }, IDOK},
        {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No,
         [](QMessageBox* b) { PressKey(b, Qt::Key_Return); }, IDNO},
    };
    QtMessageService service;
    for (const Case& c : cases) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        Qt::TextFormat format = Qt::AutoText;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            defaultButton = box->standardButton(box->defaultButton());
            format = box->textFormat();
            c.press(box);
        });
        EXPECT_EQ(service.MessageBox("<b>caf\xE9</b>", "ERROR", c.flags), c.answer) << c.flags;
        EXPECT_EQ(title, "ERROR");
        EXPECT_EQ(text, QString::fromUtf8("<b>caf\xC3\xA9</b>"));
        EXPECT_EQ(format, Qt::PlainText);  // project texts are never markup
        EXPECT_EQ(icon, c.icon) << c.flags;
        EXPECT_EQ(buttons, c.buttons) << c.flags;
        EXPECT_EQ(defaultButton, c.defaultButton) << c.flags;
    }
}

// Esc and the close box answer Cancel where the box has one; a Yes/No box (and Abort/Retry/Ignore)
// has no close button, stays open on both and answers only the button pressed, never its default Yes.
TEST(QtMessageService, EscAndTheCloseBoxAnswerCancelOrNothing)
{
    App();
    struct Case {
        int flags;
        int closeAnswer;  // 0: Esc and the close box do nothing
        QMessageBox::StandardButton pressedAfter;
        int answer;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, 0, QMessageBox::No, IDNO},
        {MB_ABORTRETRYIGNORE, 0, QMessageBox::Ignore, IDIGNORE},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL, QMessageBox::NoButton, IDCANCEL},
        {MB_OKCANCEL, IDCANCEL, QMessageBox::NoButton, IDCANCEL},
        {MB_OK, IDOK, QMessageBox::NoButton, IDOK},
    };
    const std::function<void(QMessageBox*)> ways[] = {
        [](QMessageBox* box) { PressKey(box, Qt::Key_Escape); },
        [](QMessageBox* box) { box->close(); },
    };
    QtMessageService service;
    for (const Case& c : cases)
        for (const auto& closeIt : ways) {
            bool stayedOpen = false;
            bool closeButton = false;
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                closeIt(box);
                stayedOpen = box->isVisible();
                if (stayedOpen && c.pressedAfter != QMessageBox::NoButton)
                    box->button(c.pressedAfter)->click();
            });
            EXPECT_EQ(service.MessageBox("Continue ?", "Information", c.flags), c.answer) << c.flags;
            EXPECT_EQ(stayedOpen, c.closeAnswer == 0) << c.flags;
            EXPECT_EQ(closeButton, c.closeAnswer != 0) << c.flags;
        }
}

// A title bar draws the title in a bold face beside the window's icon and its buttons: a box whose
// text is shorter than its title is still wide enough for the whole title.
TEST(QtMessageService, ABoxIsAtLeastAsWideAsItsTitle)
{
    App();
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const struct {
        const char* text;
        const char* caption;
    } cases[] = {
        {"Start Writing 1.23 MB", "Are you want to burn the CD ?"},
        {"x", "A title far longer than the text of its box, with words on and on"},
    };
    QtMessageService service;
    for (const auto& c : cases) {
        int width = 0;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            width = box->width();
            box->button(QMessageBox::No)->click();
        });
        service.MessageBox(c.text, c.caption, MB_YESNO | MB_ICONQUESTION);
        EXPECT_GE(width, title.horizontalAdvance(c.caption) + 4 * title.height()) << c.caption;
    }
}

// A window that reports how far work is, kept on top as a progress window is.
class ProgressWindow : public QWidget, public IProgress {
public:
    ProgressWindow() { setWindowFlag(Qt::WindowStaysOnTopHint); }
    void ReportProgress(int64_t, int64_t) override {}
    void ReportText(const AnsiString&) override {}
    bool CancelRequested() const override { return false; }
};

// While a box asks, the work that asked waits: its progress window is off the screen, where it
// would lie over the box, and stays off once the box is answered (the work brings it back when it
// goes on). The box is kept on top while another window of the program is, and only then.
TEST(QtMessageService, ABoxStandsAboveTheProgramsWindows)
{
    App();
    const struct {
        const char* name;
        bool progressShown;
        bool otherOnTop;
        bool boxOnTop;
    } cases[] = {
        {"a save's progress window", true, false, false},
        {"a progress window and a window kept on top", true, true, true},
        {"a window kept on top", false, true, true},
        {"no window kept on top", false, false, false},
    };
    QtMessageService service;
    for (const auto& c : cases) {
        ProgressWindow progress;
        QWidget other;
        other.setWindowFlag(Qt::WindowStaysOnTopHint, c.otherOnTop);
        other.show();
        if (c.progressShown)
            progress.show();
        bool progressDuringBox = true, keptOnTop = false;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            progressDuringBox = progress.isVisible();
            keptOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(service.MessageBox("Save this project over it?", "Confirm", MB_YESNO | MB_ICONWARNING), IDYES)
            << c.name;
        EXPECT_FALSE(progressDuringBox) << c.name;
        EXPECT_FALSE(progress.isVisible()) << c.name;
        EXPECT_TRUE(other.isVisible()) << c.name;
        EXPECT_EQ(keptOnTop, c.boxOnTop) << c.name;
    }
}

TEST(QtMessageService, MessageDlgHasTheLibraryCaptionAndCancelsOnEscape)
{
    App();
    QtMessageService service;
    QString title;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        PressKey(box, Qt::Key_Escape);
    });
    EXPECT_EQ(service.MessageDlg("OK to overwrite x?", mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel})),
              mrCancel);
    EXPECT_EQ(title, "Confirm");
}

TEST(FileFilters, ConvertAndGiveTheDefaultExtension)
{
    struct Case {
        AnsiString filter;
        QString converted;
    } cases[] = {
        {"Bitmaps|*.bmp", "Bitmaps (*.bmp)"},
        {"Pictures|*.bmp;*.jpg; *.png|All files|*.*", "Pictures (*.bmp *.jpg *.png);;All files (*.*)"},
        {"*.ISO|*.ISO", "*.ISO (*.ISO)"},
        {"Caf\xE9|*.txt|dangling", QString::fromUtf8("Caf\xC3\xA9 (*.txt)")},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertFilter(c.filter), c.converted) << c.filter;

    const AnsiString filter = "Web pages|*.htm;*.html|Text|*.txt|All|*.*";
    EXPECT_EQ(FilterDefaultExtension(filter, 1), "htm");
    EXPECT_EQ(FilterDefaultExtension(filter, 2), "txt");
    EXPECT_EQ(FilterDefaultExtension(filter, 3), "");
    EXPECT_EQ(FilterDefaultExtension(filter, 4), "");
    EXPECT_EQ(FilterDefaultExtension(filter, 0), "");

    EXPECT_EQ(AddDefaultExtension("/d/report", "htm"), "/d/report.htm");
    EXPECT_EQ(AddDefaultExtension("/d/report.txt", "htm"), "/d/report.txt");
    EXPECT_EQ(AddDefaultExtension("/d.x/report", "htm"), "/d.x/report.htm");
    EXPECT_EQ(AddDefaultExtension("/d/report", ""), "/d/report");
}

TEST(QtDialogService, SaveAddsTheChosenFiltersExtension)
{
    App();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QtDialogService service;
    FileDialogOptions options;
    options.Title = "Please Input File Name";
    options.Filter = "Text|*.txt|Web pages|*.htm;*.html";
    options.InitialDir = tmp.path().toStdString();

    QString title;
    QFileDialog::Options dialogOptions;
    // The name is typed while the name box has the keyboard, as a user types it: a file chosen by
    // the program (selectFile) leaves a name box that has the keyboard as it is, and Save with the
    // box empty only opens the folder.
    auto nameBox = [](QFileDialog* dialog) { return dialog->findChild<QLineEdit*>("fileNameEdit"); };
    WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            dialogOptions = dialog->options();
            dialog->selectNameFilter(dialog->nameFilters().at(1));
            TypeText(nameBox(dialog), "report");
            PressKey(nameBox(dialog), Qt::Key_Return);
        },
        [&](QFileDialog* dialog) { return nameBox(dialog) && nameBox(dialog)->hasFocus(); });
    ASSERT_TRUE(service.SaveFile(options));
    EXPECT_EQ(title, "Please Input File Name");
    EXPECT_TRUE(dialogOptions & QFileDialog::DontUseNativeDialog);
    EXPECT_TRUE(dialogOptions & QFileDialog::DontConfirmOverwrite);
    EXPECT_EQ(options.FilterIndex, 2);
    EXPECT_EQ(options.FileName, tmp.path().toStdString() + "/report.htm");

    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    FileDialogOptions unchanged = options;
    EXPECT_FALSE(service.OpenFile(unchanged));
    EXPECT_EQ(unchanged.FileName, options.FileName);
}

// A name the save dialog is given comes selected in its name box, as the system's own dialog offers
// it, so that a name typed over it replaces it instead of running on from its end. So too for a name
// in a folder that does not exist (as after an image that could not be made there).
TEST(QtDialogService, TheNameGivenComesSelectedAndATypedNameReplacesIt)
{
    App();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string root = tmp.path().toStdString();
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QString::fromUtf8("Imágenes 日本")));
    const struct {
        const char* Name;
        std::string Given;
    } cases[] = {
        {"a name in a folder that is there", root + "/Imágenes 日本/ciencias.iso"},
        {"a name in a missing folder", root + "/Imágenes/ciencias.iso"},
    };
    const QString typed = tmp.path() + QString::fromUtf8("/Imágenes 日本/física.iso");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QtDialogService service;
        FileDialogOptions options;
        options.Title = "Please Input ISO File Name";
        options.Filter = "*.ISO|*.ISO";
        options.FileName = c.Given;
        options.DefaultExt = "iso";
        QString shown, selected;
        auto nameBox = [](QFileDialog* dialog) { return dialog->findChild<QLineEdit*>("fileNameEdit"); };
        WhenModal<QFileDialog>(
            [&](QFileDialog* dialog) {
                shown = nameBox(dialog)->text();
                selected = nameBox(dialog)->selectedText();
                TypeText(nameBox(dialog), typed);
                PressKey(nameBox(dialog), Qt::Key_Return);
            },
            [&](QFileDialog* dialog) { return nameBox(dialog) && nameBox(dialog)->hasFocus(); });
        ASSERT_TRUE(service.SaveFile(options));
        EXPECT_TRUE(shown.endsWith("ciencias.iso")) << shown.toStdString();
        EXPECT_EQ(selected, shown);
        EXPECT_EQ(options.FileName, typed.toStdString());
    }
}

// A folder in the system's backslash form (letter case as the system may write it) opens the file
// and folder dialogs in that folder, with the offered name in the name box and nothing else there.
TEST(QtDialogService, OpensInAFolderGivenInTheSystemsForm)
{
    App();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(QDir(tmp.path()).mkpath("Project/Pictures"));
    const QString folder = QDir(tmp.path() + "/Project/Pictures").canonicalPath();
    const std::string systemForm = tmp.path().toStdString() + "\\project\\PICTURES";
    QtDialogService service;

    QString opened, nameBox;
    auto look = [&](QFileDialog* dialog) {
        opened = dialog->directory().canonicalPath();
        nameBox = dialog->findChild<QLineEdit*>("fileNameEdit") ? dialog->findChild<QLineEdit*>("fileNameEdit")->text()
                                                                 : QString();
        dialog->reject();
    };
    FileDialogOptions options;
    options.Filter = "Pictures|*.bmp";
    options.InitialDir = systemForm;
    options.FileName = systemForm + "\\logo.bmp";
    WhenModal<QFileDialog>(look);
    EXPECT_FALSE(service.OpenFile(options));
    EXPECT_EQ(opened, folder);
    EXPECT_EQ(nameBox, "logo.bmp");

    std::string chosen = systemForm;
    WhenModal<QFileDialog>(look);
    EXPECT_FALSE(service.SelectFolder("Select", chosen));
    EXPECT_EQ(opened, folder);
}

TEST(ScriptedDialogs, AnswersFromItsQueuesAndCancelsWhenEmpty)
{
    auto fake = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* script = fake.get();
    script->FileAnswers = {ScriptedDialogs::FileAnswer{"/d/a.bmp", 2}, std::nullopt};
    script->ColorAnswers = {clRed};
    ScopedDialogs scope(std::move(fake));

    FileDialogOptions options;
    options.Title = "Open";
    ASSERT_TRUE(DialogService().OpenFile(options));
    EXPECT_EQ(options.FileName, "/d/a.bmp");
    EXPECT_EQ(options.FilterIndex, 2);
    EXPECT_FALSE(DialogService().SaveFile(options));
    EXPECT_EQ(options.FileName, "/d/a.bmp");

    TColor color = clBlack;
    EXPECT_TRUE(DialogService().PickColor(color));
    EXPECT_EQ(color, clRed);
    EXPECT_FALSE(DialogService().PickColor(color));
    std::string folder = "/x";
    EXPECT_FALSE(DialogService().SelectFolder("Browse", folder));
    EXPECT_EQ(folder, "/x");

    const std::vector<std::pair<std::string, AnsiString>> expected = {
        {"open", "Open"}, {"save", "Open"}, {"color", ""}, {"color", ""}, {"folder", "Browse"}};
    EXPECT_EQ(script->Requests, expected);
}

// The font dialog opens on the font's own style (a regular font on the family's upright regular
// style, never "Oblique"), and the parts the user leaves alone come back as they were.
TEST(FontDialog, OpensOnTheFontsOwnStyle)
{
    App();
    struct Case {
        TFontStyles style;
        bool bold, italic;
    } cases[] = {
        {0, false, false},
        {1u << fsBold, true, false},
        {1u << fsItalic, false, true},
        {(1u << fsBold) | (1u << fsItalic), true, true},
    };
    for (const Case& c : cases) {
        TFont font;
        font.Style = c.style;
        const QFont start = FontDialogStart(font);
        ASSERT_FALSE(start.styleName().isEmpty()) << c.style;
        EXPECT_EQ(QFontDatabase::font(start.family(), start.styleName(), 12).style() != QFont::StyleNormal, c.italic)
            << start.styleName().toStdString();
        EXPECT_EQ(QFontDatabase::weight(start.family(), start.styleName()) >= QFont::DemiBold, c.bold)
            << start.styleName().toStdString();
        EXPECT_FALSE(start.styleName().contains("Condensed")) << start.styleName().toStdString();
        EXPECT_EQ(start.pointSize(), 8);
        // Taken back unchanged, the font is the font.
        EXPECT_TRUE(FontDialogResult(font, start, font.Color) == font) << c.style;
    }
}

// The real dialog: a colour chosen in its list comes back as the font's colour; a size chosen alone
// changes only the size (the style stays upright); Cancel changes nothing.
TEST(FontDialog, GivesTheChosenColourAndSizeAndKeepsTheRest)
{
    App();
    QtFontDialogService service;
    auto press = [](QDialog* dialog, QDialogButtonBox::StandardButton which) {
        dialog->findChild<QDialogButtonBox*>()->button(which)->click();
    };
    TFont font;
    font.Color = clWindowText;
    WhenModal<QDialog>([&](QDialog* w) {
        auto* dialog = dynamic_cast<TFontDialogWindow*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Font");
        EXPECT_TRUE(dialog->Chooser()->isVisible());
        EXPECT_TRUE(dialog->ColorList()->isVisible());
        EXPECT_FALSE(dialog->Chooser()->currentFont().italic());
        EXPECT_EQ(dialog->ColorList()->currentText(), "WindowText");  // the system colour stays the font's own
        dialog->ColorList()->setCurrentIndex(dialog->ColorList()->findText("Red"));
        press(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(service.PickFont(font));
    EXPECT_EQ(font.Color, clRed);
    EXPECT_EQ(font.Name, "MS Sans Serif");
    EXPECT_EQ(font.Height, -11);
    EXPECT_EQ(font.Style, 0u);

    WhenModal<QDialog>([&](QDialog* w) {
        auto* dialog = dynamic_cast<TFontDialogWindow*>(w);
        EXPECT_EQ(dialog->ColorList()->currentText(), "Red");
        QFont bigger = dialog->Chooser()->currentFont();
        bigger.setPointSize(12);
        dialog->Chooser()->setCurrentFont(bigger);
        press(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(service.PickFont(font));
    EXPECT_EQ(font.Height, -16);
    EXPECT_EQ(font.Style, 0u);
    EXPECT_EQ(font.Color, clRed);

    const TFont before = font;
    WhenModal<QDialog>([&](QDialog* w) {
        auto* dialog = dynamic_cast<TFontDialogWindow*>(w);
        dialog->ColorList()->setCurrentIndex(dialog->ColorList()->findText("Blue"));
        press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(service.PickFont(font));
    EXPECT_TRUE(font == before);
}

// A colour the list does not hold is shown first, by its own name where it has one, and comes back
// unchanged on OK.
TEST(FontDialog, AColourOutsideTheListKeepsItsName)
{
    App();
    const struct {
        TColor Color;
        const char* Shown;
    } cases[] = {{clWindowText, "WindowText"}, {clBtnFace, "BtnFace"}, {TColor(0x123456), "Custom"}, {clRed, "Red"}};
    for (const auto& c : cases) {
        TFont font;
        font.Color = c.Color;
        TFontDialogWindow dialog(font, nullptr);
        EXPECT_EQ(dialog.ColorList()->currentText().toStdString(), c.Shown);
        EXPECT_EQ(dialog.ColorList()->currentData().toInt(), static_cast<int>(c.Color)) << c.Shown;
    }
}

// The sample text shows the chosen colour as well as the face, from the start and after each choice.
TEST(FontDialog, TheSampleShowsTheChosenColour)
{
    App();
    TFont font;
    font.Color = clRed;
    font.Height = -24;
    TFontDialogWindow dialog(font, nullptr);
    dialog.show();
    QWidget* sample = dialog.Sample();
    ASSERT_NE(sample, nullptr);
    const auto pixelsOf = [&](const QColor& colour) {
        const QImage shot = sample->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += QColor(shot.pixel(x, y)) == colour;
        return count;
    };
    EXPECT_GT(pixelsOf(QColor(255, 0, 0)), 20) << "the font's own colour";
    const struct {
        const char* name;
        QColor colour;
    } choices[] = {{"Blue", QColor(0, 0, 255)}, {"Green", QColor(0, 128, 0)}, {"White", QColor(255, 255, 255)}};
    for (const auto& choice : choices) {
        dialog.ColorList()->setCurrentIndex(dialog.ColorList()->findText(choice.name));
        EXPECT_GT(pixelsOf(choice.colour), 20) << choice.name;
        EXPECT_EQ(pixelsOf(QColor(255, 0, 0)), 0) << choice.name;
    }
}

// Keys typed into the chooser answer the whole dialog: Enter takes the font as shown, Esc cancels
// (the toolkit's chooser would otherwise answer Esc itself and vanish from a dialog left open).
TEST(FontDialog, EnterAndEscInTheChooserAnswerTheDialog)
{
    App();
    QtFontDialogService service;
    // Sends the key to a box of the chooser; the dialog must be gone after it.
    auto type = [](TFontDialogWindow* dialog, Qt::Key key) {
        const QList<QLineEdit*> boxes = dialog->Chooser()->findChildren<QLineEdit*>();
        ASSERT_FALSE(boxes.isEmpty());
        PressKey(boxes.last(), key);
        EXPECT_FALSE(dialog->isVisible()) << "the key left the dialog open";
        EXPECT_TRUE(dialog->Chooser()->isVisibleTo(dialog));
        if (dialog->isVisible())
            dialog->reject();
    };
    TFont font;
    WhenModal<QDialog>([&](QDialog* w) {
        auto* dialog = dynamic_cast<TFontDialogWindow*>(w);
        ASSERT_NE(dialog, nullptr);
        QFont bigger = dialog->Chooser()->currentFont();
        bigger.setPointSize(14);
        dialog->Chooser()->setCurrentFont(bigger);
        type(dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(service.PickFont(font));
    EXPECT_EQ(font.Height, -19);
    EXPECT_EQ(font.Style, 0u);

    const TFont before = font;
    WhenModal<QDialog>([&](QDialog* w) {
        auto* dialog = dynamic_cast<TFontDialogWindow*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->ColorList()->setCurrentIndex(dialog->ColorList()->findText("Blue"));
        type(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(service.PickFont(font));
    EXPECT_TRUE(font == before);

    // Enter in the colour list takes the colour chosen there.
    WhenModal<QDialog>([&](QDialog* w) {
        auto* dialog = dynamic_cast<TFontDialogWindow*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->ColorList()->setCurrentIndex(dialog->ColorList()->findText("Green"));
        PressKey(dialog->ColorList(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible()) << "Enter left the dialog open";
        if (dialog->isVisible())
            dialog->reject();
    });
    ASSERT_TRUE(service.PickFont(font));
    EXPECT_EQ(font.Color, clGreen);
}

}  // namespace
