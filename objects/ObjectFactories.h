#pragma once
// New objects made with an insert tool on a design page: one factory per kind, each creating the
// object on the page, placing it on the design grid and giving it its starting text;
// CreateObjectOfKind then names it.
#include <QPoint>

#include "objects/DesignSite.h"
#include "objects/ObjectKinds.h"

// A coordinate moved onto a grid of the given step: to the nearer grid line, half a step going
// away from zero, and never more than one step. A step outside 2 to 99 (a damaged settings file)
// counts as the nearest of those.
int SnapToDesignGrid(int value, int step);

// The new object of the kind at the point of the page window, named with MakeObjectName, its
// CommentName the same; none for okNone, 10, okPageImage and codes above 23.
TControl* CreateObjectOfKind(TDesignSite& site, TObjectKind kind, QPoint point, TWinControl& page);

TControl* CreateNewLabel(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewButton(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewImageButton(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewImage(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewMediaPlayer(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewRichText(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewBrowser(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewScrollText(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewAvi(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewALabel(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewALinkLabel(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewEdit(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewMemo(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewText(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewRadioButton(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewCheckBox(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewSlideShow(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewFlash(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewBevel(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewDropDownList(TDesignSite& site, QPoint point, TWinControl& page);
TControl* CreateNewListBox(TDesignSite& site, QPoint point, TWinControl& page);
