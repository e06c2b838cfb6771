/*
 * Each dialog call first records its kind and title in Requests, and a file dialog also its
 * options as asked, then takes the front of the matching answer queue. No answer left, or a
 * nullopt one, returns false as Cancel and leaves the caller's output untouched.
 */
#include "tests/support/ScriptedDialogs.h"

namespace {

// Takes the next scripted answer; none left, or an empty one, means the user cancelled.
template <class T>
std::optional<T> nextAnswer(std::deque<std::optional<T>>& queue)
{
    if (queue.empty())
        return std::nullopt;
    std::optional<T> answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

// Puts the next answer of a value dialog into its result; false when cancelled.
template <class T, class Out>
bool answerInto(std::deque<std::optional<T>>& queue, Out& result)
{
    const auto answer = nextAnswer(queue);
    if (!answer)
        return false;
    result = *answer;
    return true;
}

// Only the file name and filter index are written back; every other option stays as the caller set
// it.
bool answerFile(std::deque<std::optional<ScriptedDialogs::FileAnswer>>& queue, FileDialogOptions& options)
{
    const auto answer = nextAnswer(queue);
    if (!answer)
        return false;
    options.FileName = answer->FileName;
    options.FilterIndex = answer->FilterIndex;
    return true;
}

}  // namespace

bool ScriptedDialogs::OpenFile(FileDialogOptions& options)
{
    Requests.emplace_back("open", options.Title);
    // The options are copied before answerFile writes into them, so FileRequests shows what the
    // program asked, not the scripted answer.
    FileRequests.push_back(options);
    return answerFile(FileAnswers, options);
}

bool ScriptedDialogs::SaveFile(FileDialogOptions& options)
{
    Requests.emplace_back("save", options.Title);
    FileRequests.push_back(options);
    return answerFile(FileAnswers, options);
}

bool ScriptedDialogs::SelectFolder(const AnsiString& caption, std::string& folder)
{
    Requests.emplace_back("folder", caption);
    return answerInto(FolderAnswers, folder);
}

bool ScriptedDialogs::PickColor(TColor& color)
{
    Requests.emplace_back("color", AnsiString());
    return answerInto(ColorAnswers, color);
}

