#pragma once
// TIniFile: INI files with the semantics of the Windows profile functions, which the class
// library's INI class wraps. Section and key names compare without regard to case; values are read
// trimmed (and without one pair of enclosing quotes); nothing is escaped; key order, comments and
// lines the reader does not understand survive a rewrite; lines end in CR LF. Like Windows, every
// write goes to the file at once, and every read sees the file as it is.
//
// A name without a folder is resolved, as Windows resolves it in its own folder, in the user's
// configuration folder: $XDG_CONFIG_HOME, or ~/.config.
#include <memory>

#include "classlib/Exceptions.h"
#include "classlib/Strings.h"

class EIniFileException : public Exception { using Exception::Exception; };

class TIniFile {
public:
    explicit TIniFile(const AnsiString& fileName);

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
    AnsiString fileName_;
    std::string path_;  // where the file lives
    std::shared_ptr<void> held_;  // the text between BeginUpdate and UpdateFile, of the reader's own type
};

// The file a TIniFile of this name reads and writes (the configuration folder for a bare name).
std::string IniFileLocation(const AnsiString& fileName);
