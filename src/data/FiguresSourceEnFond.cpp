/*
 * Runs the self-check's reading of the source in a thread that the constructor starts. The thread
 * opens its own read-only connection, presents the file as a 1.3 file, counts its figures, and
 * keeps either those figures or the exception. The destructor and lit() share connexion_ under
 * verrou_, so an interrupt reaches only an open connection. resultat() joins the thread before it
 * rethrows or returns.
 */
#include "data/FiguresSourceEnFond.h"

#include "data/OuvertureSource.h"
#include "data/PresentationSource.h"
#include "data/SchemaSource.h"
#include "data/VersionsMmex.h"

#include <sqlite3.h>

#include <utility>

namespace orvane {

FiguresSourceEnFond::FiguresSourceEnFond(std::filesystem::path source)
    : fil_([this, source = std::move(source)] { lit(source); })
{
}

FiguresSourceEnFond::~FiguresSourceEnFond()
{
    {
        // The flag is set under the lock. lit() then either sees it before publishing its
        // connection and returns, or has already published the connection and receives the
        // interrupt.
        const std::lock_guard<std::mutex> garde(verrou_);
        interrompu_ = true;
        if (connexion_)
            sqlite3_interrupt(connexion_);
    }
    if (fil_.joinable())
        fil_.join();
}

FiguresDossier FiguresSourceEnFond::resultat()
{
    // Once joined, the thread is no longer joinable, so a second call only rethrows or returns
    // again.
    if (fil_.joinable())
        fil_.join();
    if (erreur_)
        std::rethrow_exception(erreur_);
    return *figures_;
}

void FiguresSourceEnFond::lit(const std::filesystem::path& source)
{
    try {
        sqlite::Connexion connexion = OuvreSourceLectureSeule(source);
        {
            const std::lock_guard<std::mutex> garde(verrou_);
            if (interrompu_)
                return;
            connexion_ = connexion.get();
        }
        struct Oublie { // the connection closes after the interrupt can no longer reach it
            FiguresSourceEnFond& figures;
            ~Oublie()
            {
                const std::lock_guard<std::mutex> garde(figures.verrou_);
                figures.connexion_ = nullptr;
            }
        } oublie{*this};
        const SchemaSource schema(connexion);
        const auto format = FormatDeVersion(schema.version());
        if (!format)
            throw ErreurDonnees("base de données version " + std::to_string(schema.version())
                                + ", que cet assistant ne sait pas lire");
        PresenteEnVersion13(connexion, schema, *format);
        figures_ = FiguresDeLaSource(connexion);
    } catch (...) {
        erreur_ = std::current_exception();
    }
}

} // namespace orvane
