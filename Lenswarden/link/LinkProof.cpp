/*
 * Computes upper-case SHA-1 digests from the shared values, to check a tablet's proof and to fill
 * the hash of discovery datagrams.
 */
#include "link/LinkProof.h"

#include "crypto/Digests.h"
#include "link/LinkSecrets.h"

namespace LinkProof {

QString Sha1HexUpper(const QString& text)
{
    return Sha1Hex(text).toUpper();
}

bool ProofMatches(const QString& seed, const QString& id, const QString& hash)
{
    const QString proof = QString::fromLatin1(LinkSecrets::proofPrefix()) + seed +
                          QString::fromLatin1(LinkSecrets::proofConstant()) + id;
    return Sha1HexUpper(proof).compare(hash, Qt::CaseInsensitive) == 0;
}

QString DiscoveryHash(std::int32_t t)
{
    QString text = QString::fromLatin1(LinkSecrets::discoveryHashTemplate());
    // For t = 15 the "%d" becomes "15", with no padding, before hashing.
    text.replace(QLatin1String("%d"), QString::number(t));
    return Sha1HexUpper(text);
}

} // namespace LinkProof
