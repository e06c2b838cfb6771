// Feeds any navigation target to the order-link handler's decisions, as a web view reports it
// (the bytes as a file path of a page's link, and as they are). Whatever the target, an allowed
// order runs at most one action besides "Back MainPage", ends by showing the view's own page, and
// hands the executor only files inside the disc folder, a bare mail address or an http(s) address.
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "objects/WebBrowser.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/OrderLinks.h"

namespace {

const std::string& DiscFolder()
{
    static QTemporaryDir root;
    static const std::string folder = [] {
        QDir(root.path()).mkpath("disc/web");
        return (root.path() + "/disc").toStdString();
    }();
    return folder;
}

void Check(const AnsiString& target, bool preview)
{
    const std::string& disc = DiscFolder();
    AnsiString shown = disc + "/web/index.html";
    std::replace(shown.begin(), shown.end(), '/', '\\');
    if (!player::IsOrderLink(target, "File") || !player::OrderLinkAllowed(shown, target, true, disc))
        return;
    const std::vector<player::TOrderStep> steps =
        player::PlanOrderLink(TAutoRunForm::ExtractLastPathPart(target), disc, preview);
    if (steps.size() > 3 || (!steps.empty() && steps.back().Kind != player::TOrderStep::ShowOwnPage))
        std::abort();
    for (const player::TOrderStep& step : steps) {
        if (step.Kind != player::TOrderStep::Run)
            continue;
        const AnsiString& a = step.Action;
        if ((a == "Open File/Run Program" || a == "Print File" || a == "Browse Cd/Folder" || a == "Play Sound") &&
            platform::JoinInside(disc, step.Files.empty() ? AnsiString("\\") : step.Files).empty())
            std::abort();
        if (a == "Send Email" && (step.Files.empty() || step.Files.find('?') != AnsiString::npos))
            std::abort();
        if (a == "Visit Website") {
            const QString scheme = QUrl(platform::AnsiToQString(step.Files)).scheme().toLower();
            if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const AnsiString text(reinterpret_cast<const char*>(data), size);
    Check(text, false);
    Check(text, true);
    // The same text as a link in the disc's page folder, reported as the web view reports it.
    const QUrl link = QUrl::fromLocalFile(QString::fromStdString(DiscFolder() + "/web/") + platform::AnsiToQString(text));
    const AnsiString target = TWebBrowser::UrlToTarget(link);
    Check(target, false);
    Check(target, true);
    return 0;
}
