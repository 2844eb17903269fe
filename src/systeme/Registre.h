#pragma once
// The current user's registry, read only. On Windows it is the registry itself
// (win32::RegistreWindows in Systeme.h); elsewhere the same keys live in the user's settings
// (RegistreQt in plateforme/Plateforme.h). No toolkit here, as everywhere in this layer.
#include <optional>
#include <string>

namespace orvane {

struct ValeurRegistre {
    bool texte = true; // a text value; any other type cannot be read as text
    std::string valeur;
};

class Registre {
public:
    virtual ~Registre() = default;
    // The value `nom` of `cle` (a path from the root of the hive, with a leading backslash);
    // nothing when the key or the value does not exist. Never creates anything.
    virtual std::optional<ValeurRegistre> Lit(const std::string& cle, const std::string& nom) const = 0;
};

// The text of a value, or `defaut` when the key or the value is missing. A value of another
// type than text raises an Erreur.
std::string LitRegistre(const Registre& registre, const std::string& cle, const std::string& nom,
                        const std::string& defaut);

} // namespace orvane
