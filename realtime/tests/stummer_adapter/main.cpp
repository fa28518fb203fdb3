// Stands in for a feed adapter that starts but never answers: no window on the bus, it only
// sleeps (for a bounded time, so that a failed test leaves nothing behind for long).
#include <chrono>
#include <thread>

int main()
{
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}
