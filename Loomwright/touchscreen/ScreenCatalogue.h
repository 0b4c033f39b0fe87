#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

/** Screen classes: a touch action may be placed on a screen when their masks share a bit. */
constexpr quint64 KeyboardScreenMask = 0x1000;

/** One known screen file-name prefix of the booth app. */
struct ScreenCatalogueRow
{
    QString prefix;
    QString description;
    quint64 mask = 0;
};

/** What the catalogue says of one screen file. */
struct ScreenClass
{
    QString description = QStringLiteral("Unknown");
    quint64 mask = 0;
};

/** The 253 rows in the order in which they are tried; built once. */
const std::vector<ScreenCatalogueRow>& ScreenCatalogue();

/**
 * The description and mask of a screen file name (with its extension): the first row whose prefix
 * the name begins with, compared with case. A name beginning with "gallery" (but not
 * "gallery_share_info") takes a row only when its title equals the prefix, and a ".jpg" whose name
 * holds "ready_overlay_qr" stays unknown. "Unknown" and 0 when no row counts.
 */
ScreenClass LookupScreen(const QString& fileName);
