/*
 * Builds the proof expected of a tablet from the stored password and compares a given one with it.
 */
#include "link/PasswordProof.h"

#include "crypto/StoredSecretCipher.h"

QString ExpectedProof(const QString& storedPassword, const QString& suffix)
{
    if (storedPassword.isEmpty())
        return QString();
    return EncryptStoredSecret(DecryptStoredSecret(storedPassword)) + suffix;
}

bool ProofMatches(const QString& expected, const QString& given)
{
    const QString a = expected.toLower();
    const QString b = given.toLower();
    if (a.size() != b.size())
        return false;
    // Gathers the differing bits of all pairs, so the loop does not stop at the first mismatch.
    char16_t difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= char16_t(a.at(i).unicode() ^ b.at(i).unicode());
    return difference == 0;
}
