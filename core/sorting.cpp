#include "sorting.h"

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <cmath>
#include <utility>

namespace tix {

namespace {

// Raised by an index outside an array; caught at the top, where it ends the sort.
struct SortingIndexError {};

class SortingRun {
public:
    SortingRun(std::vector<std::string>& texte, int16_t modus, bool mitPartner, std::vector<int32_t>& partner,
               const SortVarianten& varianten)
        : texte_(texte), partner_(partner), mitPartner_(mitPartner),
          byNumber_(modus != 1 && modus != 2), descending_(modus != 1 && modus != 3), varianten_(varianten)
    {
    }

    void sort(int32_t lo, int32_t hi)
    {
        // The larger side goes round the loop, so the stack stays logarithmic.
        while (lo < hi) {
            int32_t i = lo, j = hi;
            partition(lo, hi, i, j);
            if (j - lo < hi - i) {
                if (lo < j) sort(lo, j);
                lo = i;
            } else {
                if (i < hi) sort(i, hi);
                hi = j;
            }
        }
    }

private:
    struct Key {
        double number;
        const std::string* text;
    };

    void checkIndex(int32_t index) const
    {
        if (index < 0 || static_cast<size_t>(index) >= texte_.size()) throw SortingIndexError{};
    }

    Key key(int32_t index) const
    {
        checkIndex(index);
        const std::string& t = texte_[static_cast<size_t>(index)];
        if (!byNumber_) return {0.0, &t};
        const double v = core::Val(t);
        return {varianten_.zahlenAlsDouble ? v : static_cast<double>(static_cast<float>(v)), &t};
    }

    // Negative when a sorts before b in the requested order, positive when after.
    int compare(const Key& a, const Key& b) const
    {
        int c = 0;
        if (byNumber_ && a.number != b.number) c = a.number < b.number ? -1 : 1;
        else c = a.text->compare(*b.text) < 0 ? -1 : (*a.text == *b.text ? 0 : 1);
        return descending_ ? -c : c;
    }

    void exchange(int32_t i, int32_t j)
    {
        checkIndex(i);
        checkIndex(j);
        if (mitPartner_) {
            if (static_cast<size_t>(i) >= partner_.size() || static_cast<size_t>(j) >= partner_.size())
                throw SortingIndexError{};
            std::swap(partner_[static_cast<size_t>(i)], partner_[static_cast<size_t>(j)]);
        }
        texte_[static_cast<size_t>(i)].swap(texte_[static_cast<size_t>(j)]);
    }

    void partition(int32_t lo, int32_t hi, int32_t& i, int32_t& j)
    {
        // Pivot index: lo/2 + hi/2 rounded half to even; its value is fixed for the pass.
        const auto m = static_cast<int32_t>(core::RoundHalfEven(lo / 2.0 + hi / 2.0));
        const Key pk = key(m);
        const std::string pivotText = *pk.text;
        const Key pivot{pk.number, &pivotText};
        do {
            while (i < hi && compare(key(i), pivot) < 0) ++i;
            while (j > lo && compare(key(j), pivot) > 0) --j;
            if (i <= j) {
                if (!varianten_.gleicheNichtTauschen || texte_[static_cast<size_t>(i)] != texte_[static_cast<size_t>(j)])
                    exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
    }

    std::vector<std::string>& texte_;
    std::vector<int32_t>& partner_;
    bool mitPartner_;
    bool byNumber_;
    bool descending_;
    SortVarianten varianten_;
};

}  // namespace

void Sortiere(int32_t erster, int32_t letzter, std::vector<std::string>& texte, int16_t modus, int16_t mitPartner,
              std::vector<int32_t>& partner)
{
    Sortiere(erster, letzter, texte, modus, mitPartner, partner, SortVarianten{});
}

void Sortiere(int32_t erster, int32_t letzter, std::vector<std::string>& texte, int16_t modus, int16_t mitPartner,
              std::vector<int32_t>& partner, const SortVarianten& varianten)
{
    try {
        SortingRun(texte, modus, mitPartner == 1, partner, varianten).sort(erster, letzter);
    } catch (const SortingIndexError&) {
        if (varianten.fehlerWeitergeben) core::raiseError(core::err::Index);
        // An index outside the arrays ends the sort; what was exchanged stays exchanged.
    } catch (const core::RuntimeError&) {
        // So does a number beyond the double range in one of the texts.
        if (varianten.fehlerWeitergeben) throw;
    }
}

}  // namespace tix
