#pragma once
// A fake web view for tests: records its navigations and stops, shows the page last navigated to,
// and lets the test ask it to navigate as a link would (Request). The factory can refuse to make
// views, as a program without a web engine does.
#include <QWidget>
#include <memory>
#include <vector>

#include "classlib/Exceptions.h"
#include "objects/WebViewFactory.h"

class FakeView : public IWebView {
public:
    explicit FakeView(QWidget* parent) : widget_(new QWidget(parent)) {}
    ~FakeView() override { delete widget_; }
    QWidget* Widget() override { return widget_; }
    void Navigate(const QUrl& url) override
    {
        Navigations.push_back(url);
        Shown = url;
    }
    void Stop() override { ++Stops; }
    void SetSilent(bool silent) override { Silent = silent; }
    AnsiString Name() const override { return "Fake Engine"; }
    QUrl Url() const override { return Shown; }

    // A link of the shown page asks for `url`: true when the view's owner refused it.
    bool Request(const QUrl& url, bool mainFrame = true) { return OnNavigationRequest && OnNavigationRequest(url, mainFrame); }

    std::vector<QUrl> Navigations;
    QUrl Shown;
    int Stops = 0;
    bool Silent = false;

private:
    QWidget* widget_;
};

class FakeFactory : public IWebViewFactory {
public:
    explicit FakeFactory(bool fail) : fail_(fail) {}
    std::unique_ptr<IWebView> Create(QWidget* parent) override
    {
        if (fail_)
            throw Exception("no web engine here");
        auto view = std::make_unique<FakeView>(parent);
        Made.push_back(view.get());
        return view;
    }
    std::vector<FakeView*> Made;

private:
    bool fail_;
};

// A web engine whose views only append where they go to one log the test keeps.
struct RecordingWebViews : IWebViewFactory {
    struct View : IWebView {
        QWidget widget;
        std::vector<QUrl>* log;
        View(QWidget* parent, std::vector<QUrl>* l) : widget(parent), log(l) {}
        QWidget* Widget() override { return &widget; }
        void Navigate(const QUrl& url) override { log->push_back(url); }
        void Stop() override {}
        void SetSilent(bool) override {}
        AnsiString Name() const override { return "Recording"; }
        QUrl Url() const override { return log->empty() ? QUrl() : log->back(); }
    };
    std::vector<QUrl>* log;
    explicit RecordingWebViews(std::vector<QUrl>* l) : log(l) {}
    std::unique_ptr<IWebView> Create(QWidget* parent) override { return std::make_unique<View>(parent, log); }
};
