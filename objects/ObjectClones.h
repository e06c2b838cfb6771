#pragma once
// Copies of objects made in memory for the designer's copy, paste and page-copy commands. Each
// kind's clone routine makes a new object of the kind class with the given owner and copies the
// kind's own set of settings; everything else keeps its creation value. Owned sub-objects (fonts,
// pictures, string lists, items) are copied into the clone's own, never shared.
#include <unordered_set>
#include <vector>

#include "objects/DesignSite.h"
#include "objects/ObjectKinds.h"
#include "objects/ObjectNames.h"

// The clone of a source of the kind, owned by and placed on the owner. With newName it is named by
// MakeObjectName, else it takes the source's Name; its CommentName is its Name. The form given a
// namer is named by it, its selector entry kept in the namer (a paste appends them all at once). None without a
// source or for okNone, 10, okPageImage and codes above 23. A source of another kind raises
// EInvalidCast; a Name already taken among the owner's components raises EComponentError, and no
// clone is left behind.
TControl* CloneObjectOfKind(TDesignSite& site, int left, int top, const TControl* source, bool newName,
                            TWinControl& owner, TObjectKind kind);
// The same for one of a run of copies onto one owner (a paste): `ownerNames` are the owner's
// names as ComponentNamesOf gathers them once for the run, checked instead of a look through
// every component per copy, and the copy's name joins them.
TControl* CloneObjectOfKind(TObjectNamer& namer, int left, int top, const TControl* source, TWinControl& owner,
                            TObjectKind kind, std::unordered_set<AnsiString>& ownerNames);
// The upper-cased Names of the owner's components.
std::unordered_set<AnsiString> ComponentNamesOf(const TComponent& owner);
// The clones of many sources, each of its own kind and at its source's place, onto one owner under
// the sources' names (the clipboard's copies): as CloneObjectOfKind without newName, with the
// owner's names gathered once rather than looked through for every copy. A failing copy raises as
// there; the copies made before it stay on the owner.
std::vector<TControl*> CloneObjectsKeepingNames(const std::vector<TControl*>& sources, TWinControl& owner);

// Left and Top as given, the source's Width and Height, and the parent the clone ends on (its
// owner): made there at once, as moving a control to another parent walks its window's focus chain.
void PlaceClone(int left, int top, const TControl& source, TControl& clone, TWinControl& parent);

// Each: the clone, or none when the source is not of the routine's kind class.
TControl* CloneLabel(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneButton(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneImageButton(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneImage(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneMediaPlayer(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneRichText(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneBrowser(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneScrollText(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneAvi(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneALabel(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneALinkLabel(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneEdit(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneMemo(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneText(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneRadioButton(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneCheckBox(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneSlideShow(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneFlash(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneBevel(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneDropDownList(int left, int top, const TControl& source, TWinControl& owner);
TControl* CloneListBox(int left, int top, const TControl& source, TWinControl& owner);
