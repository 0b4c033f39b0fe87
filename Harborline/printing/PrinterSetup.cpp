/*
 * Converts a printer setup to and from two stored byte blocks and works out its page sizes in
 * pixels. DevNames() holds the printer's name in a DEVNAMES layout, and DevMode() holds the rest
 * as a QDataStream record led by a magic number and a version. FromStored() reads both back and
 * returns nothing unless every field passes its check, so a damaged record never gives a
 * half-filled setup. Writer and reader must keep the same field order and types.
 */
#include "printing/PrinterSetup.h"

#include <QDataStream>
#include <QIODevice>
#include <QRect>
#include <QtEndian>

namespace {

constexpr quint32 kDevModeMagic = 0x51505331; // "QPS1"
constexpr quint16 kDevModeVersion = 1;
constexpr int kMaxResolution = 9600;
// Limits the copies field of a stored setup; PrintJob has its own cap for the copies of a job.
constexpr int kMaxCopies = 9999;
// DEVNAMES: four 16-bit words (driver, device and port offsets in characters, default flag).
constexpr int kDevNamesHeaderChars = 4;

// The terminator is written for an empty text too, which then takes 2 bytes. DevNames() counts on
// this for its offsets.
void appendUtf16(QByteArray& bytes, const QString& text)
{
    for (const QChar c : text) {
        const quint16 unit = qToLittleEndian(c.unicode());
        bytes.append(reinterpret_cast<const char*>(&unit), 2);
    }
    bytes.append(2, '\0');
}

// The index counts 16-bit words, not bytes, and is not checked here, so callers must test the size
// first.
quint16 wordAt(const QByteArray& bytes, int index)
{
    return qFromLittleEndian<quint16>(bytes.constData() + 2 * index);
}

bool storable(const QByteArray& bytes)
{
    return !bytes.isEmpty() && bytes.size() < PrinterSetup::kMaxStoredBytes;
}

// Word 1 of the header is the offset of the name in characters. Reading stops at the zero word; an
// offset past the end, or a name that runs to the end without a terminator, gives nothing.
std::optional<QString> deviceName(const QByteArray& devNames)
{
    if (devNames.size() < 2 * kDevNamesHeaderChars)
        return std::nullopt;
    const int characters = int(devNames.size() / 2);
    QString name;
    for (int index = wordAt(devNames, 1); index < characters; ++index) {
        const quint16 unit = wordAt(devNames, index);
        if (unit == 0)
            return name;
        name.append(QChar(unit));
    }
    return std::nullopt;
}

void writePageLayout(QDataStream& out, const QPageLayout& layout)
{
    const QPageSize size = layout.pageSize();
    out << qint32(size.id()) << size.definitionSize() << qint32(size.definitionUnits()) << size.name()
        << qint32(layout.orientation()) << layout.margins() << qint32(layout.units());
}

std::optional<QPageLayout> readPageLayout(QDataStream& in)
{
    qint32 id = 0;
    QSizeF definition;
    qint32 sizeUnits = 0;
    QString name;
    qint32 orientation = 0;
    QMarginsF margins;
    qint32 marginUnits = 0;
    in >> id >> definition >> sizeUnits >> name >> orientation >> margins >> marginUnits;
    // The numbers are range-checked before they are cast to Qt's enums, since the stored bytes may
    // hold any value.
    const bool known = id >= 0 && id <= QPageSize::LastPageSize && sizeUnits >= 0 && sizeUnits <= QPageSize::Cicero
        && (orientation == QPageLayout::Portrait || orientation == QPageLayout::Landscape) && marginUnits >= 0
        && marginUnits <= QPageLayout::Cicero;
    if (in.status() != QDataStream::Ok || !known)
        return std::nullopt;
    // A standard size is rebuilt from its id alone; the stored definition, unit and name matter
    // only for a custom size.
    const QPageSize size = id != QPageSize::Custom
        ? QPageSize(QPageSize::PageSizeId(id))
        : QPageSize(definition, QPageSize::Unit(sizeUnits), name, QPageSize::ExactMatch);
    if (!size.isValid())
        return std::nullopt;
    // Margins are set in a separate step because setMargins() reports whether the page can have
    // them, which the constructor cannot do.
    QPageLayout layout(size, QPageLayout::Orientation(orientation), QMarginsF(), QPageLayout::Unit(marginUnits));
    if (!layout.setMargins(margins))
        return std::nullopt;
    return layout;
}

} // namespace

QSize PrinterSetup::PrintableSize() const
{
    return pageLayout.paintRectPixels(resolution).size();
}

// The whole sheet, margins included: a 4 x 6 inch portrait page at 300 dpi gives 1200 x 1800.
// PrintableSize() is this less the margins.
QSize PrinterSetup::PhysicalSize() const
{
    return pageLayout.fullRectPixels(resolution).size();
}

QByteArray PrinterSetup::DevNames() const
{
    // Offsets count characters from the start of the block. The empty driver text takes one
    // character after the header, so the name starts at 5; a name of 5 letters and its terminator
    // then put the port at 11.
    const quint16 device = kDevNamesHeaderChars + 1;
    const quint16 port = quint16(device + printerName.size() + 1);
    QByteArray bytes;
    for (const quint16 word : {quint16(kDevNamesHeaderChars), device, port, quint16(0)}) {
        const quint16 little = qToLittleEndian(word);
        bytes.append(reinterpret_cast<const char*>(&little), 2);
    }
    appendUtf16(bytes, QString()); // driver
    appendUtf16(bytes, printerName);
    appendUtf16(bytes, QString()); // port
    return bytes;
}

QByteArray PrinterSetup::DevMode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is fixed, and FromStored() sets the same one, so the encoding of the Qt
    // types does not depend on the Qt release in use.
    out.setVersion(QDataStream::Qt_6_4);
    out << kDevModeMagic << kDevModeVersion;
    writePageLayout(out, pageLayout);
    out << qint32(resolution) << qint32(copies) << qint32(colorMode) << qint32(duplex);
    return bytes;
}

std::optional<PrinterSetup> PrinterSetup::FromStored(const QByteArray& devNames, const QByteArray& devMode)
{
    if (!storable(devNames) || !storable(devMode))
        return std::nullopt;
    const std::optional<QString> name = deviceName(devNames);
    if (!name || name->isEmpty())
        return std::nullopt;

    QDataStream in(devMode);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != kDevModeMagic || version != kDevModeVersion)
        return std::nullopt;
    const std::optional<QPageLayout> layout = readPageLayout(in);
    qint32 resolution = 0;
    qint32 copies = 0;
    qint32 colorMode = 0;
    qint32 duplex = 0;
    in >> resolution >> copies >> colorMode >> duplex;
    // One status check covers the reads above, because a QDataStream keeps its first error. A
    // record that ends early therefore fails here, whichever field was cut off.
    const bool valid = layout && in.status() == QDataStream::Ok && resolution > 0 && resolution <= kMaxResolution
        && copies > 0 && copies <= kMaxCopies && (colorMode == 0 || colorMode == 1) && duplex >= 0 && duplex <= 3;
    if (!valid)
        return std::nullopt;

    PrinterSetup setup;
    setup.printerName = *name;
    setup.pageLayout = *layout;
    setup.resolution = resolution;
    setup.copies = copies;
    setup.colorMode = ColorMode(colorMode);
    setup.duplex = Duplex(duplex);
    return setup;
}

// isEquivalentTo() compares the layouts by size and not by name, so the page size names are
// compared as well; two equally large sizes with different names count as different setups.
bool PrinterSetup::operator==(const PrinterSetup& other) const
{
    return printerName == other.printerName && pageLayout.isEquivalentTo(other.pageLayout)
        && pageLayout.pageSize().name() == other.pageLayout.pageSize().name() && resolution == other.resolution
        && copies == other.copies && colorMode == other.colorMode && duplex == other.duplex;
}
