#pragma once
// Helpers that build published-property entries from a class's getter and setter, so each class
// states its table as a list: Int("Left", ...), Bool("Visible", ...), Str("Caption", ...).
#include <type_traits>

#include "classlib/Colors.h"
#include "classlib/Component.h"

namespace props {

[[noreturn]] void InvalidValue();
// An Integer value within 32 bits: signed, or unsigned for a Cardinal property.
int64_t AsInt(const TextValue& v, bool cardinal = false);
bool AsBool(const TextValue& v);            // True / False identifiers
const AnsiString& AsString(const TextValue& v);  // String only
TColor AsColor(const TextValue& v);         // colour name or number
int AsEnum(const TextValue& v, const std::vector<AnsiString>& names);
uint32_t AsSet(const TextValue& v, const std::vector<AnsiString>& names);
double AsFloat(const TextValue& v);
TextValue ColorValue(TColor c);
TextValue EnumValue(int ordinal, const std::vector<AnsiString>& names);
TextValue SetValue(uint32_t bits, const std::vector<AnsiString>& names);

template <class C>
const C& Self(const TPersistent& p) { return static_cast<const C&>(p); }
template <class C>
C& Self(TPersistent& p) { return static_cast<C&>(p); }

template <class C, class Get, class Set>
TPropInfo Int(const AnsiString& name, Get get, Set set, std::optional<int64_t> def = std::nullopt, const AnsiString& type = "Integer")
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Integer;
    p.TypeName = type;
    p.Get = [get](const TPersistent& o) { return TextValue::Integer(static_cast<int64_t>(get(Self<C>(o)))); };
    p.Set = [set, cardinal = type == "Cardinal"](TPersistent& o, const TextValue& v) { set(Self<C>(o), AsInt(v, cardinal)); };
    if (def)
        p.Default = TextValue::Integer(*def);
    return p;
}

template <class C, class Get, class Set>
TPropInfo Bool(const AnsiString& name, Get get, Set set, std::optional<bool> def = std::nullopt)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Boolean;
    p.TypeName = "Boolean";
    p.Get = [get](const TPersistent& o) { return TextValue::Boolean(get(Self<C>(o))); };
    p.Set = [set](TPersistent& o, const TextValue& v) { set(Self<C>(o), AsBool(v)); };
    if (def)
        p.Default = TextValue::Boolean(*def);
    return p;
}

// Text: an empty value is never written (the class library's rule for strings).
template <class C, class Get, class Set>
TPropInfo Str(const AnsiString& name, Get get, Set set, const AnsiString& type = "String")
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::String;
    p.TypeName = type;
    p.SkipEmpty = true;
    p.Get = [get](const TPersistent& o) { return TextValue::String(get(Self<C>(o))); };
    p.Set = [set](TPersistent& o, const TextValue& v) { set(Self<C>(o), AsString(v)); };
    return p;
}

template <class C, class Get, class Set>
TPropInfo Color(const AnsiString& name, Get get, Set set, std::optional<TColor> def = std::nullopt)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Color;
    p.TypeName = "TColor";
    p.Get = [get](const TPersistent& o) { return ColorValue(get(Self<C>(o))); };
    p.Set = [set](TPersistent& o, const TextValue& v) { set(Self<C>(o), AsColor(v)); };
    if (def)
        p.Default = ColorValue(*def);
    return p;
}

// Enumerations are stored by identifier; `names` lists them by ordinal.
template <class C, class Get, class Set>
TPropInfo Enum(const AnsiString& name, const AnsiString& type, const std::vector<AnsiString>& names, Get get, Set set,
               std::optional<int> def = std::nullopt)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Enum;
    p.TypeName = type;
    p.Names = names;
    p.Get = [get, names](const TPersistent& o) { return EnumValue(static_cast<int>(get(Self<C>(o))), names); };
    p.Set = [set, names](TPersistent& o, const TextValue& v) { set(Self<C>(o), AsEnum(v, names)); };
    if (def)
        p.Default = EnumValue(*def, names);
    return p;
}

// Sets are bit masks; bit n is names[n].
template <class C, class Get, class Set>
TPropInfo SetOf(const AnsiString& name, const AnsiString& type, const std::vector<AnsiString>& names, Get get, Set set,
                std::optional<uint32_t> def = std::nullopt)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Set;
    p.TypeName = type;
    p.Names = names;
    p.Get = [get, names](const TPersistent& o) { return SetValue(static_cast<uint32_t>(get(Self<C>(o))), names); };
    p.Set = [set, names](TPersistent& o, const TextValue& v) { set(Self<C>(o), AsSet(v, names)); };
    if (def)
        p.Default = SetValue(*def, names);
    return p;
}

template <class C, class Get, class Set>
TPropInfo Float(const AnsiString& name, Get get, Set set, std::optional<double> def = std::nullopt)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Float;
    p.TypeName = "Double";
    p.Get = [get](const TPersistent& o) { return TextValue::FloatValue(get(Self<C>(o))); };
    p.Set = [set](TPersistent& o, const TextValue& v) { set(Self<C>(o), AsFloat(v)); };
    if (def)
        p.Default = TextValue::FloatValue(*def);
    return p;
}

// An owned sub-object (font, picture, string list, constraints): written with dotted names.
template <class C, class Obj>
TPropInfo Object(const AnsiString& name, const AnsiString& type, Obj obj)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Class;
    p.TypeName = type;
    p.Object = [obj](TPersistent& o) -> TPersistent* { return obj(Self<C>(o)); };
    return p;
}

template <class C, class Pred>
TPropInfo StoredIf(TPropInfo p, Pred pred)
{
    p.Stored = [pred](const TPersistent& o) { return static_cast<bool>(pred(Self<C>(o))); };
    return p;
}

// A property that reads and writes a public field; the common case of the object classes.
#define PROP_FIELD(Cls, Field) [](const Cls& c) { return c.Field; }, [](Cls& c, auto v) { c.Field = static_cast<decltype(c.Field)>(v); }
// A property with a getter method Name() and a setter SetName(v).
#define PROP_ACCESS(Cls, Name) [](const Cls& c) { return c.Name(); }, [](Cls& c, auto v) { c.Set##Name(static_cast<std::decay_t<decltype(c.Name())>>(v)); }

}  // namespace props
