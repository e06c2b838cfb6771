/*
 * Sets the button object's starting size and comment name, and builds its property table: the push
 * button's table extended with the font, the three pointer fonts, ButtomType and the shared
 * behaviour members, in the order they are added here.
 */
#include "objects/MyButton.h"

TMyButton::TMyButton(TComponent* owner) : TButton(owner)
{
    // Starts at (0, 0), 100 wide and 25 high.
    SetBounds(0, 0, 100, 25);
    // CommentName starts as the component's name as it is at construction.
    CommentName = Name();
}

const TPropTable& TMyButton::StaticProps()
{
    // Built once, on the first call, as a function-local static, which C++ initialises only once
    // even across threads; every later call gets the same table.
    static const TPropTable table = [] {
        // Chained to the push button's table, so its properties stay published alongside the ones
        // added here.
        TPropTable t(&TButton::StaticProps());
        t.Add(PropFont());
        t.Add(props::Object<TMyButton>("FontIn", "TFont", [](TMyButton& c) { return &c.FontIn; }));
        t.Add(props::Object<TMyButton>("FontOut", "TFont", [](TMyButton& c) { return &c.FontOut; }));
        t.Add(props::Object<TMyButton>("FontDown", "TFont", [](TMyButton& c) { return &c.FontDown; }));
        PublishBehaviour<TMyButton>(t, {"Sound", "SoundType", "DSound", "DDesign", "DColor"});
        t.Add(props::Str<TMyButton>("ButtomType", PROP_FIELD(TMyButton, ButtomType)));
        PublishBehaviour<TMyButton>(t, {"ClickAction", "Files", "Parameter", "StartDirectory", "Close", "SoundOut",
                                        "SoundOutType", "SoundDown", "SoundDownType", "SoundUp", "SoundUpType"});
        PublishBehaviour<TMyButton>(t, kCommentMembers);
        PublishBehaviour<TMyButton>(t, {"CursorFile", "CommentName", "PageName"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<TMyButton>(t, {"ObjectLoadFile"});
        return t;
    }();
    return table;
}

// TMButton adds no properties, so it publishes exactly the TMyButton table.
const TPropTable& TMButton::StaticProps() { return TMyButton::StaticProps(); }
