#pragma once
// The CD writer dialog: lists the drives and their write speeds, shows the burner's log, and
// burns the write folder to the disc in the chosen drive, saves it as an ISO image file, or
// ejects the disc. It owns the burner component. Messages and OnTrack may come from the writer
// thread: they reach the log through the user-interface thread's queue. While a write runs the
// dialog does not close (its Cancel is disabled then, and its close box, Alt+F4 and Esc do what
// Cancel does): a write cut there would leave the disc with a track that takes no new session.
#include <QRect>
#include <memory>
#include <optional>

#include "burner/ImageFilling.h"
#include "burner/LayoutHelpers.h"
#include "burner/MyCDB.h"
#include "classlib/Forms.h"

class TButton;
class TCanvas;
class TComboBox;
class TImageList;
class TStatusBar;
class TEdit;
class TLabel;
class TMemo;
class TTimer;
class TBurnProgressBar;

class TCDWriterForm : public TForm {
    DECLARE_PERSISTENT(TCDWriterForm, TForm)
public:
    explicit TCDWriterForm(TComponent* owner);
    ~TCDWriterForm() override;

    TLabel* Label1;
    TComboBox* ComDrive;
    TComboBox* ComboBox1;  // hidden: the full device entries
    TLabel* Label2;
    TComboBox* ComSpeed;
    TLabel* Label3;
    TEdit* Edit1;
    TLabel* VolumeLabelNote;  // what the disc's Joliet name keeps of a label too long for it
    TLabel* Label4;
    TEdit* Edit2;
    TMemo* Memo1;
    TLabel* Label6;
    TBurnProgressBar* pcd;
    TButton* Button1;  // "&Write CD"
    TButton* Button2;  // "Save &Image ISO"
    TButton* Button3;  // "&Quick Erase" (hidden)
    TButton* Button4;  // "C&lear Erase" (hidden)
    TButton* Button5;  // "&Load" (hidden)
    TButton* Button6;  // "&Eject"
    TButton* Button7;  // "&Ready" (hidden)
    TButton* Button8;  // "&Abort"
    TButton* Button9;  // "&Canel"
    TTimer* Timer1;
    TImageList* ImageList1;  // the drive bitmap of the drive list
    TStatusBar* StatusBar1;  // how the last job ended
    TMyCDB CD;

    // Shows the dialog modally on `folder`.
    void Execute(const AnsiString& folder);
    void SetButtonState(const AnsiString& state);
    void ComDriveChange();
    void ComSpeedDropDown();
    void ComDriveDrawItem(TCanvas& canvas, int index, const QRect& rect);
    void Button1Click();  // Write CD
    void Button2Click();  // Save Image ISO
    void Button6Click();  // Eject
    void Button8Click();  // Abort
    void EraseClick(bool quick);
    void Timer1Timer();
    int ProgressPosition() const;
    int ProgressMax() const;
    AnsiString LogText() const;
    AnsiString StatusText() const;

protected:
    void DoShow() override;
    bool CloseQuery() override;
    void KeyDown(uint16_t& key, TShiftState shift) override;

private:
    void Log(const AnsiString& line);
    // The status line's answer to a close (the close box, Alt+F4, Esc) while a write runs.
    void SayWhyTheWindowStays();
    // The image anew from the write folder; a disc's earlier session is imported only for a disc
    // (and when one is set); false when the user aborted the import, which leaves the image to be
    // filled again.
    bool FillImage(bool forDisc);
    // Reads the earlier session beside the window, which stays answerable: Abort (and closing the
    // dialog) stops the import between two directories. The other commands wait meanwhile.
    bool ImportEarlierSession();
    // A tree larger than the image's tables is refused before anything is written, in the log and
    // a box naming the limit and what the tree needs; true when it was.
    bool RefusedForTables();
    AnsiString ShownVolumeLabel() const;
    // The Joliet name keeps 16 letters of the label: a longer one is said beside the field as it
    // is typed, and in the log of the job that writes it.
    std::optional<AnsiString> JolietLabelCut() const;
    void ShowVolumeLabelNote();
    void LogVolumeLabelCut();
    // A disc left unfinished by an earlier write is refused before anything is built for it, in
    // the log and a box naming the track; true when it was.
    bool RefusedForUnfinishedDisc();
    // A job refused before it started: said in the log, the status line (in place of the last
    // job's outcome) and a box.
    void Refuse(const AnsiString& refusal);
    // Each job starts with a blank status line and an empty progress bar: the last job's outcome
    // and progress are not this one's.
    void ClearLastJob();
    void CDWriteCd(const AnsiString& error);
    void CDEraseDone(bool withError);
    void EnableAll();
    void ShowNoWriter();
    void ShowOutcome(const AnsiString& outcome, const AnsiString& error);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    uint8_t sessionToImport_ = 0;
    bool importing_ = false;
    bool ejectAfterSuccess_ = false;
};

// "Full speed" or empty: 0 (the drive's maximum); otherwise the number before the first "X" times
// 177 KB/s for CDs (media codes below 4) or 1385 KB/s for DVDs, rounded.
int SpeedTextToKBps(const AnsiString& text, int mediaCode);
// The speed list's text of a speed: "48X (8,467 KB/s)" for CDs, "8.0X (11,080 KB/s)" for DVDs.
AnsiString SpeedListText(int kbps, int mediaCode);
