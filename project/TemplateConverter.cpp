/*
 * Converts the template, default project and sample project files under the designer's folder
 * between plain text and zlib streams, in place. PackTemplates and UnpackTemplates each build a
 * TConverter for one direction. Its Run walks the sections from ConvertSections in order: a group
 * section lists its sub-folders and converts each file with the section's rule, and a project
 * section converts each file with the rule its name picks. Every file passes through ConvertFile,
 * which checks the name, links and size, reads the bytes, judges text by the first line and
 * rewrites the file only when the direction calls for it. Progress goes to the view as the run
 * goes on, and the report counts conversions and collects failures.
 */
#include "project/TemplateConverter.h"

#include <algorithm>

#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/BoundedInflate.h"
#include "project/Compress.h"
#include "project/FileHelpers.h"
#include "project/ProjectFile.h"
#include "project/ProjectText.h"
#include "project/TemplateFiles.h"

TTemplateFileRule ProjectFileRule(const AnsiString& fileName)
{
    // Comparing upper-cased names gives "autorun.bin", "AutoRun.Bin" and "AUTORUN.BIN" the same
    // rule.
    const AnsiString upper = UpperCase(fileName);
    if (upper == "AUTORUN.PRO")
        return TTemplateFileRule::Skip;
    if (upper == "AUTORUN.BIN")
        return TTemplateFileRule::PageLike;
    return TTemplateFileRule::ObjectLike;
}

bool IsTemplateText(const TStrings& lines, TTemplateFileRule rule)
{
    // An empty list has no first line to test, so it is never text under any rule.
    if (lines.Count() == 0)
        return false;
    const AnsiString& first = lines[0];
    switch (rule) {
    case TTemplateFileRule::PageLike:
        return first.find(kPageBlockStart) != AnsiString::npos || first.find(kApplicationBlockStart) != AnsiString::npos;
    case TTemplateFileRule::ObjectLike:
        // The length test asks for at least one character after the six letters, so a first line
        // that is exactly "object" is not text, while "Object Button1" is.
        return first.size() >= 7 && UpperCase(first.substr(0, 6)) == "OBJECT";
    case TTemplateFileRule::Skip:
        break;
    }
    // Skip, and any value outside the enum, ends here.
    return false;
}

std::vector<TConvertSection> ConvertSections(TConvertDirection direction)
{
    using R = TTemplateFileRule;
    // The three fixed sections come first in both directions; one project section per sample
    // follows.
    std::vector<TConvertSection> sections = {
        {"Pages Template", "\\Option\\Pages", true, R::PageLike},
        {"Objects Template", "\\Option\\Objects", true, R::ObjectLike},
        {"CDROM Template", "\\CDROM\\AutoRunSrc", false, R::ObjectLike},
    };
    std::vector<AnsiString> samples = {
        "Sample - All Page - MouseSound",
        "Sample - MediaPlayer",
        "Sample - Open File Runing Program",
        "Sample - Send Email Print File",
        "Sample - Show SubPage Show Messages",
        "Sample - Slide Show",
        "Sample - Sound WindowsMoverHandle",
        "Sample - Visit Website Browse CdFolder",
        "Sample - CommentText GraphicComment",
        "Sample - Browser Avi Flash And all object",
        "Sample - Link Page Load File For Objects",
        "Sample - ListBox and DropDownList",
    };
    if (direction == TConvertDirection::ToText) {
        // Turning back into text also knows the older sample without "And all object", and puts
        // the newer one before the comment sample.
        const auto visit = std::find(samples.begin(), samples.end(), "Sample - Visit Website Browse CdFolder");
        samples.insert(visit + 1, "Sample - Browser Avi Flash");
        samples.erase(std::find(samples.begin(), samples.end(), "Sample - Browser Avi Flash And all object"));
        // Searched again rather than reusing `visit`, because the insert and erase above
        // invalidate earlier iterators. Traced: the new sample goes in after "Visit Website" at
        // index 8, the old "And all object" entry is erased, then put back before the comment
        // sample, giving thirteen samples with the two "Browser Avi Flash" entries at 8 and 9.
        const auto comment = std::find(samples.begin(), samples.end(), "Sample - CommentText GraphicComment");
        samples.insert(comment, "Sample - Browser Avi Flash And all object");
    }
    // The sample's Rule is not used by RunProject. Example: "Sample - Slide Show" becomes the
    // folder "\Sample - Slide Show\AutoRunSrc".
    for (const AnsiString& sample : samples)
        sections.push_back({sample, "\\" + sample + "\\AutoRunSrc", false, R::ObjectLike});
    return sections;
}

namespace {

// One whole zlib stream, ending where the file ends: such a file is compressed already.
bool IsWholeZlibStream(const AnsiString& bytes)
{
    if (bytes.empty())
        return false;
    try {
        TBytesReader in(bytes);
        InflateBounded(in, kMaxProjectTextSize);
        // Inflating reads one stream only; comparing the reader's position with the size makes a
        // file with bytes after the stream count as not whole. Only EZLibError is turned into
        // false here.
        return in.Seek(0, TStream::soCurrent) == int64_t(bytes.size());
    } catch (const EZLibError&) {
        return false;
    }
}

AnsiString LinesWithBreaks(const TStrings& lines)
{
    AnsiString text;
    // Every line, the last one too, gets CR LF, so a text whose last line had no break gains one.
    for (const AnsiString& line : lines.Lines)
        text += line + "\r\n";
    return text;
}

class TConverter {
public:
    TConverter(const AnsiString& appFolder, IConvertView& view, TConvertDirection direction)
        : appFolder_(appFolder), view_(view), direction_(direction)
    {
    }

    TConvertReport Run()
    {
        // The report builds up over every section, and nothing resets it, so one converter serves
        // one run.
        for (const TConvertSection& section : ConvertSections(direction_))
            section.Groups ? RunGroups(section) : RunProject(section);
        return report_;
    }

private:
    void RunGroups(const TConvertSection& section)
    {
        view_.ShowSection(section.Caption);
        view_.ShowGroupBar(true);
        TStrings groups;
        // For a folder reached through a link, `groups` stays empty: the bar shows 0 of 0, and
        // OwnFolder has already named the folder.
        if (OwnFolder(appFolder_ + section.Folder))
            ListSubfolders(appFolder_ + section.Folder, groups);
        std::stable_sort(groups.Lines.begin(), groups.Lines.end(),
                         [](const AnsiString& a, const AnsiString& b) { return CompareText(a, b) < 0; });
        const int count = groups.Count();
        view_.SetAllProgress(0, count);
        for (int g = 0; g < count; ++g) {
            const AnsiString& group = groups[g];
            view_.ShowGroup(platform::TextOfHostName(group));  // the folder's name as the designer shows it
            // The bar moves before the name check, so a group that is skipped still counts as
            // done.
            view_.SetAllProgress(g + 1, count);
            // A group named "." or "..", or holding a slash or a control character, is skipped
            // without a report entry.
            if (!IsPlainTemplateName(group))
                continue;
            const AnsiString folder = appFolder_ + section.Folder + "\\" + group;
            TStrings files;
            // The group folder itself is not checked by OwnFolder; ConvertFile checks each file's
            // own path for links instead.
            ListFiles(folder, files);
            view_.SetCurrentProgress(0, files.Count());
            for (int f = 0; f < files.Count(); ++f) {
                view_.SetCurrentProgress(f + 1, files.Count());
                ConvertFile(folder, files[f], section.Rule);
            }
        }
    }

    void RunProject(const TConvertSection& section)
    {
        view_.ShowSection(section.Caption);
        view_.ShowGroup("");
        // Packing shows only the whole bar for a project folder; turning back keeps both.
        view_.ShowGroupBar(direction_ == TConvertDirection::ToText);
        const AnsiString folder = appFolder_ + section.Folder;
        TStrings files;
        if (OwnFolder(folder))
            ListFiles(folder, files);
        view_.SetAllProgress(0, files.Count());
        for (int f = 0; f < files.Count(); ++f) {
            view_.SetAllProgress(f + 1, files.Count());
            // Each file's rule comes from its name, not from the section.
            ConvertFile(folder, files[f], ProjectFileRule(files[f]));
        }
    }

    // A failure is only recorded; the run goes on with the next file.
    void Fail(const AnsiString& path, const AnsiString& reason) { report_.Failed.push_back(path + ": " + reason); }

    // A folder reached through a link (the folder itself or any folder above it, up to the
    // designer's folder) is not converted: its files may lie anywhere. It is named once.
    bool OwnFolder(const AnsiString& folder)
    {
        if (platform::IsLinkFreeInside(folder, appFolder_))
            return true;
        Fail(folder, "a folder reached through a link is not converted");
        return false;
    }

    void ConvertFile(const AnsiString& folder, const AnsiString& name, TTemplateFileRule rule)
    {
        // Skipped files and unusable names leave no report entry and do not count.
        if (rule == TTemplateFileRule::Skip || !IsPlainTemplateName(name))
            return;
        const AnsiString path = folder + "\\" + name;
        if (!platform::IsLinkFreeInside(path, appFolder_))
            return Fail(path, "a link is not converted");
        // The size is checked before reading, so a file over kMaxProjectFileSize is never loaded.
        if (platform::FileSize(path) > kMaxProjectFileSize)
            return Fail(path, "the file is too large");
        AnsiString bytes;
        try {
            bytes = platform::ReadFileBytes(path);
        } catch (const Exception& e) {
            return Fail(path, e.Message);
        }
        TStrings lines;
        // A compressed file splits into garbage lines too, which is why only the first line is
        // judged.
        lines.SetText(bytes);
        if (lines.Count() == 0)
            return;  // an empty file is never touched
        // The text test is made once and serves both directions.
        const bool text = IsTemplateText(lines, rule);
        try {
            if (direction_ == TConvertDirection::Pack) {
                // Compressed already: the garbage of a first line may hold the marker bytes.
                if (!text || IsWholeZlibStream(bytes))
                    return;
                // Packing the lines rather than the raw bytes gives every line CR LF before
                // compression.
                TMemoryStream in(LinesWithBreaks(lines));
                TMemoryStream out;
                CompressStream(in, out, 1);
                platform::WriteFileBytes(path, out.Bytes());
            } else {
                // Turning back leaves a text file alone. Anything else goes through
                // LoadCompressedText, and any Exception from reading or writing ends in Fail
                // without raising the count.
                if (text)
                    return;
                platform::WriteFileBytes(path, LinesWithBreaks(LoadCompressedText(path)));
            }
            // Counted only once the write has returned.
            ++report_.Converted;
        } catch (const Exception& e) {
            Fail(path, e.Message);
        }
    }

    AnsiString appFolder_;
    IConvertView& view_;
    TConvertDirection direction_;
    TConvertReport report_;
};

}  // namespace

TConvertReport PackTemplates(const AnsiString& appFolder, IConvertView& view)
{
    return TConverter(appFolder, view, TConvertDirection::Pack).Run();
}

TConvertReport UnpackTemplates(const AnsiString& appFolder, IConvertView& view)
{
    return TConverter(appFolder, view, TConvertDirection::ToText).Run();
}
