#pragma once
// TIniFile: INI files with the semantics of the Windows profile functions, which the class
// library's INI class wraps. Section and key names compare without regard to case; values are read
// trimmed (and without one pair of enclosing quotes); nothing is escaped; key order, comments and
// lines the reader does not understand survive a rewrite; lines end in CR LF. Like Windows, every
// write goes to the file at once, and every read sees the file as it is. The file is parsed once
// for as long as its bytes stay as they were, so that reading many keys costs one parse. A file
// larger than kMaxIniFileSize is no settings file: it reads as empty, as an unreadable one does,
// and a write leaves it as it is and raises the write error.
//
// A name without a folder is resolved, as Windows resolves it in its own folder, in the user's
// configuration folder: $XDG_CONFIG_HOME, or ~/.config.
#include <cstdint>
#include <memory>

#include "classlib/Exceptions.h"
#include "classlib/Strings.h"

class EIniFileException : public Exception { using Exception::Exception; };

// The largest settings file read: what the programs write stays within a few kilobytes (twenty
// recent folders of a long path each at most), and a file of a megabyte of empty lines would
// cost a hundred megabytes parsed.
constexpr int64_t kMaxIniFileSize = int64_t(256) << 10;

namespace ini_lines { struct Line; }

class TIniFile {
public:
    explicit TIniFile(const AnsiString& fileName);
    ~TIniFile();
    TIniFile(TIniFile&&) noexcept;
    TIniFile& operator=(TIniFile&&) noexcept;

    const AnsiString& FileName() const { return fileName_; }

    AnsiString ReadString(const AnsiString& section, const AnsiString& ident, const AnsiString& def) const;
    // Decimal, "$" hex or "0x" hex; anything else, or a number out of range, gives `def`.
    int ReadInteger(const AnsiString& section, const AnsiString& ident, int def) const;
    // The number read is true when it is not 0; "True" is no number and gives `def`.
    bool ReadBool(const AnsiString& section, const AnsiString& ident, bool def) const;

    // Each raises EIniFileException "Unable to write to <file>" when the file cannot be written.
    void WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value);
    void WriteInteger(const AnsiString& section, const AnsiString& ident, int value);
    void WriteBool(const AnsiString& section, const AnsiString& ident, bool value);  // "1" / "0"

    void ReadSection(const AnsiString& section, TStrings& idents) const;        // key names, in order
    void ReadSections(TStrings& sections) const;
    void ReadSectionValues(const AnsiString& section, TStrings& values) const;  // "key=value" lines
    bool SectionExists(const AnsiString& section) const;  // a section with at least one key
    bool ValueExists(const AnsiString& section, const AnsiString& ident) const;

    void EraseSection(const AnsiString& section);
    void DeleteKey(const AnsiString& section, const AnsiString& ident);

    // For many writes at once: from BeginUpdate on, the writes and deletes change the text held by
    // this object and the reads see it; UpdateFile then writes the file once, when anything changed,
    // and goes back to writing each change at once.
    void BeginUpdate();
    void UpdateFile();

private:
    struct TParsed;
    // The file's lines, parsed again only when its bytes changed since the last read or write.
    // For a write, raises EIniFileException when the file cannot be read or is too large.
    const std::vector<ini_lines::Line>& Current(bool forWrite) const;
    void Save(std::vector<ini_lines::Line> lines);

    AnsiString fileName_;
    std::string path_;  // where the file lives
    mutable std::unique_ptr<TParsed> parsed_;
    bool held_ = false;         // between BeginUpdate and UpdateFile: changes stay in `parsed_`
    bool heldChanged_ = false;  // a change was held that the file does not have yet
};

// The file a TIniFile of this name reads and writes (the configuration folder for a bare name).
std::string IniFileLocation(const AnsiString& fileName);
