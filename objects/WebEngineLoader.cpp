// The program's web views come from the web engine module, opened when the first web view is
// built: a program whose pages show no web view never loads the engine, its OpenGL context or its
// renderer. The engine cannot run without a window system, nor for the root user while its
// sandbox is on; the sandbox stays on unless the environment that started the program turned it off.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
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

// Beside the program, as the build puts it and as a built menu carries it.
std::string DefaultModulePath()
{
    return QCoreApplication::applicationDirPath().toStdString() + "/" + kWebEngineModuleFile;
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

class ModuleFactory : public IWebViewFactory {
public:
    explicit ModuleFactory(std::string path) : path_(std::move(path)) {}

    std::unique_ptr<IWebView> Create(QWidget* parent) override
    {
        if (::geteuid() == 0 && !SandboxTurnedOff())
            throw Exception("The web engine does not run for the root user while its sandbox is on: start the "
                            "menu with QTWEBENGINE_DISABLE_SANDBOX=1 set (or QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox), "
                            "or as another user.");
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            throw Exception("The web engine needs a window system.");
        if (!make_) {
            if (!platform::FileExists(path_))
                throw Exception("The web engine module " + path_ + " is missing.");
            ProvideSharedOpenGLContext();
            std::string why;
            make_ = reinterpret_cast<MakeWebView>(platform::ModuleFunction(path_, "PelldrinMakeWebView", &why));
            if (!make_)
                throw Exception("The web engine module " + path_ + " could not be loaded: " + why);
        }
        return std::unique_ptr<IWebView>(make_(parent));
    }

private:
    std::string path_;
    MakeWebView make_ = nullptr;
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
