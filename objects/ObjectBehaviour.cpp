/*
 * Builds the property-table entry for one named member of TObjectBehaviour, which PublishBehaviour
 * adds for a kind class. BehaviourProp looks the name up among the text members first, then among
 * the flags, then checks the three members of their own type, and throws for any other name. Every
 * entry reaches the member through the self and constSelf casts it is given, so one set of entries
 * serves every kind that mixes the behaviour in.
 */
#include "objects/ObjectBehaviour.h"

#include <map>

namespace {

using Self = TObjectBehaviour& (*)(TPersistent&);
using ConstSelf = const TObjectBehaviour& (*)(const TPersistent&);

// The lambdas capture the member pointer and both casts by value, so the entry stays usable after
// this call returns; SkipEmpty leaves a member holding an empty text out when writing.
TPropInfo Text(const AnsiString& name, AnsiString TObjectBehaviour::*field, Self self, ConstSelf constSelf)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::String;
    p.TypeName = "String";
    p.SkipEmpty = true;
    p.Get = [=](const TPersistent& o) { return TextValue::String(constSelf(o).*field); };
    p.Set = [=](TPersistent& o, const TextValue& v) { self(o).*field = props::AsString(v); };
    return p;
}

// No SkipEmpty here, so a flag is written whether it is true or false.
TPropInfo Flag(const AnsiString& name, bool TObjectBehaviour::*field, Self self, ConstSelf constSelf)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Boolean;
    p.TypeName = "Boolean";
    p.Get = [=](const TPersistent& o) { return TextValue::Boolean(constSelf(o).*field); };
    p.Set = [=](TPersistent& o, const TextValue& v) { self(o).*field = props::AsBool(v); };
    return p;
}

}  // namespace

// Each name is a key that BehaviourProp accepts, in the order a kind publishes them: each sound
// switch comes before its sound name.
const std::initializer_list<const char*> kSoundMembers = {"Sound", "SoundType", "SoundOut", "SoundOutType",
                                                          "SoundDown", "SoundDownType", "SoundUp", "SoundUpType"};
const std::initializer_list<const char*> kCommentMembers = {"CommentText", "CommentViewer", "GraphicComment",
                                                            "GraphicCommentViewer"};

TPropInfo BehaviourProp(const AnsiString& name, Self self, ConstSelf constSelf)
{
    using B = TObjectBehaviour;
    // Built once on the first call; the lookup is exact, so a name in other letter case, such as
    // "sound", is not found here and ends in the exception below.
    static const std::map<AnsiString, AnsiString B::*> texts = {
        {"SoundType", &B::SoundType}, {"SoundOutType", &B::SoundOutType}, {"SoundDownType", &B::SoundDownType},
        {"SoundUpType", &B::SoundUpType}, {"CommentText", &B::CommentText}, {"CommentViewer", &B::CommentViewer},
        {"GraphicCommentViewer", &B::GraphicCommentViewer}, {"ClickAction", &B::ClickAction}, {"Files", &B::Files},
        {"ClickFiles", &B::ClickFiles}, {"Parameter", &B::Parameter}, {"StartDirectory", &B::StartDirectory},
        {"CaptionBack", &B::CaptionBack}, {"TextBack", &B::TextBack}, {"CursorFile", &B::CursorFile},
        {"CommentName", &B::CommentName}, {"PageName", &B::PageName},
    };
    static const std::map<AnsiString, bool B::*> flags = {
        {"Sound", &B::Sound}, {"SoundOut", &B::SoundOut}, {"SoundDown", &B::SoundDown}, {"SoundUp", &B::SoundUp},
        {"DSound", &B::DSound}, {"DDesign", &B::DDesign}, {"DDesignSound", &B::DDesignSound}, {"Close", &B::Close},
        {"WindowsMoveHandle", &B::WindowsMoveHandle},
    };
    if (auto it = texts.find(name); it != texts.end())
        return Text(name, it->second, self, constSelf);
    if (auto it = flags.find(name); it != flags.end())
        return Flag(name, it->second, self, constSelf);
    TPropInfo p;
    p.Name = name;
    // DColor is the only colour member, so it gets its own entry with colour conversion both ways.
    if (name == "DColor") {
        p.Kind = TPropKind::Color;
        p.TypeName = "TColor";
        p.Get = [=](const TPersistent& o) { return props::ColorValue(constSelf(o).DColor); };
        p.Set = [=](TPersistent& o, const TextValue& v) { self(o).DColor = props::AsColor(v); };
        return p;
    }
    if (name == "GraphicComment") {
        // A class entry carries only Object, the address of the owned member, and no Get or Set,
        // so the owned object itself is what gets filled.
        p.Kind = TPropKind::Class;
        p.TypeName = "TPicture";
        p.Object = [=](TPersistent& o) -> TPersistent* { return &self(o).GraphicComment; };
        return p;
    }
    if (name == "ObjectLoadFile") {
        p.Kind = TPropKind::Class;
        p.TypeName = "TStrings";
        p.Object = [=](TPersistent& o) -> TPersistent* { return &self(o).ObjectLoadFile; };
        return p;
    }
    // A name in none of the maps and none of these three, such as "Color" given in place of
    // "DColor", ends here with the name in the message.
    throw EPropertyError(Format("Property %s does not exist", {name}));
}
