#pragma once
// The shell service: what the system asks of the Windows shell ("open", "print", mail and web
// links). Paths come in the system's form and are resolved through the files layer; parameters and
// URLs are ANSI text. Programs are started with an argument list, never through a command shell.
#include <QUrl>
#include <memory>
#include <string>

#include "platform/ServiceSlot.h"

namespace platform {

class IShell {
public:
    virtual ~IShell() = default;
    // A program is started with `params` split into arguments and `dir` (when not empty) as its
    // working folder; a document or folder opens in its desktop application; a web address opens
    // in the browser. False when nothing could be started for it (no program of that name, no
    // desktop application that opens documents).
    virtual bool Open(const std::string& pathOrUrl, const std::string& params, const std::string& dir) = 0;
    virtual void Print(const std::string& path) = 0;
    virtual void Explore(const std::string& folder) = 0;
    // "mailto:" followed by the text (address, optionally with "?subject=..." and so on) opens in
    // the mail program, a web address in the browser. False when no program was found for it; text
    // that forms no address asks for nothing, and nothing failed.
    virtual bool Mail(const std::string& text) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
};

IShell& Shell();
// Installs a replacement and returns the previous service; nullptr brings back the desktop shell.
std::unique_ptr<IShell> SetShell(std::unique_ptr<IShell> shell);
using ScopedShell = ScopedService<IShell, &SetShell>;

// How the desktop shell carries out "open"; a pure decision, kept apart so it can be checked.
enum class ShellTargetKind { Nothing, Program, Document, WebPage };
struct ShellTarget {
    ShellTargetKind Kind = ShellTargetKind::Nothing;
    std::string Target;  // absolute host path, or the encoded web address to open
};
// Web addresses: only http and https, and text beginning with "www." as the shell takes it (an
// http address). Other schemes (file:, javascript:, ...) and missing files give Nothing.
ShellTarget ClassifyOpenTarget(const std::string& pathOrUrl);
// "mailto:" + text, percent-encoded; an empty URL when the text cannot form one.
QUrl MailtoUrl(const std::string& text);
// The mail text without the header fields that would make the mail program attach a file
// ("attach", "attachment", in any letter case or percent-encoded): a menu on a disc must not send
// the user's files. The address, subject, body and every other field stay as written.
std::string WithoutMailAttachments(const std::string& text);
// An existing regular file with an execute bit and an ELF or "#!" header.
bool IsProgramFile(const std::string& hostPath);
// A regular file with an ELF or "#!" header but no execute bit: a program that may not be run.
bool IsProgramWithoutExecuteBit(const std::string& hostPath);

// The production service: programs started by their bytes, QDesktopServices for documents (by
// addresses that keep every byte of their names) and links.
class DesktopShell : public IShell {
public:
    bool Open(const std::string& pathOrUrl, const std::string& params, const std::string& dir) override;
    void Print(const std::string& path) override;
    void Explore(const std::string& folder) override;
    bool Mail(const std::string& text) override;
    bool OpenUrl(const std::string& url) override;
};

}  // namespace platform
