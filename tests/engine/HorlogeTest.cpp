#include "engine/Horloge.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <ctime>
#endif

namespace {

// The local time as the system itself gives it, by another path than the clock under test.
orvane::DateHeure HeureLocaleDuSysteme()
{
#ifdef _WIN32
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {{t.wYear, t.wMonth, t.wDay}, t.wHour, t.wMinute, t.wSecond};
#else
    timespec maintenant{};
    clock_gettime(CLOCK_REALTIME, &maintenant);
    tm local{};
    localtime_r(&maintenant.tv_sec, &local);
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
#endif
}

TEST(HorlogeSysteme, DonneLHeureLocaleDuSysteme)
{
    const orvane::DateHeure avant = HeureLocaleDuSysteme();
    const orvane::DateHeure lue = orvane::HorlogeSysteme().maintenant();
    const orvane::DateHeure apres = HeureLocaleDuSysteme();
    EXPECT_LE(avant, lue);
    EXPECT_LE(lue, apres);
}

} // namespace
