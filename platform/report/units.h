#pragma once

#include <QtGlobal>

#include <cmath>

namespace report {

// Every position and size of the page document is a whole number of
// hundredths of a millimetre: exact enough for print, compact in memory, and
// independent of any device resolution.
using Coord = qint32;

constexpr Coord unitsPerMm = 100;

inline Coord fromMm(double mm)
{
    return static_cast<Coord>(std::lround(mm * unitsPerMm));
}
inline double toMm(Coord units)
{
    return static_cast<double>(units) / unitsPerMm;
}

// Fonts are sized in points; one point is 25.4 / 72 mm.
inline double pointsToUnits(double points)
{
    return points * 25.4 * unitsPerMm / 72.0;
}

} // namespace report
