/*
 * Moves float buffers between a per-thread free list and the holder's genommen_, so a pointer from
 * neu() may be used only while its holder lives.
 */
#include "formulas/scratch_series.h"

namespace formulas {

namespace {

std::vector<std::unique_ptr<std::vector<float>>>& pool()
{
    thread_local std::vector<std::unique_ptr<std::vector<float>>> frei;
    return frei;
}

}  // namespace

float* Hilfsreihen::neu()
{
    auto& frei = pool();
    std::unique_ptr<std::vector<float>> r;
    if (frei.empty()) {
        r = std::make_unique<std::vector<float>>();
    } else {
        r = std::move(frei.back());
        frei.pop_back();
    }
    // Overwrites what an earlier user left and reuses the capacity if it suffices.
    r->assign(static_cast<size_t>(laenge_), 0.0f);
    genommen_.push_back(std::move(r));
    return genommen_.back()->data();
}

Hilfsreihen::~Hilfsreihen()
{
    for (auto& r : genommen_) pool().push_back(std::move(r));
}

}  // namespace formulas
