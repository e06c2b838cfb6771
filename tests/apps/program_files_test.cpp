// What the built program files depend on: neither program names the web engine among the shared
// libraries it needs, so a menu without web views never loads it; only the web engine module does.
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

TEST(ProgramFiles, OnlyTheWebEngineModuleNeedsTheWebEngine)
{
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty())
        GTEST_SKIP() << "readelf (binutils) is not installed";
    const struct {
        const char* File;
        bool NeedsEngine;
    } cases[] = {
        {PELLDRIN_BINARY_DIR "/apps/Pelldrin.exe", false},
        {PELLDRIN_BINARY_DIR "/apps/Vessaro.exe", false},
#ifdef PELLDRIN_WEBENGINE_MODULE
        // The check itself: the module does name the engine.
        {PELLDRIN_WEBENGINE_MODULE, true},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const QStringList needed = NeededLibraries(QString::fromUtf8(c.File));
        ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core.so.6"))) << needed.join(' ').toStdString();
        EXPECT_EQ(!needed.filter(QStringLiteral("libQt6WebEngine")).isEmpty(), c.NeedsEngine)
            << needed.join(' ').toStdString();
    }
}

}  // namespace
