// What the built program files depend on: neither program names the web engine or Qt Multimedia
// among the shared libraries it needs, so a menu loads them only when it shows a web view or plays
// something; only the modules do.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace {

// The NEEDED entries of an ELF file's dynamic section, as readelf lists them.
QStringList NeededLibraries(const QString& file)
{
    QProcess readelf;
    readelf.start(QStandardPaths::findExecutable(QStringLiteral("readelf")), {QStringLiteral("-d"), file});
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0)
        return {QStringLiteral("<readelf failed: %1>").arg(QString::fromLocal8Bit(readelf.readAllStandardError()))};
    QStringList needed;
    for (const QString& line : QString::fromLocal8Bit(readelf.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("(NEEDED)")))
            needed << line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
    return needed;
}

TEST(ProgramFiles, OnlyTheModulesNeedTheWebEngineAndQtMultimedia)
{
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty())
        GTEST_SKIP() << "readelf (binutils) is not installed";
    const struct {
        const char* File;
        bool NeedsEngine;
        bool NeedsMultimedia;
    } cases[] = {
        {PELLDRIN_BINARY_DIR "/apps/Pelldrin.exe", false, false},
        {PELLDRIN_BINARY_DIR "/apps/Vessaro.exe", false, false},
        // The check itself: each module does name its engine, and only its own.
#ifdef PELLDRIN_WEBENGINE_MODULE
        {PELLDRIN_WEBENGINE_MODULE, true, false},
#endif
#ifdef PELLDRIN_MULTIMEDIA_MODULE
        {PELLDRIN_MULTIMEDIA_MODULE, false, true},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const QStringList needed = NeededLibraries(QString::fromUtf8(c.File));
        ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core.so.6"))) << needed.join(' ').toStdString();
        EXPECT_EQ(!needed.filter(QStringLiteral("libQt6WebEngine")).isEmpty(), c.NeedsEngine)
            << needed.join(' ').toStdString();
        EXPECT_EQ(!needed.filter(QStringLiteral("libQt6Multimedia")).isEmpty(), c.NeedsMultimedia)
            << needed.join(' ').toStdString();
    }
}

}  // namespace
