/*
 * Sets up the shared request queue for texts by giving it TextRequestFile's text_info lookup and
 * its finished test.
 */
#include "texting/TextQueue.h"

#include "texting/TextRequestFile.h"

TextQueue::TextQueue(SentRecord& record, LogLine logLine, Clock clock)
    : RequestQueue(requestKindOf(QStringLiteral("Send text thread"), QStringLiteral("text"), &TextRequestFile::TextInfo,
                                 &TextRequestFile::IsFinished),
                   record, std::move(logLine), std::move(clock))
{
}
