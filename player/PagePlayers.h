#pragma once
// The objects that play, made ready each time their page starts: a media player opens its file
// (and starts when its page says so), a slide show scans its folder. Project paths are resolved
// against the disc folder and never leave it.
#include <QRect>

#include "classlib/Strings.h"

class TMyMediaPlayer;
class TMySlideShow;

// Where a media player draws its video: above the control bar when the bar shows.
QRect MediaDisplayRect(const TMyMediaPlayer& media);

// The media file under the base folder: FileName set, the object enabled, the medium opened and,
// with Vessaro, played; the track bar shows with the control bar. Without a playable file the
// track bar is hidden, and a file that is missing or cannot be opened is said. Either way the
// caption label goes and the track bar takes the width beside the buttons.
void PrepareMediaPlayer(TMyMediaPlayer& media, const AnsiString& base);

// The picture folder under the base folder: scanned, the buttons set, the show started when Play
// is set. A folder that does not exist (or lies outside the disc folder) empties PicPath. The
// name label goes and the transition view shows. Gives the notice of a folder that is not there,
// for the page to say once it is on the screen; empty when there is none.
AnsiString PrepareSlideShow(TMySlideShow& show, const AnsiString& base);

// The folder of a project-relative PicPath, or of a PicPath prepared before, with its closing
// backslash; empty when it would lie outside the base folder.
AnsiString SlideFolder(const AnsiString& base, const AnsiString& picPath);
