#include "objects/ObjectKinds.h"

#include <algorithm>
#include <utility>

#include "platform/Files.h"

AnsiString KindWord(TObjectKind kind)
{
    switch (kind) {
    case okLabel: return "Label";
    case okButton: return "Button";
    case okImageButton: return "ImageButton";
    case okImage: return "Image";
    case okMediaPlayer: return "MediaPlayer";
    case okRichText: return "RichText";
    case okBrowser: return "Browser";
    case okScrollText: return "ScrollText";
    case okAvi: return "Avi";
    case okALabel: return "ALabel";
    case okALinkLabel: return "ALinkLabel";
    case okEdit: return "Edit";
    case okMemo: return "Memo";
    case okText: return "Text";
    case okRadioButton: return "RadioButton";
    case okCheckBox: return "CheckBox";
    case okSlideShow: return "SlideShow";
    case okFlash: return "Flash";
    case okBevel: return "Bevel";
    case okDropDownList: return "DropDownList";
    case okListBox: return "ListBox";
    case okNone:
    case okPageImage: break;
    }
    return "";
}

TObjectKind ObjectKindOf(const TComponent* control)
{
    if (!control)
        return okNone;
    // Classes are tested by name, so a kind is known here whichever object classes the program links.
    static const std::pair<const char*, TObjectKind> before[] = {
        {"TMButton", okButton}, {"TMLabel", okLabel}, {"TMALabel", okALabel}, {"TMALinkLabel", okALinkLabel},
        {"TMImage", okImage},
    };
    static const std::pair<const char*, TObjectKind> after[] = {
        {"TMImageButton", okImageButton}, {"TMEdit", okEdit}, {"TMMemo", okMemo}, {"TMMediaPlayer", okMediaPlayer},
        {"TMSlideShow", okSlideShow}, {"TMAvi", okAvi}, {"TMRichTextBox", okRichText}, {"TMPHtml", okBrowser},
        {"TMScrollText", okScrollText}, {"TMCheckBox", okCheckBox}, {"TMRadioButton", okRadioButton},
        {"TMText", okText}, {"TMPFlash", okFlash}, {"TMBevel", okBevel}, {"TMListBox", okListBox},
        {"TMDropDownList", okDropDownList},
    };
    for (const auto& [cls, kind] : before)
        if (control->InheritsFrom(cls))
            return kind;
    // Any other picture control of the class library: the page's own pictures.
    if (control->InheritsFrom("TImage"))
        return okPageImage;
    for (const auto& [cls, kind] : after)
        if (control->InheritsFrom(cls))
            return kind;
    return okNone;
}

AnsiString GetExeFolder()
{
    AnsiString path = platform::ExecutablePath();
    std::replace(path.begin(), path.end(), '/', '\\');
    const size_t slash = path.rfind('\\');
    return slash == AnsiString::npos ? AnsiString() : path.substr(0, slash);
}
