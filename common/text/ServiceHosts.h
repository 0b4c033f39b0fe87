#pragma once

#include <QString>

#include <functional>

/**
 * Where the programs' outside services live. The defaults are build settings; the hub sets
 * mapToAlternateViewer from its settings and takes the addresses stored in its key where set,
 * and tests point the services at loopback.
 * The current value is process-wide and may be read from any thread.
 */
struct ServiceHosts
{
    QString shortenerHost;        // the host short links begin with
    QString shortenerEndpoint;    // the create call; empty = "https://" + shortenerHost + "/api-create.php"
    QString viewerHost;           // primary photo viewer site
    QString alternateViewerHost;  // alternate photo viewer site
    bool mapToAlternateViewer = false;
    QString twilioApiBase;        // scheme and host of the Twilio REST interface
    QString mediaHost;            // host[:port] of the media server, always reached over HTTPS
    QString mediaAnswerRule;      // the text whose SHA-1 answers the media server's challenge ("{challenge}" in it)

    static ServiceHosts defaults();
    static ServiceHosts current();
    static void setCurrent(const ServiceHosts& hosts);
    /** Changes the current value in one step, so changes made by two threads are both kept. */
    static void update(const std::function<void(ServiceHosts&)>& change);

    QString shortenerCreateUrl() const;
};

/** The base address of Twilio's REST Accounts resource: twilioApiBase + "/2010-04-01/Accounts". */
QString GetTwilioAccountsUrl();
