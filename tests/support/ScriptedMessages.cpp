/*
 * Both calls log the prompt in Prompts and answer with the front of Answers, one queue shared by
 * both kinds, or with the default answer for the given flags or buttons once it is empty.
 */
#include "tests/support/ScriptedMessages.h"

int ScriptedMessages::MessageBox(const AnsiString& text, const AnsiString& caption, int flags)
{
    Prompts.push_back({text, caption, flags, std::nullopt, 0});
    if (Answers.empty())
        return MessageBoxDefaultAnswer(flags);
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
}

int ScriptedMessages::MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    Prompts.push_back({text, MessageDlgCaption(type), 0, type, buttons});
    if (Answers.empty())
        return MessageDlgDefaultAnswer(buttons);
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
}
