#include "burner/CDWriterForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "burner/AspiLoader.h"
#include "burner/BurnerMessages.h"
#include "classlib/Canvas.h"
#include "classlib/Dialogs.h"
#include "classlib/ImageList.h"
#include "classlib/Input.h"
#include "classlib/StatusBar.h"
#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"
#include "classlib/StdLists.h"
#include "classlib/StdMemo.h"
#include "classlib/Thread.h"
#include "classlib/Timer.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "platform/Sound.h"

// The smooth progress bar of the dialog.
class TBurnProgressBar : public TWinControl {
public:
    explicit TBurnProgressBar(TComponent* owner) : TWinControl(owner), bar_(new QProgressBar(this))
    {
        bar_->setTextVisible(false);
        bar_->setRange(0, 100);
        bar_->setValue(0);
    }
    void SetMax(int max) { bar_->setMaximum(std::max(max, 1)); }
    void SetPosition(int position) { bar_->setValue(std::clamp(position, 0, bar_->maximum())); }
    int Max() const { return bar_->maximum(); }
    int Position() const { return bar_->value(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        TWinControl::resizeEvent(event);
        bar_->setGeometry(0, 0, width(), height());
    }

private:
    QProgressBar* bar_;
};

const TPropTable& TCDWriterForm::StaticProps() { return TForm::StaticProps(); }

namespace {

constexpr const char* kSupportAddress = "support@example.com";
// The volume identifier's field: 32 bytes, 32 letters in the primary descriptor and 16 UCS-2
// letters in the Joliet one.
constexpr int kVolumeIdLength = 32;

// The drive bitmap of the drive list: a 16 x 16 drive front with its tray and a disc on it.
QImage DriveBitmap()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(0, 5, 15, 8);           // the drive's body
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(2, 7, 9, 2);            // the tray slot
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 160, 0));
    p.drawRect(12, 10, 2, 2);          // the busy light
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(220, 220, 255));
    p.drawEllipse(4, 0, 8, 5);         // the disc on the tray
    return image;
}

template <class C>
C* Place(TCDWriterForm* form, C* control, const AnsiString& name, int left, int top, int width, int height)
{
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    control->SetParent(form);
    return control;
}

TButton* MakeButton(TCDWriterForm* form, const AnsiString& name, const AnsiString& caption, int left, int top)
{
    auto* b = Place(form, new TButton(form), name, left, top, 100, 25);
    b->SetCaption(caption);
    return b;
}

TLabel* MakeLabel(TCDWriterForm* form, const AnsiString& name, const AnsiString& caption, int left, int top)
{
    auto* l = Place(form, new TLabel(form), name, left, top, 80, 16);
    l->SetCaption(caption);
    return l;
}

}  // namespace

int SpeedTextToKBps(const AnsiString& text, int mediaCode)
{
    if (text.empty() || text == "Full speed")
        return 0;
    const double factor = mediaCode < 4 ? 177 : 1385;
    const double number = std::atof(text.substr(0, text.find('X')).c_str());
    return int(std::lround(number * factor));
}

AnsiString SpeedListText(int kbps, int mediaCode)
{
    char text[32];
    if (mediaCode < 4)
        std::snprintf(text, sizeof text, "%.0fX ", kbps / 176.4);
    else
        std::snprintf(text, sizeof text, "%.1fX ", kbps / 1385.0);
    return AnsiString(text) + "(" + GroupedWhole(kbps) + " KB/s)";
}

TCDWriterForm::TCDWriterForm(TComponent* owner) : TForm(owner)
{
    SetName("CDWriterForm");
    SetCaption("CDWriter");
    SetBorderStyle(bsSingle);
    SetPosition(poDesktopCenter);
    SetClientWidth(649);
    SetClientHeight(410 + 19);  // the status line below the dialog's own area
    Label1 = MakeLabel(this, "Label1", "Drive:", 8, 12);
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->Add(DriveBitmap());
    ComDrive = Place(this, new TComboBox(this), "ComDrive", 90, 8, 420, 22);
    ComDrive->SetStyle(csOwnerDrawFixed);
    ComDrive->SetItemHeight(16);
    ComDrive->OnDrawItem = [this](TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState) {
        ComDriveDrawItem(canvas, index, rect);
    };
    ComboBox1 = Place(this, new TComboBox(this), "ComboBox1", 520, 8, 100, 22);
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->SetVisible(false);
    Label2 = MakeLabel(this, "Label2", "Write Speed:", 8, 40);
    ComSpeed = Place(this, new TComboBox(this), "ComSpeed", 90, 36, 200, 22);
    ComSpeed->SetStyle(csDropDownList);
    ComSpeed->OnDropDown = [this](TComponent*) { ComSpeedDropDown(); };  // a swapped disc shows its own speeds
    Label3 = MakeLabel(this, "Label3", "Volume Label:", 8, 68);
    Edit1 = Place(this, new TEdit(this), "Edit1", 90, 64, 200, 21);
    // The label is the disc's, not the project's text: kept as typed, not through the code page, so
    // that the Joliet volume name holds every letter it can.
    Edit1->SetHoldsHostPath(true);
    Edit1->SetMaxLength(kVolumeIdLength);  // the primary volume name holds no more
    Edit1->OnChange = [this](TComponent*) { ShowVolumeLabelNote(); };
    VolumeLabelNote = MakeLabel(this, "VolumeLabelNote", "", 298, 68);
    VolumeLabelNote->SetTextNamesHostPaths(true);  // it quotes the label, kept as typed
    Label4 = MakeLabel(this, "Label4", "Write Folder:", 8, 96);
    Edit2 = Place(this, new TEdit(this), "Edit2", 90, 92, 550, 21);
    Edit2->SetColor(clSilver);
    Edit2->SetHoldsHostPath(true);
    if (auto* line = Edit2->findChild<QLineEdit*>())
        line->setReadOnly(true);
    Memo1 = Place(this, new TMemo(this), "Memo1", 8, 120, 632, 200);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssBoth);
    Memo1->SetShowsHostPaths(true);  // its lines name the files and folders worked on
    Label6 = MakeLabel(this, "Label6", " CD Progress : ", 8, 330);
    pcd = Place(this, new TBurnProgressBar(this), "pcd", 90, 328, 550, 18);
    Button1 = MakeButton(this, "Button1", "&Write CD", 8, 370);
    Button2 = MakeButton(this, "Button2", "Save &Image ISO", 116, 370);
    Button6 = MakeButton(this, "Button6", "&Eject", 224, 370);
    Button6->SetHint("Eject");
    Button8 = MakeButton(this, "Button8", "&Abort", 332, 370);
    Button8->SetHint("Abort write operation");
    Button8->SetVisible(false);
    Button9 = MakeButton(this, "Button9", "&Canel", 540, 370);
    Button3 = MakeButton(this, "Button3", "&Quick Erase", 8, 340);
    Button4 = MakeButton(this, "Button4", "C&lear Erase", 116, 340);
    Button5 = MakeButton(this, "Button5", "&Load", 224, 340);
    Button7 = MakeButton(this, "Button7", "&Ready", 332, 340);
    for (TButton* hidden : {Button3, Button4, Button5, Button7})
        hidden->SetVisible(false);
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName("StatusBar1");
    // Its long messages (a refusal, an error naming a file) show as many whole words as fit; the
    // log and the box hold them whole.
    StatusBar1->AddPanel(649).WholeWords = true;
    StatusBar1->SetParent(this);
    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetEnabled(false);
    Timer1->SetInterval(500);
    Timer1->SetOnTimer([this](TComponent*) { Timer1Timer(); });
    SetKeyPreview(true);  // Esc is seen wherever the keyboard is

    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2->OnClick = [this](TComponent*) { Button2Click(); };
    Button6->OnClick = [this](TComponent*) { Button6Click(); };
    Button8->OnClick = [this](TComponent*) { Button8Click(); };
    Button9->OnClick = [this](TComponent*) { SetModalResult(mrCancel); };
    Button3->OnClick = [this](TComponent*) { EraseClick(true); };
    Button4->OnClick = [this](TComponent*) { EraseClick(false); };
    Button5->OnClick = [this](TComponent*) {
        if (CD.LoadUnload(false))
            Log("--- LOAD MEDIUM COMMAND DONE.");
    };
    Button7->OnClick = [this](TComponent*) {
        Log(CD.TestUnitReady(5000) ? "--- DRIVE IS READY" : "--- DRIVE IS NOT READY ");
    };
    QObject::connect(ComDrive->ComboWidget(), QOverload<int>::of(&QComboBox::activated), ComDrive,
                     [this](int) { ComDriveChange(); });

    // The component: its defaults as the dialog sets them, its events on the log.
    CD.UnderrunProtection = true;
    CD.FinalizeDisc = CD.TestWrite = CD.ReplaceFile = CD.PerformOPC = false;
    CD.ReadSpeed = 0;
    CD.SetCacheSize(4194304);
    CD.WritePostGap = true;
    std::weak_ptr<int> alive = alive_;
    CD.OnShowMessage = [this, alive](TMySCSIDevice*, const AnsiString& message, uint8_t) {
        TThread::Queue([this, alive, message] {
            if (alive.lock())
                Log(message);
        });
    };
    CD.OnTrack = [this, alive](TMyCDB*) {
        TThread::Queue([this, alive] {
            if (alive.lock())
                Log("--- FINALIZING TRACK");
        });
    };
    CD.OnWriteCd = [this](TMyCDB*, const AnsiString& error) { CDWriteCd(error); };
    CD.OnEraseDone = [this](TMySCSIDevice*, bool withError) { CDEraseDone(withError); };
    CD.OnClosingDisc = [this](TMyCDB*, const AnsiString&) { Log("--- CLOSINGDISC"); };
    CD.OnClosingSession = [this](TMyCDB*, const AnsiString&) { Log("--- CLOSINGSESSION"); };
    CD.OnClosingTrack = [this](TMyCDB*, const AnsiString&) { Log("--- CLOSINGTRACK"); };
    UseCreateFileRules(CD);
}

TCDWriterForm::~TCDWriterForm()
{
    alive_.reset();
    CD.AbortAndWait();
}

void TCDWriterForm::Log(const AnsiString& line)
{
    Memo1->AddLine(line);  // the memo follows its newest line, so the outcome is always in view
}

AnsiString TCDWriterForm::StatusText() const { return StatusBar1->PanelText(0); }

void TCDWriterForm::ShowOutcome(const AnsiString& outcome, const AnsiString& error)
{
    StatusBar1->SetPanelPathText(0, error.empty() ? outcome : outcome + ": " + error);
    // The user who aborted knows how the job ended; every other failure is also said in a box,
    // with what the failed write left on the disc: the disc is spoiled for any later write.
    if (error.empty() || error == BurnerMessage(burner_msg::AbortedByUser))
        return;
    AnsiString text = outcome + "\n" + error;
    if (!CD.TrackLeftUnfinished.empty())
        text += "\n\n" + CD.TrackLeftUnfinished;
    MessageService().MessageBox(text, "Error", MB_OK | MB_ICONERROR);
}

void TCDWriterForm::ShowNoWriter()
{
    SetButtonState("2");
    MessageService().MessageBox(AnsiString("Error initializing, Please send email to ") + kSupportAddress + ".",
                                "Error", MB_OK | MB_ICONERROR);
    Log("--- NO CD/DVD WRITER FOUND; ONLY AN IMAGE FILE CAN BE SAVED.");
    Log(AnsiString("--- FOR A TEST DISC, NAME AN EMULATED WRITER: ") + kEmulatedDriveVariable +
        "=<DRIVE FILE> BEFORE STARTING THE PROGRAM.");
}

AnsiString TCDWriterForm::LogText() const
{
    AnsiString text;
    const TStrings lines = Memo1->Lines();
    for (int i = 0; i < lines.Count(); ++i)
        text += lines[i] + "\n";
    return text;
}

int TCDWriterForm::ProgressPosition() const { return pcd->Position(); }
int TCDWriterForm::ProgressMax() const { return pcd->Max(); }

void TCDWriterForm::Execute(const AnsiString& folder)
{
    Edit2->SetText(folder);
    EnableAll();
    // Opened again, the window starts as the first time: nothing of the last job shows.
    Memo1->SetLines(TStrings());
    ClearLastJob();
    Edit1->SetText(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString());
    ShowModal();
}

void TCDWriterForm::EnableAll()
{
    for (TControl* c : std::initializer_list<TControl*>{Button1, Button2, Button3, Button4, Button5, Button6, Button7,
                                                        Button9, ComDrive, ComboBox1, ComSpeed, Edit1})
        c->SetEnabled(true);
}

void TCDWriterForm::SetButtonState(const AnsiString& state)
{
    const bool one = state == "1";
    if (state != "1" && state != "2" && state != "3")
        return;
    Button1->SetEnabled(one);
    Button2->SetEnabled(state != "3");
    for (TControl* c : std::initializer_list<TControl*>{Button3, Button4, Button5, Button7, Button6, ComDrive, ComboBox1})
        c->SetEnabled(one);
    if (one)
        Button9->SetEnabled(true);
    if (state == "3")
        Button9->SetEnabled(false);
}

void TCDWriterForm::DoShow()
{
    TForm::DoShow();
    ComDrive->Items();  // the lists are refilled below
    Log("--- CD Builder ---");
    if (!CD.InitializeASPI(true, "")) {
        ShowNoWriter();
        if (!ASPILibraryError().empty())
            Log("--- " + ASPILibraryError());
    } else if (!CD.Devices.empty()) {
        TStrings names, devices;
        for (const AnsiString& n : CD.DeviceNames)
            names.Add(n);
        for (const AnsiString& d : CD.Devices)
            devices.Add(d);
        ComDrive->SetItems(names);
        ComboBox1->SetItems(devices);
        ComDrive->SetItemIndex(0);
        ComboBox1->SetItemIndex(0);
        ComDriveChange();
    } else {
        ShowNoWriter();
    }
    // The options hold what an image file needs too: they are read with or without a drive.
    const TBurnerOptions options = ReadBurnerOptions(BurnerOptionsFile(), CD);
    ApplyBurnerOptions(CD, options);
    sessionToImport_ = options.ImportSession ? uint8_t(options.SessionNo) : 0;
    ejectAfterSuccess_ = options.EjectDisc;
    // The label shown is the label written: a label the options set is the one offered, the date
    // only stands in for it.
    if (const AnsiString label = VolumeLabelOption(BurnerOptionsFile()); !label.empty())
        Edit1->SetText(label);
    ShowVolumeLabelNote();  // the options may have turned the Joliet names on or off
    Log(" ");
    CD.SetReleaseAfterCommand(true);
}

bool TCDWriterForm::CloseQuery()
{
    // An import under way stops at its next directory; the click that started it then ends.
    if (importing_)
        CD.AbortWrite();
    // A write runs on: Cancel is disabled while it does, and closing does what Cancel does. Abort
    // stays the one way to stop a burn.
    if (CD.Writing()) {
        SayWhyTheWindowStays();
        return false;
    }
    // A job still running ends here: aborted, its threads joined, its outcome logged.
    CD.AbortAndWait();
    return TForm::CloseQuery();
}

void TCDWriterForm::SayWhyTheWindowStays()
{
    StatusBar1->SetPanelText(0, "A WRITE IS RUNNING: THE WINDOW CAN BE CLOSED ONCE IT HAS ENDED");
}

void TCDWriterForm::KeyDown(uint16_t& key, TShiftState shift)
{
    // Esc is one more way to close, and does what the close box does while a write runs.
    if (key == VK_ESCAPE && CD.Writing())
        SayWhyTheWindowStays();
    TForm::KeyDown(key, shift);
}

void TCDWriterForm::ComDriveChange()
{
    const int index = ComDrive->ItemIndex();
    ComboBox1->SetItemIndex(index);
    if (index < 0 || index >= ComboBox1->Items().Count())
        return;
    CD.SelectDevice(ComboBox1->Items()[index]);
    ComDrive->SetHint(ComDrive->Items()[index]);
    const AnsiString drive = CD.DriveText();
    Label1->SetCaption(drive.empty() ? AnsiString("  Drive :") : "Drive " + drive);
    Button1->SetEnabled(CD.Capabilities & (cap::WritesCdR | cap::WritesDvdR | cap::WritesDvdRam));
    ComSpeedDropDown();
}

void TCDWriterForm::ComDriveDrawItem(TCanvas& canvas, int index, const QRect& rect)
{
    canvas.FillRect(rect);
    const QImage& bitmap = ImageList1->Image(0);
    canvas.Painter().drawImage(rect.left() + 2, rect.top(), bitmap);
    if (index >= 0 && index < ComDrive->Items().Count())
        canvas.TextOut(rect.left() + 2 + bitmap.width() + 4, rect.top(), ComDrive->Items()[index]);
}

void TCDWriterForm::ComSpeedDropDown()
{
    if (!CD.DeviceSelected())
        return;
    const int code = CD.MediaCodeValue = CD.MediaCode();
    const int step = code < 4 ? 176 : 700;
    const AnsiString chosen = ComSpeed->ItemIndex() >= 0 ? ComSpeed->Items()[ComSpeed->ItemIndex()] : AnsiString();
    TStrings list;
    list.Add("Full speed");
    for (int speed = CD.MaxWriteSpeedNow(); speed > 0; speed -= step) {
        CD.SetWriteSpeed(uint16_t(speed));
        const AnsiString text = SpeedListText(CD.CurrentWriteSpeedNow(), code);
        if (list.IndexOf(text) < 0)
            list.Add(text);
    }
    ComSpeed->SetItems(list);
    const int again = chosen.empty() ? -1 : list.IndexOf(chosen);
    ComSpeed->SetItemIndex(again >= 0 ? again : 0);
}

namespace {

// The import of an earlier session, on a thread of its own; it tells the waiting window when it ends.
class TImportThread : public TThread {
public:
    TImportThread(TMyCDB& cd, int session, QEventLoop& waiting) : cd_(cd), session_(session), waiting_(waiting) {}

protected:
    void Execute() override
    {
        cd_.ImportSession(session_, cd_.RootDir());
        QMetaObject::invokeMethod(&waiting_, &QEventLoop::quit, Qt::QueuedConnection);
    }

private:
    TMyCDB& cd_;
    int session_;
    QEventLoop& waiting_;
};

}  // namespace

bool TCDWriterForm::ImportEarlierSession()
{
    std::vector<std::pair<TControl*, bool>> enabled;
    for (TControl* c : std::initializer_list<TControl*>{Button1, Button2, Button3, Button4, Button5, Button6, Button7,
                                                        Button9, ComDrive, ComSpeed})
        enabled.emplace_back(c, c->Enabled());
    for (auto& [control, was] : enabled)
        control->SetEnabled(false);
    const bool abortShown = Button8->Visible();
    Button8->SetVisible(true);
    CD.ImportSessionNo = 0;
    CD.AllowWaits();
    CD.AllowAbort();
    importing_ = true;
    {
        QEventLoop waiting;
        TImportThread import(CD, sessionToImport_, waiting);
        import.Start();
        waiting.exec();
        import.WaitFor();
    }
    importing_ = false;
    Button8->SetVisible(abortShown);
    for (auto& [control, was] : enabled)
        control->SetEnabled(was);
    return !CD.AbortRequested();
}

bool TCDWriterForm::FillImage(bool forDisc)
{
    CD.ResetImage(600000, 20000);
    // An image file holds every file it names: a session of the disc in the drive would leave
    // records pointing at sectors that are not in the file.
    if (forDisc && sessionToImport_ != 0 && !ImportEarlierSession())
        return false;
    AddFolderToImage(CD, Edit2->Text());
    return true;
}

void TCDWriterForm::Button1Click()
{
    CD.ReadBufferCapacity();
    if (ComSpeed->ItemIndex() < 0 && ComSpeed->Items().Count() > 0)
        ComSpeed->SetItemIndex(0);
    const AnsiString speed = ComSpeed->ItemIndex() >= 0 ? ComSpeed->Items()[ComSpeed->ItemIndex()] : AnsiString();
    CD.SetWriteSpeed(uint16_t(SpeedTextToKBps(speed, CD.MediaCodeValue)));
    ClearLastJob();
    if (RefusedForUnfinishedDisc())
        return;
    // The label shown is the label written, on a disc as in an image file.
    CD.IdVolume = ShownVolumeLabel();
    LogVolumeLabelCut();
    QCoreApplication::processEvents();
    if (!FillImage(true))
        return;
    Log("--- ADD FILES/DIRS TO CD DONE.");
    QCoreApplication::processEvents();
    if (RefusedForTables())
        return;
    if (CD.DirCount() <= 1 && CD.FileCount() == 0) {
        Log("--- NOTHING TO BURN, ABORTING ...");
        return;
    }
    CD.BuildLayout(false, nullptr);
    // Refused before the question: a session larger than the room left would be written until the
    // drive refuses it, and a write-once disc would be spoiled. A DVD-RW is formatted before it is
    // written, so the writer asks it once that is done.
    const int code = CD.MediaCodeValue;
    if (code != media::DvdRwOverwrite && code != media::DvdRwSequential) {
        if (const AnsiString refusal = CD.SessionRoomRefusal(); !refusal.empty())
            return Refuse(refusal);
    }
    pcd->SetMax(int(CD.SectorsToWrite()));
    const AnsiString size = GroupedTwoDecimals(double(CD.SectorsToWrite()) * 2048 / 1048576.0);
    const int answer = MessageService().MessageBox("Start Writing " + size + " MB",
                                                   "Are you want to burn the CD ?", MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) {
        Timer1->SetEnabled(false);
        return;
    }
    Button8->SetVisible(true);
    Timer1->SetEnabled(true);
    Log("--- STARTING BURNCD ON " + (ComDrive->ItemIndex() >= 0 ? ComDrive->Items()[ComDrive->ItemIndex()] : AnsiString()));
    SetButtonState("3");
    CD.BurnImage();
}

void TCDWriterForm::Button2Click()
{
    // An image inside the folder it is made of would be carried by every later image or disc of
    // that folder. The first image is offered beside the folder, the next ones where the last one
    // went unless that was inside it; one chosen inside is written only when the user says so.
    const std::string folder = platform::FolderPath(Edit2->Text());
    FileDialogOptions options;
    options.Title = "Please Input ISO File Name";
    options.Filter = "*.ISO|*.ISO";
    options.FileName = CD.ISOFileName;
    if (options.FileName.empty() || platform::IsInsideFolder(options.FileName, folder)) {
        options.FileName.clear();
        const size_t slash = folder.find_last_of('/');
        options.InitialDir = slash == std::string::npos ? folder : folder.substr(0, std::max<size_t>(slash, 1));
    }
    options.DefaultExt = "iso";
    if (!DialogService().SaveFile(options))
        return;
    const AnsiString file = AddDefaultExtension(options.FileName, options.DefaultExt);
    if (platform::IsInsideFolder(file, folder) &&
        MessageService().MessageBox("The image \"" + platform::ShownPath(file) + "\" would be written inside \"" + folder +
                                        "\", the folder it is made of: every later image or disc made of that folder "
                                        "would carry it.\n\nWrite it there all the same?",
                                    "Warning", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    ClearLastJob();
    CD.IdVolume = ShownVolumeLabel();
    LogVolumeLabelCut();
    Timer1->SetEnabled(true);
    if (!FillImage(false) || RefusedForTables()) {
        Timer1->SetEnabled(false);
        return;
    }
    if (CD.DirCount() <= 1 && CD.FileCount() == 0) {
        Timer1->SetEnabled(false);
        Log("--- NOTHING TO BURN, ABORTING ...");
        return;
    }
    // The log's own words are upper-case; the image file is named as the host names it, which
    // tells it apart from a file whose name differs only in letter case.
    const AnsiString shown = platform::ShownPath(file);
    Log("--- ADD FILES/DIRS TO " + shown + " DONE.");
    QCoreApplication::processEvents();
    Log("--- START BUILDING " + shown + " FILE");
    SetButtonState("3");
    CD.BuildLayout(true, nullptr);
    pcd->SetMax(int(CD.SectorsToWrite()));
    CD.SaveIsoFile(file);
}

bool TCDWriterForm::RefusedForTables()
{
    const AnsiString refusal = CD.TableRoomRefusal();
    if (refusal.empty())
        return false;
    Refuse(refusal);
    return true;
}

bool TCDWriterForm::RefusedForUnfinishedDisc()
{
    const AnsiString refusal = CD.UnfinishedTrackRefusal();
    if (refusal.empty())
        return false;
    Refuse(refusal);
    return true;
}

void TCDWriterForm::ClearLastJob()
{
    StatusBar1->SetPanelText(0, "");
    pcd->SetPosition(0);
}

void TCDWriterForm::Refuse(const AnsiString& refusal)
{
    Log("--- " + refusal);
    StatusBar1->SetPanelPathText(0, refusal);  // it may quote an error that names a file
    MessageService().MessageBox(refusal, "Error", MB_OK | MB_ICONERROR);
}

AnsiString TCDWriterForm::ShownVolumeLabel() const
{
    AnsiString label = Edit1->Text();
    label.erase(0, label.find_first_not_of(' '));
    label.erase(label.find_last_not_of(' ') + 1);
    return label;
}

std::optional<AnsiString> TCDWriterForm::JolietLabelCut() const
{
    if (!CD.JolietFileSystem)
        return std::nullopt;
    return JolietFieldCut(ShownVolumeLabel(), kVolumeIdLength);
}

void TCDWriterForm::ShowVolumeLabelNote()
{
    const std::optional<AnsiString> kept = JolietLabelCut();
    VolumeLabelNote->SetCaption(kept ? "Joliet keeps " + std::to_string(kVolumeIdLength / 2) + " letters: \"" + *kept + "\""
                                     : AnsiString());
}

void TCDWriterForm::LogVolumeLabelCut()
{
    if (const std::optional<AnsiString> kept = JolietLabelCut())
        Log("--- THE JOLIET VOLUME NAME KEEPS THE LABEL'S FIRST " + std::to_string(kVolumeIdLength / 2) + " LETTERS: \"" +
            *kept + "\"");
}

void TCDWriterForm::Button6Click()
{
    CD.SynchronizeCache(300000, false);
    CD.AllowMediumRemoval(true);
    Log(CD.LoadUnload(true) ? "--- EJECT MEDIUM COMMAND DONE." : "--- EJECT MEDIUM COMMAND FAILED.");
}

void TCDWriterForm::Button8Click()
{
    CD.AbortWrite();
    Button8->SetVisible(false);
}

void TCDWriterForm::EraseClick(bool quick)
{
    if (!CD.IsErasable() && CD.MediaCodeValue != media::DvdRam) {
        MessageService().MessageBox("Disc is not Erasable", "Error", MB_OK | MB_ICONERROR);
        return;
    }
    const AnsiString title = quick ? "Want to Quick Erase the Disc ?"
                                   : "Want to Complete Erase the Disc ? (may take 10-70 mins)";
    if (MessageService().MessageBox("All Data on the CD will be lost", title, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
        IDYES)
        return;
    ClearLastJob();
    Timer1->SetEnabled(true);
    const AnsiString speed = ComSpeed->ItemIndex() >= 0 ? ComSpeed->Items()[ComSpeed->ItemIndex()] : AnsiString();
    CD.SetWriteSpeed(uint16_t(SpeedTextToKBps(speed, CD.MediaCodeValue)));
    CD.StartErase(quick ? 1 : 0);
}

void TCDWriterForm::Timer1Timer()
{
    if (CD.Erasing()) {
        pcd->SetMax(100);
        pcd->SetPosition(CD.EraseProgress());
    } else {
        pcd->SetMax(int(CD.SectorsToWrite()));
        pcd->SetPosition(int(CD.BytesWritten() / 2048));
    }
}

void TCDWriterForm::CDWriteCd(const AnsiString& error)
{
    Timer1->SetEnabled(false);
    EnableAll();
    Timer1Timer();
    if (!error.empty()) {
        Log("--- WRITE/BURNCD PROCESS DONE WITH ERROR");
        Log("--- " + error);
    } else {
        Log("--- WRITE/BURNCD PROCESS SUCCEEDS");
        if (ejectAfterSuccess_ && CD.DeviceSelected())
            CD.LoadUnload(true);
    }
    CD.ResetImage(600000, 20000);
    platform::Sound().Beep();
    Button8->SetVisible(false);
    Log(" ");
    if (CD.DeviceSelected())
        ComDriveChange();
    else
        SetButtonState("2");
    ShowOutcome(error.empty() ? "WRITE/BURNCD PROCESS SUCCEEDS" : "WRITE/BURNCD PROCESS DONE WITH ERROR", error);
}

void TCDWriterForm::CDEraseDone(bool withError)
{
    Log(withError ? "--- ERASE PROCESS DONE WITH ERROR" : "--- ERASE PROCESS DONE");
    Timer1->SetEnabled(false);
    if (!withError && ejectAfterSuccess_)
        CD.LoadUnload(true);
    pcd->SetPosition(0);
    platform::Sound().Beep();
    Log(" ");
    StatusBar1->SetPanelText(0, withError ? "ERASE PROCESS DONE WITH ERROR" : "ERASE PROCESS DONE");
}
