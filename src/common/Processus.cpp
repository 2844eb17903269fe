#include "common/Processus.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace orvane {

std::int64_t IdProcessus()
{
#ifdef _WIN32
    return static_cast<std::int64_t>(GetCurrentProcessId());
#else
    return static_cast<std::int64_t>(getpid());
#endif
}

bool ProcessusVivant(std::int64_t id)
{
    if (id <= 0)
        return false;
#ifdef _WIN32
    HANDLE processus = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!processus)
        return GetLastError() == ERROR_ACCESS_DENIED; // it exists, but belongs to someone else
    DWORD code = 0;
    const bool actif = GetExitCodeProcess(processus, &code) && code == STILL_ACTIVE;
    CloseHandle(processus);
    return actif;
#else
    if (id > 0x7fffffff)
        return false;
    // EPERM: the process exists but belongs to someone else.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
#endif
}

} // namespace orvane
