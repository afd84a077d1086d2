#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the input as text and the check that stops
// the run (so libFuzzer keeps the input) when a property does not hold.
namespace fuzz {

// The input as UTF-8 text; invalid sequences become replacement characters.
QString text(const std::uint8_t* data, std::size_t size);

// The text before the first line break, and the text after it.
struct Lines {
    QString first;
    QString rest;
};
Lines firstLine(const QString& text);

// A number written in the input ("1.5", "-1e300", "nan", "inf"); 0 for text
// that is no number.
double number(const QString& text);

// Runs the process in the time zone of the module's users, whose past
// daylight-saving changes skipped midnight.
void useUsersTimeZone();

// Aborts with the property's description when it does not hold.
void require(bool holds, const char* property);

} // namespace fuzz
