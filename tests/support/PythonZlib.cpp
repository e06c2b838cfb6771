/*
 * Runs a child Python over the file and returns what it printed, so the streams the tests write
 * are checked against an independent zlib reader.
 */
#include "tests/support/PythonZlib.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "tests/support/Python.h"

std::string PythonInflate(const std::filesystem::path& file)
{
    QProcess python;
    // The path goes in as sys.argv[1], and an empty file prints nothing instead of reaching
    // zlib.decompress.
    python.start(PythonProgram(), {"-c", "import sys,zlib; d=open(sys.argv[1],'rb').read(); "
                                   "sys.stdout.buffer.write(zlib.decompress(d) if d else b'')",
                             QString::fromStdString(file.string())});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << file << ": " << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput().toStdString();
}
