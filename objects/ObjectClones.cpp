#include "objects/ObjectClones.h"

#include <memory>

#include "classlib/ComponentText.h"
#include "classlib/Exceptions.h"
#include "classlib/Streams.h"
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

void CopyClick(B& d, const B& s)
{
    d.ClickAction = s.ClickAction;
    d.Files = s.Files;
    d.Parameter = s.Parameter;
    d.Close = s.Close;
}

void CopyTip(TControl& d, const TControl& s)
{
    d.SetHint(s.Hint());
    d.SetShowHint(s.ShowHint());
}

template <class K>
void CopyCursors(K& d, const K& s)
{
    d.SetCursor(s.Cursor());
    d.CursorFile = s.CursorFile;
}

void CopyLoadList(B& d, const B& s) { d.SetObjectLoadFile(s.ObjectLoadFile); }

// The three fonts a label or button switches between.
template <class K>
void CopyStateFonts(K& d, const K& s)
{
    d.SetFontIn(s.FontIn);
    d.SetFontOut(s.FontOut);
    d.SetFontDown(s.FontDown);
}

// Step 1 and 2 of every routine: the source as the kind class, and a new object of it with its
// CommentName.
template <class K>
std::unique_ptr<K> Begin(const TControl& source, TWinControl& owner, const K*& typed)
{
    typed = dynamic_cast<const K*>(&source);
    if (!typed)
        return nullptr;
    auto clone = std::make_unique<K>(&owner);
    clone->CommentName = typed->CommentName;
    return clone;
}

template <class K>
TControl* End(int left, int top, const K& source, std::unique_ptr<K> clone, bool show = false)
{
    PlaceClone(left, top, source, *clone);
    if (show)
        clone->SetVisible(true);
    return clone.release();
}

// The anti-aliased label's look, shared by the link label.
template <class K>
void CopyALabel(K& d, const K& s)
{
    d.SetCaption(s.Caption());
    d.SetAutoSize(s.AutoSize());
    CopyCursors(d, s);
    d.SetFont(s.Font());
    CopySounds(d, s);
    CopyFlags(d, s);
    d.BackGroundS = s.BackGroundS;
    d.TexturePicS = s.TexturePicS;
    CopyTip(d, s);
    CopyClick(d, s);
    TAAEffect& e = d.Effect();
    const TAAEffect& f = s.Effect();
    e.Transparent = f.Transparent;
    e.Layout = f.Layout;
    e.Alignment = f.Alignment;
    e.Quality = f.Quality;
    e.BackColor = f.BackColor;
    e.BackGround.Assign(f.BackGround);
    e.BackGroundMode = f.BackGroundMode;
    e.FontEffect.Assign(f.FontEffect);
    d.SetBorder(s.Border());
    d.CaptionBack = s.CaptionBack;
    CopyHover(d, s);
    d.WindowsMoveHandle = s.WindowsMoveHandle;
    CopyLoadList(d, s);
}

// The entry checks that the radio button and the check box share.
template <class K>
TControl* CloneChoice(int left, int top, const TControl& source, TWinControl& owner)
{
    const K* s = nullptr;
    auto d = Begin<K>(source, owner, s);
    if (!d)
        return nullptr;
    d->SetCaption(s->Caption());
    d->SetFont(s->Font());
    d->SetWordWrap(s->WordWrap());
    d->SetColor(s->Color());
    d->SetChecked(s->Checked());
    d->SetTabOrder(s->TabOrder() + 1);
    d->NeedCheck = s->NeedCheck;
    d->ErrorCaption = s->ErrorCaption;
    d->ErrorInformation = s->ErrorInformation;
    CopyCursors(*d, *s);
    CopyTip(*d, *s);
    CopySounds(*d, *s);
    CopyFlags(*d, *s);
    CopyClick(*d, *s);
    CopyHover(*d, *s);
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d));
}

// The two list kinds: entries, their pictures' size and the image items, field by field (an item
// takes nothing from another by assignment).
template <class K>
void CopyListContent(K& d, const K& s)
{
    d.ImageHeight = s.ImageHeight;
    d.ImageWidth = s.ImageWidth;
    d.SetItemHeight(s.ItemHeight());
    d.SetItems(s.Items());
    d.SetItemIndex(s.ItemIndex());
    d.SetImageItems(s.ImageItems);
    for (int i = 0; i < s.ImageItems.Count() && i < d.ImageItems.Count(); ++i) {
        const auto& from = *s.ImageItems.GetItem(i);
        auto& to = *d.ImageItems.GetItem(i);
        to.Caption = from.Caption;
        to.ClickAction = from.ClickAction;
        to.Files = from.Files;
        to.Parameter = from.Parameter;
        to.SetPicture(from.Picture);
        to.Close = from.Close;
        to.SetObjectLoadFile(from.ObjectLoadFile);
        to.SetFont(from.Font);
    }
}

template <class K>
void CopyListBehaviour(K& d, const K& s)
{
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

template <class K>
TControl* EndList(int left, int top, const K& s, std::unique_ptr<K> d)
{
    PlaceClone(left, top, s, *d);
    d->SyncItemsWithImageItems();
    d->SetVisible(true);
    return d.release();
}

}  // namespace

void PlaceClone(int left, int top, const TControl& source, TControl& clone)
{
    clone.SetBounds(left, top, source.Width(), source.Height());
    clone.SetParent(source.Parent());
}

TControl* CloneLabel(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMLabel* s = nullptr;
    auto d = Begin<TMLabel>(source, owner, s);
    if (!d)
        return nullptr;
    d->SetCaption(s->Caption());
    d->SetTransparent(s->Transparent());
    d->SetAutoSize(s->AutoSize());
    CopyCursors(*d, *s);
    d->SetFont(s->Font());
    CopyStateFonts(*d, *s);
    d->FontInColor = s->FontInColor;
    d->FontOutColor = s->FontOutColor;
    d->FontDownColor = s->FontDownColor;
    CopySounds(*d, *s);
    CopyFlags(*d, *s);
    CopyTip(*d, *s);
    CopyClick(*d, *s);
    d->SetAlign(s->Align());
    d->SetAlignment(s->Alignment());
    d->SetLayout(s->Layout());
    d->SetColor(s->Color());
    d->SetWordWrap(s->WordWrap());
    CopyHover(*d, *s);
    d->WindowsMoveHandle = s->WindowsMoveHandle;
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneButton(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMButton* s = nullptr;
    auto d = Begin<TMButton>(source, owner, s);
    if (!d)
        return nullptr;
    // The class library's button has no AutoSize to copy. ButtomType stays "Normal".
    d->SetCaption(s->Caption());
    CopyCursors(*d, *s);
    d->SetFont(s->Font());
    CopyStateFonts(*d, *s);
    CopySounds(*d, *s);
    CopyFlags(*d, *s);
    CopyTip(*d, *s);
    CopyClick(*d, *s);
    d->SetAlign(s->Align());
    d->SetColor(s->Color());
    d->SetWordWrap(s->WordWrap());
    CopyHover(*d, *s);
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneImageButton(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMImageButton* s = nullptr;
    auto d = Begin<TMImageButton>(source, owner, s);
    if (!d)
        return nullptr;
    d->SetCaption(s->Caption());
    d->SetButtonStyle(s->ButtonStyle());
    d->SetFont(s->Font());
    CopyStateFonts(*d, *s);
    d->SetImageNormal(s->ImageNormal);
    d->SetImageDown(s->ImageDown);
    d->SetImageOver(s->ImageOver);
    CopySounds(*d, *s);
    CopyTip(*d, *s);
    d->SetMargin(s->Margin());
    d->SetSpacing(s->Spacing());
    d->SetTextX(s->TextX());
    d->SetTextY(s->TextY());
    CopyClick(*d, *s);
    d->SetButtonLayout(s->ButtonLayout());
    d->CursorFile = s->CursorFile;
    d->SetProportional(s->Proportional());
    CopyHover(*d, *s);
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneImage(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMImage* s = nullptr;
    auto d = Begin<TMImage>(source, owner, s);
    if (!d)
        return nullptr;
    d->SetAlign(s->Align());
    d->SetAutoSize(s->AutoSize());
    d->SetStretch(s->Stretch());
    d->SetCenter(s->Center());
    d->SetDisplayStyle(s->DisplayStyle());
    d->SetTransparent(s->Transparent());
    d->SetPicture(s->Picture());
    d->SetPictureIn(s->PictureIn);
    d->SetPictureOut(s->PictureOut);
    d->SetPictureDown(s->PictureDown);
    d->PicUpS = s->PicUpS;
    d->PicDownS = s->PicDownS;
    CopySounds(*d, *s);
    d->DSound = s->DSound;
    d->DDesign = s->DDesign;
    CopyTip(*d, *s);
    CopyClick(*d, *s);
    d->CursorFile = s->CursorFile;
    d->SetProportional(s->Proportional());
    CopyHover(*d, *s);
    d->WindowsMoveHandle = s->WindowsMoveHandle;
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneMediaPlayer(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMMediaPlayer* s = nullptr;
    auto d = Begin<TMMediaPlayer>(source, owner, s);
    if (!d)
        return nullptr;
    // The medium and how it shows; sounds, hover and the click target stay the constructor's.
    d->SetFiles(s->Files);
    d->SetFileName(s->FileName());
    d->Vessaro = s->Vessaro;
    d->SetAutoRewind(s->AutoRewind());
    d->SetVisibleM(s->VisibleM());
    d->SetBorder(s->Border());
    CopyCursors(*d, *s);
    CopyTip(*d, *s);
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d), true);
}

TControl* CloneRichText(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMRichTextBox* s = nullptr;
    auto d = Begin<TMRichTextBox>(source, owner, s);
    if (!d)
        return nullptr;
    // The document needs a window to load into.
    d->SetVisible(false);
    d->SetParent(&owner);
    d->SetAlign(s->Align());
    TMemoryStream document;
    s->SaveLinesToStream(document);
    document.Seek(0, TStream::soBeginning);
    d->LoadLinesFromStream(document);
    d->SetDataString(StreamToString(document));
    d->SetColor(s->Color());
    d->SetWordWrap(s->WordWrap());
    d->SetAlignment(s->Alignment());
    d->SetScrollBars(s->ScrollBars());
    d->SetBorderStyle(s->BorderStyle());
    CopyCursors(*d, *s);
    d->Sound = s->Sound;
    d->SoundType = s->SoundType;
    d->DSound = s->DSound;
    d->DDesign = s->DDesign;
    CopyTip(*d, *s);
    CopyClick(*d, *s);
    CopyHover(*d, *s);
    d->SoundOutType = s->SoundOutType;
    d->SoundDownType = s->SoundDownType;
    d->SoundUpType = s->SoundUpType;
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d), true);
}

TControl* CloneBrowser(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMPHtml* s = nullptr;
    auto d = Begin<TMPHtml>(source, owner, s);
    if (!d)
        return nullptr;
    d->Style = s->Style;
    d->Files = s->Files;
    d->SetCaption(s->Caption());
    return End(left, top, *s, std::move(d));
}

TControl* CloneScrollText(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMScrollText* s = nullptr;
    auto d = Begin<TMScrollText>(source, owner, s);
    if (!d)
        return nullptr;
    // The scrolling text draws in its text settings' font, and has no Border or AutoSize here.
    TAAScrollTextParam& t = d->Text();
    const TAAScrollTextParam& u = s->Text();
    t.Lines.Assign(u.Lines);
    t.Font.Assign(u.Font);
    t.Alignment = u.Alignment;
    t.RowPitch = u.RowPitch;
    d->SetRepeatCount(s->RepeatCount());
    d->SetRepeatDelay(s->RepeatDelay());
    d->SetScrollDelay(s->ScrollDelay());
    d->DStep = s->DStep;
    t.HeadSpace = u.HeadSpace;
    t.TailSpace = u.TailSpace;
    t.WordWrap = u.WordWrap;
    t.Fade = u.Fade;
    t.FadeHeight = u.FadeHeight;
    CopyCursors(*d, *s);
    CopyTip(*d, *s);
    CopySounds(*d, *s);
    CopyFlags(*d, *s);
    t.BackColor = u.BackColor;
    t.BackGround.Assign(u.BackGround);
    t.BackGroundMode = u.BackGroundMode;
    t.Quality = u.Quality;
    t.FontEffect.Assign(u.FontEffect);
    d->BackGroundS = s->BackGroundS;
    d->TexturePicS = s->TexturePicS;
    CopyClick(*d, *s);
    d->TextBack = s->TextBack;
    CopyHover(*d, *s);
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneAvi(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMAvi* s = nullptr;
    auto d = Begin<TMAvi>(source, owner, s);
    if (!d)
        return nullptr;
    d->Files = s->Files;
    d->SetTransparent(s->Transparent());
    CopyCursors(*d, *s);
    CopyTip(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneALabel(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMALabel* s = nullptr;
    auto d = Begin<TMALabel>(source, owner, s);
    if (!d)
        return nullptr;
    CopyALabel(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneALinkLabel(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMALinkLabel* s = nullptr;
    auto d = Begin<TMALinkLabel>(source, owner, s);
    if (!d)
        return nullptr;
    CopyALabel(*d, *s);
    d->HBackGroundS = s->HBackGroundS;
    d->HTexturePicS = s->HTexturePicS;
    // The hover colour, fade and URL keep their creation values.
    TAAHotLink& h = d->HotLink();
    const TAAHotLink& g = s->HotLink();
    h.BackColor = g.BackColor;
    h.BackGround.Assign(g.BackGround);
    h.Transparent = g.Transparent;
    h.UnderLine = g.UnderLine;
    h.BackGroundMode = g.BackGroundMode;
    h.FontEffect.Assign(g.FontEffect);
    return End(left, top, *s, std::move(d));
}

TControl* CloneEdit(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMEdit* s = nullptr;
    auto d = Begin<TMEdit>(source, owner, s);
    if (!d)
        return nullptr;
    d->SetText(s->Text());
    d->SetFont(s->Font());
    d->SetBorderStyle(s->BorderStyle());
    d->SetColor(s->Color());
    d->SetAutoSize(s->AutoSize());
    d->SetCharCase(s->CharCase());
    d->SetMaxLength(s->MaxLength());
    d->SetPasswordChar(s->PasswordChar());
    d->SetTabOrder(s->TabOrder() + 1);
    d->AccurateText = s->AccurateText;
    d->RetryTime = s->RetryTime;
    d->ErrorCaption = s->ErrorCaption;
    d->ErrorInformation = s->ErrorInformation;
    d->FailedCaption = s->FailedCaption;
    d->FailedInformation = s->FailedInformation;
    CopyCursors(*d, *s);
    CopyTip(*d, *s);
    CopySounds(*d, *s);
    CopyFlags(*d, *s);
    CopyClick(*d, *s);
    CopyHover(*d, *s);
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneMemo(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMMemo* s = nullptr;
    auto d = Begin<TMMemo>(source, owner, s);
    if (!d)
        return nullptr;
    d->SetLines(s->Lines());
    d->SetFont(s->Font());
    d->SetBorderStyle(s->BorderStyle());
    d->SetColor(s->Color());
    d->SetAlignment(s->Alignment());
    CopyCursors(*d, *s);
    CopyTip(*d, *s);
    CopySounds(*d, *s);
    CopyFlags(*d, *s);
    d->SetScrollBars(s->ScrollBars());
    CopyClick(*d, *s);
    d->TextBack = s->TextBack;
    CopyHover(*d, *s);
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d), true);
}

TControl* CloneText(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMText* s = nullptr;
    auto d = Begin<TMText>(source, owner, s);
    if (!d)
        return nullptr;
    TAATextParam& t = d->Text();
    const TAATextParam& u = s->Text();
    t.Lines.Assign(u.Lines);
    d->SetFont(s->Font());
    t.Alignment = u.Alignment;
    d->SetBorder(s->Border());
    t.RowPitch = u.RowPitch;
    t.WordWrap = u.WordWrap;
    d->SetAutoSize(s->AutoSize());
    CopyCursors(*d, *s);
    CopyTip(*d, *s);
    CopySounds(*d, *s);
    CopyFlags(*d, *s);
    t.BackColor = u.BackColor;
    t.BackGround.Assign(u.BackGround);
    t.BackGroundMode = u.BackGroundMode;
    t.Transparent = u.Transparent;
    t.Quality = u.Quality;
    t.FontEffect.Assign(u.FontEffect);
    CopyClick(*d, *s);
    d->BackGroundS = s->BackGroundS;
    d->TexturePicS = s->TexturePicS;
    d->TextBack = s->TextBack;
    CopyHover(*d, *s);
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneRadioButton(int left, int top, const TControl& source, TWinControl& owner)
{
    return CloneChoice<TMRadioButton>(left, top, source, owner);
}

TControl* CloneCheckBox(int left, int top, const TControl& source, TWinControl& owner)
{
    return CloneChoice<TMCheckBox>(left, top, source, owner);
}

TControl* CloneSlideShow(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMSlideShow* s = nullptr;
    auto d = Begin<TMSlideShow>(source, owner, s);
    if (!d)
        return nullptr;
    // Sounds, hover and the click target stay the constructor's.
    d->SetPicPath(s->PicPath());
    d->SetImageStyle(s->ImageStyle());
    // The name first: choosing a name also sets Style, and the source's own Style (from its block)
    // must win, so the clone draws the transition its source draws.
    d->SetStyleName(s->StyleName());
    d->SetStyle(s->Style());
    d->SetStep(s->Step());
    d->SetDelay(s->Delay());
    d->SetBackColor(s->BackColor());
    d->SetBorder(s->Border());
    d->SetInterval(s->Interval());
    d->Play = s->Play;
    d->DesignPlay = s->DesignPlay;
    d->SetDesign(s->Design());
    d->SetReverse(s->Reverse());
    d->SetExactTiming(s->ExactTiming());
    d->SetVisibleM(s->VisibleM());
    CopyCursors(*d, *s);
    CopyTip(*d, *s);
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d), true);
}

TControl* CloneFlash(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMPFlash* s = nullptr;
    auto d = Begin<TMPFlash>(source, owner, s);
    if (!d)
        return nullptr;
    d->Movie = s->Movie;
    d->Loop = s->Loop;
    return End(left, top, *s, std::move(d));
}

TControl* CloneBevel(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMBevel* s = nullptr;
    auto d = Begin<TMBevel>(source, owner, s);
    if (!d)
        return nullptr;
    d->SetBrush(s->Brush);
    d->SetPen(s->Pen);
    d->SetStartColor(s->StartColor());
    d->SetEndColor(s->EndColor());
    d->SetShape(s->Shape());
    d->SetFillStyle(s->FillStyle());
    d->WindowsMoveHandle = s->WindowsMoveHandle;
    CopyTip(*d, *s);
    d->SetStyle(s->Style());
    CopyAllSounds(*d, *s);
    CopyHover(*d, *s);
    d->CursorFile = s->CursorFile;
    d->DSound = s->DSound;
    d->DDesign = s->DDesign;
    d->ClickAction = s->ClickAction;
    d->ClickFiles = s->ClickFiles;
    d->Close = s->Close;
    d->StartDirectory = s->StartDirectory;
    d->Parameter = s->Parameter;
    CopyLoadList(*d, *s);
    return End(left, top, *s, std::move(d));
}

TControl* CloneDropDownList(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMDropDownList* s = nullptr;
    auto d = Begin<TMDropDownList>(source, owner, s);
    if (!d)
        return nullptr;
    // The class library's drop-down list has no CharCase to copy.
    CopyListBehaviour(*d, *s);
    CopyListContent(*d, *s);
    return EndList(left, top, *s, std::move(d));
}

TControl* CloneListBox(int left, int top, const TControl& source, TWinControl& owner)
{
    const TMListBox* s = nullptr;
    auto d = Begin<TMListBox>(source, owner, s);
    if (!d)
        return nullptr;
    d->SetColor(s->Color());
    CopyListBehaviour(*d, *s);
    CopyListContent(*d, *s);
    d->SetBorderStyle(s->BorderStyle());
    return EndList(left, top, *s, std::move(d));
}

TControl* CloneObjectOfKind(TDesignSite& site, int left, int top, const TControl* source, bool newName,
                            TWinControl& owner, TObjectKind kind)
{
    if (!source)
        return nullptr;
    const TObjectKindInfo* info = KindInfo(kind);
    if (!info || !info->Clone)
        return nullptr;
    if (!source->InheritsFrom(info->ClassName))
        throw EInvalidCast("Invalid class typecast");
    std::unique_ptr<TControl> clone(info->Clone(left, top, *source, owner));
    if (!clone)
        return nullptr;
    const AnsiString name = newName ? NewObjectName(site, kind) : source->Name();
    if (TComponent* taken = owner.FindComponent(name); taken && taken != clone.get())
        throw EComponentError(Format("A component named %s already exists", {name}));
    clone->SetName(name);
    if (newName)
        AppendObjectEntry(site, kind, name);
    // A clone always shows its own component name, whatever the source's display name was.
    if (auto* behaviour = dynamic_cast<TObjectBehaviour*>(clone.get()))
        behaviour->CommentName = name;
    clone->SetParent(&owner);
    return clone.release();
}
