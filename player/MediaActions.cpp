#include "player/MediaActions.h"

#include <QPointer>

#include "classlib/Application.h"
#include "classlib/SysUtils.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MySlideShow.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"

namespace {

// Playing as the object's own flag says, or as its device does: a medium started by an action
// plays before the position timer first sets the flag.
bool Plays(TMyMediaPlayer& m) { return m.MPlaying || m.MediaControl().Mode() == mpPlaying; }

void Restart(TMyMediaPlayer& m)
{
    m.ClosePlay();
    m.Play();
}

struct TMediaRow {
    TMediaAction Action;
    // What a media player whose file is present does, and whether it must be playing; null: nothing.
    void (*Media)(TMyMediaPlayer&);
    bool OnlyWhilePlaying;
    void (*Show)(TMySlideShow&);
};

const TMediaRow kRows[] = {
    {TMediaAction::Play, Restart, false, [](TMySlideShow& s) { s.Open(); }},
    {TMediaAction::Stop, [](TMyMediaPlayer& m) { m.ClosePlay(); }, true, [](TMySlideShow& s) { s.Stop(); }},
    {TMediaAction::Pause, [](TMyMediaPlayer& m) { m.Pause(); }, true, [](TMySlideShow& s) { s.Stop(); }},
    {TMediaAction::Previous, [](TMyMediaPlayer& m) { m.Previous(); }, false,
     [](TMySlideShow& s) { s.PreviousClick(); }},
    {TMediaAction::Next, [](TMyMediaPlayer& m) { m.Next(); }, false, [](TMySlideShow& s) { s.NextClick(); }},
    {TMediaAction::FirstBack, Restart, true,
     [](TMySlideShow& s) {
         s.FirstClick();
         s.Open();
     }},
    {TMediaAction::LastStep, Restart, true,
     [](TMySlideShow& s) {
         s.LastClick();
         s.NextClick();
     }},
    // Full screen switches whatever the file, and a slide show needs its folder.
    {TMediaAction::FullScreen, nullptr, false,
     [](TMySlideShow& s) {
         if (!s.PicPath().empty())
             s.FullScreenClick();
     }},
};

const TMediaRow& RowOf(TMediaAction action)
{
    for (const TMediaRow& row : kRows)
        if (row.Action == action)
            return row;
    return kRows[0];
}

bool FilePresent(TMyMediaPlayer& m, const AnsiString& base)
{
    if (m.Files.empty())
        return false;
    const AnsiString path = platform::JoinInside(base, m.Files);
    return !path.empty() && platform::FileExists(path);
}

}  // namespace

void RunMediaAction(TAutoRunForm& window, TMediaAction action, const AnsiString& files)
{
    const TMediaRow& row = RowOf(action);
    const AnsiString base = window.GetBaseFolder();
    try {
        window.PrepareLatePlayers();
        for (int i = 0; i < window.ControlCount(); ++i) {
            TControl* control = window.Controls(i);
            if (auto* media = dynamic_cast<TMyMediaPlayer*>(control); media && SameText(media->CommentName, files)) {
                if (action == TMediaAction::FullScreen)
                    media->FullScreenClick();
                else if (row.Media && FilePresent(*media, base) && (!row.OnlyWhilePlaying || Plays(*media)))
                    row.Media(*media);
            } else if (auto* show = dynamic_cast<TMySlideShow*>(control); show && SameText(show->CommentName, files)) {
                row.Show(*show);
            }
        }
    } catch (const std::exception& e) {
        Application_HandleException(e);
    }
}
