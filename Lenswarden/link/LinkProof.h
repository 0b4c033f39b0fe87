#pragma once

#include <QString>

#include <cstdint>

/** The tablet's proof in the Connect handshake and the hash of the discovery datagram. */
namespace LinkProof {

/** SHA-1 of the text as 40 upper-case hexadecimal digits. */
QString Sha1HexUpper(const QString& text);

/** The tablet proved it knows the shared values: hash is the proof of seed and id, ignoring case. */
bool ProofMatches(const QString& seed, const QString& id, const QString& hash);

/** The "hash" member of the discovery datagram sent at time t. */
QString DiscoveryHash(std::int32_t t);

} // namespace LinkProof
