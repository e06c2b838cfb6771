/*
 * Readies a page object for design by its kind and gives its display name. PrepareKindForDesign
 * returns at once for a kind with no info; otherwise it copies the current text into the
 * behaviour's kept caption or text for label and text kinds, then changes a few kinds in place.
 * CommentNameOf falls back to the component name when the object has no behaviour.
 */
#include "designer/DesignPrepare.h"

#include "classlib/Controls.h"
#include "classlib/SysUtils.h"
#include "objects/MyImage.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectKinds.h"

void PrepareKindForDesign(TControl& object)
{
    const TObjectKind kind = ObjectKindOf(&object);
    const TObjectKindInfo* info = KindInfo(kind);
    if (!info)
        return;
    if (auto* behaviour = dynamic_cast<TObjectBehaviour*>(&object); behaviour && info->GetText) {
        switch (kind) {
        case okLabel:
        case okALabel:
        case okALinkLabel: behaviour->CaptionBack = info->GetText(object); break;
        case okText:
        case okScrollText:
        case okMemo: behaviour->TextBack = info->GetText(object); break;
        default: break;
        }
    }
    switch (kind) {
    case okScrollText: dynamic_cast<TObjectBehaviour&>(object).DDesign = false; break;
    case okImage:
        if (auto* image = dynamic_cast<TMyImage*>(&object))
            image->StopGif();
        break;
    case okMemo:
    case okRichText:
    case okSlideShow:
    case okMediaPlayer: object.SetVisible(true); break;
    case okEdit:
        // Only a text made of nothing but blanks is emptied; any other text keeps its spaces.
        if (Trim(object.Text()).empty())
            object.SetText("");
        break;
    default: break;
    }
}

AnsiString CommentNameOf(const TControl& object)
{
    if (auto* behaviour = dynamic_cast<const TObjectBehaviour*>(&object))
        return behaviour->CommentName;
    return object.Name();
}
