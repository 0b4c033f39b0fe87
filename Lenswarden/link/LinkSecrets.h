#pragma once

#include <QByteArray>

/**
 * The values the booth app shares with this program for the tablet's proof and the
 * discovery hash. They come from the build settings; never log or show them.
 */
namespace LinkSecrets {

QByteArray proofPrefix();
QByteArray proofConstant();
/** 32 characters holding one "%d", where the discovery time goes. */
QByteArray discoveryHashTemplate();

} // namespace LinkSecrets
