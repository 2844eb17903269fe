// I/O faults injected under SQLite, the way its own test harness does it: a VFS that wraps
// the default one fails the Nth write, sync or size change of the run's temporary dossier.
// For every N of a small migration, the dossier and the log already at the path stay byte
// for byte as they were, and no file of the run is left behind.
#include "support/Banc.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace {

namespace fs = std::filesystem;

enum class Operation { Ecriture, Synchronisation, Taille };

// The fault to inject, shared with the VFS's C callbacks.
struct Panne {
    Operation operation = Operation::Ecriture;
    int rang = 0; // the operation that fails, counted from 1; 0 for none
    int vues = 0; // operations of that kind seen so far
    bool survenue = false;
};
Panne panne;

struct FichierPanne {
    sqlite3_file base;
    sqlite3_file* reel; // the default VFS's file, allocated right after this one
    bool surveille;     // the run's temporary dossier
};

sqlite3_vfs* vfsDefaut = nullptr;

sqlite3_file* Reel(sqlite3_file* f)
{
    return reinterpret_cast<FichierPanne*>(f)->reel;
}

bool Echoue(sqlite3_file* f, Operation operation)
{
    auto* fichier = reinterpret_cast<FichierPanne*>(f);
    if (!fichier->surveille || panne.operation != operation)
        return false;
    if (++panne.vues != panne.rang)
        return false;
    panne.survenue = true;
    return true;
}

int Ferme(sqlite3_file* f)
{
    return Reel(f)->pMethods->xClose(Reel(f));
}
int Lit(sqlite3_file* f, void* tampon, int n, sqlite3_int64 position)
{
    return Reel(f)->pMethods->xRead(Reel(f), tampon, n, position);
}
int Ecrit(sqlite3_file* f, const void* tampon, int n, sqlite3_int64 position)
{
    if (Echoue(f, Operation::Ecriture))
        return SQLITE_IOERR_WRITE;
    return Reel(f)->pMethods->xWrite(Reel(f), tampon, n, position);
}
int Tronque(sqlite3_file* f, sqlite3_int64 taille)
{
    if (Echoue(f, Operation::Taille))
        return SQLITE_IOERR_TRUNCATE;
    return Reel(f)->pMethods->xTruncate(Reel(f), taille);
}
int Synchronise(sqlite3_file* f, int drapeaux)
{
    if (Echoue(f, Operation::Synchronisation))
        return SQLITE_IOERR_FSYNC;
    return Reel(f)->pMethods->xSync(Reel(f), drapeaux);
}
int Taille(sqlite3_file* f, sqlite3_int64* taille)
{
    return Reel(f)->pMethods->xFileSize(Reel(f), taille);
}
int Verrouille(sqlite3_file* f, int niveau)
{
    return Reel(f)->pMethods->xLock(Reel(f), niveau);
}
int Deverrouille(sqlite3_file* f, int niveau)
{
    return Reel(f)->pMethods->xUnlock(Reel(f), niveau);
}
int VerrouReserve(sqlite3_file* f, int* reserve)
{
    return Reel(f)->pMethods->xCheckReservedLock(Reel(f), reserve);
}
int Controle(sqlite3_file* f, int operation, void* argument)
{
    return Reel(f)->pMethods->xFileControl(Reel(f), operation, argument);
}
int Secteur(sqlite3_file* f)
{
    return Reel(f)->pMethods->xSectorSize(Reel(f));
}
int Caracteristiques(sqlite3_file* f)
{
    return Reel(f)->pMethods->xDeviceCharacteristics(Reel(f));
}

// Version 1 of the methods: no shared memory and no memory mapping, which a dossier written
// in one transaction with its journal in memory does not use.
const sqlite3_io_methods methodes
    = {1,          Ferme,        Lit,           Ecrit,    Tronque, Synchronise,      Taille,
       Verrouille, Deverrouille, VerrouReserve, Controle, Secteur, Caracteristiques, nullptr,
       nullptr,    nullptr,      nullptr,       nullptr,  nullptr};

int Ouvre(sqlite3_vfs*, sqlite3_filename nom, sqlite3_file* f, int drapeaux, int* drapeauxSortie)
{
    auto* fichier = reinterpret_cast<FichierPanne*>(f);
    fichier->reel = reinterpret_cast<sqlite3_file*>(fichier + 1);
    fichier->surveille = nom && std::strstr(nom, "~famille.ovd.") != nullptr;
    fichier->base.pMethods = nullptr;
    const int code = vfsDefaut->xOpen(vfsDefaut, nom, fichier->reel, drapeaux, drapeauxSortie);
    if (fichier->reel->pMethods)
        fichier->base.pMethods = &methodes;
    return code;
}

sqlite3_vfs vfsPannes;

class PannesDisque : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vfsDefaut = sqlite3_vfs_find(nullptr);
        vfsPannes = *vfsDefaut;
        vfsPannes.iVersion = vfsDefaut->iVersion;
        vfsPannes.szOsFile = static_cast<int>(sizeof(FichierPanne)) + vfsDefaut->szOsFile;
        vfsPannes.zName = "pannes";
        vfsPannes.pNext = nullptr;
        vfsPannes.xOpen = Ouvre;
        ASSERT_EQ(sqlite3_vfs_register(&vfsPannes, 1), SQLITE_OK);
    }
    static void TearDownTestSuite()
    {
        sqlite3_vfs_unregister(&vfsPannes);
        sqlite3_vfs_register(vfsDefaut, 1);
    }

    PannesDisque()
    {
        banc.source.devise(1, "Euro", "EUR");
        banc.source.devise(2, "Dollar", "USD");
        banc.source.compte(1, "Compte courant", 1, 100);
        banc.source.compte(2, "Compte USD", 2);
        banc.source.categorie(1, "Alimentation");
        banc.source.tiers(1, "Boulangerie", 1);
        for (int i = 1; i <= 40; ++i)
            banc.source.operation(i, 1 + i % 2, i % 3 ? "Withdrawal" : "Deposit", 10.5 * i, "2018-04-26", 1, 1, -1,
                                  i % 7 ? -1 : 2 - i % 2, 12);
        // A first, complete run leaves the dossier and the log that every failed run must keep.
        panne = {};
        if (banc.lance())
            throw std::runtime_error("la migration de référence a échoué");
        dossierAvant = test::LitFichier(banc.cheminDossier());
        logAvant = test::LitFichier(banc.cheminLog());
    }

    test::Banc banc;
    std::string dossierAvant;
    std::string logAvant;
};

TEST_F(PannesDisque, ChaquePanneLaisseLeDossierEtSonCompteRenduIntacts)
{
    int points = 0;
    std::string detail;
    for (const Operation operation : {Operation::Ecriture, Operation::Synchronisation, Operation::Taille}) {
        const int avant = points;
        for (int rang = 1;; ++rang) {
            SCOPED_TRACE("opération " + std::to_string(static_cast<int>(operation)) + ", rang " + std::to_string(rang));
            panne = {operation, rang, 0, false};
            banc.nouvelleMigration();
            const auto erreur = banc.lance();
            const bool survenue = panne.survenue;
            panne = {};
            EXPECT_TRUE(banc.migration->SupprimeDossierProvisoire()); // as the front ends do
            if (!survenue) {
                // Past the last operation of that kind: a complete run, whose files the next ones keep.
                ASSERT_FALSE(erreur.has_value()) << *erreur;
                dossierAvant = test::LitFichier(banc.cheminDossier());
                logAvant = test::LitFichier(banc.cheminLog());
                break;
            }
            ++points;
            if (erreur) {
                EXPECT_FALSE(banc.migration->bTrtOK);
                EXPECT_TRUE(test::LitFichier(banc.cheminDossier()) == dossierAvant);
                EXPECT_TRUE(test::LitFichier(banc.cheminLog()) == logAvant);
                // Said in French, SQLite's text after it; in the failed run's log too.
                EXPECT_NE(erreur->find("sur le disque"), std::string::npos) << *erreur;
                const auto lignes = banc.lignesLog();
                ASSERT_GE(lignes.size(), 2u);
                EXPECT_EQ(lignes.back(), *erreur);
                EXPECT_EQ(banc.migration->NomFicLogEcrit(), (banc.dossier / "famille_log_echec.txt").string());
            } else {
                // SQLite got over the fault: the new dossier is whole.
                EXPECT_TRUE(banc.migration->bTrtOK);
                EXPECT_EQ(test::Valeur(banc.cheminDossier(), "PRAGMA integrity_check"), "ok");
                EXPECT_EQ(test::Valeur(banc.cheminDossier(), "SELECT count(*) FROM Ecri"), "40");
                dossierAvant = test::LitFichier(banc.cheminDossier());
                logAvant = test::LitFichier(banc.cheminLog());
            }
            for (const auto& entree : fs::directory_iterator(banc.dossier.chemin())) {
                const auto nom = entree.path().filename().string();
                EXPECT_TRUE(nom == "source.mmb" || nom == "famille.ovd" || nom == "famille_log.txt"
                            || nom == "famille_log_echec.txt")
                    << nom;
            }
        }
        static const char* const noms[] = {"écritures", "synchronisations", "changements de taille"};
        detail
            += (detail.empty() ? "" : ", ") + std::to_string(points - avant) + " " + noms[static_cast<int>(operation)];
    }
    // Writes and syncs of the dossier happen in every run; record how many points were tried.
    EXPECT_GT(points, 10);
    RecordProperty("points", points);
    std::cout << "[          ] " << points << " pannes injectées (" << detail << ")\n";
}

} // namespace
