#pragma once
// TAboutForm: the about box, with the maker's web page and its support and sales mail addresses
// as links that the shell service opens.
#include "classlib/Dialogs.h"
#include "classlib/ShellLinks.h"
#include "designer/DialogForm.h"

class TImage;

// The addresses behind the about box's links.
inline constexpr const char* kMakerHomePage = "https://www.quorvane.example/";
inline constexpr const char* kSupportAddress = "support@quorvane.example";
inline constexpr const char* kSalesAddress = "sales@quorvane.example";
// Where a link of the about box or of the Help menu says that no program opens it, as the Help
// menu says of its help file.
inline const LinkNoticeBox kHelpLinkNotice{"Information", MB_ICONINFORMATION};

class TAboutForm : public TDialogForm {
    DECLARE_PERSISTENT(TAboutForm, TDialogForm)
public:
    explicit TAboutForm(TComponent* owner);

    TImage* Image1;
    TLabel* Label1;   // product name
    TLabel* Label2;   // version
    TLabel* Label8;   // home page
    TLabel* Label9;   // support mail
    TLabel* Label11;  // sales mail
    TButton* Button1;

    void FormShow();
    void Label8Click();
    void Label9Click();
    void Label11Click();
};
