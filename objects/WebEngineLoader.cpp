// The program's web views come from the web engine module, opened when the first web view starts
// its engine: a program whose pages show no web view never loads the engine, its OpenGL context or
// its renderer, and a page with one shows before it loads. The engine cannot run without a window
// system, nor for the root user while its sandbox is on; the sandbox stays on unless the
// environment that started the program turned it off.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>
#include <unistd.h>

#include "classlib/Exceptions.h"
#include "objects/WebViewFactory.h"
#include "platform/Files.h"
#include "platform/Modules.h"

// Qt's setter of the context that every OpenGL context of the program may share with. Qt makes
// that context itself only while the application object is built, and only when asked to then.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

std::string& ModulePathOverride()
{
    static std::string path;
    return path;
}

std::string& ModuleProblem()
{
    static std::string why;
    return why;
}

// Beside the program, as the build puts it and as a built menu carries it; the program's folder as
// the host names it, which Qt's text of it would not keep when the name is no UTF-8.
std::string DefaultModulePath()
{
    return platform::ExecutableFolder() + "/" + kWebEngineModuleFile;
}

bool SandboxTurnedOff()
{
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    return qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

// The engine draws through contexts that share with Qt's global one, and looks for it as soon as it
// is loaded. Asking Qt for that context before the application starts would make every start pay
// for it; it is made here instead, right before the module opens, and goes with the application.
void ProvideSharedOpenGLContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        delete context;
        throw Exception("The web engine needs OpenGL, which this display does not offer.");
    }
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    qt_gl_set_global_share_context(context);
}

using MakeWebView = IWebView* (*)(QWidget* parent);

// The module, opened by the first view that starts its engine and shared by the views after it.
struct TEngineModule {
    std::string Path;
    MakeWebView Make = nullptr;

    std::unique_ptr<IWebView> NewView(QWidget* parent)
    {
        if (!Make) {
            ProvideSharedOpenGLContext();
            std::string why;
            Make = reinterpret_cast<MakeWebView>(platform::ModuleFunction(Path, "PelldrinMakeWebView", &why));
            if (!Make)
                throw Exception("The web engine module " + Path + " could not be loaded: " + why);
        }
        return std::unique_ptr<IWebView>(Make(parent));
    }
};

// A view whose engine is made when asked: until then an empty widget holds its place, showing its
// parent beneath, and what it is asked to do waits for the engine, in its order.
class LateWebView : public IWebView {
public:
    LateWebView(QWidget* parent, std::shared_ptr<TEngineModule> module)
        : module_(std::move(module)), parent_(parent), place_(new QWidget(parent))
    {
    }
    ~LateWebView() override
    {
        view_.reset();
        delete place_;
    }

    QWidget* Widget() override { return view_ ? view_->Widget() : place_.data(); }
    void Navigate(const QUrl& url) override
    {
        if (view_)
            view_->Navigate(url);
        else
            steps_.emplace_back(url);
    }
    void Stop() override
    {
        if (view_)
            view_->Stop();
        else
            steps_.emplace_back(std::nullopt);
    }
    void SetSilent(bool silent) override
    {
        silent_ = silent;
        if (view_)
            view_->SetSilent(silent);
    }
    AnsiString Name() const override { return view_ ? view_->Name() : AnsiString(kWebEngineName); }
    QUrl Url() const override { return view_ ? view_->Url() : QUrl(); }
    bool EngineWaiting() const override { return !view_; }

    void StartEngine() override
    {
        if (view_ || !parent_)
            return;
        std::unique_ptr<IWebView> view = module_->NewView(parent_);
        view->OnNavigationRequest = [this](const QUrl& url, bool mainFrame) {
            return OnNavigationRequest && OnNavigationRequest(url, mainFrame);
        };
        view->OnBeforeNavigate = [this](const QUrl& url) {
            if (OnBeforeNavigate)
                OnBeforeNavigate(url);
        };
        view->SetSilent(silent_);
        if (place_) {
            view->Widget()->setGeometry(place_->geometry());
            view->Widget()->setVisible(!place_->isHidden());
            delete place_;
        }
        view_ = std::move(view);
        for (const std::optional<QUrl>& step : std::exchange(steps_, {})) {
            if (step)
                view_->Navigate(*step);
            else
                view_->Stop();
        }
    }

private:
    std::shared_ptr<TEngineModule> module_;
    QPointer<QWidget> parent_;
    QPointer<QWidget> place_;
    std::unique_ptr<IWebView> view_;
    bool silent_ = false;
    std::vector<std::optional<QUrl>> steps_;  // a navigation, or none for a stop
};

class ModuleFactory : public IWebViewFactory {
public:
    explicit ModuleFactory(std::string path) : module_(std::make_shared<TEngineModule>())
    {
        module_->Path = std::move(path);
    }

    std::unique_ptr<IWebView> Create(QWidget* parent) override
    {
        CheckEngineCanStart();
        return module_->NewView(parent);
    }

    std::unique_ptr<IWebView> CreateLater(QWidget* parent) override
    {
        CheckEngineCanStart();
        return std::make_unique<LateWebView>(parent, module_);
    }

private:
    void CheckEngineCanStart() const
    {
        if (::geteuid() == 0 && !SandboxTurnedOff())
            throw Exception("The web engine does not run for the root user while its sandbox is on: start the "
                            "menu with QTWEBENGINE_DISABLE_SANDBOX=1 set (or QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox), "
                            "or as another user.");
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            throw Exception("The web engine needs a window system.");
        if (!module_->Make && !ModuleProblem().empty())
            throw Exception(ModuleProblem());
        if (!module_->Make && !platform::FileExists(module_->Path))
            throw Exception("The web engine module " + module_->Path + " is missing.");
    }

    std::shared_ptr<TEngineModule> module_;
};

}  // namespace

std::unique_ptr<IWebViewFactory> MakeProgramWebViewFactory()
{
    const std::string& path = ModulePathOverride();
    return std::make_unique<ModuleFactory>(path.empty() ? DefaultModulePath() : path);
}

void SetWebEngineModulePath(const std::string& path)
{
    ModulePathOverride() = path;
    SetWebViewFactory(nullptr);
}

void SetWebEngineModuleProblem(const std::string& why) { ModuleProblem() = why; }
