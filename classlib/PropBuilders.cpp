/*
 * Converts between the text values of stored properties and the C++ types that the property
 * builders' getters and setters take. The As* readers accept only the value kinds their type
 * allows, and throw EPropertyError through InvalidValue for anything else. The writers pick the
 * stored form: a colour becomes a name or a number, an enumeration becomes an identifier or its
 * ordinal, and a set becomes a list of names. Enumerations and sets share one names list, where
 * the index is both the ordinal and the bit number.
 */
#include "classlib/PropBuilders.h"

#include "classlib/SysUtils.h"

namespace props {

void InvalidValue() { throw EPropertyError("Invalid property value"); }

int64_t AsInt(const TextValue& v, bool cardinal)
{
    // An integer property holds 32 bits; a longer number in the text is no value for it.
    const int64_t low = cardinal ? 0 : INT32_MIN;
    // For a Cardinal the range is 0 .. 4294967295, and for anything else it is -2147483648 ..
    // 2147483647; e.g. 3000000000 passes for a Cardinal and throws for an Integer.
    const int64_t high = cardinal ? int64_t(UINT32_MAX) : INT32_MAX;
    if (v.kind != TextValue::Kind::Integer || v.Int < low || v.Int > high)
        InvalidValue();
    return v.Int;
}

bool AsBool(const TextValue& v)
{
    if (v.kind == TextValue::Kind::Ident) {
        if (SameText(v.Text, "True"))
            return true;
        if (SameText(v.Text, "False"))
            return false;
    }
    InvalidValue();
}

const AnsiString& AsString(const TextValue& v)
{
    if (v.kind != TextValue::Kind::String)
        InvalidValue();
    return v.Text;
}

TColor AsColor(const TextValue& v)
{
    // A colour number goes through the signed range of AsInt; an identifier that IdentToColor does
    // not know throws.
    if (v.kind == TextValue::Kind::Integer)
        return TColor(static_cast<int32_t>(AsInt(v)));
    if (v.kind == TextValue::Kind::Ident)
        if (auto c = IdentToColor(v.Text))
            return *c;
    InvalidValue();
}

int AsEnum(const TextValue& v, const std::vector<AnsiString>& names)
{
    // Names are compared without regard to case, and the first equal name gives the ordinal.
    if (v.kind == TextValue::Kind::Ident)
        for (size_t i = 0; i < names.size(); ++i)
            if (SameText(names[i], v.Text))
                return static_cast<int>(i);
    InvalidValue();
}

uint32_t AsSet(const TextValue& v, const std::vector<AnsiString>& names)
{
    if (v.kind != TextValue::Kind::Set)
        InvalidValue();
    uint32_t bits = 0;
    // Each item is checked as an identifier, so one unknown item rejects the whole set; e.g. items
    // b, a with names a, b, c give 0b011 = 3.
    for (const auto& item : v.SetItems)
        bits |= 1u << AsEnum(TextValue::Ident(item), names);
    return bits;
}

double AsFloat(const TextValue& v)
{
    if (v.kind == TextValue::Kind::Float)
        return v.Float;
    if (v.kind == TextValue::Kind::Integer)
        return static_cast<double>(v.Int);
    InvalidValue();
}

TextValue ColorValue(TColor c)
{
    // A named colour is written as its identifier; any other colour is written as its signed
    // 32-bit number.
    if (auto name = ColorToIdent(c))
        return TextValue::Ident(*name);
    return TextValue::Integer(static_cast<int32_t>(c));
}

TextValue EnumValue(int ordinal, const std::vector<AnsiString>& names)
{
    // An ordinal outside names is written as a plain Integer rather than an identifier.
    if (ordinal >= 0 && static_cast<size_t>(ordinal) < names.size())
        return TextValue::Ident(names[static_cast<size_t>(ordinal)]);
    return TextValue::Integer(ordinal);
}

TextValue SetValue(uint32_t bits, const std::vector<AnsiString>& names)
{
    std::vector<AnsiString> items;
    // Bits beyond the names or beyond bit 31 are dropped; e.g. 0b101 with names a, b, c gives a,
    // c.
    for (size_t i = 0; i < names.size() && i < 32; ++i)
        if (bits & (1u << i))
            items.push_back(names[i]);
    return TextValue::SetOf(std::move(items));
}

}  // namespace props
