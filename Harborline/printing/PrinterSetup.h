#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include <optional>

/**
 * One printer setup as a printer slot stores it: the printer (a print queue's name) and how to
 * print on it. The page layout's margins are the printer's unprintable edges, so its paint rectangle
 * is the printable area.
 */
struct PrinterSetup
{
    enum class ColorMode { GrayScale, Color };
    enum class Duplex { None, Auto, LongSide, ShortSide };

    /** Stored values of this many bytes or more are refused, as is an empty one. */
    static constexpr int kMaxStoredBytes = 102400;

    QString printerName;
    QPageLayout pageLayout;
    int resolution = 300; // dots per inch, across and down
    int copies = 1;
    ColorMode colorMode = ColorMode::Color;
    Duplex duplex = Duplex::None;

    /** The printable area in device pixels. */
    QSize PrintableSize() const;
    /** The whole sheet in device pixels. */
    QSize PhysicalSize() const;

    /** The printer name in the layout of a Windows DEVNAMES block (offsets, then UTF-16 names). */
    QByteArray DevNames() const;
    /** Everything but the printer name, in a versioned Qt data stream. */
    QByteArray DevMode() const;
    /** The setup from the two stored values; nothing when either is empty, too long or not ours. */
    static std::optional<PrinterSetup> FromStored(const QByteArray& devNames, const QByteArray& devMode);

    bool operator==(const PrinterSetup& other) const;
};
