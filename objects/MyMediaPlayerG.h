#pragma once
// The page window's hidden sound players: the class library's media player control with the name
// of its page.
#include "classlib/MediaPlayer.h"

class TMyMediaPlayerG : public TMediaPlayer {
    DECLARE_PERSISTENT(TMyMediaPlayerG, TMediaPlayer)
public:
    explicit TMyMediaPlayerG(TComponent* owner) : TMediaPlayer(owner) {}

    AnsiString PageName;
};
