#pragma once

#include <QString>

/**
 * Short links through the URL-shortening service of ServiceHosts (HTTP GET of its create
 * call with the long URL as "url"). A short link of a photo on the viewer site is moved onto
 * the viewer host. Any failure (no connection, an error status, a reply that is no short
 * link of the service) returns the long URL unchanged. Blocks for the request, at most 20 s.
 */
QString ShortenUrl(const QString& longUrl);

/** The hub's HTTP user-agent text. */
QString GetUserAgent();
