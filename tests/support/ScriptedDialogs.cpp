#include "tests/support/ScriptedDialogs.h"

namespace {

template <class T>
std::optional<T> nextAnswer(std::deque<std::optional<T>>& queue)
{
    if (queue.empty())
        return std::nullopt;
    std::optional<T> answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

bool ScriptedDialogs::OpenFile(FileDialogOptions& options)
{
    Requests.emplace_back("open", options.Title);
    const auto answer = nextAnswer(FileAnswers);
    if (!answer)
        return false;
    options.FileName = answer->FileName;
    options.FilterIndex = answer->FilterIndex;
    return true;
}

bool ScriptedDialogs::SaveFile(FileDialogOptions& options)
{
    Requests.emplace_back("save", options.Title);
    const auto answer = nextAnswer(FileAnswers);
    if (!answer)
        return false;
    options.FileName = answer->FileName;
    options.FilterIndex = answer->FilterIndex;
    return true;
}

bool ScriptedDialogs::SelectFolder(const AnsiString& caption, std::string& folder)
{
    Requests.emplace_back("folder", caption);
    const auto answer = nextAnswer(FolderAnswers);
    if (!answer)
        return false;
    folder = *answer;
    return true;
}

bool ScriptedDialogs::PickColor(TColor& color)
{
    Requests.emplace_back("color", AnsiString());
    const auto answer = nextAnswer(ColorAnswers);
    if (!answer)
        return false;
    color = *answer;
    return true;
}

bool ScriptedDialogs::PickFont(QFont& font)
{
    Requests.emplace_back("font", AnsiString());
    const auto answer = nextAnswer(FontAnswers);
    if (!answer)
        return false;
    font = *answer;
    return true;
}
