#pragma once

#include <functional>
#include <map>

#include <QDateTime>
#include <QString>

#include <pugixml.hpp>

#include "email/SentRecord.h"

class HubState;
struct EmailRequestError;

/** How one request of a sending pass ended. */
enum class RequestDisposition { Done, StaysPending };

using SendRequestStep = std::function<RequestDisposition(const QString& path, qint64 queuedTime)>;

/**
 * One pass of a sender over its pending requests (path to the time first examined): each one
 * queued at least minimumAgeSeconds before passTime goes to send, and leaves the queue unless it
 * stays pending. A request whose step throws leaves the queue after failed(path). Stops before the
 * next request once sending is switched off.
 */
void runSendingPass(const HubState& state, std::map<QString, qint64>& pending, qint64 passTime, int minimumAgeSeconds,
                    const SendRequestStep& send, const std::function<void(const QString& path)>& failed);

/** Ends the request under way unsent; nothing is written, so it is examined again after a restart. */
[[noreturn]] void rejectRequest(const QString& text);

/** What becomes of a request that ended with error: only one to retry later stays pending. */
RequestDisposition dispositionAfter(const EmailRequestError& error);

/** The parent's child element named tag; rejects the request at path when there is none. */
pugi::xml_node requiredRequestChild(const pugi::xml_node& parent, const char* tag, const QString& path);

/** The sent record's entry of the request at path, read as bytes and accepted at when. */
SentRecord::Entry sentRecordEntry(const QByteArray& bytes, const QDateTime& when, const QString& path);
