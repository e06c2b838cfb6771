#pragma once
// The row tables hold their keys and paths as C strings; the few made by joining a prefix to a
// name ("Hot_" + "Angle", "Effect" + ".BackColor") are kept here for the program's life.
#include <string>

const char* KeptText(std::string text);
