#pragma once

#include <QString>

/** Paths and helpers every test may use; HOME and the XDG folders point to a fresh temporary folder. */
namespace TestEnvironment {

/** The temporary home folder of this test run. */
QString home();

/** A file below tests/fixtures. */
QString fixture(const QString& relativePath);

/** Runs a program and returns its exit code (-1 when it could not start); output goes to *output. */
int runProgram(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
               int timeoutMs = 60000);

} // namespace TestEnvironment
