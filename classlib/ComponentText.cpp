/*
 * Converts a component to its text object block and back through a node tree (ComponentToNode with
 * WriteObjectText, ParseObjectText with NodeToComponent). It also filters event lines out of a
 * list and registers or unregisters each class of a class table.
 */
#include "classlib/ComponentText.h"

#include <algorithm>

TComponentClassTable TAllComponentClass;

AnsiString ComponentToText(const TComponent& component) { return WriteObjectText(ComponentToNode(component)); }

void ComponentToText(const TComponent& component, const TTextSink& take)
{
    WriteObjectText(ComponentToNode(component), take);
}

TComponent* TextToComponent(const AnsiString& text, TComponent* instance, const TTooLargePicture& tooLarge)
{
    return NodeToComponent(ParseObjectText(text), instance, tooLarge);
}

bool IsEventLine(std::string_view line)
{
    size_t i = 0;
    // Skips every leading byte up to the space, control characters included: for "  OnClick = Go",
    // i ends at 2 and the line counts as an event line.
    while (i < line.size() && static_cast<unsigned char>(line[i]) <= ' ')
        ++i;
    // Trailing blanks cannot change the first two characters of a text that has them.
    return line.size() >= i + 2 && line[i] == 'O' && line[i + 1] == 'n';
}

void RemoveEventLines(std::vector<AnsiString>& lines)
{
    // remove_if keeps the remaining lines in their order.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const AnsiString& line) { return IsEventLine(line); }),
                lines.end());
}

AnsiString StreamToString(const TMemoryStream& stream) { return stream.Bytes(); }

void RegisterComponentClasses(const TComponentClassTable& table)
{
    for (const auto& cls : table)
        RegisterClass(cls);
}

void UnregisterComponentClasses(const TComponentClassTable& table)
{
    // Classes are unregistered by name alone.
    for (const auto& cls : table)
        UnRegisterClass(cls.Name);
}
