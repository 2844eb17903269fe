#pragma once
// The command line of the console programs, in UTF-8 whatever the system. On Windows main's
// argv is in the ANSI code page, which cannot hold every file name: the arguments are taken
// from the wide command line instead, and the console is told that output is UTF-8.
#include <string>
#include <vector>

namespace orvane {

// The arguments after the program's name.
std::vector<std::string> ArgumentsUtf8(int argc, char** argv);

// Makes the console show the program's UTF-8 output (and its line redraws) as written.
void PrepareConsole();

// A windowed program's answer to --help or --version goes to the terminal it was started
// from: on Windows such a program has no console until it attaches to its parent's.
void AttacheConsoleParente();

} // namespace orvane
