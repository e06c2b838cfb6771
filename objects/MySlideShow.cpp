/*
 * Builds the slide show object: a black panel whose picture area holds a transition view and a
 * label, and whose bottom bar holds six buttons and two text panels. ScanPictureFolder fills the
 * list of picture names. The timer, or the First, Previous, Next and Last buttons, move index_,
 * load the named picture from picPath_ through LoadPicture, and start a transition with
 * NextTransition, which also writes the name and the position into the panels. Nav and StepForward
 * keep the buttons' enabled states matching index_. Pictures that fail to load are remembered and
 * skipped.
 */
#include "objects/MySlideShow.h"

#include <QRandomGenerator>
#include <algorithm>

#include "classlib/Dialogs.h"
#include "classlib/SysUtils.h"
#include "objects/StoredDefaults.h"
#include "packs/TransitionNames.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

namespace {

// What the label shows while PicPath is empty.
const char* const kNoFolderCaption = "SlideShow";
constexpr int kSlideBarHeight = 22;
// Glyph resource names, indexed by button from sbPlay to sbFullScreen; the constructor's loop
// reads one for each button.
const char* const kGlyphs[6] = {"B1", "B2", "B3", "B4", "B5", "B6"};

// The default picker returns a number in 0..n-1, or 0 when n is 0 or less; random_ starts as this
// function.
int DefaultRandom(int n) { return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0; }

bool IsPictureFile(const AnsiString& name)
{
    // The extension is what follows the last dot, lowered and matched against the first of each
    // pair from PictureFileExtensions, so "a.JPG" is tested as "jpg". A name with no dot is never
    // a picture.
    const size_t dot = name.rfind('.');
    if (dot == AnsiString::npos)
        return false;
    const AnsiString ext = LowerCase(name.substr(dot + 1));
    for (const auto& known : PictureFileExtensions())
        if (ext == known.first)
            return true;
    return false;
}

}  // namespace

TMySlideShow::TMySlideShow(TComponent* owner) : TPanel(owner), random_(DefaultRandom)
{
    // Hidden, 180 x 180 and black, with a lowered bevel and no hints; CaptionBack keeps the empty
    // caption set here.
    SetVisible(false);
    SetBounds(Left(), Top(), 180, 180);
    SetColor(clBlack);
    SetCaption("");
    SetBevelOuter(bvLowered);
    SetParentColor(false);
    SetShowHint(false);
    CaptionBack = Caption();
    DDesignSound = true;

    // The picture area fills the panel above the bar and stays disabled until UpdateButtons or
    // SetDesign(false) enables it.
    pictureArea_ = new TPanel(this);
    pictureArea_->SetParent(this);
    pictureArea_->SetAlign(alClient);
    pictureArea_->SetCaption("");
    pictureArea_->SetEnabled(false);
    pictureArea_->SetColor(clBlack);
    pictureArea_->SetBevelOuter(bvNone);

    label_ = new TLabel(pictureArea_);
    label_->SetParent(pictureArea_);
    label_->SetBounds(2, 2, label_->Width(), label_->Height());
    label_->SetAutoSize(true);
    TFont red = label_->Font();
    red.Color = clRed;
    label_->SetFont(red);
    label_->SetCaption(kNoFolderCaption);
    label_->SetTextNamesHostPaths(true);  // it names the pictures' folder
    label_->SetTransparent(true);
    label_->raise();
    label_->SetVisible(visibleL_);

    bar_ = new TPanel(this);
    bar_->SetParent(this);
    bar_->SetHeight(kSlideBarHeight);
    bar_->SetAlign(alBottom);
    bar_->SetCaption("");
    bar_->SetVisible(visibleM_);
    // The bar is usable only while the label is hidden, as SetVisibleL also keeps it.
    bar_->SetEnabled(!visibleL_);

    // Each button starts where the one before ends, from x = 0, and only the full-screen button
    // starts enabled.
    int left = 0;
    for (int b = sbPlay; b <= sbFullScreen; ++b) {
        auto* button = new TSpeedButton(this);
        button->SetParent(bar_);
        button->SetBounds(left, 0, button->Width(), button->Height());
        button->Glyph().LoadFromResourceName(kGlyphs[b]);
        button->SetEnabled(b == sbFullScreen);
        left = button->Left() + button->Width();
        buttons_[b] = button;
    }
    buttons_[sbPlay]->SetGroupIndex(1);  // it stays pressed while the show plays
    buttons_[sbPlay]->OnClick = [this](TComponent*) { PlayClick(); };
    buttons_[sbFirst]->OnClick = [this](TComponent*) { FirstClick(); };
    buttons_[sbPrevious]->OnClick = [this](TComponent*) { PreviousClick(); };
    buttons_[sbNext]->OnClick = [this](TComponent*) { NextClick(); };
    buttons_[sbLast]->OnClick = [this](TComponent*) { LastClick(); };
    buttons_[sbFullScreen]->OnClick = [this](TComponent*) { FullScreenClick(); };

    // The file name and position panels sit on the bar; LayoutPanels places them at its right end
    // now and at every resize.
    fileNamePanel_ = new TPanel(this);
    positionPanel_ = new TPanel(this);
    for (TPanel* panel : {fileNamePanel_, positionPanel_}) {
        panel->SetParent(bar_);
        panel->SetBevelOuter(bvLowered);
        panel->SetCaption("");
    }
    fileNamePanel_->SetTextNamesHostPaths(true);  // the picture's file name, as the folder holds it
    bar_->OnResize = [this](TComponent*) { LayoutPanels(); };
    LayoutPanels();

    // The view fills the picture area, centred and without a frame, and takes the exact-timing and
    // style-name settings held in the fields.
    view_ = new TFullScreenView<TPicShow>(this);
    view_->SetParent(pictureArea_);
    view_->SetAlign(alClient);
    view_->SetBgMode(bmpCentered);
    view_->SetCenter(true);
    view_->SetFrameWidth(0);
    view_->SetExactTiming(exactTiming_);
    view_->SetParentColor(false);
    view_->SetStyleName(styleName_);
    view_->SetEnabled(true);
    view_->SetCursor(Cursor());
    view_->OnClick = [this](TComponent*) {
        if (OnClick)
            OnClick(this);  // a click on the pictures is a click on the object
    };
    view_->SetVisible(visibleP_);
    view_->OnDblClick = [this](TComponent*) { FullScreenClick(); };
    // When a transition starts, the view is repainted unless OverDraw is set.
    view_->OnStart = [this](TComponent*) {
        if (!view_->OverDraw())
            view_->repaint();
    };

    // Read from an object block or set in code, the background picture goes into the view.
    BackImage.OnChange = [this] { view_->BgPicture().Assign(BackImage); };

    // The slide timer keeps whatever interval it starts with until SetInterval sets one.
    timer_ = new TTimer(this);
    timer_->SetEnabled(false);
    timer_->SetOnTimer([this](TComponent*) { SlideTimerTick(); });

    // The name is still empty here; the factory names the object and sets CommentName again.
    CommentName = Name();
    // Ties the object to its holder; the destructor releases it.
    holder_.Attach(*this);
}

TMySlideShow::~TMySlideShow()
{
    // The timer is switched off first, so no tick runs SlideTimerTick during destruction.
    timer_->SetEnabled(false);
    view_->ToParent();  // a full-screen view goes with its object
    holder_.Release(*this);
}

void TMySlideShow::ParentChanged()
{
    // The panel handles the new parent first, then the holder follows it.
    TPanel::ParentChanged();
    holder_.ParentChanged(*this);
}

const TPropTable& TMySlideShow::StaticProps()
{
    // Built once, on top of the panel's table; the setters behind PROP_ACCESS pass each value on
    // to the view, the bar or the timer.
    static const TPropTable table = [] {
        using C = TMySlideShow;
        TPropTable t(&TPanel::StaticProps());
        // Made hidden, black, lowered and without hints, unlike the panel's declared defaults:
        // written always, so the object comes back as it was stored.
        PublishWithoutDefault(t, {"BevelOuter", "Color", "Visible"});
        t.Add(props::Str<C>("ShowMode", PROP_FIELD(C, ShowMode)));
        t.Add(props::Str<C>("ImageStyle", PROP_ACCESS(C, ImageStyle)));
        t.Add(props::Int<C>("Style", PROP_ACCESS(C, Style)));
        t.Add(props::Str<C>("StyleName", PROP_ACCESS(C, StyleName)));
        t.Add(props::Int<C>("Step", PROP_ACCESS(C, Step)));
        t.Add(props::Int<C>("Delay", PROP_ACCESS(C, Delay)));
        t.Add(props::Color<C>("BackColor", PROP_ACCESS(C, BackColor)));
        t.Add(props::Int<C>("Interval", PROP_ACCESS(C, Interval)));
        t.Add(props::Str<C>("PicPath", PROP_ACCESS(C, PicPath)));
        t.Add(props::Bool<C>("VisibleM", PROP_ACCESS(C, VisibleM)));
        t.Add(props::Bool<C>("VisibleL", PROP_ACCESS(C, VisibleL)));
        t.Add(props::Bool<C>("VisibleP", PROP_ACCESS(C, VisibleP)));
        t.Add(props::Bool<C>("VisibleTV", PROP_FIELD(C, VisibleTV)));
        t.Add(props::Bool<C>("Play", PROP_FIELD(C, Play)));
        t.Add(props::Bool<C>("DesignPlay", PROP_FIELD(C, DesignPlay)));
        t.Add(props::Bool<C>("Design", PROP_ACCESS(C, Design)));
        t.Add(props::Bool<C>("Reverse", PROP_ACCESS(C, Reverse)));
        t.Add(props::Bool<C>("ExactTiming", PROP_ACCESS(C, ExactTiming)));
        t.Add(props::Enum<C>("BackImageStyle", "TPicBackgroundMode", PicBackgroundModeNames(),
                             PROP_ACCESS(C, BackImageStyle)));
        // BackImage is published as an object, and its OnChange hands each change on to the view.
        t.Add(props::Object<C>("BackImage", "TPicture", [](C& c) { return &c.BackImage; }));
        PublishBehaviour<C>(t, {"CursorFile"});
        PublishBehaviour<C>(t, kSoundMembers);
        PublishBehaviour<C>(t, {"CaptionBack"});
        PublishBehaviour<C>(t, kCommentMembers);
        PublishBehaviour<C>(t, {"DSound", "DDesignSound", "ClickAction", "ClickFiles", "Parameter", "StartDirectory",
                                "Close", "CommentName"});
        t.Add(props::Bool<C>("Border", PROP_ACCESS(C, Border)));
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<C>(t, {"PageName", "ObjectLoadFile"});
        return t;
    }();
    return table;
}

// TMSlideShow publishes exactly the table of its base.
const TPropTable& TMSlideShow::StaticProps() { return TMySlideShow::StaticProps(); }

// ---------------------------------------------------------------- setters

void TMySlideShow::SetImageStyle(const AnsiString& style)
{
    // The name is stored first, so ApplyImageStyle reads the new one.
    imageStyle_ = style;
    ApplyImageStyle();
}

void TMySlideShow::ApplyImageStyle()
{
    struct Flags {
        const char* Style;
        bool AutoSize, Stretch, Center;
    };
    // Each known name sets the view's three flags, and any other name leaves them unchanged. The
    // match is exact, so "stretch" in lower case does nothing.
    static const Flags kStyles[] = {
        {"Normal", false, false, false},
        {"Stretch", false, true, false},
        {"Center", false, false, true},
        {"AutoSize", true, false, false},
    };
    for (const Flags& f : kStyles)
        if (imageStyle_ == f.Style) {
            view_->SetAutoSize(f.AutoSize);
            view_->SetStretch(f.Stretch);
            view_->SetCenter(f.Center);
            return;
        }
}

void TMySlideShow::SetStyle(int value)
{
    style_ = value;
    // Only the low 8 bits reach the view: 257 sets style 1, while Style keeps 257.
    view_->SetStyle(static_cast<uint8_t>(value & 0xFF));
}

void TMySlideShow::SetStyleName(const AnsiString& name)
{
    styleName_ = name;
    view_->SetStyleName(name);
    // Chosen in the designer or read from a page file (written after Style), the name sets Style.
    style_ = view_->Style();
}

void TMySlideShow::SetStep(int value)
{
    step_ = value;
    // Step and Delay pass only their low 16 bits, so 65537 reaches the view as 1.
    view_->SetStep(static_cast<uint16_t>(value & 0xFFFF));
}

void TMySlideShow::SetDelay(int value)
{
    delay_ = value;
    view_->SetDelay(static_cast<uint16_t>(value & 0xFFFF));
}

void TMySlideShow::SetBackColor(TColor color)
{
    backColor_ = color;
    // The colour goes to the view and to the picture area around it.
    view_->SetColor(color);
    pictureArea_->SetColor(color);
}

void TMySlideShow::SetInterval(int ms)
{
    interval_ = ms;
    timer_->SetInterval(ms);  // a stored value of 0 or below never runs the timer
}

void TMySlideShow::SetPicPath(const AnsiString& path)
{
    picPath_ = path;
    // Only the label changes; the folder itself is read by ScanPictureFolder.
    label_->SetCaption(path.empty() ? AnsiString(kNoFolderCaption) : path);
}

void TMySlideShow::SetVisibleM(bool value)
{
    visibleM_ = value;
    bar_->SetVisible(value);
}

void TMySlideShow::SetVisibleL(bool value)
{
    visibleL_ = value;
    label_->SetVisible(value);
    // While the label is visible the bar is disabled.
    bar_->SetEnabled(!value);
}

void TMySlideShow::SetVisibleP(bool value)
{
    visibleP_ = value;
    view_->SetVisible(value);
}

void TMySlideShow::SetDesign(bool value)
{
    design_ = value;
    // Design mode disables the bar, the picture area and the buttons from Play to Last, and
    // leaving it enables them all whether or not there are pictures. The full-screen button is not
    // touched.
    bar_->SetEnabled(!value);
    pictureArea_->SetEnabled(!value);
    for (int b = sbPlay; b <= sbLast; ++b)
        buttons_[b]->SetEnabled(!value);
}

void TMySlideShow::SetReverse(bool value)
{
    reverse_ = value;
    view_->SetReverse(value);
}

void TMySlideShow::SetExactTiming(bool value)
{
    exactTiming_ = value;
    view_->SetExactTiming(value);
}

void TMySlideShow::SetBackImageStyle(TPicBackgroundMode mode)
{
    backImageStyle_ = mode;
    view_->SetBgMode(mode);
}

// Assign is a change of BackImage, which its OnChange passes on to the view.
void TMySlideShow::SetBackImage(const TPicture& picture) { BackImage.Assign(picture); }

void TMySlideShow::SetBorder(bool value)
{
    border_ = value;
    SetBevelOuter(value ? bvLowered : bvNone);
}

// ---------------------------------------------------------------- layout

void TMySlideShow::LayoutPanels()
{
    // The bar's width right of the full-screen button, less 10, is split between the two panels,
    // each set 3 pixels from its right neighbour. A 400-wide bar with the button ending at 138
    // gives a width of 126, the name panel at 271 and the position panel at 142.
    const TSpeedButton& fs = *buttons_[sbFullScreen];
    // A bar narrower than its buttons leaves the panels no room rather than a negative width.
    const int width = std::max(0, (bar_->Width() - (fs.Left() + fs.Width()) - 10) / 2);
    const int height = std::max(0, bar_->Height() - 4);
    fileNamePanel_->SetBounds(bar_->Width() - width - 3, 2, width, height);
    positionPanel_->SetBounds(fileNamePanel_->Left() - width - 3, 2, width, height);
}

void TMySlideShow::Paint(QPainter& painter)
{
    TPanel::Paint(painter);
    // Laid out again at every paint as well as every resize, so the panels follow a changed bar.
    LayoutPanels();
}

// ---------------------------------------------------------------- pictures

bool TMySlideShow::LoadPicture(const AnsiString& name)
{
    // A picture that cannot be read is said once, naming its file, and passed over from then on.
    const AnsiString path = picPath_ + name;
    // A path that has already failed is refused without a second message.
    if (unreadable_.count(path))
        return false;
    try {
        view_->Picture().LoadFromFile(path);
    } catch (const Exception& e) {
        unreadable_.insert(path);
        // A trailing full stop is dropped from the library's message, so the sentence ends with a
        // single stop.
        AnsiString why = e.Message;
        if (!why.empty() && why.back() == '.')
            why.pop_back();
        MessageService().MessageBox(Format("\"%s\" cannot be shown: %s.", {platform::ShownPath(path), why}),
                                    "ERROR", MB_OK | MB_ICONERROR);
        return false;
    }
    // Only a successful load records the name, which NextTransition then shows as the current one.
    loadedName_ = name;
    return true;
}

bool TMySlideShow::LoadNextImage(int index)
{
    // An index outside 0..Last() loads nothing, as with index_ -1 before any picture has been
    // shown.
    if (index < 0 || index > Last())
        return false;
    return LoadPicture(slides_[static_cast<size_t>(index)]);
}

void TMySlideShow::LoadUpperImage()
{
    if (slides_.empty())
        return;
    const int count = static_cast<int>(slides_.size());
    // A pick outside 0..count-1 from a replaced random_ is drawn again, and held in range when
    // nothing else can be drawn. With names {a, b} and a shown, picks of 0 repeat until 1 comes.
    int pick = random_(count);
    // Drawn again while it names the picture shown, when any other name is there to be drawn.
    const bool another = std::any_of(slides_.begin(), slides_.end(), [&](const AnsiString& s) { return s != currentName_; });
    while (another && (pick < 0 || pick >= count || slides_[static_cast<size_t>(pick)] == currentName_))
        pick = random_(count);
    pick = std::clamp(pick, 0, count - 1);
    LoadPicture(slides_[static_cast<size_t>(pick)]);
}

// Open starts and Stop halts the slide timer; neither loads a picture.
void TMySlideShow::Open() { timer_->SetEnabled(true); }
void TMySlideShow::Stop() { timer_->SetEnabled(false); }

void TMySlideShow::ScanPictureFolder(const AnsiString& folder)
{
    // A backslash is added when missing, so "Pics" becomes "Pics\".
    const AnsiString path = folder.empty() || folder.back() == '\\' ? folder : folder + "\\";
    // An empty path or a missing folder returns with the list, the index and the timer unchanged.
    if (path.empty() || !platform::DirectoryExists(path))
        return;
    std::vector<AnsiString> found;
    // Only plain, visible files with a picture extension are kept, in the order the listing gives
    // them.
    for (const platform::DirEntry& e : platform::ListDirectory(path))
        if (!e.IsDirectory && !e.IsHidden && IsPictureFile(e.Name))
            found.push_back(e.Name);
    if (found.empty()) {
        // Nothing is left to show: the names of another folder would fail at every tick.
        slides_.clear();
        index_ = -1;
        Stop();
        MessageService().MessageDlg(platform::ShownPath(folder) + "\n\r" + "does not contain any supported image file", mtWarning,
                                    MsgDlgButtons({mbOK}));
        return;
    }
    slides_ = std::move(found);
    // The old position means nothing in the new list: the next picture shown is its first.
    index_ = -1;
}

void TMySlideShow::UpdateButtons()
{
    // forward sets Play, Next and Last; back sets First and Previous.
    auto set = [this](bool forward, bool back) {
        buttons_[sbPlay]->SetEnabled(forward);
        buttons_[sbNext]->SetEnabled(forward);
        buttons_[sbLast]->SetEnabled(forward);
        buttons_[sbFirst]->SetEnabled(back);
        buttons_[sbPrevious]->SetEnabled(back);
    };
    // With no pictures, the five navigation buttons are disabled and the panels are left as they
    // were.
    if (slides_.empty()) {
        set(false, false);
        return;
    }
    // With pictures, the bar, the picture area and both text panels are enabled. One picture keeps
    // navigation off, index 0 or -1 allows only forward, and any other index allows both.
    for (TPanel* p : {bar_, pictureArea_, fileNamePanel_, positionPanel_})
        p->SetEnabled(true);
    if (slides_.size() == 1)
        set(false, false);
    else if (index_ != 0 && index_ != -1)
        set(true, true);
    else
        set(true, false);
}

void TMySlideShow::Nav(bool back, bool forward)
{
    // Unlike UpdateButtons, Nav leaves Play as it is.
    buttons_[sbFirst]->SetEnabled(back);
    buttons_[sbPrevious]->SetEnabled(back);
    buttons_[sbNext]->SetEnabled(forward);
    buttons_[sbLast]->SetEnabled(forward);
}

void TMySlideShow::NextTransition()
{
    if (slides_.empty())
        return;
    // A transition that is still running is stopped before the next one starts.
    if (view_->Busy())
        view_->Stop();
    // Random picks a style in 1..kTransitionStyleCount, Turn advances by one and stays at the last
    // style, and any other mode keeps style_.
    if (ShowMode == "Random")
        style_ = random_(kTransitionStyleCount) + 1;
    else if (ShowMode == "Turn" && style_ < kTransitionStyleCount)
        ++style_;
    // The loaded name becomes the shown one, which LoadUpperImage avoids drawing again.
    currentName_ = loadedName_;
    view_->SetStyle(static_cast<uint8_t>(style_ & 0xFF));
    fileNamePanel_->SetCaption(currentName_);
    // Shown counting from one: index_ 2 of 10 pictures reads "3/10".
    positionPanel_->SetCaption(std::to_string(index_ + 1) + "/" + std::to_string(slides_.size()));
    view_->Execute();
}

void TMySlideShow::SlideTimerTick()
{
    // The timer is stopped during the work, so no tick arrives while a picture loads; it is
    // re-armed at every exit except the one for an empty list.
    timer_->SetEnabled(false);
    // While a transition runs, the tick only re-arms the timer.
    if (view_->Busy()) {
        timer_->SetEnabled(true);
        return;
    }
    // With no pictures, the timer stays off.
    if (slides_.empty())
        return;
    // A picture that cannot be read gives way to the next one, at most once round the list.
    for (size_t tried = 0; tried < slides_.size(); ++tried) {
        StepForward();
        if (LoadNextImage(index_)) {
            NextTransition();
            break;
        }
    }
    timer_->SetEnabled(true);
}

void TMySlideShow::StepForward()
{
    // One picture stays at 0. The end of the list wraps to 0 with only forward enabled; otherwise
    // the index moves on, with forward turned off at Last().
    if (slides_.size() == 1) {
        index_ = 0;
        Nav(false, false);
    } else if (index_ >= Last()) {
        index_ = 0;
        Nav(false, true);
    } else {
        ++index_;
        if (index_ == Last())
            Nav(true, false);
        else
            Nav(true, true);
    }
}

// ---------------------------------------------------------------- buttons

void TMySlideShow::PlayClick()
{
    // The button is held down and the timer started, so the first tick shows the next picture.
    buttons_[sbPlay]->SetDown(true);
    timer_->SetEnabled(true);
}

void TMySlideShow::FirstClick()
{
    timer_->SetEnabled(false);
    if (slides_.empty())
        return;
    // With one picture only the index and buttons are set and nothing is loaded. With more,
    // picture 0 is loaded, and First and Previous are turned off even if the load failed.
    index_ = 0;
    if (slides_.size() == 1) {
        Nav(false, false);
        return;
    }
    if (LoadNextImage(0))
        NextTransition();
    buttons_[sbFirst]->SetEnabled(false);
    buttons_[sbPrevious]->SetEnabled(false);
}

void TMySlideShow::PreviousClick()
{
    timer_->SetEnabled(false);
    if (slides_.empty())
        return;
    if (slides_.size() == 1) {
        index_ = 0;
        Nav(false, false);
    } else if (index_ <= 0) {
        // Before any picture was shown the previous one is the last, as from the first.
        index_ = Last();
        Nav(true, false);
    } else if (index_ == 1) {
        index_ = 0;
        Nav(false, true);
    } else {
        // std::min holds an index left beyond a shortened list at Last().
        index_ = std::min(index_ - 1, Last());
        Nav(true, index_ != Last());
    }
    // The chosen picture is loaded; a failed load keeps the old picture, with the buttons already
    // moved.
    if (LoadNextImage(index_))
        NextTransition();
}

void TMySlideShow::NextClick()
{
    timer_->SetEnabled(false);
    if (slides_.empty())
        return;
    if (slides_.size() == 1) {
        index_ = 0;
        Nav(false, false);
    } else if (index_ + 1 == Last()) {
        index_ = Last();
        Nav(true, false);
    } else if (index_ + 1 < Last()) {
        ++index_;
        Nav(true, true);
    }
    if (LoadNextImage(index_))
        NextTransition();
}

void TMySlideShow::LastClick()
{
    timer_->SetEnabled(false);
    if (slides_.empty())
        return;
    if (slides_.size() == 1) {
        index_ = 0;
        Nav(false, false);
    } else {
        // Any list of more than one picture jumps to Last(), with only the back buttons enabled.
        index_ = Last();
        Nav(true, false);
    }
    if (LoadNextImage(index_))
        NextTransition();
}

// ---------------------------------------------------------------- cursor and full screen

void TMySlideShow::UpdatePictureCursor()
{
    view_->SetCursor(Cursor());
    // CursorShapeOf gives no shape for such a cursor, so the widget's own cursor is copied onto
    // the view as well.
    if (!CursorShapeOf(Cursor()))
        view_->QWidget::setCursor(cursor());  // a cursor loaded from a file shows on the pictures too
}

// From the picture area, where the view is client-aligned, the view goes to the screen; otherwise
// it comes back.
void TMySlideShow::FullScreenClick() { ToggleFullScreen(view_->Align() != alNone); }

void TMySlideShow::ToggleFullScreen(bool toScreen)
{
    // Goes only from client alignment to the screen, and back only from no alignment; any other
    // call does nothing.
    if (toScreen && view_->Align() == alClient) {
        if (view_->isVisible())
            view_->setFocus();
        view_->SetAlign(alNone);
        // On the screen the background picture and the frame go, and an auto-sized picture is
        // centred at its own size instead.
        view_->SetBgMode(bmpNone);
        view_->SetFrameWidth(0);
        view_->SetShowHint(false);
        view_->ToScreen();
        if (view_->AutoSize()) {
            view_->SetAutoSize(false);
            view_->SetCenter(true);
            view_->SetStretch(false);
        }
    } else if (!toScreen && view_->Align() == alNone) {
        view_->ToParent();
        view_->SetAlign(alClient);
        // Back in the object, the stored background mode returns, and ApplyImageStyle sets the
        // flags again, which restores AutoSize for that style.
        view_->SetBgMode(backImageStyle_);
        ApplyImageStyle();
    }
}
