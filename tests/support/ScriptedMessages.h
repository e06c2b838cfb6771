#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "classlib/Dialogs.h"

// The fake: records each prompt and answers from a queue; with the queue empty it answers as Enter
// would, with the default button.
class ScriptedMessages : public IMessageService {
public:
    struct Prompt {
        AnsiString Text;
        AnsiString Caption;
        int Flags = 0;                 // MessageBox flags; 0 for a message dialog
        std::optional<TMsgDlgType> DlgType;  // set for a message dialog
        TMsgDlgButtons Buttons = 0;    // message dialog buttons
    };
    std::vector<Prompt> Prompts;
    std::deque<int> Answers;

    int MessageBox(const AnsiString& text, const AnsiString& caption, int flags) override;
    int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
};
