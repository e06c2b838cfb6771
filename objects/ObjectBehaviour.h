#pragma once
// The behaviour settings that every page object carries: sounds, hover comments, click action,
// cursor, names and designer flags. Each kind class mixes this in and publishes the members it
// carries, in its own order, with PublishBehaviour.
#include <initializer_list>

#include "classlib/Colors.h"
#include "classlib/Graphics.h"
#include "classlib/PropBuilders.h"
#include "classlib/Strings.h"

struct TObjectBehaviour {
    bool Sound = false;
    AnsiString SoundType = "None";
    bool SoundOut = false;
    AnsiString SoundOutType = "None";
    bool SoundDown = false;
    AnsiString SoundDownType = "None";
    bool SoundUp = false;
    AnsiString SoundUpType = "None";
    AnsiString CommentText;
    AnsiString CommentViewer;
    TPicture GraphicComment;      // owned; setters copy into it
    AnsiString GraphicCommentViewer;
    bool DSound = false;
    bool DDesign = false;
    bool DDesignSound = false;    // the slide show's flag in place of DDesign
    TColor DColor = clBlack;
    AnsiString ClickAction = "None";
    AnsiString Files;
    AnsiString ClickFiles;
    AnsiString Parameter;
    AnsiString StartDirectory;
    bool Close = false;
    bool WindowsMoveHandle = false;
    AnsiString CaptionBack;
    AnsiString TextBack;
    AnsiString CursorFile;
    AnsiString CommentName;
    AnsiString PageName;
    TStrings ObjectLoadFile;      // owned; "display name=file" lines

    void SetGraphicComment(const TPicture& picture) { GraphicComment.Assign(picture); }
    void SetObjectLoadFile(const TStrings& lines) { ObjectLoadFile.Assign(lines); }

    virtual ~TObjectBehaviour() = default;
};

// The property entry of one member of the set, for a class C that derives from TObjectBehaviour.
// Booleans and colours have no declared default (always written); empty texts are not written.
TPropInfo BehaviourProp(const AnsiString& name, TObjectBehaviour& (*self)(TPersistent&),
                        const TObjectBehaviour& (*constSelf)(const TPersistent&));

template <class C>
void PublishBehaviour(TPropTable& table, std::initializer_list<const char*> names)
{
    auto self = [](TPersistent& p) -> TObjectBehaviour& { return static_cast<TObjectBehaviour&>(static_cast<C&>(p)); };
    auto constSelf = [](const TPersistent& p) -> const TObjectBehaviour& {
        return static_cast<const TObjectBehaviour&>(static_cast<const C&>(p));
    };
    for (const char* name : names)
        table.Add(BehaviourProp(name, self, constSelf));
}

// The common member order of most kinds: sounds, CaptionBack or TextBack as the kind has it, comments,
// designer flags, click set, cursor and names. Kinds with another order list their names themselves.
extern const std::initializer_list<const char*> kSoundMembers;  // Sound .. SoundUpType
extern const std::initializer_list<const char*> kCommentMembers;  // CommentText .. GraphicCommentViewer
