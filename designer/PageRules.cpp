/*
 * Window-free helpers for the page tabs: naming new sub pages, filling the pick lists, comparing
 * tab order, placing the design form, looking up a template group, mixing the shadow colour, and
 * cutting a page's object text into blocks the component reader can take. ObjectBlocks returns
 * views into the text it is given, so that text must stay alive and unchanged while the blocks are
 * used. ReadableBlockText copies a block into a new string.
 */
#include "designer/PageRules.h"

#include <algorithm>
#include <cstdint>

#include "classlib/ComponentText.h"
#include "classlib/Controls.h"
#include "classlib/SysUtils.h"
#include "project/ProjectText.h"

AnsiString NewSubPageName(const TPageList& pages)
{
    // Each candidate is checked against every page: with SubPage0 and SubPage1 taken, the result
    // is "SubPage2".
    for (int n = 0; n <= 1000; ++n) {
        const AnsiString name = "SubPage" + std::to_string(n);
        const bool taken = std::any_of(pages.begin(), pages.end(), [&](const auto& p) { return p->TabName == name; });
        if (!taken)
            return name;
    }
    return {};
}

int CompareTabOrder(const TWinControl& a, const TWinControl& b)
{
    const int x = a.TabOrder(), y = b.TabOrder();
    return x < y ? -1 : x > y ? 1 : 0;
}

void BuildPagePickLists(const TPageList& pages, const A_CForm* current, TStrings& subPageNames,
                        TStrings& linkPageNames)
{
    subPageNames.Clear();
    linkPageNames.Clear();
    // With an empty list or a single page, both pick lists stay cleared.
    if (pages.size() <= 1)
        return;
    for (const auto& page : pages) {
        if (page.get() == current)
            continue;
        const bool sub = StartsText("SUB", page->TabName);
        if (sub)
            subPageNames.Add(page->PageName);
        if (sub || SameText(page->TabName, "MainPage"))
            linkPageNames.Add(page->PageName);
    }
}

QPoint DesignFormPlace(QSize box, QSize form)
{
    // Example: a box of 800 x 600 and a form of 400 x 300 give (200, 150). A form of 1000 x 300
    // gives (0, 150), since a form wider than the box gets x = 0.
    if (form.width() >= box.width() && form.height() >= box.height())
        return {0, 0};
    // A stored size may be anything an int holds: the difference is taken in 64 bits, and half of
    // it, from a form of no extent at the least, fits an int again.
    const auto half = [](int boxExtent, int formExtent) {
        const int64_t d = int64_t(boxExtent) - std::max(formExtent, 0);
        return d >= 1 ? int(d / 2) : 0;
    };
    return {half(box.width(), form.width()), half(box.height(), form.height())};
}

int PageTemplateGroup(const AnsiString& tabName)
{
    static const char* const kGroups[] = {"SplashPage", "ScreenPage", "AgreementPage", "SecurityPage", "ExitPage",
                                          "InfoPage"};
    for (int i = 0; i < 6; ++i)
        if (tabName == kGroups[i])
            return i + 1;
    return 0;
}

TColor PageShadowColor(TColor back, TColor shadow, int alphaPercent)
{
    const int32_t b = ColorToRGB(back), s = ColorToRGB(shadow);
    // With alpha 50, a is 1 and the result is the plain average: back 200 and shadow 0 give 100.
    // Alpha 0 gives back, and alpha 100 gives shadow.
    const float a = static_cast<float>(alphaPercent) / 50.0f;
    const float keep = 2.0f - a;
    int32_t result = 0;
    for (int shift : {0, 8, 16}) {
        const float mixed = (static_cast<float>((b >> shift) & 0xFF) * keep + static_cast<float>((s >> shift) & 0xFF) * a) / 2.0f;
        // Truncated toward zero, and kept to a channel: an alpha outside 0..100 cannot spill over.
        const int channel = std::clamp(static_cast<int>(mixed), 0, 255);
        // Only the three low bytes are filled, so the result's top byte is always zero.
        result |= channel << shift;
    }
    return TColor(result);
}

std::vector<std::string_view> ObjectBlocks(const AnsiString& text)
{
    std::vector<std::string_view> blocks;
    // When there is no NUL, find returns npos and the view covers the whole text.
    const std::string_view all(text.data(), std::min(text.find('\0'), text.size()));
    TLineReader lines(all);
    bool open = false;
    size_t start = 0;
    for (std::string_view line; lines.Next(line);) {
        // The offset assumes each line is a view into `all`.
        const size_t at = size_t(line.data() - all.data());
        // An "object" line met while a block is open starts a new block, and the earlier unclosed
        // one is dropped.
        if (line.substr(0, 6) == "object") {
            open = true;
            start = at;
            continue;
        }
        // An "end" line with no open block is ignored.
        if (line.substr(0, 3) != "end" || !open)
            continue;
        open = false;
        // The block runs to the end of the "end" line's text, without its line break.
        blocks.push_back(all.substr(start, at + line.size() - start));
    }
    return blocks;
}

AnsiString ReadableBlockText(std::string_view block)
{
    // Built in one string: a page of thousands of objects would otherwise make a string per line
    // and join them again.
    AnsiString text;
    text.reserve(block.size() + 2);
    TLineReader lines(block);
    for (std::string_view line; lines.Next(line);)
        if (!IsEventLine(line))
            text.append(line).append("\r\n");
    return text;
}
