/*
 * Builds a new blank page record owned by the caller, replacing several TPageSettings start values
 * (BorderStyle "Single" becomes "Sizeable", zero fade and shadow values become ten) with those
 * every blank page starts from.
 */
#include "project/PageKind.h"

std::unique_ptr<A_CForm> NewBlankPage(const AnsiString& pageName, const AnsiString& tabName, int width, int height,
                                      bool selected)
{
    auto page = std::make_unique<A_CForm>();
    page->PageName = pageName;
    // The tab caption starts as the page name.
    page->Caption = pageName;
    page->TabName = tabName;
    page->Width = width;
    page->Height = height;
    page->Staytime = 10;
    page->ClickContinue = true;
    page->BackImageStyle = "Normal";
    page->BackColor = TColor(0xFFFFFF);
    page->GradualColor = TColor(0xFF0000);
    page->GradualStyle = "TopBottom";
    page->TransparentColor = false;
    page->TransparentColorValue = TColor(0);
    page->FadeIn = true;
    page->FadeInDelay = 10;
    page->FadeInStep = 10;
    page->FadeOut = true;
    page->FadeOutDelay = 10;
    page->FadeOutStep = 10;
    page->Shadow = true;
    page->ShadowColor = TColor(0);
    page->ShadowXoff = 10;
    page->ShadowYoff = 10;
    page->ShadowAlpha = 40;
    page->StartAction = "None";
    // Closeb holds text, "True" or "False", not a flag.
    page->Closeb = "False";
    page->Selected = selected;
    page->PageShape = "Normal";
    page->BorderStyle = "Sizeable";
    // A_CForm leaves these four lists null, so they are made here for the page's objects to be
    // named in.
    page->TextViewerNames = std::make_unique<TStrings>();
    page->PictureNames = std::make_unique<TStrings>();
    page->MediaNames = std::make_unique<TStrings>();
    page->LoadTargetNames = std::make_unique<TStrings>();
    return page;
}
