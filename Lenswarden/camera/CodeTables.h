#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

/** One entry of a code table: the tablet's text and the camera's code for it. */
struct CodeEntry
{
    const char* text;
    std::uint32_t code;
};

/** The tables that turn the tablet's exposure and white-balance texts into camera codes. */
namespace CodeTables {

std::span<const CodeEntry> shutterSpeeds();
std::span<const CodeEntry> apertures();
std::span<const CodeEntry> isoSpeeds();
std::span<const CodeEntry> whiteBalances();

/** The code of the first entry whose text equals text, ignoring case. */
std::optional<std::uint32_t> LookupCode(std::span<const CodeEntry> table, const QString& text);
/** The text of the first entry with this code. */
std::optional<QString> LookupText(std::span<const CodeEntry> table, std::uint32_t code);

} // namespace CodeTables
