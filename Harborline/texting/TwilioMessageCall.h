#pragma once

#include "texting/TextHttp.h"

#include <QString>

#include <functional>
#include <optional>

/** One text as the messaging service's Messages call takes it. */
struct TwilioMessage
{
    QString accountSid;
    QString authToken; // deciphered; never logged
    QString from;
    QString to;
    QString body;
    QString mediaUrl; // sent only when not empty
};

/**
 * Sends the text: POST to GetTwilioAccountsUrl() + "/" + account + "/Messages" with the form
 * fields To, From, Body and, when set, MediaUrl, in that order, and Basic authorisation of
 * account ":" token. A 201 reply means the service took the text, whatever its body says; then
 * accepted runs and the result is empty. Otherwise the result is the error text, built from the
 * status and the service's XML reply (requestPath names the request in it).
 */
std::optional<QString> SendTwilioMessage(const TwilioMessage& message, const QString& requestPath,
                                         const std::function<void()>& accepted = {},
                                         const TextHttpLimits& limits = {});

/** The error text of a reply that is not a 201. */
QString TwilioReplyError(const TextHttpReply& reply, const QString& requestPath);
