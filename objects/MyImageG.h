#pragma once
// The page pictures: a plain picture control that carries the name of its page. Page windows hold
// their background, icon and shape pictures in them, and the page object file stores four of them.
#include "classlib/StdImage.h"

class TMyImageG : public TImage {
    DECLARE_PERSISTENT(TMyImageG, TImage)
public:
    explicit TMyImageG(TComponent* owner) : TImage(owner) {}

    const AnsiString& PageName() const { return pageName_; }
    void SetPageName(const AnsiString& name) { pageName_ = name; }

private:
    AnsiString pageName_;
};
