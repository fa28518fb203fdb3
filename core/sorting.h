// Sorting a range of a text array in place, by text or by the number each text holds, with an
// optional partner array of longs exchanged alongside (positions or record numbers), so the
// caller can reorder other data the same way. The sort is not stable.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// Sorts texte[erster..letzter]. modus 1 text ascending, 2 text descending, 3 number ascending
// (equal numbers by text ascending), any other number descending (equal numbers by text
// descending). Numbers are read as by ValVorn from the whole text and compared as floats.
// With mitPartner 1 each exchange also exchanges partner at the same indices; otherwise the
// partner array is not touched and may be empty. An index outside an array ends the sort
// silently, leaving the arrays as far as they got.
void Sortiere(int32_t erster, int32_t letzter, std::vector<std::string>& texte, int16_t modus, int16_t mitPartner,
              std::vector<int32_t>& partner);

// The same partition sort with the tester's variants: numbers compared as doubles, identical
// texts never exchanged, and errors (an index outside an array, a number beyond the double
// range) passed to the caller instead of ending the sort silently.
struct SortVarianten {
    bool zahlenAlsDouble = false;
    bool gleicheNichtTauschen = false;
    bool fehlerWeitergeben = false;
};
void Sortiere(int32_t erster, int32_t letzter, std::vector<std::string>& texte, int16_t modus, int16_t mitPartner,
              std::vector<int32_t>& partner, const SortVarianten& varianten);

}  // namespace tix
