#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

/** Files sent to a running hub as the booth tablet "Booth iPad" sends them. */
namespace TabletUpload {

/** One file for send: its path below the tablet's folder and its bytes. */
nlohmann::json file(const std::string& path, const QByteArray& bytes);

/** Sends the files to the hub on port 5502, one FILE message each; true when every one was answered OK. */
bool send(const std::vector<nlohmann::json>& files);

} // namespace TabletUpload
