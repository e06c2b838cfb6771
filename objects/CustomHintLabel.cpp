#include "objects/CustomHintLabel.h"

TCustomHintLabel::TCustomHintLabel(TComponent* owner) : TLabel(owner) {}

const TPropTable& TCustomHintLabel::StaticProps()
{
    static const TPropTable table = [] {
        // The label's published properties, with Enabled (whether the project uses balloon hints)
        // in the class library's place before Font when the label table does not carry it.
        TPropTable t;
        const TPropTable& label = TLabel::StaticProps();
        const bool hasEnabled = label.Find("Enabled") != nullptr;
        for (const TPropInfo& p : label.Props()) {
            if (!hasEnabled && p.Name == "Font")
                t.Add(PropEnabled());
            t.Add(p);
        }
        if (!t.Find("Enabled"))
            t.Add(PropEnabled());
        PublishHintLook<TCustomHintLabel>(t);
        t.Add(props::Object<TCustomHintLabel>("Ficon", "TIcon", [](TCustomHintLabel& c) { return &c.FiconObject(); }));
        t.Add(props::Str<TCustomHintLabel>("FileDescription", PROP_FIELD(TCustomHintLabel, FileDescription)));
        t.Add(props::Str<TCustomHintLabel>("CompanyName", PROP_FIELD(TCustomHintLabel, CompanyName)));
        t.Add(props::Str<TCustomHintLabel>("LegalCopyright", PROP_FIELD(TCustomHintLabel, LegalCopyright)));
        return t;
    }();
    return table;
}
