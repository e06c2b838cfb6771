#pragma once
// Message boxes and the common dialogs, each behind one service that a test can replace: a test
// answers a prompt from a script instead of blocking in a modal loop.
//
// Texts, captions and file filters are ANSI text; file and folder names are host paths.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Colors.h"
#include "platform/ServiceSlot.h"

// Windows message box flags and answers, with their Windows values.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The class library's message dialog: its kinds, buttons and modal results.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = unsigned;  // bit n = TMsgDlgBtn n
constexpr TMsgDlgButtons MsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
{
    TMsgDlgButtons set = 0;
    for (TMsgDlgBtn b : buttons)
        set |= 1u << b;
    return set;
}
constexpr int mrNone = 0;
constexpr int mrOk = IDOK;
constexpr int mrCancel = IDCANCEL;
constexpr int mrAbort = IDABORT;
constexpr int mrRetry = IDRETRY;
constexpr int mrIgnore = IDIGNORE;
constexpr int mrYes = IDYES;
constexpr int mrNo = IDNO;

// The buttons of a message box in order, and the answer Enter gives (MB_DEFBUTTONn, the first when
// the flags name a button that is not there).
std::vector<int> MessageBoxAnswers(int flags);
int MessageBoxDefaultAnswer(int flags);
// The message dialog's default button: OK, else Yes, else Retry; and its caption by kind
// ("Warning", "Error", "Information", "Confirm"; the application title for mtCustom).
int MessageDlgDefaultAnswer(TMsgDlgButtons buttons);
AnsiString MessageDlgCaption(TMsgDlgType type);

// The title that ShowMessage boxes and mtCustom dialogs carry: the application's title; while it
// is empty, the executable's name without its extension.
AnsiString ApplicationTitle();
void SetApplicationTitle(const AnsiString& title);

class IMessageService {
public:
    virtual ~IMessageService() = default;
    // Windows MessageBox: flags are MB_ buttons | MB_ICON | MB_DEFBUTTON; returns an ID answer.
    virtual int MessageBox(const AnsiString& text, const AnsiString& caption, int flags) = 0;
    // The class library's message dialog; returns an mr result.
    virtual int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    // The class library's ShowMessage: the application title as caption, no icon, an OK button.
    void ShowMessage(const AnsiString& text) { MessageBox(text, ApplicationTitle(), MB_OK); }
};

IMessageService& MessageService();
// Installs a replacement and returns the previous service; nullptr brings back the Qt service.
std::unique_ptr<IMessageService> SetMessageService(std::unique_ptr<IMessageService> service);
using ScopedMessages = platform::ScopedService<IMessageService, &SetMessageService>;

// Modal QMessageBox over the window it came from (OpeningWindow.h) and above every window of the
// program (BoxStage.h), run through the modal-form service.
class QtMessageService : public IMessageService {
public:
    int MessageBox(const AnsiString& text, const AnsiString& caption, int flags) override;
    int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
};

// ---- Common dialogs ----

// "desc|pat;pat|desc|pat" -> "desc (pat pat);;desc (pat)", the form QFileDialog takes.
QString ConvertFilter(const AnsiString& filter);
// The first pattern's extension of the 1-based filter entry ("*.bmp;*.jpg" -> "bmp"); empty for
// "*.*", "*" or an entry that is not there.
std::string FilterDefaultExtension(const AnsiString& filter, int filterIndex);
// The name with "." + extension added when its file name has no extension of its own.
std::string AddDefaultExtension(const std::string& fileName, const std::string& extension);

struct FileDialogOptions {
    AnsiString Title;
    AnsiString Filter;        // the class library's "desc|pat;pat|..." form
    int FilterIndex = 1;      // 1-based; the chosen entry on return
    std::string InitialDir;   // host path
    std::string FileName;     // host path; the chosen file on return
    std::string DefaultExt;   // added by SaveFile to a name without one; empty: the chosen filter's
};

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Each returns false when cancelled, leaving its arguments unchanged.
    virtual bool OpenFile(FileDialogOptions& options) = 0;
    virtual bool SaveFile(FileDialogOptions& options) = 0;  // adds DefaultExt, else the chosen filter's extension
    virtual bool SelectFolder(const AnsiString& caption, std::string& folder) = 0;
    virtual bool PickColor(TColor& color) = 0;
};

IDialogService& DialogService();
std::unique_ptr<IDialogService> SetDialogService(std::unique_ptr<IDialogService> service);
using ScopedDialogs = platform::ScopedService<IDialogService, &SetDialogService>;

// Non-native Qt dialogs, modal over the window they came from, run through the modal-form service.
class QtDialogService : public IDialogService {
public:
    bool OpenFile(FileDialogOptions& options) override;
    bool SaveFile(FileDialogOptions& options) override;
    bool SelectFolder(const AnsiString& caption, std::string& folder) override;
    bool PickColor(TColor& color) override;
};
