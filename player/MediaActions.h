#pragma once
// The media actions: Play, Stop, Pause, Previous, Next, First/Back, Last/Step and Full Screen, on
// every media player and slide show placed on the page window whose display name (CommentName)
// equals the action's Files, letter case ignored, in the order of the window's controls.
#include "classlib/Strings.h"

class TAutoRunForm;

enum class TMediaAction { Play, Stop, Pause, Previous, Next, FirstBack, LastStep, FullScreen };

// Carries out the action on its targets. A media player acts only when its media file is set and
// lies, existing, inside the disc folder. An error of an object (a picture the slide show cannot
// read) shows the class library's error box and ends the action.
void RunMediaAction(TAutoRunForm& window, TMediaAction action, const AnsiString& files);
