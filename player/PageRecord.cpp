/*
 * Turns the page record that the project file reader gives into the player's own layout, and
 * copies one player record onto another. LoadPageRecord copies a record whole, window and names
 * included, while LoadPageSettings copies only its settings; both share CopySettings. None of
 * these copies touches the four state flags (Refused and the three Accepted flags). A record's
 * accept and refuse state therefore survives a copy, for instance when FormShow saves the shown
 * page's record into SavedRecord.
 */
#include "player/PageRecord.h"

#include "player/AutoRunForm.h"
#include "project/PageRecord.h"

namespace player {
namespace {

// Everything but Form, PageName, TabName and the state flags.
void CopySettings(A_CForm& t, const A_CForm& s)
{
    // The same settings as FromProjectRecord, field for field. A setting added to the record must
    // be added in both places, or a copy keeps the target's old value.
    t.Caption = s.Caption;
    t.Staytime = s.Staytime;
    t.ClickContinue = s.ClickContinue;
    t.BackColor = s.BackColor;
    t.GradualColor = s.GradualColor;
    t.BackImageStyle = s.BackImageStyle;
    t.GradualStyle = s.GradualStyle;
    t.TransparentColor = s.TransparentColor;
    t.TransparentColorValue = s.TransparentColorValue;
    t.StartAction = s.StartAction;
    t.Files = s.Files;
    t.Parameter = s.Parameter;
    t.Closeb = s.Closeb;
    t.HintC = s.HintC;
    t.HintP = s.HintP;
    t.Selected = s.Selected;
    t.Shadow = s.Shadow;
    t.ShadowColor = s.ShadowColor;
    t.ShadowXoff = s.ShadowXoff;
    t.ShadowYoff = s.ShadowYoff;
    t.ShadowAlpha = s.ShadowAlpha;
    t.FadeIn = s.FadeIn;
    t.FadeInDelay = s.FadeInDelay;
    t.FadeInStep = s.FadeInStep;
    t.FadeOut = s.FadeOut;
    t.FadeOutDelay = s.FadeOutDelay;
    t.FadeOutStep = s.FadeOutStep;
    t.PageShape = s.PageShape;
    t.BorderStyle = s.BorderStyle;
    t.CursorFile = s.CursorFile;
    t.CursorHint = s.CursorHint;
    t.CursorShowHint = s.CursorShowHint;
    // Only the line list is copied; the rest of the TStrings object keeps what the target had.
    t.ObjectLoadFile.Lines = s.ObjectLoadFile.Lines;
}

}  // namespace

A_CForm FromProjectRecord(const ::A_CForm& r)
{
    // Starts from the header's defaults, so Form is null and the four state flags are false.
    A_CForm p;
    p.PageName = r.PageName;
    p.Caption = r.Caption;
    p.TabName = r.TabName;
    p.Staytime = r.Staytime;
    p.ClickContinue = r.ClickContinue;
    p.BackColor = r.BackColor;
    p.GradualColor = r.GradualColor;
    p.BackImageStyle = r.BackImageStyle;
    p.GradualStyle = r.GradualStyle;
    p.TransparentColor = r.TransparentColor;
    p.TransparentColorValue = r.TransparentColorValue;
    p.StartAction = r.StartAction;
    p.Files = r.Files;
    p.Parameter = r.Parameter;
    p.Closeb = r.Closeb;
    p.HintC = r.HintC;
    p.HintP = r.HintP;
    p.Selected = r.Selected;
    p.Shadow = r.Shadow;
    p.ShadowColor = r.ShadowColor;
    p.ShadowXoff = r.ShadowXoff;
    p.ShadowYoff = r.ShadowYoff;
    p.ShadowAlpha = r.ShadowAlpha;
    p.FadeIn = r.FadeIn;
    p.FadeInDelay = r.FadeInDelay;
    p.FadeInStep = r.FadeInStep;
    p.FadeOut = r.FadeOut;
    p.FadeOutDelay = r.FadeOutDelay;
    p.FadeOutStep = r.FadeOutStep;
    p.PageShape = r.PageShape;
    p.BorderStyle = r.BorderStyle;
    p.CursorFile = r.CursorFile;
    p.CursorHint = r.CursorHint;
    p.CursorShowHint = r.CursorShowHint;
    p.ObjectLoadFile.Lines = r.ObjectLoadFile.Lines;
    return p;
}

void LoadPageRecord(A_CForm& target, const A_CForm& source)
{
    // A QPointer, so both records follow the same window and read null once it is destroyed.
    target.Form = source.Form;
    target.PageName = source.PageName;
    target.TabName = source.TabName;
    CopySettings(target, source);
}

// For a target that keeps its own window, PageName and TabName.
void LoadPageSettings(A_CForm& target, const A_CForm& source) { CopySettings(target, source); }

}  // namespace player
