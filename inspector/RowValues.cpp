/*
 * Resolves dotted paths through objects' published property tables and turns the values found into
 * the text shown in grid rows. PropertyAtPath walks the path one step at a time; ObjectAtPath and
 * LinesAtPath build on it to reach sub-objects and string lists. RowValueText first handles the
 * forms that need an object or text, then reads the remaining scalar forms through the property's
 * Get.
 */
#include "inspector/RowValues.h"

#include "classlib/Colors.h"
#include "classlib/Graphics.h"
#include "classlib/PropBuilders.h"
#include "classlib/StdLists.h"
#include "classlib/StdMemo.h"
#include "classlib/Strings.h"
#include "classlib/SysUtils.h"
#include "classlib/TextForm.h"

TPropertyAt PropertyAtPath(TPersistent& root, const AnsiString& path)
{
    TPersistent* holder = &root;
    size_t start = 0;
    // Each step is looked up on the current holder, and every step except the last must have an
    // Object accessor. For "Effect.FontEffect.Alpha", the walk follows Effect, then FontEffect,
    // and returns the FontEffect object with Alpha's info. A null sub-object ends the loop with an
    // empty result.
    while (holder) {
        const size_t dot = path.find('.', start);
        const AnsiString step = path.substr(start, dot == AnsiString::npos ? AnsiString::npos : dot - start);
        const TPropInfo* info = holder->Props().Find(step);
        if (!info)
            return {};
        if (dot == AnsiString::npos)
            return {holder, info};
        if (!info->Object)
            return {};
        holder = info->Object(*holder);
        start = dot + 1;
    }
    return {};
}

TPersistent* ObjectAtPath(TPersistent& root, const AnsiString& path)
{
    const TPropertyAt at = PropertyAtPath(root, path);
    // A scalar last step, one with no Object accessor, yields null.
    return at.Info && at.Info->Object ? at.Info->Object(*at.Holder) : nullptr;
}

std::optional<TStrings> LinesAtPath(TPersistent& root, const AnsiString& path)
{
    TPersistent* object = ObjectAtPath(root, path);
    // The memo and list-control wrappers are checked before the plain list, so their lines are
    // read from the control. The result is a copy.
    if (const auto* memo = dynamic_cast<const TMemoStrings*>(object))
        return memo->Memo().Lines();
    if (const auto* list = dynamic_cast<const TListControlStrings*>(object))
        return list->Control().Items();
    if (const auto* lines = dynamic_cast<const TStrings*>(object))
        return *lines;
    return std::nullopt;
}

AnsiString ColorText(TColor color)
{
    if (const std::optional<AnsiString> name = ColorToIdent(color))
        return *name;
    return ColorToHex(color);
}

AnsiString PictureText(const TPicture& picture, const char* emptyText)
{
    const TGraphic* graphic = picture.Graphic();
    return graphic ? "[" + graphic->ClassName() + "]" : AnsiString(emptyText);
}

AnsiString DialogText(const AnsiString& text, const char* filled) { return Trim(text).empty() ? "[None]" : filled; }

namespace {

// A text property's bytes, or a string list's lines joined.
AnsiString TextOf(TPersistent& object, const AnsiString& path)
{
    // A string-list property is checked first and yields its joined lines.
    if (const std::optional<TStrings> lines = LinesAtPath(object, path))
        return lines->Text();
    const TPropertyAt at = PropertyAtPath(object, path);
    if (!at.Info || !at.Info->Get)
        return AnsiString();
    const TextValue value = at.Info->Get(*at.Holder);
    // Any other value kind, such as an integer, gives an empty text.
    return value.kind == TextValue::Kind::String || value.kind == TextValue::Kind::Ident ? value.Text
                                                                                         : AnsiString();
}

}  // namespace

AnsiString RowValueText(TPersistent& object, const TObjectRowSpec& spec)
{
    // Forms that need a sub-object or text return from this switch; the scalar forms fall through
    // to a single Get.
    switch (spec.Form) {
    case TValueForm::Picture: {
        const auto* picture = dynamic_cast<const TPicture*>(ObjectAtPath(object, spec.Path));
        return picture ? PictureText(*picture) : AnsiString();
    }
    case TValueForm::Items: {
        const std::optional<TStrings> items = LinesAtPath(object, spec.Path);
        return items && items->Count() > 0 ? "[Setting]" : "[None]";
    }
    case TValueForm::DialogText:
        return DialogText(TextOf(object, spec.Path));
    case TValueForm::RichText:
        return DialogText(TextOf(object, spec.Path), "[RichText]");
    case TValueForm::Text:
    case TValueForm::WebTarget:
        return TextOf(object, spec.Path);
    default:
        break;
    }
    const TPropertyAt at = PropertyAtPath(object, spec.Path);
    if (!at.Info || !at.Info->Get)
        return AnsiString();
    const TextValue value = at.Info->Get(*at.Holder);
    switch (spec.Form) {
    case TValueForm::Number:
        // Whether the property's type name is "Cardinal" is passed to the integer conversion.
        return std::to_string(props::AsInt(value, at.Info->TypeName == "Cardinal"));
    case TValueForm::Boolean:
        return props::AsBool(value) ? "True" : "False";
    case TValueForm::Colour:
        return ColorText(props::AsColor(value));
    case TValueForm::Char:
        // An integer code from 1 to 255 becomes one character, for example 42 becomes "*"; 0 or a
        // value out of range shows as empty.
        if (value.kind == TextValue::Kind::Integer)
            return value.Int > 0 && value.Int < 256 ? AnsiString(1, static_cast<char>(value.Int)) : AnsiString();
        // No password character is stored as a NUL, which the cell shows as nothing.
        return value.Text == AnsiString(1, '\0') ? AnsiString() : value.Text;
    case TValueForm::Converted:
        // A row with no converter shows empty.
        return spec.Converter ? spec.Converter(props::AsEnum(value, at.Info->Names)) : AnsiString();
    default:
        return AnsiString();
    }
}
