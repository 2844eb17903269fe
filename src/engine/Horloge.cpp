/*
 * Reads the local date and time from the system clock, and draws integers from a seedable 64-bit
 * Mersenne Twister.
 */
#include "engine/Horloge.h"

#include <ctime>

namespace orvane {

DateHeure HorlogeSysteme::maintenant() const
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, hence the adjustments.
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

int HasardStandard::tire(int borne)
{
    // borne must be at least 1 for the range 0 to borne - 1 to exist.
    return std::uniform_int_distribution<int>(0, borne - 1)(generateur_);
}

} // namespace orvane
