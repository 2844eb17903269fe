#include "common/Erreurs.h"
#include "data/BaseDossier.h"
#include "data/ControlesParLesTables.h"
#include "data/SchemaDossier.h"
#include "data/TableDossier.h"
#include "support/Banc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using Lignes = std::vector<std::vector<std::string>>;

class BaseDossierTest : public testing::Test {
protected:
    BaseDossierTest()
    {
        fs::copy_file(test::CheminModele(), chemin);
        base.OuvreBaseOVD(chemin);
    }

    Lignes lis(const std::string& sql)
    {
        base.FermeBaseOVD();
        auto lignes = test::Requete(chemin, sql);
        base.OuvreBaseOVD(chemin);
        return lignes;
    }

    void taux(const std::string& de, const std::string& vers, orvane::Date date, double cours)
    {
        orvane::TableDossier changedv(base, "Changedv");
        auto ligne = changedv.nouveau();
        ligne.fixe("Devise1", de);
        ligne.fixe("Devise2", vers);
        ligne.fixe("Dtmaj", date);
        ligne.fixe("Cours", cours);
        changedv.poste(ligne);
    }

    test::DossierTemporaire dossier;
    fs::path chemin = dossier / "essai.ovd";
    orvane::BaseDossier base;
    const orvane::Date aujourdhui{2026, 3, 25};
};

TEST_F(BaseDossierTest, LeModeleContientChaqueTableEtSesIndexSousLeurNom)
{
    for (const auto& table : orvane::SchemaDossier()) {
        const auto colonnes = lis("SELECT name FROM pragma_table_info('" + table.nom + "') ORDER BY cid");
        ASSERT_EQ(colonnes.size(), table.champs.size()) << table.nom;
        for (std::size_t i = 0; i < colonnes.size(); ++i)
            EXPECT_EQ(colonnes[i][0], table.champs[i].nom) << table.nom;
        for (const auto& index : table.index) {
            const auto trouve = lis("SELECT \"unique\" FROM pragma_index_list('" + table.nom + "') WHERE name = '"
                                    + orvane::NomIndexPhysique(table.nom, index.nom) + "'");
            ASSERT_EQ(trouve.size(), 1u) << table.nom << "." << index.nom;
            EXPECT_EQ(trouve[0][0], index.unique ? "1" : "0") << table.nom << "." << index.nom;
        }
    }
    EXPECT_EQ(lis("SELECT Code FROM Param ORDER BY Code"), (Lignes{{"AFF_CONTREVALEUR"}, {"DER_CODE_RUB"}}));
    EXPECT_EQ(lis("SELECT count(*) FROM Dossier"), (Lignes{{"1"}}));
}

struct CasChamp {
    const char* table;
    const char* champ;
    orvane::Valeur valeur;
    const char* stocke; // as read back with a plain query; nullptr: the row is refused
};

// Each case is written as a whole row (poste) and field by field (fixeChamp, posteLigne), with
// SQLite checking the format's constraints and with the tables alone checking them: the outcome
// is the same, and a row kept meets every constraint.
class RegleDeChamp : public BaseDossierTest, public testing::WithParamInterface<std::tuple<CasChamp, bool, bool>> { };

// Sets a value through the setter a writer would use for its type.
void FixeChamp(orvane::TableDossier& table, int position, const orvane::Valeur& valeur)
{
    if (const auto* e = std::get_if<std::int64_t>(&valeur))
        table.fixeChamp(position, *e);
    else if (const auto* d = std::get_if<double>(&valeur))
        table.fixeChamp(position, *d);
    else if (const auto* s = std::get_if<std::string>(&valeur))
        table.fixeChampTexte(position, *s);
    else
        table.fixeChamp(position, valeur);
}

// "Devise_Lib_0_Ligne": the field, the case's place in the table below, how the row is written,
// and "_TablesSeules" when SQLite leaves the constraints to the tables.
std::string NomRegle(const testing::TestParamInfo<std::tuple<CasChamp, bool, bool>>& info)
{
    const auto& [cas, champParChamp, tablesSeules] = info.param;
    return std::string(cas.table) + "_" + cas.champ + "_" + std::to_string(info.index / 4)
           + (champParChamp ? "_ChampParChamp" : "_Ligne") + (tablesSeules ? "_TablesSeules" : "");
}

TEST_P(RegleDeChamp, ConvertitOuRefuseSansRienAjouter)
{
    const auto& [cas, champParChamp, tablesSeules] = GetParam();
    const orvane::DefTable& definition = orvane::DefinitionTable(cas.table);
    const auto avant = lis(std::string("SELECT count(*) FROM ") + cas.table);
    {
        std::optional<orvane::ControlesParLesTables> controles;
        if (tablesSeules)
            controles.emplace(base);
        orvane::TableDossier table(base, cas.table);
        auto ligne = table.nouveau();
        for (const auto& champ : definition.champs)
            if (champ.requis)
                ligne.fixe(champ.nom, champ.type == orvane::TypeChamp::Texte ? orvane::Valeur{std::string("X")}
                                                                             : orvane::Valeur{std::int64_t{1}});
        ligne.fixe(cas.champ, cas.valeur);
        const auto ecrit = [&] {
            if (!champParChamp) {
                table.poste(ligne);
                return;
            }
            // Only the fields with a value are set: those passed over are null.
            for (std::size_t i = 0; i < definition.champs.size(); ++i)
                if (!orvane::EstVide(ligne.valeur(static_cast<int>(i))))
                    FixeChamp(table, static_cast<int>(i), ligne.valeur(static_cast<int>(i)));
            table.posteLigne();
        };
        if (!cas.stocke) {
            EXPECT_THROW(ecrit(), orvane::ErreurDonnees);
        } else {
            ecrit();
        }
    }
    const auto lignes = lis(std::string("SELECT ") + cas.champ + " FROM " + cas.table + " ORDER BY rowid");
    if (!cas.stocke) {
        EXPECT_EQ(lis(std::string("SELECT count(*) FROM ") + cas.table), avant);
    } else {
        ASSERT_FALSE(lignes.empty());
        EXPECT_EQ(lignes.back()[0], cas.stocke);
        EXPECT_EQ(lis("PRAGMA quick_check"), (Lignes{{"ok"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RegleDeChamp,
    testing::Combine(
        testing::Values(
            // Texts are cut to their width, counted in characters.
            CasChamp{"Devise", "Lib", std::string(40, 'a'), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
            CasChamp{"Devise", "Suppr", std::string("éèà"), "é"},
            CasChamp{"Devise", "Symb", std::string("грн."), "грн."},
            // Bytes that are not UTF-8 become replacement characters, each one character.
            CasChamp{"Devise", "Code", std::string("\x80\x80\x80\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
            // An integer written into a text field is stored as its digits.
            CasChamp{"Devise", "Suppr", std::int64_t{0}, "0"}, CasChamp{"Devise", "CodeISO", std::int64_t{1234}, "123"},
            // Required fields refuse null and the empty text.
            CasChamp{"Devise", "Code", std::monostate{}, nullptr}, CasChamp{"Devise", "Code", std::string(""), nullptr},
            CasChamp{"Rubrique", "Code", std::monostate{}, nullptr},
            // 16-bit and 32-bit fields refuse what they cannot hold.
            CasChamp{"Echeanc", "Nbech", std::int64_t{32767}, "32767"},
            CasChamp{"Echeanc", "Nbech", std::int64_t{-32768}, "-32768"},
            CasChamp{"Echeanc", "Nbech", std::int64_t{32768}, nullptr},
            CasChamp{"Echeanc", "Nbech", std::int64_t{40000}, nullptr},
            CasChamp{"Ecri", "Cpte", std::int64_t{2147483648LL}, nullptr},
            CasChamp{"Ecri", "Cpte", std::string("12"), "12"}, CasChamp{"Ecri", "Cpte", std::string("douze"), nullptr},
            // Dates as ISO text.
            CasChamp{"Ecri", "Dt", orvane::Date{2018, 4, 26}, "2018-04-26"},
            CasChamp{"Ecri", "Dt", orvane::DateHeure{{2018, 4, 26}, 10, 0, 0}, "2018-04-26"},
            CasChamp{"Compte", "Dtcreat", orvane::DateHeure{{2018, 4, 26}, 9, 5, 7}, "2018-04-26 09:05:07"},
            CasChamp{"Compte", "Dtcreat", orvane::Date{2018, 4, 26}, "2018-04-26 00:00:00"},
            CasChamp{"Ecri", "Dt", std::string("2018-02-30"), nullptr},
            // A date or a time that does not make the format's digits.
            CasChamp{"Ecri", "Dt", orvane::Date{10000, 1, 1}, nullptr},
            CasChamp{"Ecri", "Dtpoint", orvane::Date{-1, 1, 1}, nullptr},
            CasChamp{"Compte", "Dtcreat", orvane::DateHeure{{2018, 4, 26}, 100, 0, 0}, nullptr},
            CasChamp{"Ecri", "Mt", std::int64_t{1000}, "1000.0"}, CasChamp{"Ecri", "Mt", 12.34, "12.34"}),
        testing::Bool(), testing::Bool()),
    NomRegle);

// The one constraint the conversions do not meet by themselves, a date's shape, is refused by
// the table with SQLite's own text, whether SQLite evaluates the constraints or not.
TEST_F(BaseDossierTest, UneDateHorsFormatEstRefuseeAvecLeTexteDeSQLite)
{
    std::string texteSqlite;
    try {
        orvane::sqlite::Instruction(base.connexion(), "INSERT INTO Ecri (Code, Dt) VALUES (1, '10000-01-01')")
            .executeEtReinitialise();
    } catch (const orvane::ErreurDonnees& e) {
        texteSqlite = e.what();
    }
    ASSERT_FALSE(texteSqlite.empty());
    for (const bool tablesSeules : {false, true}) {
        std::optional<orvane::ControlesParLesTables> controles;
        if (tablesSeules)
            controles.emplace(base);
        orvane::TableDossier ecri(base, "Ecri");
        auto ligne = ecri.nouveau();
        ligne.fixe("Code", std::int64_t{1});
        ligne.fixe("Dt", orvane::Date{10000, 1, 1});
        try {
            ecri.poste(ligne);
            ADD_FAILURE() << "ligne acceptée";
        } catch (const orvane::ErreurDonnees& e) {
            EXPECT_EQ(std::string(e.what()), "La table Ecri refuse la ligne : une valeur ne respecte pas le format "
                                             "du champ ("
                                                 + texteSqlite + ").")
                << tablesSeules;
        }
    }
    EXPECT_EQ(lis("SELECT count(*) FROM Ecri"), (Lignes{{"0"}}));
}

// SQLite checks the constraints of every write again once the tables' bulk write ends.
TEST_F(BaseDossierTest, ApresLesEcrituresParLesTablesSQLiteVerifieDeNouveau)
{
    orvane::sqlite::Instruction horsFormat(base.connexion(), "INSERT INTO Ecri (Code, Dt) VALUES (1, '10000-01-01')");
    {
        orvane::ControlesParLesTables controles(base);
        horsFormat.executeEtReinitialise();
        orvane::sqlite::Instruction(base.connexion(), "DELETE FROM Ecri").executeEtReinitialise();
    }
    EXPECT_THROW(horsFormat.executeEtReinitialise(), orvane::ErreurDonnees);
}

// A table keeps what it bound for the previous row: a value it refuses is refused whatever came
// before, and a refused row changes nothing for the next ones.
TEST_F(BaseDossierTest, UneValeurRefuseeLEstQuellesQueSoientLesLignesPrecedentes)
{
    struct Ligne {
        orvane::Valeur code;
        orvane::Valeur nbech;
        orvane::Valeur dtech;
        bool acceptee;
    };
    const std::vector<Ligne> lignes = {
        {std::int64_t{1}, std::int64_t{5}, orvane::Date{2018, 4, 26}, true},
        {std::int64_t{2}, std::int64_t{40000}, orvane::Date{2018, 4, 26}, false},
        {std::int64_t{3}, std::int64_t{40000}, orvane::Date{2018, 4, 26}, false},
        {std::int64_t{4}, std::int64_t{5}, std::string("2018-02-30"), false},
        {std::int64_t{5}, std::int64_t{5}, orvane::Date{2018, 4, 26}, true},
    };
    orvane::TableDossier echeanc(base, "Echeanc");
    for (const auto& l : lignes) {
        auto ligne = echeanc.nouveau();
        ligne.fixe("Code", l.code);
        ligne.fixe("Nbech", l.nbech);
        ligne.fixe("Dtech", l.dtech);
        if (l.acceptee)
            EXPECT_NO_THROW(echeanc.poste(ligne));
        else
            EXPECT_THROW(echeanc.poste(ligne), orvane::ErreurDonnees);
    }
    orvane::TableDossier devise(base, "Devise");
    for (const auto& [code, acceptee] : std::vector<std::pair<orvane::Valeur, bool>>{{std::string("AAA"), true},
                                                                                     {std::string(""), false},
                                                                                     {orvane::Valeur{}, false},
                                                                                     {std::string("BBB"), true}}) {
        auto ligne = devise.nouveau();
        ligne.fixe("Code", code);
        if (acceptee)
            EXPECT_NO_THROW(devise.poste(ligne));
        else
            EXPECT_THROW(devise.poste(ligne), orvane::ErreurDonnees);
    }
    EXPECT_EQ(lis("SELECT Code, Nbech, Dtech FROM Echeanc ORDER BY Code"),
              (Lignes{{"1", "5", "2018-04-26"}, {"5", "5", "2018-04-26"}}));
    EXPECT_EQ(lis("SELECT Code FROM Devise WHERE Code IN ('AAA', 'BBB') ORDER BY Code"), (Lignes{{"AAA"}, {"BBB"}}));
}

// Written field by field, a row begins again at its first field: a row left unfinished by a
// refusal leaves nothing, and a field passed over is null even when the previous row had it.
TEST_F(BaseDossierTest, ChampParChampUneLigneRecommenceASonPremierChamp)
{
    orvane::TableDossier ventil(base, "Ventil");
    const orvane::DefTable& t = ventil.definition();
    const auto position = [&t](const char* nom) { return t.positionChamp(nom); };
    ventil.fixeChamp(position("Code"), std::int64_t{1});
    ventil.fixeChamp(position("Nr"), std::int64_t{1});
    ventil.fixeChampTexte(position("Sens"), "D");
    ventil.fixeChamp(position("Mt"), 12.5);
    ventil.fixeChampTexte(position("Nature"), "  première  ");
    ventil.fixeChamp(position("Classe"), std::int64_t{3});
    ventil.posteLigne();
    // Refused at Rubrique: the row stops there.
    ventil.fixeChamp(position("Code"), std::int64_t{2});
    ventil.fixeChamp(position("Nr"), std::int64_t{1});
    EXPECT_THROW(ventil.fixeChamp(position("Rubrique"), std::int64_t{5000000000}), orvane::ErreurDonnees);
    ventil.fixeChamp(position("Code"), std::int64_t{3});
    ventil.fixeChampTexte(position("Sens"), "C");
    ventil.posteLigne();
    EXPECT_EQ(lis("SELECT Code, coalesce(Nr, 'null'), coalesce(Rubrique, 'null'), coalesce(Sens, 'null'), "
                  "coalesce(Mt, 'null'), coalesce(Nature, 'null'), coalesce(Classe, 'null') FROM Ventil ORDER BY Code"),
              (Lignes{{"1", "1", "null", "D", "12.5", "  première  ", "3"},
                      {"3", "null", "null", "C", "null", "null", "null"}}));
}

// Written several rows to a statement, a table stores what it would one row to a statement: a
// value left bound from the row before in that place is not carried over, a refused field takes
// no place, the rows waiting are written before any other operation, and a duplicate key is
// refused with the same message, the rows before it in the statement kept.
class LignesParInstruction : public BaseDossierTest, public testing::WithParamInterface<int> { };

TEST_P(LignesParInstruction, LesMemesLignesQuUneParUne)
{
    orvane::TableDossier ventil(base, "Ventil", GetParam());
    const orvane::DefTable& t = ventil.definition();
    const auto position = [&t](const char* nom) { return t.positionChamp(nom); };
    const auto ecrit = [&](std::int64_t code, std::int64_t nr, const char* sens, std::optional<double> mt) {
        ventil.fixeChamp(position("Code"), code);
        ventil.fixeChamp(position("Nr"), nr);
        ventil.fixeChampTexte(position("Sens"), sens);
        if (mt)
            ventil.fixeChamp(position("Mt"), *mt);
        ventil.posteLigne();
    };
    ecrit(1, 1, "D", 10.0);
    ecrit(1, 2, "D", 10.0);
    ventil.fixeChamp(position("Code"), std::int64_t{2});
    EXPECT_THROW(ventil.fixeChamp(position("Rubrique"), std::int64_t{5000000000}), orvane::ErreurDonnees);
    ecrit(2, 1, "C", std::nullopt);
    ecrit(3, 1, "D", 4.5);
    EXPECT_EQ(ventil.nombreLignes(), 4);
    ecrit(3, 2, "C", 4.5);
    ecrit(4, 1, "D", 2.0);
    std::string refus;
    try {
        ecrit(1, 2, "C", 1.0);
        ventil.ecritLignesEnAttente();
    } catch (const orvane::ErreurDonnees& e) {
        refus = e.what();
    }
    EXPECT_EQ(refus, "La table Ventil refuse la ligne : une autre ligne porte déjà la même clé (UNIQUE constraint "
                     "failed: Ventil.Code, Ventil.Nr).");
    auto ligne = ventil.nouveau();
    ligne.fixe("Code", std::int64_t{5});
    ventil.poste(ligne);
    ecrit(6, 1, "C", std::nullopt);
    ventil.ecritLignesEnAttente();
    EXPECT_EQ(lis("SELECT Code, coalesce(Nr, 'null'), coalesce(Sens, 'null'), coalesce(Mt, 'null') FROM Ventil "
                  "ORDER BY rowid"),
              (Lignes{{"1", "1", "D", "10.0"},
                      {"1", "2", "D", "10.0"},
                      {"2", "1", "C", "null"},
                      {"3", "1", "D", "4.5"},
                      {"3", "2", "C", "4.5"},
                      {"4", "1", "D", "2.0"},
                      {"5", "null", "null", "null"},
                      {"6", "1", "C", "null"}}));
}

INSTANTIATE_TEST_SUITE_P(Lots, LignesParInstruction, testing::Values(1, 3),
                         [](const auto& lot) { return lot.param == 1 ? "UneParInstruction" : "TroisParInstruction"; });

TEST_F(BaseDossierTest, UnDoublonSurIndexUniqueEstRefuseEtLesLignesPrecedentesRestent)
{
    orvane::TableDossier devise(base, "Devise");
    auto ligne = devise.nouveau();
    ligne.fixe("Code", "1");
    ligne.fixe("Lib", "Premier");
    devise.poste(ligne);
    ligne.fixe("Lib", "Doublon");
    try {
        devise.poste(ligne);
        FAIL();
    } catch (const orvane::ErreurDonnees& e) {
        EXPECT_NE(std::string(e.what()).find("La table Devise refuse la ligne"), std::string::npos) << e.what();
    }
    ligne.fixe("Code", "2");
    ligne.fixe("Lib", "Second");
    devise.poste(ligne);
    EXPECT_EQ(lis("SELECT Code, Lib FROM Devise WHERE Code IN ('1', '2') ORDER BY Code"),
              (Lignes{{"1", "Premier"}, {"2", "Second"}}));
}

TEST_F(BaseDossierTest, LesLignesDeVentilationPartagentLeurCodeMaisPasLeurNumero)
{
    orvane::TableDossier ventil(base, "Ventil");
    auto ligne = ventil.nouveau();
    ligne.fixe("Code", std::int64_t{7});
    for (std::int64_t nr : {1, 2, 3}) {
        ligne.fixe("Nr", nr);
        ventil.poste(ligne);
    }
    EXPECT_THROW(ventil.poste(ligne), orvane::ErreurDonnees);
    // Accounts may share a code: their primary index is not unique.
    orvane::TableDossier compte(base, "Compte");
    auto c = compte.nouveau();
    c.fixe("Code", std::int64_t{1});
    compte.poste(c);
    EXPECT_NO_THROW(compte.poste(c));
    EXPECT_EQ(lis("SELECT count(*) FROM Ventil WHERE Code = 7"), (Lignes{{"3"}}));
}

TEST_F(BaseDossierTest, DesLignesEcritesLUneApresLAutreNeGardentRienDeLaPrecedente)
{
    // A table reuses the storage of its values from row to row, lookups included.
    orvane::TableDossier tiers(base, "Tiers");
    const std::vector<std::pair<std::int64_t, orvane::Valeur>> lignes = {
        {1, std::string("Boulangerie du marché, place de l'Église")},
        {2, std::string("Café")},
        {3, orvane::Valeur{}},
        {4, std::string("Épicerie fine et produits régionaux, rue des Halles")},
    };
    for (const auto& [code, libelle] : lignes) {
        auto ligne = tiers.nouveau();
        ligne.fixe("Code", code);
        ligne.fixe("Lib", libelle);
        ligne.fixe("Rmq", std::string(static_cast<std::size_t>(code) * 7, 'x'));
        tiers.poste(ligne);
        EXPECT_TRUE(tiers.existe("idxPrimaryKey", {code}));
    }
    EXPECT_EQ(lis("SELECT Code, coalesce(Lib, 'NULL'), length(Rmq) FROM Tiers ORDER BY Code"),
              (Lignes{{"1", "Boulangerie du marché, place de l'Église", "7"},
                      {"2", "Café", "14"},
                      {"3", "NULL", "21"},
                      {"4", "Épicerie fine et produits régionaux, rue des Halles", "28"}}));
}

TEST_F(BaseDossierTest, LesRecherchesDeLibelleSontExactesEtSensiblesALaCasse)
{
    orvane::TableDossier tiers(base, "Tiers");
    auto ligne = tiers.nouveau();
    ligne.fixe("Code", std::int64_t{1});
    ligne.fixe("Lib", "Boulangerie");
    tiers.poste(ligne);
    EXPECT_TRUE(tiers.existe("I_Lib", {std::string("Boulangerie")}));
    EXPECT_FALSE(tiers.existe("I_Lib", {std::string("boulangerie")}));
    EXPECT_FALSE(tiers.existe("I_Lib", {std::string("Boulangerie ")}));
    const auto trouve = tiers.cherche("idxPrimaryKey", {std::int64_t{1}});
    ASSERT_TRUE(trouve);
    EXPECT_EQ(trouve->texte("Lib"), "Boulangerie");
}

TEST_F(BaseDossierTest, ViderLaTableDossierPuisEcrireUneLigneLaisseUneLigne)
{
    orvane::TableDossier table(base, "Dossier");
    table.vide();
    table.poste(table.nouveau());
    EXPECT_EQ(table.nombreLignes(), 1);
}

TEST_F(BaseDossierTest, FermerDeuxFoisFermeUneFoisPuisNeFaitRien)
{
    base.FermeBaseOVD();
    EXPECT_FALSE(base.ouverte());
    EXPECT_NO_THROW(base.FermeBaseOVD());
}

TEST_F(BaseDossierTest, UnFichierQuiNEstPasUnDossierEstRefuse)
{
    base.FermeBaseOVD();
    const auto autre = dossier / "autre.ovd";
    test::EcritFichier(autre, "rien");
    EXPECT_THROW(base.OuvreBaseOVD(autre), orvane::ErreurDonnees);
    EXPECT_THROW(base.OuvreBaseOVD(dossier / "absent.ovd"), orvane::ErreurDonnees);
    EXPECT_FALSE(fs::exists(dossier / "absent.ovd"));
}

TEST_F(BaseDossierTest, TauxChangeDesCodesEgauxOuVidesVaut1SansRienAjouter)
{
    EXPECT_EQ(base.TauxChange("EUR", "EUR", aujourdhui), 1.0);
    EXPECT_EQ(base.TauxChange("", "EUR", aujourdhui), 1.0);
    EXPECT_EQ(base.TauxChange("EUR", "", aujourdhui), 1.0);
    EXPECT_EQ(lis("SELECT count(*) FROM Changedv"), (Lignes{{"0"}}));
}

TEST_F(BaseDossierTest, TauxChangePrendLeDernierTauxDeLaPaire)
{
    taux("A", "B", {2016, 6, 1}, 3);
    taux("A", "B", {2016, 1, 1}, 2);
    EXPECT_EQ(base.TauxChange("A", "B", aujourdhui), 3.0);
}

TEST_F(BaseDossierTest, TauxChangeInverseLeTauxDeLaPaireInverse)
{
    taux("B", "A", {2016, 1, 1}, 4);
    EXPECT_EQ(base.TauxChange("A", "B", aujourdhui), 0.25);
    EXPECT_EQ(lis("SELECT count(*) FROM Changedv"), (Lignes{{"1"}}));
}

TEST_F(BaseDossierTest, TauxChangeRendUnTauxNulTelQuel)
{
    taux("A", "B", {2016, 1, 1}, 0);
    EXPECT_EQ(base.TauxChange("A", "B", aujourdhui), 0.0);
}

TEST_F(BaseDossierTest, TauxChangeSansTauxUtilisableAjouteLaPaireAUnPuisLaRetrouve)
{
    taux("B", "A", {2016, 1, 1}, 0);
    EXPECT_EQ(base.TauxChange("A", "B", aujourdhui), 1.0);
    EXPECT_EQ(base.TauxChange("A", "B", aujourdhui), 1.0);
    EXPECT_EQ(
        lis("SELECT Devise1, Devise2, Dtmaj, Cours FROM Changedv ORDER BY Devise1, Dtmaj"),
        (Lignes{{"A", "B", "2026-03-25", "1.0"}, {"B", "A", "2016-01-01", "0.0"}, {"B", "A", "2026-03-25", "1.0"}}));
}

// A currency code longer than the format's is cut to the width of its field, in the fixed
// statements as in the rates the dossier adds: the same code finds the same rows.
TEST_F(BaseDossierTest, UnCodeDeDeviseTropLongEstCoupeALaLargeurDeSonChamp)
{
    {
        orvane::RequeteDossier locale(base, orvane::requetes::qMajDeviseLocale);
        locale.lieTexte("DvseLocale", "EUROS");
        locale.execute();
        EXPECT_EQ(base.TauxChange("USDX", "EUROS", aujourdhui), 1.0);
        orvane::RequeteDossier sansCours(base, orvane::requetes::qDeviseSansCours);
        sansCours.lieTexte("Devise1", "EUROS");
        sansCours.lieTexte("Devise2", "USDX");
        EXPECT_TRUE(sansCours.suivante());
        sansCours.ferme();
    }
    EXPECT_EQ(lis("SELECT Alpha1 FROM Param WHERE Code = 'DEVISE_LOCALE'"), (Lignes{{"EUR"}}));
    EXPECT_EQ(lis("SELECT Devise1, Devise2 FROM Changedv ORDER BY Devise1"), (Lignes{{"EUR", "USD"}, {"USD", "EUR"}}));
}

// The rates the dossier adds during a transaction walk, when the tables alone check the format,
// are cleaned like every stored text: a code of bytes that are not UTF-8 still fits its field.
TEST_F(BaseDossierTest, UnCodeDeDeviseIllisibleEstNettoyeCommeDansLesTables)
{
    {
        orvane::ControlesParLesTables controles(base);
        EXPECT_EQ(base.TauxChange("\x80\x80\x80\x80", "EUR", aujourdhui), 1.0);
        EXPECT_EQ(base.TauxChange("\x80\x80\x80\x80", "EUR", aujourdhui), 1.0);
    }
    EXPECT_EQ(lis("SELECT Devise1, Devise2 FROM Changedv ORDER BY Devise1"),
              (Lignes{{"EUR", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      {"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "EUR"}}));
    EXPECT_EQ(lis("PRAGMA quick_check"), (Lignes{{"ok"}}));
}

} // namespace
