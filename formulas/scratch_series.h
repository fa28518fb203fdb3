// Scratch series for one evaluator or dispatcher call, taken from the thread's pool and given
// back when the holder goes out of scope, so repeated chart paints reuse their memory instead
// of allocating and freeing it per call. Every series handed out is all 0.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace formulas {

class Hilfsreihen {
public:
    // Series of `laenge` elements each.
    explicit Hilfsreihen(int32_t laenge) : laenge_(laenge) {}
    ~Hilfsreihen();
    Hilfsreihen(const Hilfsreihen&) = delete;
    Hilfsreihen& operator=(const Hilfsreihen&) = delete;

    float* neu();

private:
    int32_t laenge_;
    std::vector<std::unique_ptr<std::vector<float>>> genommen_;
};

}  // namespace formulas
