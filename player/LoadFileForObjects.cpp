#include "player/LoadFileForObjects.h"

#include "classlib/Dialogs.h"
#include "classlib/FileLimits.h"
#include "classlib/LockWindowUpdate.h"
#include "classlib/Streams.h"
#include "classlib/SysUtils.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyAvi.h"
#include "objects/MyHtml.h"
#include "objects/MyImage.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMemo.h"
#include "objects/MyRichTextBox.h"
#include "objects/MySlideShow.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "player/AutoRunForm.h"
#include "player/PagePlayers.h"

namespace {

// What a load needs: the line's file as given (the web view keeps it) and its full path.
struct TLoad {
    const AnsiString& File;
    const AnsiString& Path;
};

void LoadPicture(TMyImage& image, const TLoad& load)
{
    // Read and decoded before it replaces the picture shown, so a file that is no picture leaves
    // the object as it was and reports; the decoded image goes along with the copy.
    TPicture picture;
    picture.LoadFromFile(load.Path);
    if (TGraphic* graphic = picture.Graphic())
        graphic->Image();
    image.Picture().Assign(picture);
}

TStrings LinesOf(const AnsiString& path)
{
    CheckFileSize(path, kMaxTextFileSize, "text");
    TStrings lines;
    lines.LoadFromFile(path);
    return lines;
}

// The texts that serve as comment viewers put TextBack back after a comment: the loaded text is
// what they must come back to.
template <class K>
void LoadPackText(K& object, const TLoad& load)
{
    object.Text().Lines = LinesOf(load.Path);
    object.TextBack = object.Text().Lines.Text();
    object.update();
}

void LoadMemo(TMyMemo& memo, const TLoad& load)
{
    memo.SetLines(LinesOf(load.Path));
    memo.TextBack = memo.Lines().Text();
}

void LoadRichText(TMyRichTextBox& rich, const TLoad& load)
{
    CheckFileSize(load.Path, kMaxRichTextFileSize, "rich text");
    TMemoryStream document;
    document.LoadFromFile(load.Path);
    rich.LoadLinesFromStream(document);  // RTF, or plain text when it is not
}

void LoadWebView(TMyHtmlG& web, const TLoad& load)
{
    web.Files = load.File;
    web.Navigate(load.Path);
}

void LoadAvi(TMyAviG& avi, const TLoad& load) { avi.SetFileName(load.Path); }

void LoadSlideShow(TMySlideShow& show, const TLoad& load)
{
    show.Stop();
    show.SetPicPath(load.Path + "\\");
    show.ScanPictureFolder(show.PicPath());
    show.UpdateButtons();
    show.Open();
}

void LoadMedia(TMyMediaPlayer& media, const TLoad& load)
{
    if (media.Mode == mpPlaying)
        media.ClosePlay();
    media.SetFileName(load.Path);
    if (!media.OpenMedia())
        throw Exception("The media file cannot be played");
    media.SetDisplayRect(MediaDisplayRect(media));
    media.Play();
    media.SetVisibleTV(true);
}

// One loadable kind: what it is, how it loads, whether its file is a folder, and the start of its
// error message.
struct TLoadKind {
    bool (*Is)(const TControl& object);
    void (*Load)(TControl& object, const TLoad& load);
    bool Folder;
    const char* Message;
};

template <class K>
bool Is(const TControl& object)
{
    return dynamic_cast<const K*>(&object) != nullptr;
}

template <class K, void (*LoadInto)(K&, const TLoad&)>
void Load(TControl& object, const TLoad& load)
{
    LoadInto(dynamic_cast<K&>(object), load);
}

// In the order each object is tested. Flash movies never load: this program shows them only as
// their placeholder.
const TLoadKind kKinds[] = {
    {Is<TMyImage>, Load<TMyImage, LoadPicture>, false, "Image not support "},
    {Is<TMyAText>, Load<TMyAText, LoadPackText<TMyAText>>, false, "Text not support "},
    {Is<TMyRichTextBox>, Load<TMyRichTextBox, LoadRichText>, false, "RichText not support "},
    {Is<TMyMemo>, Load<TMyMemo, LoadMemo>, false, "Memo not support "},
    {Is<TMyAScrollText>, Load<TMyAScrollText, LoadPackText<TMyAScrollText>>, false, "ScrollText not support "},
    {Is<TMyHtmlG>, Load<TMyHtmlG, LoadWebView>, false, "Html not support "},
    {Is<TMyAviG>, Load<TMyAviG, LoadAvi>, false, "Avi not support "},
    {Is<TMySlideShow>, Load<TMySlideShow, LoadSlideShow>, true, "SlideShow not support "},
    {Is<TMyMediaPlayer>, Load<TMyMediaPlayer, LoadMedia>, false, "MediaPlayer not support "},
};

// Loads one object when it is of a loadable kind and its file exists; false when the load failed,
// after its message.
bool LoadObject(TControl& object, const TLoad& load)
{
    for (const TLoadKind& kind : kKinds) {
        if (!kind.Is(object))
            continue;
        if (!(kind.Folder ? platform::DirectoryExists(load.Path) : platform::FileExists(load.Path)))
            return true;  // nothing to load: skipped silently
        try {
            kind.Load(object, load);
        } catch (const EFileTooLarge& e) {
            MessageService().MessageBox(e.Message, "ERROR", MB_OK | MB_ICONERROR);
            return false;
        } catch (const std::exception&) {
            MessageService().MessageBox(kind.Message + platform::ShownPath(load.Path), "ERROR", MB_OK | MB_ICONERROR);
            return false;
        }
        return true;
    }
    return true;
}

}  // namespace

TLoadLine SplitLoadLine(const AnsiString& line)
{
    const size_t equals = line.find('=');
    if (equals == AnsiString::npos)
        return {};
    return {line.substr(0, equals), line.substr(equals + 1)};
}

AnsiString LoadLinePath(const AnsiString& base, const AnsiString& file)
{
    return file.empty() ? AnsiString() : AnsiString(platform::JoinInside(base, file));
}

void LoadFileForObjects(TAutoRunForm& window, const TStrings& lines)
{
    TLockWindowUpdate lock(&window);
    window.PrepareLatePlayers();
    const AnsiString base = window.GetBaseFolder();
    // The list may be the page's own, which a load never changes; a copy keeps the walk safe anyway.
    const std::vector<AnsiString> list = lines.Lines;
    for (const AnsiString& text : list) {
        const TLoadLine line = SplitLoadLine(text);
        const AnsiString path = LoadLinePath(base, line.File);
        if (path.empty())
            continue;
        for (int i = 0; i < window.ControlCount(); ++i) {
            auto* object = dynamic_cast<TObjectBehaviour*>(window.Controls(i));
            if (!object || !SameText(object->CommentName, line.Name))
                continue;
            if (!LoadObject(*window.Controls(i), {line.File, path}))
                return;
        }
    }
}
