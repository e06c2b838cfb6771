#include "player/SoundActions.h"

#include <QPointer>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "objects/MyMediaPlayerG.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/MainForm.h"
#include "player/MissingFiles.h"

void StopSoundPlayer(TMyMediaPlayerG* player)
{
    if (player && player->Mode() == mpPlaying) {
        player->Stop();
        player->Close();
    }
}

void PlaySoundAction(TAutoRunForm& window, TMyMediaPlayerG* player, const AnsiString& files)
{
    const AnsiString path = platform::JoinInside(window.GetBaseFolder(), files);
    // A sound the disc should hold beside the menu is named, as a missing clip or page is; a
    // reference that names nothing inside the menu's folder has no file to name.
    const AnsiString notice = path.empty() || files.empty() ? AnsiString() : FileNotice(path, NeededFile::Sound);
    if (path.empty() || files.empty() || !notice.empty()) {
        MessageService().MessageBox(notice.empty() ? AnsiString("This appointed file not found.") : notice, "ERROR",
                                    MB_OK | MB_ICONERROR);
        return;
    }
    if (!player)
        return;
    if (player->Mode() == mpPlaying) {
        StopSoundPlayer(player);  // the second request on a playing sound stops it
        return;
    }
    player->SetFileName(path);
    try {
        player->Open();
    } catch (const Exception& e) {
        Application_HandleException(e);  // a medium the device cannot play
        return;
    }
    player->Play();
}

void StopAllSoundAction(TAutoRunForm& window, TMyMediaPlayerG* player)
{
    StopSoundPlayer(player);
    player::TMainForm* loader = window.Session().Loader;
    if (!loader)
        return;
    // Building a page's window may run code that changes the list; walk it by index.
    for (size_t i = 0; i < loader->PageList.size(); ++i) {
        player::A_CForm& page = *loader->PageList[i];
        if (!page.Form)
            loader->BuildPageForm(page.PageName, page.TabName);
        if (QPointer<TAutoRunForm> other = page.Form) {
            StopSoundPlayer(other->Auto1);
            if (other)
                StopSoundPlayer(other->Auto2);
        }
    }
}
