/*
 * Puts the project's icon and version texts into an executable's bytes, and backs the dialog that
 * edits them. ReplaceExeIcon reads an icon file, sorts its images by width and writes icon
 * resources 1 to 8 in one resource update. SetExeVersionString rewrites a version value in place
 * within its existing byte slot, in every translation, and stores the block back. PadVersionString
 * sizes the text that callers pass in, and ExeFilesSetting1Click moves the dialog's results into
 * the project settings.
 */
#include "project/ExePatch.h"

#include "classlib/FileLimits.h"

#include <array>
#include <map>

#include "classlib/SysUtils.h"
#include "objects/CustomHintLabel.h"
#include "platform/CodePage.h"
#include "platform/ExeResources.h"
#include "platform/Files.h"
#include "platform/IconFile.h"
#include "platform/VersionInfo.h"
#include "project/DesignerState.h"

namespace {

// The icon file's widths each resource id tries, in order.
constexpr std::array<std::array<int, 4>, 8> kIconWidthRows = {{
    {48, 32, 24, 16},
    {32, 24, 16, 48},
    {24, 32, 16, 48},
    {16, 32, 24, 48},
    {48, 32, 24, 16},
    {32, 24, 16, 48},
    {24, 32, 16, 48},
    {16, 32, 24, 48},
}};

// How many directory entries ReadIconFile is asked to read.
constexpr int kIconEntriesRead = 16;

AnsiString Hex4(uint16_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    // Upper-case hex, filled from the right: 0x0409 gives "0409".
    AnsiString text(4, '0');
    for (int i = 3; i >= 0; --i, value >>= 4)
        text[size_t(i)] = digits[value & 0xF];
    return text;
}

}  // namespace

bool ReplaceExeIcon(const AnsiString& iconPath, std::string& exe)
{
    // Raised outside the try below, so a file that is too large is the only failure that leaves
    // this function by an exception.
    CheckFileSize(iconPath, kMaxIconFileSize, "icon");
    AnsiString bytes;
    try {
        bytes = platform::ReadFileBytes(iconPath);
    } catch (const Exception&) {
        return false;
    }
    const auto images = platform::ReadIconFile(bytes, kIconEntriesRead);
    if (!images)
        return false;
    // A later image of the same width replaces an earlier one; the pointers stay valid while
    // `images` lives.
    std::map<int, const AnsiString*> byWidth;
    for (const auto& image : *images)
        if (image.Width == 48 || image.Width == 32 || image.Width == 24 || image.Width == 16)
            byWidth[image.Width] = &image.Data;

    platform::ResourceUpdate update;
    if (!update.BeginIn(exe))
        return false;
    bool changed = false;
    // Row r becomes icon id r+1; row 1 is {32,24,16,48}, so a file holding only 16 and 48 gives id
    // 2 its 16-pixel image.
    for (size_t row = 0; row < kIconWidthRows.size(); ++row)
        for (int width : kIconWidthRows[row]) {
            if (auto found = byWidth.find(width); found != byWidth.end()) {
                update.Update({platform::RT_ICON, uint16_t(row + 1), "", 0, *found->second});
                changed = true;
                break;
            }
        }
    // When no width matched, the update is discarded and the bytes stay as they were.
    return update.End(/*discard=*/!changed);
}

void SetExeVersionString(std::string& exe, const AnsiString& key, const std::u16string& text)
{
    std::vector<platform::ExeResource> resources;
    try {
        resources = platform::ExeResourcesIn(exe);
    } catch (const Exception&) {
        return;
    }
    // The version information as Windows finds it: the one in the user's language, else the first.
    const uint16_t language = platform::GetUserDefaultLangID();
    const platform::ExeResource* version = nullptr;
    for (const auto& r : resources)
        if (r.Type == platform::RT_VERSION && r.Name.empty() && r.Id == 1 && (!version || r.Language == language))
            version = &r;
    if (!version)
        return;
    AnsiString info = version->Data;
    for (const auto& [translationLanguage, codePage] : platform::VersionTranslations(info)) {
        const auto value = platform::FindVersionValue(
            info, "\\StringFileInfo\\" + Hex4(translationLanguage) + Hex4(codePage) + "\\" + key);
        // A slot under 2 bytes has no room even for the terminating zero.
        if (!value || value->Size < 2)
            continue;
        std::fill(info.begin() + std::ptrdiff_t(value->Offset), info.begin() + std::ptrdiff_t(value->Offset + value->Size), '\0');
        // The text and its zero stay inside the slot.
        const size_t characters = std::min(text.size(), value->Size / 2 - 1);
        for (size_t i = 0; i < characters; ++i) {
            // Each character is written low byte first.
            info[value->Offset + 2 * i] = char(text[i] & 0xFF);
            info[value->Offset + 2 * i + 1] = char(text[i] >> 8);
        }
    }
    platform::ResourceUpdate update;
    if (!update.BeginIn(exe))
        return;
    // Stored under the user's language even when the block read was a fallback in another
    // language.
    update.Update({platform::RT_VERSION, 1, "", language, info});
    update.End();
}

std::u16string PadVersionString(const AnsiString& text)
{
    std::u16string wide = platform::AnsiToQString(text).toStdU16String();
    // Pads with blanks or cuts to exactly kVersionTextLength characters.
    wide.resize(kVersionTextLength, u' ');
    return wide;
}

bool ExeIconPathAccepted(const AnsiString& iconPath)
{
    const AnsiString path = Trim(iconPath);
    return path.empty() || platform::FileExists(path);
}

void ExeFilesSetting1Click(IDesignerSession& session)
{
    TCustomHintLabel& settings = session.ProjectSettings();
    TExeFileFields fields{session.ExeFileIconPath(), settings.FileDescription, settings.CompanyName,
                          settings.LegalCopyright};
    TIcon icon;
    if (!session.ExecuteExeFileForm(fields, icon))
        return;
    settings.SetFicon(icon);
    settings.FileDescription = fields.FileDescription;
    settings.CompanyName = fields.CompanyName;
    settings.LegalCopyright = fields.LegalCopyright;
    // The icon path is trimmed before it is stored.
    session.SetExeFileIconPath(Trim(fields.IconPath));
    // The version texts and the icon are stored with the project.
    session.SetProjectModified(true);
}
