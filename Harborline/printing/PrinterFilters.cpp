#include "printing/PrinterFilters.h"

#include <QRegularExpression>

#include <regex>

// One filter text with its compiled expression.
//
// An expression is valid when it is ECMAScript (std::regex decides, as the grammar is theirs) and
// compiles for PCRE2, which matches it: PCRE2 limits nesting when compiling and the work of one
// match, so a pattern such as (a*)*b fails a match instead of taking forever, and it never recurses
// on the machine stack. Compiling with PCRE2 first keeps the nesting that std::regex sees small.
class PrinterFilters::Filter
{
public:
    explicit Filter(QString text)
        : m_text(std::move(text))
    {
        if (m_text.isEmpty())
            return;
        m_expression = QRegularExpression(QRegularExpression::anchoredPattern(m_text));
        if (!m_expression.isValid())
            return;
        try {
            const std::wregex ecmaScript(m_text.toStdWString(), std::regex_constants::ECMAScript);
            m_valid = true;
            m_expression.optimize();
        } catch (const std::regex_error&) {
        }
    }

    const QString& text() const { return m_text; }

    bool fits(const QString& printerId) const
    {
        if (m_text.isEmpty())
            return false;
        if (printerId.size() >= m_text.size()
            && QStringView(printerId).left(m_text.size()).compare(m_text, Qt::CaseInsensitive) == 0)
            return true;
        if (!m_valid)
            throw InvalidPrinterFilter();
        return m_expression.match(QStringView(printerId).left(kMaxPrinterIdLength)).hasMatch();
    }

private:
    QString m_text;
    QRegularExpression m_expression;
    bool m_valid = false;
};

PrinterFilters::PrinterFilters()
{
    Update(QString(), QString());
}

PrinterFilters::~PrinterFilters() = default;

void PrinterFilters::Update(const QString& printer2Filter, const QString& printer3Filter)
{
    const std::array<const QString*, 2> texts{&printer2Filter, &printer3Filter};
    for (size_t i = 0; i < m_filters.size(); ++i) {
        if (!m_filters[i] || m_filters[i]->text() != *texts[i])
            m_filters[i] = std::make_unique<Filter>(*texts[i]);
    }
}

int PrinterFilters::SelectSlotForId(const QString& printerId) const
{
    if (m_filters[0]->fits(printerId))
        return 2;
    if (m_filters[1]->fits(printerId))
        return 3;
    return 1;
}
