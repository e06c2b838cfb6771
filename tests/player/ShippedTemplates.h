/*
 * Reads the page template files under resources/Option/Pages in the source tree and gives tests
 * each file's path, PageName and object-block text. It also finds the rectangles of labels drawn
 * with white text. ShippedPages walks the folder and its subfolders and skips files it cannot
 * open. It takes PageName from the first page block only, and sorts the result by path so the
 * order does not depend on the directory walk. WhiteLabelPlaces then parses the object text that
 * ShippedPages kept, one block at a time.
 */
#pragma once
// The page templates the designer ships (resources/Option/Pages), read as the text it packs.
#include <QDirIterator>
#include <QFile>
#include <QRect>
#include <algorithm>
#include <vector>

#include "classlib/Strings.h"
#include "classlib/SysUtils.h"
#include "project/PageTemplate.h"

// One template file; `objects` keeps the leading CRLF before the first object block.
struct ShippedPage {
    QString path;
    AnsiString pageName;
    AnsiString objects;  // the object blocks
};

inline std::vector<ShippedPage> ShippedPages()
{
    std::vector<ShippedPage> pages;
    QDirIterator it(QStringLiteral(PELLDRIN_SOURCE_DIR "/resources/Option/Pages"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const AnsiString text = file.readAll().toStdString();
        TStringList lines;
        lines.SetText(text);
        int from = 0;
        // find returns npos when no CRLF is followed by "object ". std::min clamps that to the
        // text's size, so substr gives an empty object text instead of throwing.
        ShippedPage page{file.fileName(), "", text.substr(std::min(text.find("\r\nobject "), text.size()))};
        // `from` starts at 0, so only the first page block is read. pageName stays empty when
        // there is no block or no PageName key, and a repeated key leaves the last value.
        if (auto block = NextPageBlock(lines, from))
            for (const TTemplateKeyLine& line : *block)
                if (line.Key == "PageName")
                    page.pageName = line.Value;
        pages.push_back(std::move(page));
    }
    // Sorting by path gives tests a fixed order whatever order the iterator visits files in.
    std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return pages;
}

// The places of the page's labels whose out look is white text.
inline std::vector<QRect> WhiteLabelPlaces(const ShippedPage& page)
{
    std::vector<QRect> places;
    TStringList lines;
    lines.SetText(page.objects);
    ForEachObjectBlock(lines, [&](TStrings& block, const AnsiString& className) {
        // Only TMLabel blocks count; blocks of other classes add nothing.
        if (className != "TMLabel")
            return;
        QRect place;
        bool white = false;
        for (int i = 0; i < block.Count(); ++i) {
            const AnsiString line = Trim(block[i]);
            // std::stoi reads the value after the key and throws on a value that is not a number.
            const auto number = [&](const char* key) { return std::stoi(line.substr(std::string(key).size())); };
            // rfind at position 0 is a prefix test on the trimmed line. moveLeft and moveTop keep
            // the size, and setWidth and setHeight keep the corner, so key order does not matter:
            // "Width = 80" then "Left = 10" gives x 10, width 80. A key that is missing stays 0.
            if (line.rfind("Left = ", 0) == 0)
                place.moveLeft(number("Left = "));
            else if (line.rfind("Top = ", 0) == 0)
                place.moveTop(number("Top = "));
            else if (line.rfind("Width = ", 0) == 0)
                place.setWidth(number("Width = "));
            else if (line.rfind("Height = ", 0) == 0)
                place.setHeight(number("Height = "));
            else if (line == "FontOut.Color = clWhite")
                white = true;
        }
        // A label counts only if it has the exact line "FontOut.Color = clWhite".
        if (white)
            places.push_back(place);
    });
    return places;
}
