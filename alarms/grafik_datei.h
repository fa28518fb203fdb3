// grafik.dat in the program folder: every drawing object between runs. Line 1 holds the count
// N, then blocks of fields for every object in table order (block 1: key, type, both anchors,
// text, alarm bits, interval; then minutes and tick factor; pen and colour; log flag; fill;
// both tick times; folder; second colour), one value a line, 1 + 19 N lines. A file that ends
// after any block is still read; the missing fields keep their defaults.
#pragma once

namespace tix {

// Replaces the table by the file's objects and fills missing anchor tick times; a missing
// file gives an empty table of capacity 100.
void Ge_lesen();
// Writes every object whose key is neither empty nor begins with "-", replacing the file
// through a temporary one; a failed write keeps the old file and logs "F:GeSchreiben".
void GeSchreiben();

}  // namespace tix
