#pragma once
// Conversion between a component and its object block, as both programs store page objects.
#include <string_view>
#include <vector>

#include "classlib/Component.h"
#include "classlib/Streams.h"

// The object block of a component: header, stored properties, "end", CR LF line ends.
AnsiString ComponentToText(const TComponent& component);
// The same block handed to `take` in pieces (WriteObjectText).
void ComponentToText(const TComponent& component, const TTextSink& take);

// Reads one object block. Without an instance the class named in the header is created (no owner),
// named, read and notified that loading ended. Errors: EParserError "... on line N",
// EClassNotFound "Class %s not found", EPropertyError "Property %s does not exist" or "Invalid property value",
// and the picture errors, but for pictures too large that `tooLarge` takes (NodeToComponent).
TComponent* TextToComponent(const AnsiString& text, TComponent* instance = nullptr,
                            const TTooLargePicture& tooLarge = {});

// Whether a line's text trimmed of blanks and control characters starts with "On": an event line.
bool IsEventLine(std::string_view line);
// Deletes, in place, every event line.
void RemoveEventLines(std::vector<AnsiString>& lines);

// All bytes of the stream, whatever its position.
AnsiString StreamToString(const TMemoryStream& stream);

// The table of classes that an object block may name, and its registration.
using TComponentClassTable = std::vector<TComponentClass>;
extern TComponentClassTable TAllComponentClass;
void RegisterComponentClasses(const TComponentClassTable& table);
void UnregisterComponentClasses(const TComponentClassTable& table);
