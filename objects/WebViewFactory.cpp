/*
 * Holds one factory in a function-local slot, filled from MakeProgramWebViewFactory on first use
 * and whenever it was emptied.
 */
#include "objects/WebViewFactory.h"

namespace {
std::unique_ptr<IWebViewFactory>& Slot()
{
    static std::unique_ptr<IWebViewFactory> factory;
    return factory;
}
}  // namespace

IWebViewFactory& WebViewFactory()
{
    if (!Slot())
        Slot() = MakeProgramWebViewFactory();
    return *Slot();
}

void SetWebViewFactory(std::unique_ptr<IWebViewFactory> factory) { Slot() = std::move(factory); }
