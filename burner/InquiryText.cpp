/*
 * Turns a fixed inquiry field into printable text with its trailing blanks cut.
 */
#include "burner/InquiryText.h"

AnsiString InquiryText(const uint8_t* field, size_t width)
{
    AnsiString text(width, ' ');
    for (size_t i = 0; i < width; ++i)
        if (field[i] >= 0x20 && field[i] < 0x7F)
            text[i] = char(field[i]);
    // When every byte is blank, npos + 1 wraps to 0 and the text becomes empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
