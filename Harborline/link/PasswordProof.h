#pragma once

#include <QString>

/**
 * The proof a tablet sends with its files and status reports: the cipher text of the hub's
 * plain password (the stored form deciphered and enciphered again) followed by a suffix
 * (a file's MD5, a status report's time stamp). Empty when the hub has no password.
 */
QString ExpectedProof(const QString& storedPassword, const QString& suffix);

/** Compares a proof ignoring letter case, in time that does not depend on where they differ. */
bool ProofMatches(const QString& expected, const QString& given);
