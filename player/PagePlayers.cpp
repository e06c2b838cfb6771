#include "player/PagePlayers.h"

#include <algorithm>

#include "objects/MyMediaPlayer.h"
#include "objects/MySlideShow.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "player/MissingFiles.h"

namespace {
// The control bar's height, which the video leaves free, and the room its buttons take.
constexpr int kBarRoom = 20;
constexpr int kButtonsRoom = 120;
}  // namespace

QRect MediaDisplayRect(const TMyMediaPlayer& media)
{
    const int height = media.VisibleM() ? media.Height() - kBarRoom : media.Height();
    return QRect(0, 0, media.Width(), std::max(0, height));
}

void PrepareMediaPlayer(TMyMediaPlayer& media, const AnsiString& base)
{
    const AnsiString path = media.Files.empty() ? AnsiString() : platform::JoinInside(base, media.Files);
    const AnsiString notice = path.empty() ? AnsiString() : FileNotice(path, NeededFile::Clip);
    bool opened = false;
    if (!path.empty() && notice.empty()) {
        media.SetFileName(path);
        media.SetEnabled(true);
        // A file the device cannot open leaves the object silent, its buttons greyed rather than
        // looking as if it played, and is said: once for every clip when nothing can play on this
        // machine, else once for the clip.
        opened = media.OpenMedia();
        if (!opened && !platform::MultimediaModuleProblem().empty())
            SayMediaCannotPlay(path, platform::MultimediaModuleProblem());
        else if (!opened)
            SayClipCannotPlay(path);
        if (opened && media.Vessaro)
            media.Play();
        media.SetDisplayRect(MediaDisplayRect(media));
        if (opened)
            media.UpdateControl();
    } else if (!path.empty()) {
        SayFileNotice(notice);
    }
    media.SetVisibleTV(opened && media.VisibleM());
    media.SetVisibleL(false);
    media.SetTrackBarW(media.Width() - kButtonsRoom);
}

AnsiString SlideFolder(const AnsiString& base, const AnsiString& picPath)
{
    // A show prepared before (its page shown again, or linked) already holds its full folder.
    const AnsiString prefix = base + "\\";
    AnsiString folder = picPath.rfind(prefix, 0) == 0 ? platform::JoinInside(base, picPath.substr(prefix.size()))
                                                       : platform::JoinInside(base, picPath);
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

AnsiString PrepareSlideShow(TMySlideShow& show, const AnsiString& base)
{
    AnsiString notice;
    if (!show.PicPath().empty()) {
        const AnsiString folder = SlideFolder(base, show.PicPath());
        if (!folder.empty())
            notice = FileNotice(folder, NeededFile::PictureFolder);
        if (!folder.empty() && notice.empty()) {
            show.SetPicPath(folder);
            show.ScanPictureFolder(folder);
            show.UpdateButtons();
            if (show.Play)
                show.Open();
            show.VisibleTV = true;
        } else {
            show.SetPicPath("");
            show.UpdateButtons();
        }
    }
    show.SetVisibleL(false);
    show.SetVisibleP(true);
    return notice;
}
