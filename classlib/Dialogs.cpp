#include "classlib/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <climits>

#include "classlib/Application.h"
#include "classlib/BoxStage.h"
#include "classlib/ModalForms.h"
#include "classlib/OpeningWindow.h"
#include "platform/CodePage.h"
#include "platform/ShownPath.h"
#include "platform/Files.h"

using platform::AnsiToQString;

namespace {

platform::ServiceSlot<IMessageService, QtMessageService>& messageSlot()
{
    static platform::ServiceSlot<IMessageService, QtMessageService> service;
    return service;
}

platform::ServiceSlot<IDialogService, QtDialogService>& dialogSlot()
{
    static platform::ServiceSlot<IDialogService, QtDialogService> service;
    return service;
}

AnsiString& titleSlot()
{
    static AnsiString title;
    return title;
}

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

int answerOf(QMessageBox::StandardButton button)
{
    for (int answer : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
        if (standardButton(answer) == button)
            return answer;
    return 0;
}

int dlgAnswer(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    }
    return mrNone;
}

std::vector<int> dlgAnswers(TMsgDlgButtons buttons)
{
    std::vector<int> answers;
    for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore})
        if (buttons & (1u << b))
            answers.push_back(dlgAnswer(b));
    return answers;
}

bool contains(const std::vector<int>& answers, int answer)
{
    return std::find(answers.begin(), answers.end(), answer) != answers.end();
}

// The width a box needs for a window manager's title bar to show `title` whole.
int TitleBoxWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Window managers draw the window's icon and three buttons (minimise and maximise among them,
    // whatever a box asks for) beside the title, each a square of the title bar's height, which is
    // the text's with some padding; the label and the frame's edges take about a line's height more.
    const int button = metrics.height() + 6;
    return metrics.horizontalAdvance(title) + 4 * button + 2 * metrics.height();
}

// A message box that, when it has no Cancel answer (Yes and No), stays open on Esc and on its close
// box, as the Windows box does; QMessageBox would answer No, or whatever escape button was set.
class AnswerBox : public QMessageBox {
public:
    AnswerBox(QMessageBox::Icon icon, const QString& caption, const QString& text, bool closable, QWidget* owner)
        : QMessageBox(icon, caption, text, QMessageBox::NoButton, owner), closable_(closable)
    {
    }
    // Takes the close button off a box that cannot be closed. Called once its text and buttons are
    // set, since setting them gives the window its default flags back.
    void ApplyCloseBox()
    {
        if (!closable_)
            setWindowFlags((windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint);
    }

    // The box sizes itself to its text; a title bar then cuts a longer title ("Are you wa... rn the
    // CD ?"), drawn bold beside the window's icon and its buttons. A row as wide as the title with
    // room for them, given before the box is first shown, widens it from the start, so that it is
    // placed where the window system places boxes, with its whole title.
    void LeaveRoomForTitle()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        const int widest = screen() ? screen()->availableGeometry().width() : INT_MAX;
        const QMargins margins = grid->contentsMargins();
        const int room = std::min(widest, TitleBoxWidth(windowTitle())) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(std::max(0, room), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!closable_ && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (!closable_) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool closable_;
};

// Runs a modal box with the given answers as its buttons; a box closed without a button (Esc or its
// close box) answers `closeAnswer`; a box whose `closeAnswer` is 0 cannot be closed that way.
int runBox(const QString& caption, const QString& text, QMessageBox::Icon icon, const std::vector<int>& answers,
           int defaultAnswer, int closeAnswer)
{
    const TBoxStage stage;
    AnswerBox box(icon, caption, text, closeAnswer != 0, stage.Owner());
    box.setTextFormat(Qt::PlainText);  // texts from projects are never markup
    box.setWindowModality(Qt::ApplicationModal);
    for (int answer : answers)
        box.addButton(standardButton(answer));
    box.setDefaultButton(standardButton(defaultAnswer));
    if (contains(answers, closeAnswer))
        box.setEscapeButton(box.button(standardButton(closeAnswer)));
    box.ApplyCloseBox();
    stage.KeepAbove(box);
    box.LeaveRoomForTitle();
    ModalForms().Exec(box);
    if (QAbstractButton* clicked = box.clickedButton())
        if (const int answer = answerOf(box.standardButton(clicked)))
            return answer;
    // Only the program's end takes down a box that cannot be closed: it answers its last button
    // (No), never the default Yes.
    return closeAnswer ? closeAnswer : answers.back();
}

std::vector<std::pair<AnsiString, AnsiString>> filterEntries(const AnsiString& filter)
{
    std::vector<AnsiString> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == AnsiString::npos ? AnsiString::npos : bar - start));
        if (bar == AnsiString::npos)
            break;
        start = bar + 1;
    }
    std::vector<std::pair<AnsiString, AnsiString>> entries;
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        entries.emplace_back(parts[i], parts[i + 1]);
    return entries;
}

QStringList patternsOf(const AnsiString& patterns)
{
    QStringList list;
    for (const QString& p : AnsiToQString(patterns).split(QLatin1Char(';')))
        if (!p.trimmed().isEmpty())
            list << p.trimmed();
    return list;
}

QString hostText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// A path as the toolkit's dialogs take it: the system's backslash form mapped to the host's folders
// (letter case matched), since a dialog given backslashes opens in the current folder with the path
// typed into its name box.
QString dialogPath(const std::string& path)
{
    return path.empty() ? QString() : hostText(platform::HostPath(path));
}

std::string hostPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Shows a file dialog set up from the options; fills them on OK.
bool runFileDialog(FileDialogOptions& options, bool save)
{
    QFileDialog dialog(OpeningWindow(), AnsiToQString(options.Title), dialogPath(options.InitialDir));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Callers ask their own overwrite question where the system asks one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = ConvertFilter(options.Filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = options.FilterIndex >= 1 && options.FilterIndex <= filters.size() ? options.FilterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!options.FileName.empty()) {
        dialog.selectFile(dialogPath(options.FileName));
        // The name comes selected, as the system's own dialog offers it, so that a name typed over
        // it replaces it instead of running on from its end. Selected once the dialog is up:
        // showing it gives the name box the keyboard.
        if (auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit"))
            QMetaObject::invokeMethod(nameBox, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (ModalForms().Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const int chosen = filters.indexOf(dialog.selectedNameFilter());
    options.FilterIndex = chosen >= 0 ? chosen + 1 : options.FilterIndex;
    options.FileName = hostPath(dialog.selectedFiles().first());
    if (save)
        options.FileName = AddDefaultExtension(options.FileName, !options.DefaultExt.empty()
                                                                     ? options.DefaultExt
                                                                     : FilterDefaultExtension(options.Filter, options.FilterIndex));
    return true;
}

}  // namespace

std::vector<int> MessageBoxAnswers(int flags)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int MessageBoxDefaultAnswer(int flags)
{
    const std::vector<int> answers = MessageBoxAnswers(flags);
    const size_t index = static_cast<size_t>((flags >> 8) & 0xF);
    return index < answers.size() ? answers[index] : answers.front();
}

int MessageDlgDefaultAnswer(TMsgDlgButtons buttons)
{
    const std::vector<int> answers = dlgAnswers(buttons);
    for (int preferred : {mrOk, mrYes, mrRetry})
        if (contains(answers, preferred))
            return preferred;
    return answers.empty() ? mrOk : answers.front();
}

AnsiString MessageDlgCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
    }
    return ApplicationTitle();
}

AnsiString ApplicationTitle()
{
    if (!titleSlot().empty())
        return titleSlot();
    const AnsiString& path = ExeName();
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

void SetApplicationTitle(const AnsiString& title)
{
    titleSlot() = title;
}

IMessageService& MessageService()
{
    return messageSlot().Get();
}

std::unique_ptr<IMessageService> SetMessageService(std::unique_ptr<IMessageService> service)
{
    return messageSlot().Set(std::move(service));
}

int QtMessageService::MessageBox(const AnsiString& text, const AnsiString& caption, int flags)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & 0xF0) {
    case MB_ICONERROR: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONWARNING: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    const std::vector<int> answers = MessageBoxAnswers(flags);
    // Windows lets only boxes with a Cancel button (or the lone OK) be closed without an answer:
    // Esc and the close box do nothing on Yes/No and Abort/Retry/Ignore.
    const int closeAnswer = contains(answers, IDCANCEL) ? IDCANCEL : answers.size() == 1 ? IDOK : 0;
    // A box's text may name a file of this machine, whose name is the host's, not the code page's.
    return runBox(AnsiToQString(caption), platform::ShownText(text), icon, answers, MessageBoxDefaultAnswer(flags),
                  closeAnswer);
}

int QtMessageService::MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type) {
    case mtWarning: icon = QMessageBox::Warning; break;
    case mtError: icon = QMessageBox::Critical; break;
    case mtInformation: icon = QMessageBox::Information; break;
    case mtConfirmation: icon = QMessageBox::Question; break;
    case mtCustom: break;
    }
    std::vector<int> answers = dlgAnswers(buttons);
    if (answers.empty())
        answers.push_back(mrOk);
    // The dialog's Escape answer: Cancel, else No, else OK.
    int closeAnswer = mrCancel;
    if (!contains(answers, mrCancel))
        closeAnswer = contains(answers, mrNo) ? mrNo : mrOk;
    return runBox(AnsiToQString(MessageDlgCaption(type)), platform::ShownText(text), icon, answers,
                  MessageDlgDefaultAnswer(buttons), closeAnswer);
}

QString ConvertFilter(const AnsiString& filter)
{
    QStringList out;
    for (const auto& [description, patterns] : filterEntries(filter))
        out << AnsiToQString(description) + QStringLiteral(" (") + patternsOf(patterns).join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}

std::string FilterDefaultExtension(const AnsiString& filter, int filterIndex)
{
    const auto entries = filterEntries(filter);
    if (filterIndex < 1 || static_cast<size_t>(filterIndex) > entries.size())
        return {};
    const QStringList patterns = patternsOf(entries[static_cast<size_t>(filterIndex - 1)].second);
    if (patterns.isEmpty() || !patterns.first().startsWith(QLatin1String("*.")))
        return {};
    const QString extension = patterns.first().mid(2);
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return {};
    return extension.toStdString();
}

std::string AddDefaultExtension(const std::string& fileName, const std::string& extension)
{
    const size_t slash = fileName.find_last_of('/');
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (extension.empty() || name.empty() || name.find('.') != std::string::npos)
        return fileName;
    return fileName + "." + extension;
}

IDialogService& DialogService()
{
    return dialogSlot().Get();
}

std::unique_ptr<IDialogService> SetDialogService(std::unique_ptr<IDialogService> service)
{
    return dialogSlot().Set(std::move(service));
}

bool QtDialogService::OpenFile(FileDialogOptions& options)
{
    return runFileDialog(options, false);
}

bool QtDialogService::SaveFile(FileDialogOptions& options)
{
    return runFileDialog(options, true);
}

bool QtDialogService::SelectFolder(const AnsiString& caption, std::string& folder)
{
    QFileDialog dialog(OpeningWindow(), AnsiToQString(caption), dialogPath(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (ModalForms().Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = hostPath(dialog.selectedFiles().first());
    return true;
}

bool QtDialogService::PickColor(TColor& color)
{
    QColorDialog dialog(ToQColor(color), OpeningWindow());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (ModalForms().Exec(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return false;
    color = FromQColor(dialog.selectedColor());
    return true;
}
