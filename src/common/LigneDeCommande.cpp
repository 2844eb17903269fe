/*
 * Gives the console programs their arguments in UTF-8 and makes the Windows console show UTF-8. On
 * other systems argv is returned as is and the console calls do nothing.
 */
#include "common/LigneDeCommande.h"

#include "common/Chemins.h"

#include <cstdio>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>
#endif

namespace orvane {

std::vector<std::string> ArgumentsUtf8(int argc, char** argv)
{
#ifdef _WIN32
    int nombre = 0;
    if (wchar_t** larges = CommandLineToArgvW(GetCommandLineW(), &nombre)) {
        std::vector<std::string> arguments;
        // Index 0 is the program's name, skipped like argv[0]. If the wide command line cannot be
        // split, argv is used after all.
        for (int i = 1; i < nombre; ++i)
            arguments.push_back(TexteChemin(std::filesystem::path(larges[i])));
        LocalFree(larges);
        return arguments;
    }
#endif
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void AttacheConsoleParente()
{
#ifdef _WIN32
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // stdout and stderr are rebound to the attached console. If either rebinding fails, the
        // code page is left alone.
        if (!std::freopen("CONOUT$", "w", stdout) || !std::freopen("CONOUT$", "w", stderr))
            return;
        SetConsoleOutputCP(CP_UTF8);
    }
#endif
}

void PrepareConsole()
{
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
    // The progress line is redrawn with terminal sequences.
    const HANDLE erreurs = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode fails when stderr is redirected to a file or a pipe, which then gets no mode
    // change.
    if (erreurs != INVALID_HANDLE_VALUE && GetConsoleMode(erreurs, &mode))
        SetConsoleMode(erreurs, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#endif
}

} // namespace orvane
