#pragma once
#include "common/Chemins.h"

#include <filesystem>

namespace test {

// A fresh folder, removed with everything in it when the object goes.
class DossierTemporaire {
public:
    DossierTemporaire();
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    const std::filesystem::path& chemin() const { return chemin_; }
    // The name is UTF-8, on Windows too.
    std::filesystem::path operator/(const std::string& nom) const { return chemin_ / orvane::CheminTexte(nom); }

private:
    std::filesystem::path chemin_;
};

std::string LitFichier(const std::filesystem::path& chemin);
void EcritFichier(const std::filesystem::path& chemin, const std::string& contenu);

} // namespace test
