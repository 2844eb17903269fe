#pragma once
// The system's error texts are English: they are said in French first, the system's own
// text after it in parentheses, so that a person can act on them.
#include <string>
#include <system_error>

namespace orvane {

// "le disque est plein (No space left on device)" for ENOSPC.
std::string MessageSysteme(int numeroErreur);
std::string MessageSysteme(const std::error_code& code);

} // namespace orvane
