#pragma once

#include "qr/QrPayloads.h"

/** What the admin code dialog edits: the code's fields, its error-correction level (0 to 3) and overlay image. */
struct AdminQrSettings
{
    int level = 1;
    QString overlayPath;
    AdminQrFields code;
};

/** What the secure code dialog edits. */
struct SecureQrSettings
{
    int level = 1;
    SecureQrFields code;
};
