/*
 * Asks the print server about queues and hands it finished PDFs. Each query fetches a fresh
 * destination with namedDest and lets the unique_ptr deleters free it, so nothing is kept between
 * calls. QueueDefaults turns the queue's media, margins and resolution into a PrinterSetup;
 * SubmitPdf goes the other way, turning a PrinterSetup into job options through mediaName and
 * sides. Failures come back as an empty optional, a status with found false, or job 0.
 */
#include "printing/CupsPrinters.h"

#include <QFile>
#include <QStringList>

#include <cups/cups.h>

#include <cmath>
#include <memory>

namespace CupsPrinters {

namespace {

// Used when the queue reports no resolution or one that is not positive.
constexpr int kDefaultResolution = 300;

// cupsGetNamedDest returns a single allocated destination, so it is freed as an array of one,
// options included.
struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

// A null name asks for the default printer; the result is empty when CUPS finds no such queue.
Dest namedDest(const char* name)
{
    return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name, nullptr));
}

// An option the destination lacks comes back as an empty string, because cupsGetOption then
// returns null.
QString option(const cups_dest_t& dest, const char* name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

int defaultResolution(cups_dest_t* dest, cups_dinfo_t* info)
{
    ipp_attribute_t* attribute = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
    if (!attribute)
        return kDefaultResolution;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(attribute, 0, &down, &units);
    // Resolutions per centimetre are rounded to whole dots per inch: 118 per cm gives 299.72, so
    // 300. Only the horizontal value is used.
    const int perInch = units == IPP_RES_PER_CM ? int(std::lround(across * 2.54)) : across;
    return perInch > 0 ? perInch : kDefaultResolution;
}

// The PWG name of the paper, which every queue maps to its own name for that size.
QByteArray mediaName(const QPageSize& pageSize)
{
    const QSizeF millimetres = pageSize.size(QPageSize::Millimeter);
    // PWG sizes are in hundredths of a millimetre, so A4 at 210 by 297 mm is looked up as 21000 by
    // 29700. No match gives an empty name, and SubmitPdf then sends no media option.
    pwg_media_t* media = pwgMediaForSize(int(std::lround(millimetres.width() * 100)),
                                         int(std::lround(millimetres.height() * 100)));
    return media ? QByteArray(media->pwg) : QByteArray();
}

const char* sides(const PrinterSetup& setup)
{
    switch (setup.duplex) {
    case PrinterSetup::Duplex::None:
        return CUPS_SIDES_ONE_SIDED;
    case PrinterSetup::Duplex::LongSide:
        return CUPS_SIDES_TWO_SIDED_PORTRAIT;
    case PrinterSetup::Duplex::ShortSide:
        return CUPS_SIDES_TWO_SIDED_LANDSCAPE;
    case PrinterSetup::Duplex::Auto:
        break;
    }
    // Auto binds along the long edge of an upright page and along the short edge of a landscape
    // one.
    return setup.pageLayout.orientation() == QPageLayout::Portrait ? CUPS_SIDES_TWO_SIDED_PORTRAIT
                                                                    : CUPS_SIDES_TWO_SIDED_LANDSCAPE;
}

} // namespace

PrinterStatus Status(const QString& printerName)
{
    PrinterStatus status;
    const Dest dest = namedDest(printerName.toUtf8().constData());
    if (!dest)
        return status;
    status.found = true;
    status.stopped = option(*dest, "printer-state").toInt() == IPP_PSTATE_STOPPED;
    // Only an explicit "false" counts as refusing, so a queue that reports nothing here is taken
    // as accepting.
    status.acceptingJobs = option(*dest, "printer-is-accepting-jobs") != u"false";
    QStringList errors;
    for (const QString& reason : option(*dest, "printer-state-reasons").split(u',', Qt::SkipEmptyParts)) {
        // From "media-empty-error,toner-low-warning" only the first is kept, so a warning does not
        // stop ready() from being true.
        if (reason.endsWith(QLatin1String("-error")))
            errors.append(reason);
    }
    status.errorReasons = errors.join(u',');
    return status;
}

std::optional<PrinterSetup> QueueDefaults(const QString& printerName)
{
    const Dest dest = namedDest(printerName.isEmpty() ? nullptr : printerName.toUtf8().constData());
    if (!dest)
        return std::nullopt;
    // Declared after dest, so it is released before the destination it describes.
    const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return std::nullopt;
    // The queue's "media-default"; cupsGetDestMediaDefault only looks at the user's own default.
    cups_size_t size{};
    ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA);
    const char* mediaName = media ? ippGetString(media, 0, nullptr) : nullptr;
    const bool found = mediaName ? cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest.get(), info.get(), mediaName, 0, &size)
                                 : cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), 0, &size);
    if (!found || size.width <= 0 || size.length <= 0)
        return std::nullopt;

    PrinterSetup setup;
    setup.printerName = QString::fromUtf8(dest->name);
    // Sizes and margins come in hundredths of millimetres.
    const QPageSize page(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter,
                         QString::fromUtf8(size.media), QPageSize::FuzzyMatch);
    const QMarginsF margins(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
    setup.pageLayout = QPageLayout(page, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
    setup.resolution = defaultResolution(dest.get(), info.get());
    return setup;
}

std::optional<PrinterSetup> DefaultSetup()
{
    return QueueDefaults(QString());
}

int SubmitPdf(const PrinterSetup& setup, const QString& pdfPath, const QString& title, int copies, QString* error)
{
    // cupsAddOption may move the array and returns the new count, so both are passed through every
    // call and freed together at the end.
    cups_option_t* options = nullptr;
    int count = 0;
    const QByteArray media = mediaName(setup.pageLayout.pageSize());
    if (!media.isEmpty())
        count = cupsAddOption(CUPS_MEDIA, media.constData(), count, &options);
    count = cupsAddOption(CUPS_COPIES, QByteArray::number(copies).constData(), count, &options);
    count = cupsAddOption(CUPS_SIDES, sides(setup), count, &options);
    count = cupsAddOption(CUPS_PRINT_COLOR_MODE,
                          setup.colorMode == PrinterSetup::ColorMode::Color ? CUPS_PRINT_COLOR_MODE_COLOR
                                                                            : CUPS_PRINT_COLOR_MODE_MONOCHROME,
                          count, &options);
    count = cupsAddOption("printer-resolution", (QByteArray::number(setup.resolution) + "dpi").constData(), count,
                          &options);
    count = cupsAddOption("document-format", CUPS_FORMAT_PDF, count, &options);

    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, setup.printerName.toUtf8().constData(),
                                   QFile::encodeName(pdfPath).constData(), title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0 && error)
        *error = QString::fromUtf8(cupsLastErrorString());
    return job;
}

} // namespace CupsPrinters
