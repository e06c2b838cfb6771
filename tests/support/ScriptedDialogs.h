#pragma once
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Dialogs.h"

// The fake: records the kind of each request ("open", "save", "folder", "color", "font") with its
// title and answers from the queues; an empty queue or nullopt answers Cancel.
class ScriptedDialogs : public IDialogService {
public:
    struct FileAnswer {
        std::string FileName;
        int FilterIndex = 1;
    };
    std::vector<std::pair<std::string, AnsiString>> Requests;
    std::vector<FileDialogOptions> FileRequests;  // each file dialog's options as it was asked
    std::deque<std::optional<FileAnswer>> FileAnswers;
    std::deque<std::optional<std::string>> FolderAnswers;
    std::deque<std::optional<TColor>> ColorAnswers;

    bool OpenFile(FileDialogOptions& options) override;
    bool SaveFile(FileDialogOptions& options) override;
    bool SelectFolder(const AnsiString& caption, std::string& folder) override;
    bool PickColor(TColor& color) override;
};
