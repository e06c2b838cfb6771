/*
 * Makes copies of page objects. Each CloneXxx routine checks that the source is of its kind,
 * creates a new object of that kind in the owner, copies the settings that kind keeps and places
 * the copy at the given point with the source's size. The Copy helpers gather groups of settings
 * that several kinds share; each routine chooses its own groups and its own extra fields, so what
 * a copy keeps differs from kind to kind. CloneNamed finds the routine through the kind table and
 * names the result, either with a namer's next name or with the source's own name, after checking
 * that the name is free. The public entry points either clone one object or clone a batch that
 * shares one set of taken names.
 */
#include "objects/ObjectClones.h"

#include <memory>
#include <unordered_set>

#include "classlib/ComponentText.h"
#include "classlib/Exceptions.h"
#include "classlib/Streams.h"
#include "classlib/SysUtils.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyAvi.h"
#include "objects/MyBevel.h"
#include "objects/MyButton.h"
#include "objects/MyCheckBox.h"
#include "objects/MyDropDownList.h"
#include "objects/MyEdit.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImage.h"
#include "objects/MyImageButton.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMemo.h"
#include "objects/MyRadioButton.h"
#include "objects/MyRichTextBox.h"
#include "objects/MySlideShow.h"
#include "objects/ObjectNames.h"

namespace {

using B = TObjectBehaviour;

// The groups of settings that several kinds copy together.

void CopyHover(B& d, const B& s)
{
    d.CommentText = s.CommentText;
    d.CommentViewer = s.CommentViewer;
    // The picture goes through the setter so that it is assigned into the clone's own TPicture.
    d.SetGraphicComment(s.GraphicComment);
    d.GraphicCommentViewer = s.GraphicCommentViewer;
}

// The sound switch and the four sound names; the three switches after the first go with the
// shape and the lists only (CopyAllSounds).
void CopySounds(B& d, const B& s)
{
    d.Sound = s.Sound;
    d.SoundType = s.SoundType;
    d.SoundOutType = s.SoundOutType;
    d.SoundDownType = s.SoundDownType;
    d.SoundUpType = s.SoundUpType;
}

void CopyAllSounds(B& d, const B& s)
{
    CopySounds(d, s);
    d.SoundOut = s.SoundOut;
    d.SoundDown = s.SoundDown;
    d.SoundUp = s.SoundUp;
}

void CopyFlags(B& d, const B& s)
{
    d.DSound = s.DSound;
    d.DDesign = s.DDesign;
    d.DColor = s.DColor;
}

// ClickFiles and StartDirectory are not part of this group; in this file only the bevel copies
// them, field by field.
void CopyClick(B& d, const B& s)
{
    d.ClickAction = s.ClickAction;
    d.Files = s.Files;
    d.Parameter = s.Parameter;
    d.Close = s.Close;
}

// Copies both the hint text and the switch that shows it.
void CopyTip(TControl& d, const TControl& s)
{
    d.SetHint(s.Hint());
    d.SetShowHint(s.ShowHint());
}

// K must be a control for SetCursor and a TObjectBehaviour for CursorFile; the template takes the
// concrete kind so that both are reachable.
template <class K>
void CopyCursors(K& d, const K& s)
{
    d.SetCursor(s.Cursor());
    d.CursorFile = s.CursorFile;
}

void CopyLoadList(B& d, const B& s) { d.SetObjectLoadFile(s.ObjectLoadFile); }

// Pointer, tip, sounds, design flags, click target, hover comment and load list: what the kinds
// with the whole set of visitor settings copy alike.
template <class K>
void CopyBehaviour(K& d, const K& s)
{
    // This leaves out the SoundOut, SoundDown and SoundUp switches, ClickFiles, StartDirectory,
    // CaptionBack, TextBack and WindowsMoveHandle; each routine copies those itself where its kind
    // keeps them.
    CopyCursors(d, s);
    CopyTip(d, s);
    CopySounds(d, s);
    CopyFlags(d, s);
    CopyClick(d, s);
    CopyHover(d, s);
    CopyLoadList(d, s);
}

// The same for the picture kinds, which keep their pointer as a file only and can keep their
// pictures' proportions.
template <class K>
void CopyPictureBehaviour(K& d, const K& s)
{
    // No CopyFlags here, so DSound, DDesign and DColor are not part of the group; CloneImage
    // copies DSound and DDesign on its own.
    CopySounds(d, s);
    CopyTip(d, s);
    CopyClick(d, s);
    d.CursorFile = s.CursorFile;
    // Only kinds that have Proportional can use this template.
    d.SetProportional(s.Proportional());
    CopyHover(d, s);
    CopyLoadList(d, s);
}

// What the anti-aliased kinds draw behind their text, and its font effect.
template <class P>
void CopyBackdrop(P& d, const P& s)
{
    // BackGround and FontEffect are objects and are filled through Assign; the colour and the mode
    // are plain values.
    d.BackColor = s.BackColor;
    d.BackGround.Assign(s.BackGround);
    d.BackGroundMode = s.BackGroundMode;
    d.FontEffect.Assign(s.FontEffect);
}

// The three fonts a label or button switches between.
template <class K>
void CopyStateFonts(K& d, const K& s)
{
    d.SetFontIn(s.FontIn);
    d.SetFontOut(s.FontOut);
    d.SetFontDown(s.FontDown);
}

// With Yes, CloneAs calls SetVisible(true) after placing the clone; with No, visibility stays as
// the constructor and the copy left it.
enum class TShown { No, Yes };

// Every routine: the source as the kind class (none when it is another), a new object of it with
// the source's CommentName, the kind's own settings copied, and the clone placed like the source.
template <class K, class Copy>
TControl* CloneAs(int left, int top, const TControl& source, TWinControl& owner, Copy copy, TShown shown = TShown::No)
{
    // A source of another kind gives nullptr and nothing is created.
    const auto* typed = dynamic_cast<const K*>(&source);
    if (!typed)
        return nullptr;
    // The clone is held by a unique_ptr until the end, so an exception in the copy or in placing
    // deletes it; release hands it to the caller only on success.
    auto clone = std::make_unique<K>(&owner);
    // CloneNamed later overwrites this with the clone's own component name.
    clone->CommentName = typed->CommentName;
    copy(*clone, *typed);
    PlaceClone(left, top, *typed, *clone, owner);
    // The lists match their entries to their image items once they have a parent.
    if constexpr (requires { clone->SyncItemsWithImageItems(); })
        clone->SyncItemsWithImageItems();
    if (shown == TShown::Yes)
        clone->SetVisible(true);
    return clone.release();
}

// The anti-aliased label's look, shared by the link label.
template <class K>
void CopyALabel(K& d, const K& s)
{
    d.SetCaption(s.Caption());
    d.SetAutoSize(s.AutoSize());
    CopyBehaviour(d, s);
    d.SetFont(s.Font());
    d.BackGroundS = s.BackGroundS;
    d.TexturePicS = s.TexturePicS;
    // The effect's settings are copied field by field; its backdrop goes through CopyBackdrop.
    TAAEffect& e = d.Effect();
    const TAAEffect& f = s.Effect();
    e.Transparent = f.Transparent;
    e.Layout = f.Layout;
    e.Alignment = f.Alignment;
    e.Quality = f.Quality;
    CopyBackdrop(e, f);
    d.SetBorder(s.Border());
    d.CaptionBack = s.CaptionBack;
    d.WindowsMoveHandle = s.WindowsMoveHandle;
}

// The entry checks that the radio button and the check box share.
template <class K>
void CopyChoice(K& d, const K& s)
{
    d.SetCaption(s.Caption());
    d.SetFont(s.Font());
    d.SetWordWrap(s.WordWrap());
    d.SetColor(s.Color());
    d.SetChecked(s.Checked());
    // The + 1 gives the clone the tab position just after its source's.
    d.SetTabOrder(s.TabOrder() + 1);
    d.NeedCheck = s.NeedCheck;
    d.ErrorCaption = s.ErrorCaption;
    d.ErrorInformation = s.ErrorInformation;
    CopyBehaviour(d, s);
}

// The two list kinds: entries, their pictures' size and the image items, field by field (an item
// takes nothing from another by assignment).
template <class K>
void CopyListContent(K& d, const K& s)
{
    d.ImageHeight = s.ImageHeight;
    d.ImageWidth = s.ImageWidth;
    d.SetItemHeight(s.ItemHeight());
    // The entries come before ItemIndex so that the index refers to entries that already exist.
    d.SetItems(s.Items());
    d.SetItemIndex(s.ItemIndex());
    // After the collection is set, the loop copies the fields item by item up to the smaller
    // count: with 5 source items and 3 in the clone, items 0 to 2 are copied.
    d.SetImageItems(s.ImageItems);
    for (int i = 0; i < s.ImageItems.Count() && i < d.ImageItems.Count(); ++i)
        CopyItemFields(*s.ImageItems.GetItem(i), *d.ImageItems.GetItem(i));
}

template <class K>
void CopyListBehaviour(K& d, const K& s)
{
    // The list kinds copy no click target, no cursor and no DColor; they take all four sound
    // switches through CopyAllSounds.
    d.AllFont = s.AllFont;
    d.Distance = s.Distance;
    d.SetFont(s.Font());
    CopyTip(d, s);
    CopyAllSounds(d, s);
    CopyHover(d, s);
    d.CursorFile = s.CursorFile;
    d.DSound = s.DSound;
    d.DDesign = s.DDesign;
}

}  // namespace

void PlaceClone(int left, int top, const TControl& source, TControl& clone, TWinControl& parent)
{
    // The clone takes the given position and the source's width and height, and only then gets its
    // parent.
    clone.SetBounds(left, top, source.Width(), source.Height());
    clone.SetParent(&parent);
}

TControl* CloneLabel(int left, int top, const TControl& source, TWinControl& owner)
{
    // The plain label also takes its three state fonts, their colours and its alignment settings
    // on top of the common behaviour set.
    return CloneAs<TMLabel>(left, top, source, owner, [](TMLabel& d, const TMLabel& s) {
        d.SetCaption(s.Caption());
        d.SetTransparent(s.Transparent());
        d.SetAutoSize(s.AutoSize());
        CopyBehaviour(d, s);
        d.SetFont(s.Font());
        CopyStateFonts(d, s);
        d.FontInColor = s.FontInColor;
        d.FontOutColor = s.FontOutColor;
        d.FontDownColor = s.FontDownColor;
        d.SetAlign(s.Align());
        d.SetAlignment(s.Alignment());
        d.SetLayout(s.Layout());
        d.SetColor(s.Color());
        d.SetWordWrap(s.WordWrap());
        d.WindowsMoveHandle = s.WindowsMoveHandle;
    });
}

TControl* CloneButton(int left, int top, const TControl& source, TWinControl& owner)
{
    // Besides the common behaviour set, the button takes only its caption, fonts, align, colour
    // and word wrap.
    return CloneAs<TMButton>(left, top, source, owner, [](TMButton& d, const TMButton& s) {
        // The class library's button has no AutoSize to copy. ButtomType stays "Normal".
        d.SetCaption(s.Caption());
        CopyBehaviour(d, s);
        d.SetFont(s.Font());
        CopyStateFonts(d, s);
        d.SetAlign(s.Align());
        d.SetColor(s.Color());
        d.SetWordWrap(s.WordWrap());
    });
}

TControl* CloneImageButton(int left, int top, const TControl& source, TWinControl& owner)
{
    // The three state pictures go through their setters; the rest of the behaviour comes from the
    // picture group.
    return CloneAs<TMImageButton>(left, top, source, owner, [](TMImageButton& d, const TMImageButton& s) {
        d.SetCaption(s.Caption());
        d.SetButtonStyle(s.ButtonStyle());
        d.SetFont(s.Font());
        CopyStateFonts(d, s);
        d.SetImageNormal(s.ImageNormal);
        d.SetImageDown(s.ImageDown);
        d.SetImageOver(s.ImageOver);
        CopyPictureBehaviour(d, s);
        d.SetMargin(s.Margin());
        d.SetSpacing(s.Spacing());
        d.SetTextX(s.TextX());
        d.SetTextY(s.TextY());
        d.SetButtonLayout(s.ButtonLayout());
    });
}

TControl* CloneImage(int left, int top, const TControl& source, TWinControl& owner)
{
    // The design flags are added by hand because the picture group leaves them out; DColor is not
    // copied.
    return CloneAs<TMImage>(left, top, source, owner, [](TMImage& d, const TMImage& s) {
        d.SetAlign(s.Align());
        d.SetAutoSize(s.AutoSize());
        d.SetStretch(s.Stretch());
        d.SetCenter(s.Center());
        d.SetDisplayStyle(s.DisplayStyle());
        d.SetTransparent(s.Transparent());
        d.SetPicture(s.Picture());
        d.SetPictureIn(s.PictureIn);
        d.SetPictureOut(s.PictureOut);
        d.SetPictureDown(s.PictureDown);
        d.PicUpS = s.PicUpS;
        d.PicDownS = s.PicDownS;
        CopyPictureBehaviour(d, s);
        d.DSound = s.DSound;
        d.DDesign = s.DDesign;
        d.WindowsMoveHandle = s.WindowsMoveHandle;
    });
}

TControl* CloneMediaPlayer(int left, int top, const TControl& source, TWinControl& owner)
{
    // TShown::Yes makes the copy visible once it is placed.
    return CloneAs<TMMediaPlayer>(left, top, source, owner, [](TMMediaPlayer& d, const TMMediaPlayer& s) {
        // The medium and how it shows; sounds, hover and the click target stay the constructor's.
        d.SetFiles(s.Files);
        d.SetFileName(s.FileName());
        d.Vessaro = s.Vessaro;
        d.SetAutoRewind(s.AutoRewind());
        d.SetVisibleM(s.VisibleM());
        d.SetBorder(s.Border());
        CopyCursors(d, s);
        CopyTip(d, s);
        CopyLoadList(d, s);
    }, TShown::Yes);
}

TControl* CloneRichText(int left, int top, const TControl& source, TWinControl& owner)
{
    // The owner is captured by reference so that the copy can be given its parent inside the copy
    // step, before PlaceClone runs.
    return CloneAs<TMRichTextBox>(left, top, source, owner, [&owner](TMRichTextBox& d, const TMRichTextBox& s) {
        // The document needs a window to load into.
        d.SetVisible(false);
        d.SetParent(&owner);
        d.SetAlign(s.Align());
        TMemoryStream document;
        s.SaveLinesToStream(document);
        // After saving, the stream position is at its end; seeking back to the start lets the load
        // read the whole document.
        document.Seek(0, TStream::soBeginning);
        d.LoadLinesFromStream(document);
        d.SetDataString(StreamToString(document));
        d.SetColor(s.Color());
        d.SetWordWrap(s.WordWrap());
        d.SetAlignment(s.Alignment());
        d.SetScrollBars(s.ScrollBars());
        d.SetBorderStyle(s.BorderStyle());
        d.SetBorderWidth(s.BorderWidth());
        CopyCursors(d, s);
        // The sound switch and the four sound names are copied by hand, the same fields as
        // CopySounds, with the design flags set in between and DColor not copied.
        d.Sound = s.Sound;
        d.SoundType = s.SoundType;
        d.DSound = s.DSound;
        d.DDesign = s.DDesign;
        CopyTip(d, s);
        CopyClick(d, s);
        CopyHover(d, s);
        d.SoundOutType = s.SoundOutType;
        d.SoundDownType = s.SoundDownType;
        d.SoundUpType = s.SoundUpType;
        CopyLoadList(d, s);
    }, TShown::Yes);
}

TControl* CloneBrowser(int left, int top, const TControl& source, TWinControl& owner)
{
    // Only the style, the file and the caption are copied; the behaviour set stays as the
    // constructor made it.
    return CloneAs<TMPHtml>(left, top, source, owner, [](TMPHtml& d, const TMPHtml& s) {
        d.Style = s.Style;
        d.Files = s.Files;
        d.SetCaption(s.Caption());
    });
}

TControl* CloneScrollText(int left, int top, const TControl& source, TWinControl& owner)
{
    return CloneAs<TMScrollText>(left, top, source, owner, [](TMScrollText& d, const TMScrollText& s) {
        // The scrolling text draws in its text settings' font, and has no Border or AutoSize here.
        TAAScrollTextParam& t = d.Text();
        const TAAScrollTextParam& u = s.Text();
        t.Lines.Assign(u.Lines);
        t.Font.Assign(u.Font);
        t.Alignment = u.Alignment;
        t.RowPitch = u.RowPitch;
        d.SetRepeatCount(s.RepeatCount());
        d.SetRepeatDelay(s.RepeatDelay());
        d.SetScrollDelay(s.ScrollDelay());
        // DStep is a plain field, while the three timing values go through setters.
        d.DStep = s.DStep;
        t.HeadSpace = u.HeadSpace;
        t.TailSpace = u.TailSpace;
        t.WordWrap = u.WordWrap;
        t.Fade = u.Fade;
        t.FadeHeight = u.FadeHeight;
        CopyBehaviour(d, s);
        // The backdrop here is the text settings' own, not a field of the control.
        CopyBackdrop(t, u);
        t.Quality = u.Quality;
        d.BackGroundS = s.BackGroundS;
        d.TexturePicS = s.TexturePicS;
        d.TextBack = s.TextBack;
    });
}

TControl* CloneAvi(int left, int top, const TControl& source, TWinControl& owner)
{
    // Only the file, transparency, cursors and tip are copied.
    return CloneAs<TMAvi>(left, top, source, owner, [](TMAvi& d, const TMAvi& s) {
        d.Files = s.Files;
        d.SetTransparent(s.Transparent());
        CopyCursors(d, s);
        CopyTip(d, s);
    });
}

TControl* CloneALabel(int left, int top, const TControl& source, TWinControl& owner)
{
    // The shared label copier is passed directly as the copy step.
    return CloneAs<TMALabel>(left, top, source, owner, CopyALabel<TMALabel>);
}

TControl* CloneALinkLabel(int left, int top, const TControl& source, TWinControl& owner)
{
    // The label look is copied first; then the hover backdrop and the underline are copied on top
    // of it.
    return CloneAs<TMALinkLabel>(left, top, source, owner, [](TMALinkLabel& d, const TMALinkLabel& s) {
        CopyALabel(d, s);
        d.HBackGroundS = s.HBackGroundS;
        d.HTexturePicS = s.HTexturePicS;
        // The hover colour, fade and URL keep their creation values.
        TAAHotLink& h = d.HotLink();
        const TAAHotLink& g = s.HotLink();
        CopyBackdrop(h, g);
        h.Transparent = g.Transparent;
        h.UnderLine = g.UnderLine;
    });
}

TControl* CloneEdit(int left, int top, const TControl& source, TWinControl& owner)
{
    // The entry check fields are copied on top of the look, including the texts shown for a wrong
    // answer and for a failed one.
    return CloneAs<TMEdit>(left, top, source, owner, [](TMEdit& d, const TMEdit& s) {
        d.SetText(s.Text());
        d.SetFont(s.Font());
        d.SetBorderStyle(s.BorderStyle());
        d.SetColor(s.Color());
        d.SetAutoSize(s.AutoSize());
        d.SetCharCase(s.CharCase());
        d.SetMaxLength(s.MaxLength());
        d.SetPasswordChar(s.PasswordChar());
        // As with the choice kinds, the clone's tab position follows its source's.
        d.SetTabOrder(s.TabOrder() + 1);
        d.AccurateText = s.AccurateText;
        d.RetryTime = s.RetryTime;
        d.ErrorCaption = s.ErrorCaption;
        d.ErrorInformation = s.ErrorInformation;
        d.FailedCaption = s.FailedCaption;
        d.FailedInformation = s.FailedInformation;
        CopyBehaviour(d, s);
    });
}

TControl* CloneMemo(int left, int top, const TControl& source, TWinControl& owner)
{
    return CloneAs<TMMemo>(left, top, source, owner, [](TMMemo& d, const TMMemo& s) {
        d.SetLines(s.Lines());
        d.SetFont(s.Font());
        d.SetBorderStyle(s.BorderStyle());
        d.SetColor(s.Color());
        d.SetAlignment(s.Alignment());
        CopyBehaviour(d, s);
        d.SetScrollBars(s.ScrollBars());
        d.TextBack = s.TextBack;
    }, TShown::Yes);
}

TControl* CloneText(int left, int top, const TControl& source, TWinControl& owner)
{
    return CloneAs<TMText>(left, top, source, owner, [](TMText& d, const TMText& s) {
        // The lines, alignment and spacing live in the text settings, and the font and border are
        // set on the control.
        TAATextParam& t = d.Text();
        const TAATextParam& u = s.Text();
        t.Lines.Assign(u.Lines);
        d.SetFont(s.Font());
        t.Alignment = u.Alignment;
        d.SetBorder(s.Border());
        t.RowPitch = u.RowPitch;
        t.WordWrap = u.WordWrap;
        d.SetAutoSize(s.AutoSize());
        CopyBehaviour(d, s);
        CopyBackdrop(t, u);
        t.Transparent = u.Transparent;
        t.Quality = u.Quality;
        d.BackGroundS = s.BackGroundS;
        d.TexturePicS = s.TexturePicS;
        d.TextBack = s.TextBack;
    });
}

TControl* CloneRadioButton(int left, int top, const TControl& source, TWinControl& owner)
{
    // The radio button and the check box share CopyChoice, instantiated for each kind.
    return CloneAs<TMRadioButton>(left, top, source, owner, CopyChoice<TMRadioButton>);
}

TControl* CloneCheckBox(int left, int top, const TControl& source, TWinControl& owner)
{
    return CloneAs<TMCheckBox>(left, top, source, owner, CopyChoice<TMCheckBox>);
}

TControl* CloneSlideShow(int left, int top, const TControl& source, TWinControl& owner)
{
    return CloneAs<TMSlideShow>(left, top, source, owner, [](TMSlideShow& d, const TMSlideShow& s) {
        // Sounds, hover and the click target stay the constructor's.
        d.SetPicPath(s.PicPath());
        d.SetImageStyle(s.ImageStyle());
        // The name first: choosing a name also sets Style, and the source's own Style (from its block)
        // must win, so the clone draws the transition its source draws.
        d.SetStyleName(s.StyleName());
        d.SetStyle(s.Style());
        d.SetStep(s.Step());
        d.SetDelay(s.Delay());
        d.SetBackColor(s.BackColor());
        d.SetBorder(s.Border());
        d.SetInterval(s.Interval());
        // Play and DesignPlay are plain fields and are assigned without setters.
        d.Play = s.Play;
        d.DesignPlay = s.DesignPlay;
        // The Design, Reverse and ExactTiming settings go through their setters.
        d.SetDesign(s.Design());
        d.SetReverse(s.Reverse());
        d.SetExactTiming(s.ExactTiming());
        d.SetVisibleM(s.VisibleM());
        CopyCursors(d, s);
        CopyTip(d, s);
        CopyLoadList(d, s);
    }, TShown::Yes);
}

TControl* CloneFlash(int left, int top, const TControl& source, TWinControl& owner)
{
    // Only the movie and the loop switch are copied.
    return CloneAs<TMPFlash>(left, top, source, owner, [](TMPFlash& d, const TMPFlash& s) {
        d.Movie = s.Movie;
        d.Loop = s.Loop;
    });
}

TControl* CloneBevel(int left, int top, const TControl& source, TWinControl& owner)
{
    // The bevel copies its click set field by field, including ClickFiles and StartDirectory,
    // which CopyClick leaves out.
    return CloneAs<TMBevel>(left, top, source, owner, [](TMBevel& d, const TMBevel& s) {
        d.SetBrush(s.Brush);
        d.SetPen(s.Pen);
        d.SetStartColor(s.StartColor());
        d.SetEndColor(s.EndColor());
        d.SetShape(s.Shape());
        d.SetFillStyle(s.FillStyle());
        d.WindowsMoveHandle = s.WindowsMoveHandle;
        CopyTip(d, s);
        d.SetStyle(s.Style());
        CopyAllSounds(d, s);
        CopyHover(d, s);
        d.CursorFile = s.CursorFile;
        d.DSound = s.DSound;
        d.DDesign = s.DDesign;
        d.ClickAction = s.ClickAction;
        d.ClickFiles = s.ClickFiles;
        d.Close = s.Close;
        d.StartDirectory = s.StartDirectory;
        d.Parameter = s.Parameter;
        CopyLoadList(d, s);
    });
}

TControl* CloneDropDownList(int left, int top, const TControl& source, TWinControl& owner)
{
    // Behaviour first, then the content; the lists are shown as soon as they are placed.
    return CloneAs<TMDropDownList>(left, top, source, owner, [](TMDropDownList& d, const TMDropDownList& s) {
        // The class library's drop-down list has no CharCase to copy.
        CopyListBehaviour(d, s);
        CopyListContent(d, s);
    }, TShown::Yes);
}

TControl* CloneListBox(int left, int top, const TControl& source, TWinControl& owner)
{
    // The list box adds its colour and border style to what the drop-down list copies.
    return CloneAs<TMListBox>(left, top, source, owner, [](TMListBox& d, const TMListBox& s) {
        d.SetColor(s.Color());
        CopyListBehaviour(d, s);
        CopyListContent(d, s);
        d.SetBorderStyle(s.BorderStyle());
    }, TShown::Yes);
}

namespace {

// The clone, named by the namer when given one (its selector entry kept there), else after its
// source. A name is looked for among the owner's gathered names when given them, else among its
// components.
TControl* CloneNamed(const TControl* source, int left, int top, TWinControl& owner, TObjectKind kind,
                     TObjectNamer* namer, std::unordered_set<AnsiString>* ownerNames = nullptr)
{
    // A null source gives nullptr without an exception.
    if (!source)
        return nullptr;
    // A kind without an entry in the table, or one without a clone routine, also gives nullptr.
    const TObjectKindInfo* info = KindInfo(kind);
    if (!info || !info->Clone)
        return nullptr;
    // A source that is not of the kind's class throws before anything is created.
    if (!source->InheritsFrom(info->ClassName))
        throw EInvalidCast("Invalid class typecast");
    // Kept in a unique_ptr until it is named, so a name clash deletes the new object.
    std::unique_ptr<TControl> clone(info->Clone(left, top, *source, owner));
    if (!clone)
        return nullptr;
    // Without a namer the clone takes its source's name; cloned into the owner that holds the
    // source, that name is found there and the clash below is raised.
    const AnsiString name = namer ? namer->Next(kind) : source->Name();
    bool taken = false;
    if (ownerNames) {
        // The gathered names are upper-cased, so "Image1" and "IMAGE1" count as the same name; an
        // empty name never counts as taken.
        taken = !name.empty() && ownerNames->count(UpperCase(name)) != 0;
    } else {
        const TComponent* found = owner.FindComponent(name);
        // The clone itself does not count as a clash when FindComponent returns it.
        taken = found && found != clone.get();
    }
    if (taken)
        throw EComponentError(Format("A component named %s already exists", {name}));
    clone->SetName(name);
    // Recording the name lets later clones in the same batch see it as taken.
    if (ownerNames && !name.empty())
        ownerNames->insert(UpperCase(name));
    // The namer keeps the selector entry for the name it handed out.
    if (namer)
        namer->KeepEntry(kind, name);
    // A clone always shows its own component name, whatever the source's display name was.
    if (auto* behaviour = dynamic_cast<TObjectBehaviour*>(clone.get()))
        behaviour->CommentName = name;
    // The parent is set again here, after naming, for every kind.
    clone->SetParent(&owner);
    return clone.release();
}

}  // namespace

TControl* CloneObjectOfKind(TDesignSite& site, int left, int top, const TControl* source, bool newName,
                            TWinControl& owner, TObjectKind kind)
{
    // Without a new name the clone keeps its source's name and no namer is used.
    if (!newName)
        return CloneNamed(source, left, top, owner, kind, nullptr);
    TObjectNamer namer(site);
    TControl* clone = CloneNamed(source, left, top, owner, kind, &namer);
    // Entries the namer kept are written back to the site; if CloneNamed throws, this line is not
    // reached.
    namer.AppendEntries(site);
    return clone;
}

TControl* CloneObjectOfKind(TObjectNamer& namer, int left, int top, const TControl* source, TWinControl& owner,
                            TObjectKind kind, std::unordered_set<AnsiString>& ownerNames)
{
    // The caller owns both the namer and the name set and keeps them across calls, so that every
    // clone in the batch sees the names taken before it.
    return CloneNamed(source, left, top, owner, kind, &namer, &ownerNames);
}

std::unordered_set<AnsiString> ComponentNamesOf(const TComponent& owner)
{
    std::unordered_set<AnsiString> names;
    // Unnamed components are skipped, and each name is stored in upper case to match the check in
    // CloneNamed.
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (!owner.Components(i)->Name().empty())
            names.insert(UpperCase(owner.Components(i)->Name()));
    return names;
}

std::vector<TControl*> CloneObjectsKeepingNames(const std::vector<TControl*>& sources, TWinControl& owner)
{
    // The names are gathered once, before the loop, and grow as each clone is named.
    std::unordered_set<AnsiString> names = ComponentNamesOf(owner);
    std::vector<TControl*> clones;
    for (TControl* source : sources)
        if (TControl* clone = CloneNamed(source, source->Left(), source->Top(), owner, ObjectKindOf(source), nullptr,
                                         &names))
            clones.push_back(clone);
    return clones;
}
