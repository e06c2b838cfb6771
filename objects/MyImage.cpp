/*
 * Gives the picture object its starting behaviour flags, maps a display style onto the four
 * fitting flags, starts and stops GIF animation through PlayGif, and builds the property table
 * that TMImage shares.
 */
#include "objects/MyImage.h"

#include <QPainter>

TMyImage::TMyImage(TComponent* owner) : TImage(owner)
{
    DSound = true;
    DDesign = true;
    CommentName = Name();
}

// The text is stored before the lookup, so an unknown style is still kept and read back while the
// flags stay as they were; for example "Center" turns AutoSize, Stretch and Proportional off and
// Center on.
void TMyImage::SetDisplayStyle(const AnsiString& style)
{
    displayStyle_ = style;
    struct Flags {
        const char* Style;
        bool AutoSize, Stretch, Center, Proportional;
    };
    static const Flags kStyles[] = {
        {"Normal", false, false, false, false},
        {"Stretch", false, true, false, false},
        {"StretchCenterProportional", false, true, true, true},
        {"StretchNomarlProportional", false, true, false, true},  // the stored spelling
        {"Center", false, false, true, false},
        {"AutoSize", true, false, false, false},
    };
    for (const Flags& f : kStyles) {
        if (style != f.Style)
            continue;
        SetAutoSize(f.AutoSize);
        SetStretch(f.Stretch);
        SetCenter(f.Center);
        SetProportional(f.Proportional);
        return;
    }
}

// PlayGif is set before the animation starts, so the update it asks for does not reach Paint with
// PlayGif off and stop the animation again.
void TMyImage::StartGif()
{
    PlayGif = true;
    if (auto* gif = dynamic_cast<TGIFImage*>(Picture().Graphic()))
        gif->StartAnimation();
    update();
}

// The base class paints the current frame first; with PlayGif off, a GIF that started animating on
// load is halted right after that first paint.
void TMyImage::Paint(QPainter& canvas)
{
    TImage::Paint(canvas);
    auto* gif = dynamic_cast<TGIFImage*>(Picture().Graphic());
    if (gif && !PlayGif && gif->Animating())
        gif->StopAnimation();
}

// The table is built once on first call and chained to TImage's table, so the image properties
// come before the ones added here.
const TPropTable& TMyImage::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyImage;
        TPropTable t(&TImage::StaticProps());
        t.Add(props::Object<C>("PictureDown", "TPicture", [](C& c) { return &c.PictureDown; }));
        t.Add(props::Object<C>("PictureIn", "TPicture", [](C& c) { return &c.PictureIn; }));
        t.Add(props::Object<C>("PictureOut", "TPicture", [](C& c) { return &c.PictureOut; }));
        t.Add(PropPicture());
        t.Add(props::Str<C>("DisplayStyle", PROP_ACCESS(C, DisplayStyle)));
        PublishBehaviour<C>(t, kSoundMembers);
        PublishBehaviour<C>(t, kCommentMembers);
        PublishBehaviour<C>(t, {"DSound", "DDesign", "ClickAction", "Files", "Parameter", "StartDirectory", "Close"});
        t.Add(props::Str<C>("PicUpS", PROP_FIELD(C, PicUpS)));
        t.Add(props::Str<C>("PicDownS", PROP_FIELD(C, PicDownS)));
        t.Add(props::Bool<C>("Supported", PROP_FIELD(C, Supported)));
        PublishBehaviour<C>(t, {"WindowsMoveHandle"});
        t.Add(props::Int<C>("SelectPic", PROP_FIELD(C, SelectPic)));
        PublishBehaviour<C>(t, {"CursorFile", "CommentName", "PageName"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        t.Add(PropProportional());
        t.Add(props::Bool<C>("PlayGif", PROP_FIELD(C, PlayGif)));
        PublishBehaviour<C>(t, {"ObjectLoadFile"});
        return t;
    }();
    return table;
}

// TMImage returns the same table, so both classes publish identical properties.
const TPropTable& TMImage::StaticProps() { return TMyImage::StaticProps(); }
