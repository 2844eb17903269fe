// libFuzzer target: a mutated Money Manager EX file is migrated whole, through the engine,
// into a temporary dossier. An error of the program's own kind is an expected answer to a bad
// file; anything else stops the fuzzer: another exception, a sanitizer report, a source whose
// bytes changed, or a file of the run left behind.
#include "common/Erreurs.h"
#include "data/DmBase.h"
#include "engine/Migration.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <typeinfo>

namespace {

namespace fs = std::filesystem;

// Every display call is a no-op, and DemandeConfirmation always answers false, so a run never
// waits on a person.
class AffichageMuet : public orvane::AffichageProgression {
public:
    void AfficheEtape(const std::string&) override { }
    void FixeBarreTable(int) override { }
    void FixeMaxBarreTable(int) override { }
    void AvanceBarreTable() override { }
    void RemplitBarreTable() override { }
    void AvanceBarreTotal() override { }
    void RemplitBarreTotal() override { }
    void TraiteEvenements() override { }
    void Pause(int) override { }
    void CurseurOccupe(bool) override { }
    void ActiveAnnuler(bool) override { }
    std::string TitreFenetre() const override { return "Migration en cours"; }
    void SignaleErreur(const std::string&, const std::string&, const std::string&) override { }
    bool DemandeConfirmation(const std::string&, const std::string&, const std::string&) override { return false; }
    void FermeFenetre() override { }
};

// Every input sees the same moment, so the time cannot make two runs of one input differ.
class HorlogeFixe : public orvane::Horloge {
public:
    orvane::DateHeure maintenant() const override { return {{2026, 3, 25}, 14, 5, 9}; }
};

// The seed is ignored and every draw returns 0.
class HasardFixe : public orvane::Hasard {
public:
    void amorce(std::uint64_t) override { }
    int tire(int) override { return 0; }
};

// libFuzzer treats abort as a crash and saves the input that caused it.
[[noreturn]] void Echec(const std::string& texte)
{
    std::cerr << "MigrationFuzz : " << texte << std::endl;
    std::abort();
}

// Created once per process and reused for every input. /dev/shm is preferred when it exists, so
// the per-input writes stay in memory on Linux.
const fs::path& Repertoire()
{
    static const fs::path repertoire = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // mkdtemp replaces the XXXXXX in place inside the buffer, which is why the string is
        // passed mutable and then returned as the path.
        std::string modele = (base / "orvane-fuzz-XXXXXX").string();
        if (!mkdtemp(modele.data()))
            Echec("impossible de créer le répertoire de travail");
        return fs::path(modele);
    }();
    return repertoire;
}

std::string Lit(const fs::path& chemin)
{
    std::ifstream fichier(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    // The same two paths serve every input. The clean-up at the end is what keeps inputs from
    // seeing each other's files.
    const fs::path source = Repertoire() / "source.mmb";
    const fs::path dossier = Repertoire() / "dossier.ovd";
    const std::string octets(reinterpret_cast<const char*>(donnees), taille);
    {
        // trunc makes a shorter input replace a longer earlier one completely.
        std::ofstream fichier(source, std::ios::binary | std::ios::trunc);
        fichier << octets;
    }

    orvane::TdmBase dm;
    AffichageMuet affichage;
    HorlogeFixe horloge;
    HasardFixe hasard;
    orvane::Migration migration({.sNomFicMNY = source.string(),
                                 .sNomFicOVD = dossier.string(),
                                 .sNomFicLog = orvane::NomFichierLog(dossier.string()),
                                 .sNom = "Dupont",
                                 .sPrenom = "Jean"},
                                dm, affichage, horloge, hasard,
                                orvane::EmplacementProgramme{Repertoire() / "migrmmex", ORVANE_FUZZ_PROGRAMME});
    // Only orvane::Erreur is accepted. Any other std::exception aborts with its dynamic type and
    // message. Anything not derived from std::exception is not caught here.
    try {
        migration.LanceTraitement();
    } catch (const orvane::Erreur&) {
        // A file the program refuses, with a message: what it is meant to do.
    } catch (const std::exception& e) {
        Echec(std::string("exception inattendue : ") + typeid(e).name() + " : " + e.what());
    }
    // This runs after a failure as well as after a success, since either may leave the temporary
    // dossier behind.
    if (!migration.SupprimeDossierProvisoire())
        Echec("le dossier provisoire n'a pas pu être supprimé");
    // The source is read back whole and compared byte for byte with the input.
    if (Lit(source) != octets)
        Echec("le fichier source a changé");
    // A name starting with '~' aborts. Every other entry except the source is removed, so the next
    // input starts from a directory holding only source.mmb.
    for (const auto& entree : fs::directory_iterator(Repertoire())) {
        const std::string nom = entree.path().filename().string();
        if (!nom.empty() && nom[0] == '~')
            Echec("fichier laissé par le run : " + nom);
        if (nom != "source.mmb")
            fs::remove(entree.path());
    }
    return 0;
}
