#pragma once

#include <QString>

#include <array>

/**
 * The states of the booth app in which it can send a Bluetooth command, in the order the
 * editor lists them; they are the keys of a profile's Bluetooth command map.
 */
inline constexpr int kAppStateCount = 45;
const std::array<QString, kAppStateCount>& AppStateNames();
