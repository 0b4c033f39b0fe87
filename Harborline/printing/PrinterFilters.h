#pragma once

#include <QString>

#include <array>
#include <memory>
#include <stdexcept>

/** A filter whose regular expression does not compile was needed for a job; it carries no message. */
struct InvalidPrinterFilter : std::exception
{
};

/**
 * The two filters that route a job to printer slot 2 or 3 by the tablet's printer id, each
 * compiled once when its text changes.
 *
 * A filter fits an id when the id begins with the filter's text (ignoring case) or when the
 * whole id matches it as a case-sensitive ECMAScript regular expression; an empty filter never
 * fits. Ids are cut to kMaxPrinterIdLength characters before matching, and expressions are
 * matched by an automaton whose time grows with the length of the id, not exponentially, so no
 * pattern can stall or overflow the print thread.
 */
class PrinterFilters
{
public:
    static constexpr int kMaxPrinterIdLength = 256;

    PrinterFilters();
    ~PrinterFilters();
    PrinterFilters(const PrinterFilters&) = delete;
    PrinterFilters& operator=(const PrinterFilters&) = delete;

    /** Takes the current filter texts, compiling those that changed. */
    void Update(const QString& printer2Filter, const QString& printer3Filter);

    /**
     * Slot 2 when its filter fits, else slot 3 when its filter fits, else slot 1. Throws
     * InvalidPrinterFilter when a filter that is needed (its prefix test failed) does not compile.
     */
    int SelectSlotForId(const QString& printerId) const;

private:
    class Filter;
    std::array<std::unique_ptr<Filter>, 2> m_filters;
};
