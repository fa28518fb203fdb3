// The notices a test provokes: their texts are recorded, and the modal boxes that show them are
// closed as a user's "OK" would, so the code behind them goes on.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vxtest {

class Hinweise {
public:
    Hinweise();
    ~Hinweise();
    Hinweise(const Hinweise&) = delete;
    Hinweise& operator=(const Hinweise&) = delete;

    std::vector<std::string> texte;

private:
    struct Schliesser;
    std::unique_ptr<Schliesser> schliesser_;
};

}  // namespace vxtest
