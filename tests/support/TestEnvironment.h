#pragma once

#include <QString>

/** Paths and helpers every test may use; HOME and the XDG folders point to a fresh temporary folder. */
namespace TestEnvironment {

/** The temporary home folder of this test run. */
QString home();

/** A file below tests/fixtures. */
QString fixture(const QString& relativePath);

/** The file's bytes; empty when it cannot be read. */
QByteArray readFile(const QString& path);

/** Runs a program and returns its exit code (-1 when it could not start); output goes to *output. */
int runProgram(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
               int timeoutMs = 60000);

/** The start of the message of test programs skipped because they cannot make their namespace. */
inline constexpr char kNeedsRoot[] = "Skipped: this test program needs root to make its own network namespace";

/**
 * Moves the test program into a network namespace of its own with only "lo" (up), so that
 * whatever it and its child programs send or broadcast never reaches the machine's network.
 * Call it during static initialisation, before any thread starts. When the namespace cannot be
 * made (not root), every test of the program is skipped with a message that says so.
 */
bool enterPrivateNetwork();

/** Why enterPrivateNetwork() could not make the namespace; empty when it was not refused. */
QString privateNetworkRefusal();

} // namespace TestEnvironment
