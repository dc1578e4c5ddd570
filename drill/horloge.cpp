/*
 * Turns the system clock's time since the epoch into milliseconds elapsed in the current UTC day.
 */
#include "horloge.h"

#include <chrono>

namespace drill {

int HorlogeSysteme::millisecondesDuJour() {
    using namespace std::chrono;
    const auto depuisEpoque = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    // The remainder by a day's 86,400,000 ms keeps the result in 0..86'399'999, within int range.
    return static_cast<int>(depuisEpoque.count() % (24LL * 60 * 60 * 1000));
}

} // namespace drill
