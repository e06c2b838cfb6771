#pragma once
// The object block of a component with PNG file bytes stored as its picture, whatever size they
// declare: a picture the program refuses to take in can be stored only so.
#include <string>

#include "classlib/ComponentText.h"

inline AnsiString WithStoredPng(const TComponent& component, const std::string& png)
{
    ObjectNode node = ComponentToNode(component);
    const AnsiString className = "TPNGObject";
    node.Props.push_back({"Picture.Data", TextValue::Binary(char(className.size()) + className + png)});
    return WriteObjectText(node);
}
