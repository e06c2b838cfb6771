// The program's web views come from the web engine module, opened when the first web view is
// built: a program whose pages show no web view never loads the engine, its OpenGL context or its
// renderer. The engine cannot run without a window system, nor for the root user while its
// sandbox is on; the sandbox stays on unless the environment that started the program turned it off.
#include <QCoreApplication>
#include <QGuiApplication>
#include <unistd.h>

#include "classlib/Exceptions.h"
#include "objects/WebViewFactory.h"
#include "platform/Files.h"
#include "platform/Modules.h"

namespace {

constexpr char kModuleFile[] = "libpelldrin_webengine.so";

std::string& ModulePathOverride()
{
    static std::string path;
    return path;
}

// Beside the program first, as an installed program carries it; else where this build put it.
std::string DefaultModulePath()
{
    const std::string beside = QCoreApplication::applicationDirPath().toStdString() + "/" + kModuleFile;
#ifdef PELLDRIN_WEBENGINE_MODULE
    if (!platform::FileExists(beside))
        return PELLDRIN_WEBENGINE_MODULE;
#endif
    return beside;
}

bool SandboxTurnedOff()
{
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    return qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

using MakeWebView = IWebView* (*)(QWidget* parent);

class ModuleFactory : public IWebViewFactory {
public:
    explicit ModuleFactory(std::string path) : path_(std::move(path)) {}

    std::unique_ptr<IWebView> Create(QWidget* parent) override
    {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            throw Exception("The web engine needs a window system.");
        if (::geteuid() == 0 && !SandboxTurnedOff())
            throw Exception("The web engine does not run for the root user while its sandbox is on.");
        if (!make_) {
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
