// The toolbar files a new program folder starts with, for the small buttons (prefix "R") and the
// large ones ("XR"): the icon palette of 13 rows and its texts, both bars' definitions and
// pictures as the toolbar editor's Reset lays them out, and the icon-to-function table, so a new
// user sees two toolbars whose buttons run the chart and window functions.
#pragma once

namespace demo {

// Writes them into the current folder; a set with any of its files there already is left alone.
void SchreibeStandardToolbars();

}  // namespace demo
