/*
 * Turns the announced content into one JSON datagram, leaving out the computer name, the
 * connection and the camera when there is none.
 */
#include "link/DiscoveryDatagram.h"

#include "link/JsonText.h"
#include "link/LinkProof.h"

#include <nlohmann/json.hpp>

QByteArray BuildDiscoveryDatagram(const DiscoveryContent& content)
{
    // Members keep insertion order, so the order of these statements is the order in the datagram.
    nlohmann::ordered_json json;
    json["msg"] = "CAMS";
    json["version"] = (QStringLiteral("Quillon (Win) ") + content.versionText).toStdString();
    json["build"] = content.buildDate.toStdString();
    if (!content.computerName.isEmpty())
        json["computerName"] = content.computerName.toStdString();
    json["port"] = content.port;
    json["t"] = content.time;
    // Made from the same time as "t", so that a receiver can recompute it.
    json["hash"] = LinkProof::DiscoveryHash(content.time).toStdString();
    if (!content.connectedTo.isEmpty())
        json["connected_to"] = content.connectedTo.toStdString();
    if (content.camera) {
        json["camera"] = {{"model", content.camera->model.toStdString()},
                          {"sn", content.camera->serialNumber.toStdString()},
                          {"artist", content.camera->artist.toStdString()}};
    }
    return JsonBytes(json);
}
