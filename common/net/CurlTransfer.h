#pragma once

typedef void CURL;

/**
 * The transfer settings every HTTPS and SMTP call uses: peer certificate and
 * host name always verified, no signals, and the connect and total time limits.
 *
 * libcurl uses the CA bundle it was built with and ignores SSL_CERT_FILE; this reads it, as
 * OpenSSL's own tools do, so a machine (or a test) can name the authorities it trusts.
 */
void ApplyCurlTransferSettings(CURL* curl, long connectTimeoutSeconds, long totalTimeoutSeconds);
