#pragma once
// What a standard-value table must hold for its search to mean anything:
// resistances, each a finite positive single, strictly ascending. Zeros,
// NaN, infinities or values out of order would be printed as resistors.
#include "tables/record_file.h"

namespace zelt {

// Whether `value` may follow `previous` in a table (previous 0 for the
// first record). Positive and finite as the single the program keeps.
bool isNextTableValue(double previous, double value);

// Reads every record from the first: false at the first that cannot be
// read or may not follow the one before it.
bool holdsSoundValues(RecordFile& table);

}  // namespace zelt
