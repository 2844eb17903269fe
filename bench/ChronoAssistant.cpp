// chronoassistant: times the wizard's migration window on a source, for scripts/bench. The
// window runs the migration as the wizard does, on the platform Qt is given (offscreen in the
// benchmark), with its pacing pauses cut out; their total is printed apart.
#include "data/DmBase.h"
#include "ui/Application.h"
#include "ui/Migr.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* texteUsage = "Usage : chronoassistant SOURCE DOSSIER\n"
                                   "Lance la fenêtre de migration de l'assistant sur SOURCE sans ses pauses et\n"
                                   "affiche la durée du traitement et le total des pauses qu'il aurait observées.\n";

// The window as the wizard opens it, counting the pauses it is asked for instead of waiting.
class MigrationChronometree : public orvane::TfMigration {
public:
    using TfMigration::TfMigration;
    void Pause(int millisecondes) override
    {
        pauses += millisecondes;
        TfMigration::Pause(millisecondes);
    }
    long long pauses = 0;
};

// A box that the run opens (an error) would wait for a click that never comes: its texts go
// to the error output, it is closed, and so is the window, so that the program ends.
class Gardien : public QObject {
public:
    explicit Gardien(QDialog& fenetre) : fenetre_(fenetre) { qApp->installEventFilter(this); }
    bool boiteVue = false;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* boite = qobject_cast<QDialog*>(objet);
        if (evenement->type() == QEvent::Show && boite && boite != &fenetre_ && boite->isWindow()) {
            boiteVue = true;
            for (const QLabel* libelle : boite->findChildren<QLabel*>())
                if (!libelle->text().isEmpty())
                    std::fprintf(stderr, "%s\n", libelle->text().toLocal8Bit().constData());
            QTimer::singleShot(0, boite, [boite, this] {
                boite->reject();
                QTimer::singleShot(0, &fenetre_, [this] { fenetre_.done(orvane::mrCancel); });
            });
        }
        return false;
    }

private:
    QDialog& fenetre_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs(texteUsage, stderr);
        return 2;
    }
    orvane::ApplicationOrvane application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    const std::filesystem::path dossierProgramme = ORVANE_BIN_DIR;
    const std::string source = std::filesystem::absolute(argv[1]).lexically_normal().string();
    const std::string dossier = std::filesystem::absolute(argv[2]).lexically_normal().string();

    orvane::TdmBase dm;
    MigrationChronometree fenetre(nullptr, dm,
                                  orvane::ParametresMigration{.sNomFicMNY = source,
                                                              .sNomFicOVD = dossier,
                                                              .sNomFicLog = orvane::NomFichierLog(dossier),
                                                              .sNom = "Banc",
                                                              .sPrenom = "Essai"},
                                  orvane::EmplacementProgramme{dossierProgramme / "migrmmex", dossierProgramme}, 0.0);
    orvane::Migration& migration = fenetre.migration();
    Gardien gardien(fenetre);

    const auto debut = std::chrono::steady_clock::now();
    fenetre.exec();
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;

    if (!migration.bTrtOK || gardien.boiteVue) {
        std::fprintf(stderr, "La migration par la fenêtre de l'assistant n'a pas abouti.\n");
        return 1;
    }
    std::printf("Durée du traitement : %.3f s\n", duree.count());
    std::printf("Pauses de la fenêtre (non observées) : %.3f s\n", static_cast<double>(fenetre.pauses) / 1000.0);
    return 0;
}
