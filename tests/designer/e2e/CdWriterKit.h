#pragma once
// What the desktop tests of the CD writer share: an emulated CD-R (its drive file, disc image and
// journal), the designer started on it and published to the writer by keys, and what isoinfo reads
// from the image.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/scsi/EmulatedDisc.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/StatusBarInk.h"

namespace cd_writer_kit {

using screen_kit::TProgramRun;

const QString kBurnQuestion = "Are you want to burn the CD ?";

// The emulated CD-R in a folder of the run; each write takes `delayMs` when that is not 0, and the
// drive fails the commands `faults` names (lines of the drive file's [Faults] section).
struct EmulatedWriter {
    QTemporaryDir Dir;
    QString DriveFile() const { return Dir.filePath("drive.ini"); }
    QString Image() const { return Dir.filePath("disc.img"); }
    explicit EmulatedWriter(int delayMs = 0, const std::string& faults = "")
    {
        std::string drive = "[Drive]\nVendor=PELLDRIN\nProduct=EMU WRITER\nLetter=E\nWriteSpeeds=1764,4234\n"
                            "Journal=journal.txt\n[Medium]\nProfile=09\nImage=disc.img\n[Faults]\n" + faults;
        if (delayMs != 0)
            drive += "Delay=" + std::to_string(delayMs) + "\n";
        platform::WriteFileBytes(DriveFile().toStdString(), drive);
    }
    QStringList Journal() const
    {
        QFile file(Dir.filePath("journal.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The journal's commands from line `from` on whose command block starts with one of `opcodes`.
    QStringList CommandsSince(int from, const QStringList& opcodes) const
    {
        QStringList found;
        const QStringList lines = Journal();
        for (int i = from; i < lines.size(); ++i)
            for (const QString& opcode : opcodes)
                if (lines[i].startsWith(opcode))
                    found << lines[i];
        return found;
    }
    // How many of the journal's commands start with `opcode`.
    int Count(const QString& opcode) const { return int(CommandsSince(0, {opcode}).size()); }
    // The sessions on the disc, as the drive reads them back.
    size_t Sessions() const
    {
        return platform::scsi::EmulatedDisc(platform::scsi::profile::CdR, Image().toStdString()).Sessions().size();
    }
    // The first sectors of the sessions the disc's state file lists.
    std::vector<uint32_t> SessionStarts() const
    {
        std::vector<uint32_t> starts;
        const QString state = QString::fromStdString(platform::ReadFileBytes((Image() + ".state").toStdString()));
        for (const QString& line : state.split('\n')) {
            const QStringList fields = line.split(' ');
            if (fields.size() == 3 && fields[0] == "session")
                starts.push_back(fields[1].toUInt());
        }
        return starts;
    }
};

// Where a window's own area lies on the screen, inside any frame a window manager put around it.
inline QRect ClientRect(const QString& window)
{
    const QString info = screen_kit::RunTool("xwininfo", {"-id", window});
    const auto field = [&](const char* name) {
        return QRegularExpression(QString(name) + R"(:\s+(-?\d+))").match(info).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

// What the CD writer's status line, its one panel along the bottom, says of the texts it may show.
inline screen_kit::TPanelReading WriterStatusSays(const QString& window, const QStringList& candidates)
{
    const QRect client = ClientRect(window);
    const QRect panel(client.left(), client.bottom() - 16, client.width() - 2, 16);
    return screen_kit::StatusPanelSays(screen_kit::ScreenShot(), panel, candidates);
}

// The titles of the visible windows, for a failure's message.
inline std::string Windows() { return screen_kit::VisibleWindowTitles().toStdString(); }

// Gives the window of that title the keyboard, once it shows.
inline bool Focus(const QString& title)
{
    const QString id = screen_kit::WindowId(title, 60000);
    if (id.isEmpty())
        return false;
    screen_kit::Xdo({"windowfocus", "--sync", id});
    QThread::msleep(200);
    return true;
}

// Starts the designer on `drive` (a drive file; one that does not exist finds no writer) with the
// burner's options in the folder `options`; true once its page, of colour `page`, shows.
inline bool StartOnDrive(TProgramRun& run, QRgb page, const QString& drive, const QString& options)
{
    QProcessEnvironment env = run.Designer.processEnvironment();
    env.insert("PELLDRIN_MMC_EMU", drive);
    env.insert("XDG_CONFIG_HOME", options);
    run.Designer.setProcessEnvironment(env);
    return run.StartDesigner() && screen_kit::FindColourBox(page, 30000);
}

// File > Publish CD from the keyboard (the menu's last item but one), then the dialog's Ok: Save
// Normal, then the CD writer on the project folder. Without a writer at `drive` the error box that
// says so is answered. False, with the failure added, when the CD writer did not get the keyboard.
inline bool PublishToTheWriter(TProgramRun& run, const QString& drive)
{
    using namespace screen_kit;
    std::string failed;
    if (!Focus("Pelldrin"))
        failed = "the designer never took the keyboard";
    if (failed.empty()) {
        Keys({"alt+f"});
        QThread::msleep(300);
        Keys({"Up", "Up", "Return"});
        if (!Focus("Publish Project"))
            failed = "no publish dialog";
        else
            Keys({"alt+o"});
    }
    if (failed.empty() && !QFile::exists(drive)) {
        if (!Focus("Error"))
            failed = "no error box for the missing writer: " + Windows();
        else
            Keys({"Return"});
    }
    if (failed.empty() && !Focus("CDWriter"))
        failed = "no CD writer: " + Windows();
    if (!failed.empty())
        ADD_FAILURE() << failed << "\n" << run.Designer.readAll().toStdString();
    return failed.empty();
}

// What isoinfo says the primary volume id of the image's first session is.
inline QString PrimaryVolumeId(const QString& image)
{
    for (const QString& line : screen_kit::RunTool("isoinfo", {"-d", "-i", image}).split('\n'))
        if (line.startsWith("Volume id: "))
            return line.mid(QString("Volume id: ").size());
    return {};
}

// The image once isoinfo reads it whole: the file holds every sector its volume names.
inline bool ImageComplete(const QString& image)
{
    for (const QString& line : screen_kit::RunTool("isoinfo", {"-d", "-i", image}).split('\n'))
        if (line.startsWith("Volume size is: "))
            return QFileInfo(image).size() >= line.mid(QString("Volume size is: ").size()).toLongLong() * 2048;
    return false;
}

}  // namespace cd_writer_kit
