#pragma once
// A platform that records what the windows would open, play or copy, and answers registry,
// documents-folder, typeface and memory questions from its fields. In place while it lives.
#include "plateforme/Plateforme.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test {

class RegistreTest : public orvane::Registre {
public:
    void fixe(const std::string& cle, const std::string& nom, const std::string& texte);
    void fixeNonTexte(const std::string& cle, const std::string& nom); // a number, say
    std::optional<orvane::ValeurRegistre> Lit(const std::string& cle, const std::string& nom) const override;

private:
    std::map<std::pair<std::string, std::string>, orvane::ValeurRegistre> valeurs_;
};

class PlateformeTest : public orvane::Plateforme {
public:
    RegistreTest registreTest;
    std::string documents = "/nulle-part/Documents";
    std::vector<std::string> ouverts; // files opened with the shell's "open"
    bool lanceur = true;              // false: the system has no way to open anything
    std::vector<orvane::Bip> bips;
    int clignotements = 0;
    std::optional<QFont> policeBoiteMessage;
    orvane::EtatMemoire memoire{8ULL << 30, 42, 3ULL << 30};
    QString pressePapier;

    const orvane::Registre& registre() const override { return registreTest; }
    std::string DossierDocuments() const override { return documents; }
    bool OuvreFichier(const std::string& chemin, QWidget*) override
    {
        if (lanceur)
            ouverts.push_back(chemin);
        return lanceur;
    }
    void JoueBip(orvane::Bip bip) override { bips.push_back(bip); }
    void Clignote(QWidget*, bool inverse) override { clignotements += inverse ? 1 : 0; }
    std::optional<QFont> PoliceBoiteMessage() const override { return policeBoiteMessage; }
    orvane::EtatMemoire Memoire() const override { return memoire; }
    void CopiePressePapier(const QString& texte) override { pressePapier = texte; }

private:
    orvane::PlateformeSubstituee substitution_{*this};
};

} // namespace test
