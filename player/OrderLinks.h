#pragma once
// Order links: links inside a web view whose last path part names an action of the menu, such as
// "ORDER_PLAYSOUND=/sounds/a.wav". A link is outside input, since any page can name such a target:
// only a page of the disc orders, only a file address on the disc is an order, and what an order
// names stays on the disc.
#include <vector>

#include "classlib/Strings.h"

namespace player {

// An order link's last part split at its last "=": the order word before it and the parameter
// after it, every "/" of the parameter turned into "\"; without "=", the word alone.
struct TOrderLink {
    AnsiString Word;
    AnsiString Parameter;
};
TOrderLink SplitOrderLink(const AnsiString& lastPart);

// A navigation target of a web view is an order link when the view is no web site view (Style
// "WebSite" in any letter case) and the target's last part holds "ORDER" in any letter case.
bool IsOrderLink(const AnsiString& target, const AnsiString& style);

// An order link may run only when the view's main frame navigates from a page on the disc to a
// file address on the disc: both are local paths (as web views report them) inside the disc
// folder, compared on canonical paths, so that links through ".." or symbolic links to elsewhere
// do not count.
bool OrderLinkAllowed(const AnsiString& shownPage, const AnsiString& target, bool mainFrame,
                      const AnsiString& discFolder);

// One step of carrying out an order link, in order.
struct TOrderStep {
    enum TKind { Run, ShowOwnPage };
    TKind Kind;
    AnsiString Action;  // the executor's action, for Run
    AnsiString Files;   // its target
    bool operator==(const TOrderStep&) const = default;
};

// The steps of an order link from its last part: the action its word names, then the view's
// own page again, then "Back MainPage" for ORDER_BACKMAINPAGE and the own page once more; nothing
// for ORDER_NONE. The designer's preview knows no ORDER_BACKMAINPAGE and returns once. An action
// is left out when its file or folder would lie outside the disc folder or its web address is no
// http or https address; a mail order gets the address alone, without subject, body or other
// fields.
std::vector<TOrderStep> PlanOrderLink(const AnsiString& lastPart, const AnsiString& discFolder, bool designerPreview);

}  // namespace player
