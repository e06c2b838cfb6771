// The published properties of the controls, with the class library's declared defaults and stored
// rules, as entries that each control class publishes in its own order.
#include "classlib/Controls.h"
#include "classlib/PropBuilders.h"

namespace {
// Listed in the order of TAlign's values, alNone first.
const std::vector<AnsiString> kAlignNames = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};
// In TAnchorKind order, so the name at index n stands for bit n of TAnchors.
const std::vector<AnsiString> kAnchorNames = {"akLeft", "akTop", "akRight", "akBottom"};
}  // namespace

TPropInfo TControl::PropLeft() { return props::Int<TControl>("Left", PROP_ACCESS(TControl, Left)); }
TPropInfo TControl::PropTop() { return props::Int<TControl>("Top", PROP_ACCESS(TControl, Top)); }
TPropInfo TControl::PropWidth() { return props::Int<TControl>("Width", PROP_ACCESS(TControl, Width)); }
TPropInfo TControl::PropHeight() { return props::Int<TControl>("Height", PROP_ACCESS(TControl, Height)); }

TPropInfo TControl::PropAlign()
{
    return props::Enum<TControl>("Align", "TAlign", kAlignNames, PROP_ACCESS(TControl, Align), alNone);
}

TPropInfo TControl::PropAnchors()
{
    // The default, DefaultAnchors, is akLeft with akTop.
    return props::SetOf<TControl>("Anchors", "TAnchors", kAnchorNames, PROP_ACCESS(TControl, Anchors), DefaultAnchors);
}

TPropInfo TControl::PropConstraints()
{
    // The property hands out constraints_ itself, so values read into it land in that object. Its
    // OnChange, set in the TControl constructor, calls SetBounds with the current bounds so they
    // are constrained again.
    return props::Object<TControl>("Constraints", "TSizeConstraints", [](TControl& c) { return &c.constraints_; });
}

TPropInfo TControl::PropCaption() { return props::Str<TControl>("Caption", PROP_ACCESS(TControl, Caption), "TCaption"); }
TPropInfo TControl::PropText() { return props::Str<TControl>("Text", PROP_ACCESS(TControl, Text), "TCaption"); }

TPropInfo TControl::PropColor(TColor defaultColor)
{
    // Color is stored only while ParentColor is false; with ParentColor on, the colour comes from
    // the parent through InheritColor.
    return props::StoredIf<TControl>(props::Color<TControl>("Color", PROP_ACCESS(TControl, Color), defaultColor),
                                     [](const TControl& c) { return !c.ParentColor(); });
}

TPropInfo TControl::PropParentColor(bool defaultValue)
{
    return props::Bool<TControl>("ParentColor", PROP_ACCESS(TControl, ParentColor), defaultValue);
}

TPropInfo TControl::PropFont()
{
    // Stored only while ParentFont is false. Font values read from text go straight into font_;
    // TControl::Loaded then finds that it differs from appliedFont_, clears ParentFont and applies
    // it.
    return props::StoredIf<TControl>(props::Object<TControl>("Font", "TFont", [](TControl& c) { return &c.font_; }),
                                     [](const TControl& c) { return !c.ParentFont(); });
}

TPropInfo TControl::PropParentFont(bool defaultValue)
{
    return props::Bool<TControl>("ParentFont", PROP_ACCESS(TControl, ParentFont), defaultValue);
}

TPropInfo TControl::PropHint() { return props::Str<TControl>("Hint", PROP_ACCESS(TControl, Hint)); }

TPropInfo TControl::PropShowHint()
{
    // Stored only while ParentShowHint is false, and given no default here.
    return props::StoredIf<TControl>(props::Bool<TControl>("ShowHint", PROP_ACCESS(TControl, ShowHint)),
                                     [](const TControl& c) { return !c.ParentShowHint(); });
}

TPropInfo TControl::PropParentShowHint(bool defaultValue)
{
    return props::Bool<TControl>("ParentShowHint", PROP_ACCESS(TControl, ParentShowHint), defaultValue);
}

// Written as its identifier ("crHandPoint"), or as a number for a cursor without one.
TPropInfo TControl::PropCursor()
{
    TPropInfo p;
    p.Name = "Cursor";
    p.Kind = TPropKind::Integer;
    p.TypeName = "TCursor";
    p.Get = [](const TPersistent& o) {
        const int cursor = props::Self<TControl>(o).Cursor();
        if (auto ident = CursorToIdent(cursor))
            return TextValue::Ident(*ident);
        return TextValue::Integer(cursor);
    };
    p.Set = [](TPersistent& o, const TextValue& v) {
        int cursor = 0;
        // An unknown identifier is an invalid value.
        if (v.kind == TextValue::Kind::Ident) {
            auto c = IdentToCursor(v.Text);
            if (!c)
                props::InvalidValue();
            cursor = *c;
        } else {
            const int64_t n = props::AsInt(v);
            // Numbers must fit 16 signed bits: -22 is taken, while 40000 raises the invalid-value
            // error.
            if (n < INT16_MIN || n > INT16_MAX)
                props::InvalidValue();
            cursor = static_cast<int>(n);
        }
        props::Self<TControl>(o).SetCursor(static_cast<TCursor>(cursor));
    };
    // The default is an identifier value, the form Get returns for a cursor that CursorToIdent
    // names.
    p.Default = TextValue::Ident("crDefault");
    return p;
}

TPropInfo TControl::PropVisible(bool defaultValue)
{
    return props::Bool<TControl>("Visible", PROP_ACCESS(TControl, Visible), defaultValue);
}

// Enabled always defaults to true, while Visible's default comes from the caller.
TPropInfo TControl::PropEnabled() { return props::Bool<TControl>("Enabled", PROP_ACCESS(TControl, Enabled), true); }

TPropInfo TWinControl::PropTabOrder()
{
    // -1 is what TWinControl::TabOrder returns for a control without a parent or missing from its
    // parent's tab list.
    return props::Int<TWinControl>("TabOrder", PROP_ACCESS(TWinControl, TabOrder), -1, "TTabOrder");
}

TPropInfo TWinControl::PropTabStop(bool defaultValue)
{
    return props::Bool<TWinControl>("TabStop", PROP_ACCESS(TWinControl, TabStop), defaultValue);
}

// ---------------------------------------------------------------- the tables of the base kinds

const TPropTable& TControl::StaticProps()
{
    // Built once, on the first call, with TComponent's table as its base. It adds only Left, Top,
    // Width, Height, Cursor and Hint, in that order.
    static const TPropTable table = [] {
        TPropTable t(&TComponent::StaticProps());
        t.Add(PropLeft());
        t.Add(PropTop());
        t.Add(PropWidth());
        t.Add(PropHeight());
        t.Add(PropCursor());
        t.Add(PropHint());
        return t;
    }();
    return table;
}

// These three kinds add no entries and return TControl's table object itself.
const TPropTable& TWinControl::StaticProps() { return TControl::StaticProps(); }
const TPropTable& TCustomControl::StaticProps() { return TWinControl::StaticProps(); }
const TPropTable& TGraphicControl::StaticProps() { return TControl::StaticProps(); }
