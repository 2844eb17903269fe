#pragma once
// Error types shared by every layer. Messages are French sentences a user can act on.
#include <stdexcept>
#include <string>

namespace orvane {

// Any error raised by this program; the text is shown as is.
class Erreur : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading or writing a file failed (run log, template copy...).
class ErreurES : public Erreur {
public:
    using Erreur::Erreur;
};

// A text could not be turned into a value (a source date, for instance).
class ErreurConversion : public Erreur {
public:
    using Erreur::Erreur;
};

// A computation has no valid result (a rounding that overflows 64 bits).
class ErreurOperation : public Erreur {
public:
    using Erreur::Erreur;
};

// A database refused an operation; the text carries the database's own reason.
class ErreurDonnees : public Erreur {
public:
    using Erreur::Erreur;
};

// Raised once the user has already been told about a problem: nobody reports it again.
class AbandonSilencieux : public std::exception {
public:
    const char* what() const noexcept override { return "abandon silencieux"; }
};

} // namespace orvane
