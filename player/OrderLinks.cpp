/*
 * Splits an order link's last part into its word and parameter, and checks that a link comes from
 * the disc and points into it. It also plans the steps the executor runs. PlanOrderLink looks the
 * word up in two tables and lets RunStep drop an action whose target leaves the disc or is no web
 * address. It then adds the return to the view's own page.
 */
#include "player/OrderLinks.h"

#include <QUrl>
#include <algorithm>
#include <optional>

#include "classlib/SysUtils.h"
#include "platform/CodePage.h"
#include "platform/Files.h"

namespace player {

namespace {

// What an order word asks of the executor.
enum class TTarget { Parameter, None };
// Word is compared with the upper-cased order word, and Action is the executor's action name.
// Files says whether the link's parameter is passed on as the target.
struct TOrderWord {
    const char* Word;
    const char* Action;
    TTarget Files;
};

// The words that run their action before the view returns to its own page, in the order they are
// tested.
constexpr TOrderWord kFirstWords[] = {
    {"ORDER_OPENFILERUNPROGRAM", "Open File/Run Program", TTarget::Parameter},
    {"ORDER_VISITWEBSITE", "Visit Website", TTarget::Parameter},
    {"ORDER_BROWSECDFOLDER", "Browse Cd/Folder", TTarget::Parameter},
    {"ORDER_SENDEMAIL", "Send Email", TTarget::Parameter},
    {"ORDER_PRINTFILE", "Print File", TTarget::Parameter},
    {"ORDER_SHOWSUBPAGE", "Show SubPage", TTarget::Parameter},
    {"ORDER_LINKPAGE", "Link Page", TTarget::Parameter},
    {"ORDER_SHOWMESSAGE", "Show Message", TTarget::Parameter},
    {"ORDER_PLAYSOUND", "Play Sound", TTarget::Parameter},
    {"ORDER_STOPSOUND", "Stop Sound", TTarget::None},
    {"ORDER_STOPALLSOUND", "StopAll Sound", TTarget::None},
    {"ORDER_PLAY", "Play", TTarget::Parameter},
    {"ORDER_STOP", "Stop", TTarget::Parameter},
    {"ORDER_PAUSE", "Pause", TTarget::Parameter},
    {"ORDER_PREVIOUS", "Previous", TTarget::Parameter},
    {"ORDER_NEXT", "Next", TTarget::Parameter},
    {"ORDER_FIRSTBACK", "First/Back", TTarget::Parameter},
};
// Searched only when no first word matches. The two tables share no word, so the search order does
// not change the result.
constexpr TOrderWord kLaterWords[] = {
    {"ORDER_LASTSTEP", "Last/Step", TTarget::Parameter},
    {"ORDER_FULLSCREEN", "Full Screen", TTarget::Parameter},
    {"ORDER_MINIMIZE", "Minimize", TTarget::None},
    {"ORDER_EXITCLOSE", "Exit/Close", TTarget::None},
};

// Linear search by exact comparison, so the caller must upper-case the word first; null when
// nothing matches.
template <size_t N>
const TOrderWord* FindWord(const TOrderWord (&words)[N], const AnsiString& word)
{
    for (const TOrderWord& w : words)
        if (word == w.Word)
            return &w;
    return nullptr;
}

// A local path as web views report it: a path of the system's form from the root, no share.
bool IsLocalPath(const AnsiString& path) { return path.size() > 1 && path[0] == '\\' && path[1] != '\\'; }

// The action of a word as a step, or none when what it names must not be reached from a link.
std::optional<TOrderStep> RunStep(const TOrderWord& word, const AnsiString& parameter, const AnsiString& discFolder)
{
    // A word marked None gets an empty target even when the link carries a parameter, for example
    // ORDER_STOPSOUND=x.
    TOrderStep step{TOrderStep::Run, word.Action, word.Files == TTarget::Parameter ? parameter : AnsiString()};
    const AnsiString action = word.Action;
    if (action == "Open File/Run Program" || action == "Print File" || action == "Browse Cd/Folder" ||
        action == "Play Sound") {
        // An empty target is tested as the disc root "\". An empty result from JoinInside drops
        // the action.
        if (platform::JoinInside(discFolder, step.Files.empty() ? AnsiString("\\") : step.Files).empty())
            return std::nullopt;
    } else if (action == "Send Email") {
        step.Files = step.Files.substr(0, step.Files.find('?'));
        if (step.Files.empty())
            return std::nullopt;
    } else if (action == "Visit Website") {
        // The split turned the address's slashes into backslashes; a web address has slashes.
        std::replace(step.Files.begin(), step.Files.end(), '\\', '/');
        // StrictMode refuses malformed addresses instead of repairing them. A valid address must
        // still have an http or https scheme and a host.
        const QUrl url(platform::AnsiToQString(step.Files), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
            url.host().isEmpty())
            return std::nullopt;
    }
    return step;
}

}  // namespace

TOrderLink SplitOrderLink(const AnsiString& lastPart)
{
    // The split is at the last "=", so in "ORDER_X=a=b" the word is "ORDER_X=a" and the parameter
    // is "b".
    const size_t equals = lastPart.rfind('=');
    if (equals == AnsiString::npos)
        return {lastPart, {}};
    AnsiString parameter = lastPart.substr(equals + 1);
    std::replace(parameter.begin(), parameter.end(), '/', '\\');
    return {lastPart.substr(0, equals), parameter};
}

bool IsOrderLink(const AnsiString& target, const AnsiString& style)
{
    if (UpperCase(style) == "WEBSITE")
        return false;
    // Only the part after the last backslash is searched, so "ORDER" in a folder name does not
    // make a link an order.
    const size_t slash = target.rfind('\\');
    const AnsiString lastPart = slash == AnsiString::npos ? target : target.substr(slash + 1);
    return UpperCase(lastPart).find("ORDER") != AnsiString::npos;
}

bool OrderLinkAllowed(const AnsiString& shownPage, const AnsiString& target, bool mainFrame,
                      const AnsiString& discFolder)
{
    if (!mainFrame || discFolder.empty() || !IsLocalPath(shownPage) || !IsLocalPath(target))
        return false;
    if (shownPage.find('\0') != AnsiString::npos || target.find('\0') != AnsiString::npos)
        return false;
    return platform::IsInsideFolder(shownPage, discFolder) && platform::IsInsideFolder(target, discFolder);
}

std::vector<TOrderStep> PlanOrderLink(const AnsiString& lastPart, const AnsiString& discFolder, bool designerPreview)
{
    const TOrderLink link = SplitOrderLink(lastPart);
    const AnsiString word = UpperCase(link.Word);
    // ORDER_NONE plans nothing, not even the return to the own page.
    if (word == "ORDER_NONE")
        return {};
    std::vector<TOrderStep> steps;
    const TOrderWord* found = FindWord(kFirstWords, word);
    if (!found)
        found = FindWord(kLaterWords, word);
    // An unknown word or a dropped action still leaves the return steps. For example, "ORDER_FOO"
    // plans ShowOwnPage twice outside the preview.
    if (found)
        if (std::optional<TOrderStep> run = RunStep(*found, link.Parameter, discFolder))
            steps.push_back(*run);
    steps.push_back({TOrderStep::ShowOwnPage, {}, {}});
    // The preview stops after one return, so there ORDER_BACKMAINPAGE plans only ShowOwnPage.
    if (designerPreview)
        return steps;
    if (word == "ORDER_BACKMAINPAGE")
        steps.push_back({TOrderStep::Run, "Back MainPage", {}});
    steps.push_back({TOrderStep::ShowOwnPage, {}, {}});
    return steps;
}

}  // namespace player
