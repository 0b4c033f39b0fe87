/*
 * Runs a Python script on the file and returns what it printed; a non-zero exit fails the test,
 * yet the output, error text included, is still returned.
 */
#include "KeyboardFileDump.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QStringList>

QString lxmlDump(const QString& path)
{
    QByteArray output;
    EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("python3"),
                                          {QStringLiteral(QUILLON_SOURCE_DIR "/tests/Loomwright/keyboard_file_dump.py"),
                                           path},
                                          &output),
              0)
        << output.constData();
    return QString::fromUtf8(output);
}
