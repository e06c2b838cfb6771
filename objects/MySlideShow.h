#pragma once
// The slide show object: the pictures of one folder one after another, each brought in by one of
// 171 transition effects, at a fixed interval or by its navigation buttons. A 22-pixel bar holds
// six buttons (play, first, previous, next, last, full screen) and two small panels with the
// current file name and the position ("3/12"). The pictures can fill the screen. In the designer
// the object only shows its folder name; the player scans the folder and runs the show.
#include <functional>
#include <set>
#include <vector>

#include "classlib/Panel.h"
#include "classlib/SpeedButton.h"
#include "classlib/StdLabel.h"
#include "classlib/Timer.h"
#include "objects/FullScreenView.h"
#include "objects/HolderForm.h"
#include "objects/ObjectBehaviour.h"
#include "packs/PicShow.h"

class TMySlideShow : public TPanel, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMySlideShow, TPanel)
public:
    // Hidden, 180 x 180, black with a lowered bevel; the label reads "SlideShow"; the bar and its
    // first five buttons are disabled.
    explicit TMySlideShow(TComponent* owner);
    ~TMySlideShow() override;

    // The six buttons, in their order on the bar.
    enum TSlideButton { sbPlay, sbFirst, sbPrevious, sbNext, sbLast, sbFullScreen };

    // ---- published settings
    AnsiString ShowMode = "Random";  // "Random" or "Turn" (compared exactly); any other keeps Style
    const AnsiString& ImageStyle() const { return imageStyle_; }
    void SetImageStyle(const AnsiString& style);
    int Style() const { return style_; }
    void SetStyle(int value);  // the view takes the low byte
    const AnsiString& StyleName() const { return styleName_; }
    void SetStyleName(const AnsiString& name);  // then Style is the view's resulting style (not while reading)
    int Step() const { return step_; }
    void SetStep(int value);  // the view takes the low 16 bits
    int Delay() const { return delay_; }
    void SetDelay(int value);  // the view takes the low 16 bits
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor color);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    const AnsiString& PicPath() const { return picPath_; }
    void SetPicPath(const AnsiString& path);  // the label shows it, or "SlideShow" when empty
    bool VisibleM() const { return visibleM_; }
    void SetVisibleM(bool value);
    bool VisibleL() const { return visibleL_; }
    void SetVisibleL(bool value);  // the bar is enabled exactly while the label is hidden
    bool VisibleP() const { return visibleP_; }
    void SetVisibleP(bool value);
    bool VisibleTV = false;  // stored; the player sets it once the folder has been scanned
    bool Play = false;       // start playing when the page starts
    bool DesignPlay = false;
    bool Design() const { return design_; }
    void SetDesign(bool value);
    bool Reverse() const { return reverse_; }
    void SetReverse(bool value);
    bool ExactTiming() const { return exactTiming_; }
    void SetExactTiming(bool value);
    TPicBackgroundMode BackImageStyle() const { return backImageStyle_; }
    void SetBackImageStyle(TPicBackgroundMode mode);
    TPicture BackImage;  // owned; the setter copies into it and into the view
    void SetBackImage(const TPicture& picture);
    bool Border() const { return border_; }
    void SetBorder(bool value);

    // ---- published methods
    // The name at the index becomes the loaded name and the view's picture is loaded from PicPath
    // followed directly by it. An index outside the list loads nothing, and a picture that cannot
    // be read is said once and leaves the loaded one: false for both.
    bool LoadNextImage(int index);
    // A random name other than the one shown (the only one of a one-picture list) is loaded; the
    // index stays and no transition starts.
    void LoadUpperImage();
    void Open();  // slide timer on
    void Stop();  // slide timer off

    // ---- other operations
    // Lists the picture files of the folder (by extension in any case, sorted by name ignoring
    // case, no sub-folders). A missing folder changes nothing; a folder without pictures shows a
    // warning and keeps the old list. A new list starts again before its first picture.
    void ScanPictureFolder(const AnsiString& folder);
    void UpdateButtons();
    void FullScreenClick();
    void UpdatePictureCursor();
    void PlayClick();
    void FirstClick();
    void PreviousClick();
    void NextClick();
    void LastClick();
    void SlideTimerTick();

    // Where the random choices come from: a number from 0 to n - 1.
    using TRandomSource = std::function<int(int n)>;
    void SetRandomSource(TRandomSource source) { random_ = std::move(source); }

    // ---- state and parts
    const std::vector<AnsiString>& Slides() const { return slides_; }
    int Index() const { return index_; }
    const AnsiString& CurrentName() const { return currentName_; }
    const AnsiString& LoadedName() const { return loadedName_; }
    TPicShow& View() { return *view_; }
    TPanel& PictureArea() { return *pictureArea_; }
    TLabel& NameLabel() { return *label_; }
    TPanel& ButtonBar() { return *bar_; }
    TSpeedButton& Button(TSlideButton b) { return *buttons_[b]; }
    TPanel& FileNamePanel() { return *fileNamePanel_; }
    TPanel& PositionPanel() { return *positionPanel_; }
    TTimer& SlideTimer() { return *timer_; }
    bool FullScreen() const { return view_->OnScreen(); }
    // The two small panels placed by the bar's width again (as every paint does).
    void LayoutPanels();

protected:
    void Paint(QPainter& painter) override;
    void ParentChanged() override;

private:
    void NextTransition();
    void ToggleFullScreen(bool toScreen);
    void ApplyImageStyle();
    // First and previous enabled as `back`, next and last as `forward`.
    void Nav(bool back, bool forward);
    bool LoadPicture(const AnsiString& name);
    // The timer's move to the next picture, round to the first after the last.
    void StepForward();
    int Last() const { return static_cast<int>(slides_.size()) - 1; }

    TPanel* pictureArea_;
    TLabel* label_;
    TPanel* bar_;
    TSpeedButton* buttons_[6];
    TPanel* fileNamePanel_;
    TPanel* positionPanel_;
    TFullScreenView<TPicShow>* view_;
    TTimer* timer_;
    THolderParent holder_;
    TRandomSource random_;

    std::vector<AnsiString> slides_;
    int index_ = -1;  // nothing shown yet
    AnsiString currentName_;
    AnsiString loadedName_;
    std::set<AnsiString> unreadable_;  // pictures said to be unreadable, by path

    AnsiString imageStyle_ = "Normal";
    int style_ = 0;
    AnsiString styleName_ = "001-Expand from right";
    int step_ = 4;
    int delay_ = 40;
    TColor backColor_ = clBlack;
    int interval_ = 1000;
    AnsiString picPath_;
    bool visibleM_ = true;
    bool visibleL_ = true;
    bool visibleP_ = false;
    bool design_ = false;
    bool reverse_ = false;
    bool exactTiming_ = true;
    TPicBackgroundMode backImageStyle_ = bmpTiled;
    bool border_ = true;
};

class TMSlideShow : public TMySlideShow {
    DECLARE_PERSISTENT(TMSlideShow, TMySlideShow)
public:
    explicit TMSlideShow(TComponent* owner) : TMySlideShow(owner) {}
};
